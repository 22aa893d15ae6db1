#include "support/BmpWriter.h"

namespace {

void put(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

int indexOf(const BmpSpec& spec, int x, int y) {
    const int mask = (1 << std::min(spec.bitCount, 8)) - 1;
    return (spec.index ? spec.index(x, y) : x + 3 * y) & mask;
}

} // namespace

RgbColor specColour(const BmpSpec& spec, int x, int y) {
    const size_t i = size_t(indexOf(spec, x, y));
    return i < spec.table.size() ? spec.table[i] : 0;
}

BmpBytes bmpBytes(const BmpSpec& spec) {
    BmpBytes out;
    const bool core = spec.headerSize == 12;
    out.entryBytes = core ? 3 : 4;
    const int entries = spec.tableEntries.value_or(spec.bitCount <= 8 ? 1 << spec.bitCount : 0);
    out.tableAt = 14 + qint64(spec.headerSize);
    out.rowsAt = out.tableAt + qint64(entries) * out.entryBytes + spec.gap;
    out.rowBytes = ((qint64(spec.width) * spec.bitCount + 7) / 8 + 3) / 4 * 4;
    const qint64 rowsBytes = out.rowBytes * std::max(spec.height, 0);

    QByteArray& b = out.bytes;
    b.append("BM");
    put(b, std::uint32_t(out.rowsAt + rowsBytes), 4);
    put(b, 0, 4);
    put(b, spec.pixelOffset.value_or(std::uint32_t(out.rowsAt)), 4);
    put(b, spec.headerSize, 4);
    if (core) {
        put(b, std::uint32_t(spec.width), 2);
        put(b, std::uint32_t(spec.height), 2);
        put(b, 1, 2);
        put(b, std::uint32_t(spec.bitCount), 2);
    } else {
        put(b, std::uint32_t(spec.width), 4);
        put(b, std::uint32_t(spec.height), 4);
        put(b, 1, 2);
        put(b, std::uint32_t(spec.bitCount), 2);
        put(b, spec.compression, 4);
        put(b, std::uint32_t(rowsBytes), 4);
        put(b, 2835, 4);
        put(b, 2835, 4);
        put(b, spec.colorsUsed, 4);
        put(b, 0, 4);
        b.append(QByteArray(qsizetype(out.tableAt) - b.size(), '\0'));
    }
    for (int i = 0; i < entries; ++i) {
        const RgbColor c = size_t(i) < spec.table.size() ? spec.table[size_t(i)] : 0;
        b.append(char(blueOf(c))).append(char(greenOf(c))).append(char(redOf(c)));
        if (!core)
            b.append('\0');
    }
    b.append(QByteArray(spec.gap, char(0x55)));
    for (int row = 0; row < spec.height; ++row) {
        const int y = spec.height - 1 - row;
        QByteArray line(qsizetype(out.rowBytes), char(spec.padding));
        if (spec.bitCount == 8) {
            for (int x = 0; x < spec.width; ++x)
                line[x] = char(indexOf(spec, x, y));
        } else if (spec.bitCount == 4) {
            for (int x = 0; x < spec.width; x += 2) {
                const int right = x + 1 < spec.width ? indexOf(spec, x + 1, y) : 0;
                line[x / 2] = char(indexOf(spec, x, y) << 4 | right);
            }
        }
        b.append(line);
    }
    return out;
}
