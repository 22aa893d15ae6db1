/*
 * Turns a BmpDraft into the bytes of a bitmap file and tells which colour each of its pixels
 * stands for. bmpBytes first works out where the table and the rows lie, then appends file header,
 * info header, masks, table, gap and rows in that order, so the computed offsets hold only while
 * each step writes just the bytes counted for it. Both public functions take colour-table
 * positions from indexOf, so the pixels written and the colours a test expects agree.
 */
#include "support/BmpWriter.h"

namespace {

// Appends the low bytes of value, lowest first, so put(b, 0x0102, 2) adds 02 01. A negative number
// cast to unsigned comes out in two's complement, as a top-down height needs.
void put(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

int indexOf(const BmpDraft& draft, int x, int y) {
    // Keeps the position within the pixel's bits: at 4 bits the mask is 15, so the default for
    // pixel (5, 4) is 17 & 15 = 1.
    const int mask = (1 << std::min(draft.bitCount, 8)) - 1;
    return (draft.index ? draft.index(x, y) : x + 3 * y) & mask;
}

} // namespace

RgbColor draftColour(const BmpDraft& draft, int x, int y) {
    // A position past the end of the table is black, matching the black entries bmpBytes writes
    // for missing ones.
    const size_t i = size_t(indexOf(draft, x, y));
    return i < draft.table.size() ? draft.table[i] : 0;
}

BmpBytes bmpBytes(const BmpDraft& draft) {
    BmpBytes out;
    const bool core = draft.headerSize == 12;
    out.entryBytes = core ? 3 : 4;
    const int entries = draft.tableEntries.value_or(draft.bitCount <= 8 ? 1 << draft.bitCount : 0);
    // Only a 40-byte header has its masks after it, and they push the table back: three masks put
    // it at 14 + 40 + 12 = 66.
    const bool masksAfter = draft.headerSize == 40 && !draft.masks.empty();
    out.tableAt = 14 + qint64(draft.headerSize) + (masksAfter ? 4 * qint64(draft.masks.size()) : 0);
    out.rowsAt = out.tableAt + qint64(entries) * out.entryBytes + draft.gap;
    // Rounds up to whole bytes, then to a multiple of 4: 5 pixels of 4 bits are 20 bits, so 3
    // bytes, stored as 4.
    out.rowBytes = ((qint64(draft.width) * draft.bitCount + 7) / 8 + 3) / 4 * 4;
    const qint64 rowsBytes =
        draft.rows ? draft.rows->size() : out.rowBytes * std::max(draft.height, 0);
    const std::int32_t height = draft.topDown ? -draft.height : draft.height;

    QByteArray& b = out.bytes;
    b.append("BM");
    put(b, std::uint32_t(out.rowsAt + rowsBytes), 4);
    put(b, 0, 4);
    put(b, draft.pixelOffset.value_or(std::uint32_t(out.rowsAt)), 4);
    put(b, draft.headerSize, 4);
    if (core) {
        put(b, std::uint32_t(draft.width), 2);
        put(b, std::uint32_t(height), 2);
        put(b, 1, 2);
        put(b, std::uint32_t(draft.bitCount), 2);
    } else {
        put(b, std::uint32_t(draft.width), 4);
        put(b, std::uint32_t(height), 4);
        put(b, 1, 2);
        put(b, std::uint32_t(draft.bitCount), 2);
        put(b, draft.compression, 4);
        put(b, std::uint32_t(rowsBytes), 4);
        put(b, 2835, 4);
        put(b, 2835, 4);
        put(b, draft.colorsUsed, 4);
        put(b, 0, 4);
        // Masks inside a longer header are written only while they fit: a 52-byte header ends at
        // byte 66, which leaves room for three after the 54 bytes so far.
        for (std::uint32_t mask : draft.masks)
            if (masksAfter || b.size() + 4 <= 14 + qint64(draft.headerSize))
                put(b, mask, 4);
        // A header shorter than 40 bytes (OS/2 2.x) holds the fields as far as it goes.
        if (!masksAfter && b.size() > out.tableAt)
            b.truncate(qsizetype(out.tableAt));
        // Fills the rest of a long header, so that the table starts exactly at tableAt.
        b.append(QByteArray(qsizetype(out.tableAt) - b.size(), '\0'));
    }
    for (int i = 0; i < entries; ++i) {
        const RgbColor c = size_t(i) < draft.table.size() ? draft.table[size_t(i)] : 0;
        b.append(char(blueOf(c))).append(char(greenOf(c))).append(char(redOf(c)));
        if (!core)
            b.append('\0');
    }
    b.append(QByteArray(draft.gap, char(0x55)));
    if (draft.rows) {
        b.append(*draft.rows);
        return out;
    }
    for (int row = 0; row < draft.height; ++row) {
        // Without topDown the first row in the file is the bottom one: at height 155, row 0 holds
        // y = 154.
        const int y = draft.topDown ? row : draft.height - 1 - row;
        // Starting from a line full of padding leaves that byte wherever no pixel is stored.
        QByteArray line(qsizetype(out.rowBytes), char(draft.padding));
        if (draft.bitCount <= 8) {
            // The leftmost pixel in the highest bits of its byte.
            const int bits = draft.bitCount, perByte = 8 / bits;
            for (int x = 0; x < draft.width; x += perByte) {
                int byte = 0;
                // Shifts the pixels in from the left: at 4 bits, positions 1 and 2 give 0x12.
                // Places beyond the width count as 0, so a part-filled last byte has zero bits
                // there, not padding.
                for (int k = 0; k < perByte; ++k)
                    byte = byte << bits | (x + k < draft.width ? indexOf(draft, x + k, y) : 0);
                line[x / perByte] = char(byte);
            }
        } else {
            const int bytes = draft.bitCount / 8;
            for (int x = 0; x < draft.width; ++x) {
                const std::uint32_t v = draft.value ? draft.value(x, y) : 0;
                for (int k = 0; k < bytes; ++k)
                    line[x * bytes + k] = char(v >> (8 * k) & 0xFF);
            }
        }
        b.append(line);
    }
    return out;
}
