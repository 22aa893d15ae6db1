// Writes the program's icon as PNG, SVG and Windows icon (.ico), for the installed folder and the
// program's resources.
//   talmo-icon FOLDER
#include "core/Files.h"
#include "gui/Look.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <iterator>
#include <optional>

namespace {

std::optional<QByteArray> iconPng(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawAppIcon(painter, size);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return std::nullopt;
    return png;
}

void putLittleEndian(QByteArray& to, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        to.append(char((value >> (8 * i)) & 0xff));
}

// A Windows icon file of the icon drawn at each size, each image a PNG (which Qt's own icon
// writer does not make).
std::optional<QByteArray> iconIco() {
    constexpr int sizes[] = {16, 24, 32, 48, 64, 256};
    constexpr int kCount = int(std::size(sizes));
    QByteArray head, images;
    putLittleEndian(head, 0, 2); // reserved
    putLittleEndian(head, 1, 2); // an icon
    putLittleEndian(head, kCount, 2);
    quint32 offset = 6 + 16 * kCount;
    for (int size : sizes) {
        const std::optional<QByteArray> png = iconPng(size);
        if (!png)
            return std::nullopt;
        putLittleEndian(head, size == 256 ? 0 : quint32(size), 1); // 0 is 256
        putLittleEndian(head, size == 256 ? 0 : quint32(size), 1);
        putLittleEndian(head, 0, 2); // no palette, reserved
        putLittleEndian(head, 1, 2); // planes
        putLittleEndian(head, 32, 2); // bits a pixel
        putLittleEndian(head, quint32(png->size()), 4);
        putLittleEndian(head, offset, 4);
        offset += quint32(png->size());
        images += *png;
    }
    return head + images;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: talmo-icon FOLDER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const std::optional<QByteArray> png = iconPng(256), ico = iconIco();
    if (!png || !ico) {
        std::fprintf(stderr, "talmo-icon: can't draw the icon as PNG\n");
        return 1;
    }
    if (!writeFileAtomic(dir.filePath(QStringLiteral("talmo.png")), *png) ||
        !writeFileAtomic(dir.filePath(QStringLiteral("talmo.svg")), appIconSvg()) ||
        !writeFileAtomic(dir.filePath(QStringLiteral("talmo.ico")), *ico)) {
        std::fprintf(stderr, "talmo-icon: can't write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
