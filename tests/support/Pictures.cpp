/*
 * Compares what a PictureBox paints with expected colours, device pixel by device pixel, and
 * describes the first difference as text. The form for one colour wraps it in a function and calls
 * the general one.
 */
#include "support/Pictures.h"

#include "gui/PictureBox.h"
#include "pages/Colour.h"
#include "pix/Palette.h"

#include <QImage>
#include <QPixmap>

#include <cmath>
#include <sstream>

QRgb builtInColour(int index) {
    const RgbColor c = builtInPalette()[size_t(index)];
    return qrgbOf(c);
}

std::string pictureMismatch(PictureBox& box, const std::function<QRgb(int, int)>& expected) {
    const QPixmap grabbed = box.grab();
    const QImage shot = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    // At a scale of 2, picture pixel (3, 4) covers the device pixels (6, 8) to (7, 9), counted
    // from origin.
    const int scale = int(std::lround(grabbed.devicePixelRatio()));
    const QPoint origin = box.contentsRect().topLeft() * scale;
    // Checked first, since the loops below rely on this size to stay inside the grabbed image.
    if (box.contentsRect().size() != QSize(kPixWidth, kPixHeight))
        return "inner area is not one picture";
    for (int y = 0; y < kPixHeight; ++y) {
        for (int x = 0; x < kPixWidth; ++x) {
            const QRgb want = expected(x, y);
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    // The alpha bits are set on this side only, so expected has to return opaque
                    // colours.
                    const QRgb got =
                        shot.pixel(origin.x() + x * scale + dx, origin.y() + y * scale + dy) |
                        0xFF000000u;
                    if (got != want) {
                        std::ostringstream s;
                        s << "pixel (" << x << ", " << y << ") +(" << dx << ", " << dy << ") is "
                          << std::hex << got << ", not " << want;
                        return s.str();
                    }
                }
            }
        }
    }
    return {};
}

std::string pictureMismatch(PictureBox& box, QRgb colour) {
    return pictureMismatch(box, [colour](int, int) { return colour; });
}
