#pragma once

#include "pages/PageDrawing.h"
#include "pix/Palette.h"
#include "pix/PixFile.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <initializer_list>

class Progress;

// How a page is drawn: green text on black, 17 lines 9 pixels apart, each line's characters in
// cells of 6 x 11 pixels from x = 2 on (a full-width character takes two cells), so that 24
// half-width characters fill the 146 pixels right of x = 2 and a page comes out the same wherever
// the font is the same.
inline constexpr QRgb kPageBackground = 0xFF000000; // RGB(0, 0, 0)
inline constexpr QRgb kPageTextColour = 0xFF00FF00; // RGB(0, 255, 0)
inline constexpr int kPageLeft = 2;
inline constexpr int kLinePitch = 9;
inline constexpr int kCellWidth = 6;
inline constexpr int kCellHeight = 11;
inline constexpr int kPageFontPixels = 11;

// Palette index of every pixel of a saved page that is not exactly the background; the
// background is kBlankIndex.
inline constexpr int kPageTextIndex = 117;

// The first of names that the system has as a font family, by its own name or another of its
// names, as the font database calls it; "" when it has none of them.
QString firstFontFamily(std::initializer_list<const char16_t*> names);

// The face of the pages: "ＭＳ ゴシック" where it exists, else IPAGothic; "" when neither does.
QString pageFamily();

// The page face at pixelSize, fixed-pitch, fully hinted, without anti-aliasing.
QFont pageFace(int pixelSize = kPageFontPixels);

// Fills page with the background.
void clearPage(QImage& page);

// Clears page (148 x 155, 32 bits a pixel) and draws text onto it. A CR ends a line, an LF is
// skipped, any other character belongs to the line. Lines 1 to 17 are drawn, each as its first
// 24 characters (FitToWidth), line n in the rows 9 (n - 1) to 9 (n - 1) + 10; only the glyphs'
// pixels change, and a later line does not cover the one above.
void DrawPageText(const QString& text, QImage& page);

// The page as palette indices: kBlankIndex for exactly the background colour, kPageTextIndex
// for any other. When progress is given, its value goes up by a row's pixels after each row.
PixGrid pageGrid(const QImage& page, Progress* progress = nullptr);

struct PageSave {
    QString path; // the file written, or meant to be
    WriteStatus status = WriteStatus::Failed;
};

// Saves page as a PIX file at withPixExtension(chosenPath), replacing a file there whole, as
// writeFileAtomic does; on Failed the old file stays. progress goes up row by row and is back at 0
// at the end.
PageSave SavePagePix(const QString& chosenPath, const QImage& page, const PixHeader& header,
                     Progress& progress);
