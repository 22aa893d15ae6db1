#pragma once

#include "pix/Palette.h"
#include "pix/PixFile.h"

#include <QFrame>
#include <QImage>

class Prompter;

// The off-screen copy of what one picture box shows: one picture, 148 x 155. A window makes one
// per picture box when it is built; it starts as the blank picture.
struct MemoryPicture {
    explicit MemoryPicture(const Palette& palette);

    QImage image;
};

// Sets every pixel of picture to the colour of its index.
void drawPixGrid(const PixGrid& grid, const Palette& palette, MemoryPicture& picture);

// The blank picture: every pixel in the colour of index 57.
void drawBlank(const Palette& palette, MemoryPicture& picture);

// A sunken box whose inner area is exactly one picture. Painting only copies its memory picture;
// on a screen of two or more device pixels to a pixel it is scaled by a whole factor without
// smoothing.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    PictureBox(const MemoryPicture& picture, QWidget* parent);

    void setMemoryPicture(const MemoryPicture& picture);

    // Outer size: the picture and a border of 2 pixels on each side.
    static constexpr int kBorder = 2;
    static constexpr int kOuterWidth = kPixWidth + 2 * kBorder;   // 152, 2280 twips
    static constexpr int kOuterHeight = kPixHeight + 2 * kBorder; // 159, 2385 twips

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MemoryPicture* picture_;
};

// Draws the PIX file at path into picture, or the blank picture when path is empty or the file
// is missing, unreadable or foreign (each but the empty path told to the user first, through
// prompter in the language english chooses), then shows picture in box.
void DrawPixFile(Prompter& prompter, bool english, const PaletteSet& palette, const QString& path,
                 PictureBox& box, MemoryPicture& picture);

// Shows picture in box: the box copies it now and whenever it is repainted.
void BlitPicture(PictureBox& box, const MemoryPicture& picture);
