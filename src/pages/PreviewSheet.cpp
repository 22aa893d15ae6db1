/*
 * Paints the slots of a plan onto one image and encodes it as PNG. Each slot is a column with its
 * label above, the picture in the middle and the file name below. A slot without a picture gets
 * the blank colour, a cross and the reason instead. The columns do not depend on each other, and
 * the painter is ended before the image is encoded.
 */
#include "pages/PreviewSheet.h"

#include "pages/Colour.h"
#include "pages/PageImage.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

constexpr int kMargin = 8;
constexpr int kLabelHeight = 16;
constexpr QRgb kSheetBackground = 0xFF303030;
constexpr QRgb kSheetText = 0xFFFFFFFF;
constexpr QRgb kMissingMark = 0xFFFF4040;

} // namespace

QByteArray previewSheetPng(const std::array<SheetSlot, 5>& pictures, const Palette& palette) {
    // Five pictures 148 wide with margins of 8 give 8 + 5 * 156 = 788 pixels; the height is 8 + 16
    // + 155 + 16 + 8 = 203.
    const int width = kMargin + int(pictures.size()) * (kPixWidth + kMargin);
    const int height = kMargin + kLabelHeight + kPixHeight + kLabelHeight + kMargin;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(kSheetBackground);
    QPainter p(&sheet);
    QFont font = pageFace();
    p.setFont(font);
    const QFontMetrics metrics(font);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const SheetSlot& s = pictures[i];
        // The third column, i = 2, starts at 8 + 2 * 156 = 320.
        const int left = kMargin + int(i) * (kPixWidth + kMargin);
        const int top = kMargin + kLabelHeight;
        const QRect picture(left, top, kPixWidth, kPixHeight);
        p.setPen(QColor::fromRgb(kSheetText));
        p.drawText(QRect(left, kMargin, kPixWidth, kLabelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   s.label);
        // A name wider than its picture is cut at the right with an ellipsis, so it cannot run
        // into the next column.
        p.drawText(QRect(left, top + kPixHeight, kPixWidth, kLabelHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(s.file, Qt::ElideRight, kPixWidth));
        if (s.picture) {
            QImage image(kPixWidth, kPixHeight, QImage::Format_RGB32);
            for (int y = 0; y < kPixHeight; ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < kPixWidth; ++x)
                    line[x] = qrgbOf(palette[s.picture->at(x, y)]);
            }
            p.drawImage(picture.topLeft(), image);
            continue;
        }
        // The blank picture, crossed out, with the reason.
        p.fillRect(picture, QColor::fromRgb(qrgbOf(palette[kBlankIndex])));
        p.setPen(QPen(QColor::fromRgb(kMissingMark), 2));
        p.drawLine(picture.topLeft(), picture.bottomRight());
        p.drawLine(picture.topRight(), picture.bottomLeft());
        const QRect note(left, top + kPixHeight / 2 - kLabelHeight / 2, kPixWidth, kLabelHeight);
        // Painted after the cross, so the lines do not run through the reason. The strip is
        // centred: 24 + 77 - 8 puts its top at row 93.
        p.fillRect(note, QColor::fromRgb(kSheetBackground));
        p.drawText(note, Qt::AlignCenter, s.problem);
    }
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding returns empty bytes rather than whatever part was already written to the
    // buffer.
    if (!sheet.save(&buffer, "PNG"))
        return {};
    return png;
}
