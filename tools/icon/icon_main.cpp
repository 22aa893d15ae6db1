// Writes the program's icon as PNG and SVG, for the installed folder.
//   talmo-icon FOLDER
#include "core/Files.h"
#include "gui/Look.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: talmo-icon FOLDER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawAppIcon(painter, image.width());
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "talmo-icon: can't draw the icon as PNG\n");
        return 1;
    }
    if (writeFileAtomic(dir.filePath(QStringLiteral("talmo.png")), png) != WriteStatus::Ok ||
        writeFileAtomic(dir.filePath(QStringLiteral("talmo.svg")), appIconSvg()) !=
            WriteStatus::Ok) {
        std::fprintf(stderr, "talmo-icon: can't write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
