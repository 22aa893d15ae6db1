/*
 * Reads a picture file, turns its colour indexes into pixels in an off-screen image and shows that
 * image in a framed box. DrawPixFile runs the whole path: read, report, draw, then hand the image
 * to the box. Box and caller share one MemoryPicture, which the box only points to, so the picture
 * must outlive the box or be replaced first.
 */
#include "gui/PictureBox.h"

#include "core/Platform.h"
#include "core/Text.h"
#include "gui/ImageBox.h"
#include "gui/Prompter.h"

#include <QPainter>

namespace {

// What the user is told about a file that is not drawn; %1 is the path.
constexpr Text2 kMissing{u"%1 が見つかりません。", u"Can't find %1"};

// The message for a file that is not drawn, with its style; no text for a drawn picture.
struct ReadMessage {
    const Text2* text;
    MsgStyle style;
};

// Picture leaves the switch and gets a null text, which the caller takes as nothing to report.
ReadMessage readMessageFor(PixRead result) {
    switch (result) {
    case PixRead::Picture:
        break;
    case PixRead::NoFile:
    case PixRead::NotAFile:
        return {&kMissing, MsgCritical};
    case PixRead::Unreadable:
        return {&kCantRead, MsgCritical};
    case PixRead::Foreign:
        return {&kNotPixFile, MsgExclamation};
    }
    return {nullptr, MsgOk};
}

} // namespace

MemoryPicture::MemoryPicture(const Palette& palette)
    : image(kPixWidth, kPixHeight, QImage::Format_RGB32) {
    drawBlank(palette, *this);
}

void drawPixGrid(const PixGrid& grid, const Palette& palette, MemoryPicture& picture) {
    // The 256 colours are converted once, not per pixel. An index is one byte, so it cannot run
    // past the table.
    std::array<QRgb, 256> colours;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = qrgbOf(palette[i]);
    for (int y = 0; y < kPixHeight; ++y) {
        const std::uint8_t* in = grid.row(y);
        // The cast relies on Format_RGB32, set in the constructor, which stores each pixel as one
        // 32-bit QRgb.
        auto* out = reinterpret_cast<QRgb*>(picture.image.scanLine(y));
        for (int x = 0; x < kPixWidth; ++x)
            out[x] = colours[in[x]];
    }
}

void drawBlank(const Palette& palette, MemoryPicture& picture) {
    picture.image.fill(qrgbOf(palette[kBlankIndex]));
}

PictureBox::PictureBox(const MemoryPicture& picture, QWidget* parent)
    : QFrame(parent), picture_(&picture) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorder);
}

void PictureBox::setMemoryPicture(const MemoryPicture& picture) {
    picture_ = &picture;
    // Needed even when the pointer stays the same: drawing into the image does not by itself
    // repaint the box.
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    paintSharp(painter, contentsRect(), devicePixelRatioF(), picture_->image);
}

void DrawPixFile(Prompter& prompter, bool english, const PaletteSet& palette, const QString& path,
                 PictureBox& box, MemoryPicture& picture) {
    PixGrid grid;
    // An empty path counts as NoFile without a read; the test below then keeps it silent, and the
    // box turns blank.
    const PixRead result =
        path.isEmpty() ? PixRead::NoFile : readPixFile(path, palette.header, grid);
    if (const ReadMessage m = readMessageFor(result); m.text && !path.isEmpty())
        message(prompter, english, box.window(), *m.text, m.style, {platform::displayPath(path)});
    if (result == PixRead::Picture)
        drawPixGrid(grid, palette.palette, picture);
    else
        drawBlank(palette.palette, picture);
    BlitPicture(box, picture);
}

void BlitPicture(PictureBox& box, const MemoryPicture& picture) {
    box.setMemoryPicture(picture);
}
