#include "PixFile.h"

#include "ui/Files.h"

QByteArray pixFileBytes(const PixHeader& header, const PixGrid& grid) {
    QByteArray bytes;
    bytes.reserve(kPixFileBytes);
    bytes.append(reinterpret_cast<const char*>(header.data()), kPixHeaderBytes);
    bytes.append(reinterpret_cast<const char*>(grid.index.data()), kPixPixels);
    return bytes;
}

bool writePixGrid(const QString& path, const PixHeader& header, const PixGrid& grid) {
    return writeFileWhole(path, pixFileBytes(header, grid));
}
