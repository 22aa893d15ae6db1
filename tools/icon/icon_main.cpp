// Writes the program's icon for the installed folder, as a hicolor icon theme holds it: a PNG at
// each size and the SVG.
//   talmo-icon FOLDER     writes FOLDER/icons/hicolor/NxN/apps/talmo.png and
//                         FOLDER/icons/hicolor/scalable/apps/talmo.svg
#include "core/Files.h"
#include "gui/Look.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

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
    for (int size : kAppIconSizes) {
        if (!writeIcon(folder, QStringLiteral("%1x%1").arg(size), QStringLiteral("talmo.png"),
                       pngOfSize(size))) {
            std::fprintf(stderr, "talmo-icon: can't write the icon of %d pixels into %s\n", size,
                         argv[1]);
            return 1;
        }
    }
    if (!writeIcon(folder, QStringLiteral("scalable"), QStringLiteral("talmo.svg"), appIconSvg())) {
        std::fprintf(stderr, "talmo-icon: can't write the SVG icon into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
