#include "support/BmpWriter.h"

namespace {

void put(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

int indexOf(const BmpDraft& draft, int x, int y) {
    const int mask = (1 << std::min(draft.bitCount, 8)) - 1;
    return (draft.index ? draft.index(x, y) : x + 3 * y) & mask;
}

} // namespace

RgbColor draftColour(const BmpDraft& draft, int x, int y) {
    const size_t i = size_t(indexOf(draft, x, y));
    return i < draft.table.size() ? draft.table[i] : 0;
}

BmpBytes bmpBytes(const BmpDraft& draft) {
    BmpBytes out;
    const bool core = draft.headerSize == 12;
    out.entryBytes = core ? 3 : 4;
    const int entries = draft.tableEntries.value_or(draft.bitCount <= 8 ? 1 << draft.bitCount : 0);
    out.tableAt = 14 + qint64(draft.headerSize);
    out.rowsAt = out.tableAt + qint64(entries) * out.entryBytes + draft.gap;
    out.rowBytes = ((qint64(draft.width) * draft.bitCount + 7) / 8 + 3) / 4 * 4;
    const qint64 rowsBytes = out.rowBytes * std::max(draft.height, 0);

    QByteArray& b = out.bytes;
    b.append("BM");
    put(b, std::uint32_t(out.rowsAt + rowsBytes), 4);
    put(b, 0, 4);
    put(b, draft.pixelOffset.value_or(std::uint32_t(out.rowsAt)), 4);
    put(b, draft.headerSize, 4);
    if (core) {
        put(b, std::uint32_t(draft.width), 2);
        put(b, std::uint32_t(draft.height), 2);
        put(b, 1, 2);
        put(b, std::uint32_t(draft.bitCount), 2);
    } else {
        put(b, std::uint32_t(draft.width), 4);
        put(b, std::uint32_t(draft.height), 4);
        put(b, 1, 2);
        put(b, std::uint32_t(draft.bitCount), 2);
        put(b, draft.compression, 4);
        put(b, std::uint32_t(rowsBytes), 4);
        put(b, 2835, 4);
        put(b, 2835, 4);
        put(b, draft.colorsUsed, 4);
        put(b, 0, 4);
        b.append(QByteArray(qsizetype(out.tableAt) - b.size(), '\0'));
    }
    for (int i = 0; i < entries; ++i) {
        const RgbColor c = size_t(i) < draft.table.size() ? draft.table[size_t(i)] : 0;
        b.append(char(blueOf(c))).append(char(greenOf(c))).append(char(redOf(c)));
        if (!core)
            b.append('\0');
    }
    b.append(QByteArray(draft.gap, char(0x55)));
    for (int row = 0; row < draft.height; ++row) {
        const int y = draft.height - 1 - row;
        QByteArray line(qsizetype(out.rowBytes), char(draft.padding));
        if (draft.bitCount == 8) {
            for (int x = 0; x < draft.width; ++x)
                line[x] = char(indexOf(draft, x, y));
        } else if (draft.bitCount == 4) {
            for (int x = 0; x < draft.width; x += 2) {
                const int right = x + 1 < draft.width ? indexOf(draft, x + 1, y) : 0;
                line[x / 2] = char(indexOf(draft, x, y) << 4 | right);
            }
        }
        b.append(line);
    }
    return out;
}
