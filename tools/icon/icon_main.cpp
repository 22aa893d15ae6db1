// Writes the program's icon for the installed folder, as a hicolor icon theme holds it: a PNG at
// each size and the SVG; and the same PNGs in one Windows icon file, for the program's resources.
//   talmo-icon FOLDER     writes FOLDER/icons/hicolor/NxN/apps/talmo.png,
//                         FOLDER/icons/hicolor/scalable/apps/talmo.svg and FOLDER/talmo.ico
#include "core/Files.h"
#include "gui/Look.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <utility>

namespace {

QByteArray pngOfSize(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawAppIcon(painter, size);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

// Writes bytes as FOLDER/icons/hicolor/THEMEDIR/apps/NAME; false when it cannot.
bool writeIcon(const QDir& folder, const QString& themeDir, const QString& name,
               const QByteArray& bytes) {
    const QString dir = QStringLiteral("icons/hicolor/%1/apps").arg(themeDir);
    return !bytes.isEmpty() && folder.mkpath(dir) &&
           writeFileAtomic(folder.filePath(dir + u'/' + name), bytes) == WriteStatus::Ok;
}

void putLittleEndian(QByteArray& to, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        to.append(char((value >> (8 * i)) & 0xff));
}

// A Windows icon file of the images, each a PNG (which Qt's own icon writer does not make).
QByteArray icoOf(const QList<std::pair<int, QByteArray>>& pngs) {
    QByteArray head, images;
    putLittleEndian(head, 0, 2); // reserved
    putLittleEndian(head, 1, 2); // an icon
    putLittleEndian(head, quint32(pngs.size()), 2);
    auto offset = quint32(6 + 16 * pngs.size());
    for (const auto& [size, png] : pngs) {
        const quint32 side = size >= 256 ? 0 : quint32(size); // 0 is 256
        putLittleEndian(head, side, 1);
        putLittleEndian(head, side, 1);
        putLittleEndian(head, 0, 2); // no palette, reserved
        putLittleEndian(head, 1, 2); // planes
        putLittleEndian(head, 32, 2); // bits a pixel
        putLittleEndian(head, quint32(png.size()), 4);
        putLittleEndian(head, offset, 4);
        offset += quint32(png.size());
        images += png;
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
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QList<std::pair<int, QByteArray>> pngs;
    for (int size : kAppIconSizes) {
        pngs.append({size, pngOfSize(size)});
        if (!writeIcon(folder, QStringLiteral("%1x%1").arg(size), QStringLiteral("talmo.png"),
                       pngs.back().second)) {
            std::fprintf(stderr, "talmo-icon: can't write the icon of %d pixels into %s\n", size,
                         argv[1]);
            return 1;
        }
    }
    if (!writeIcon(folder, QStringLiteral("scalable"), QStringLiteral("talmo.svg"), appIconSvg())) {
        std::fprintf(stderr, "talmo-icon: can't write the SVG icon into %s\n", argv[1]);
        return 1;
    }
    if (writeFileAtomic(folder.filePath(QStringLiteral("talmo.ico")), icoOf(pngs)) !=
        WriteStatus::Ok) {
        std::fprintf(stderr, "talmo-icon: can't write talmo.ico into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
