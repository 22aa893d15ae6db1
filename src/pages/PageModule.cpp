// The page module's entry point: the table of PageDrawing.h over the page layer.
#include "pages/Colour.h"
#include "pages/PageDrawing.h"
#include "pages/PageImage.h"
#include "pages/PreviewSheet.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>

namespace {

// The caller receives the object as a plain pointer. Qt keeps using argc and argv, so both must
// outlive it.
QCoreApplication* application(int& argc, char** argv) {
    return new QGuiApplication(argc, argv);
}

// The new image holds undefined pixels until DrawPageText clears it.
PixGrid page(const QString& text) {
    QImage image(kPixWidth, kPixHeight, QImage::Format_RGB32);
    DrawPageText(text, image);
    return pageGrid(image);
}

// The colour table follows the palette's order, so the grid's indices are copied unchanged, row by
// row.
QByteArray png(const PixGrid& grid, const Palette& palette) {
    QImage image(kPixWidth, kPixHeight, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (RgbColor colour : palette)
        table.append(qrgbOf(colour));
    image.setColorTable(table);
    for (int y = 0; y < kPixHeight; ++y)
        std::copy_n(grid.row(y), kPixWidth, image.scanLine(y));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

// The entries are matched to the members of PageDrawing by position, so their order must follow
// the struct.
constexpr PageDrawing kTable{kPageDrawingVersion, application, page, png, previewSheetPng};

} // namespace

extern "C" Q_DECL_EXPORT const PageDrawing* talmoPageDrawing() {
    return &kTable;
}
