/*
 * Turns the text of a page into pixels, the pixels into palette indices and those into a PIX file.
 * DrawPageText splits the text into lines and hands each, fitted to the page's columns, to
 * drawLine, which sets the characters on a grid of fixed cells. pageGrid then reduces the image to
 * two indices, text or blank, and SavePagePix writes that grid. The font family is looked up once
 * and shared by all drawing.
 */
#include "pages/PageImage.h"

#include "core/Progress.h"
#include "core/Text.h"
#include "fms/PageText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <vector>

namespace {

// A full-width glyph is wider than one cell and a half.
int cellsFor(qreal advance) {
    // The limit is 6 * 1.5 = 9 pixels: an advance of 11 takes two cells, one of 6 takes one.
    return advance > kCellWidth * 1.5 ? 2 : 1;
}

// The face in the forms drawLine needs. font must stay declared before raw and metrics, since
// members are initialised in that order and both are made from it.
struct PageFont {
    PageFont() : font(pageFace()), raw(QRawFont::fromFont(font)), metrics(font) {
        // The glyphs of the face stand within 11 rows when the baseline is at its ascent.
        baseline = raw.isValid() ? qRound(raw.ascent()) : metrics.ascent();
    }

    QFont font;
    QRawFont raw;
    QFontMetrics metrics;
    int baseline = 0;
};

// Draws line n, counted from 1. Characters the face has are collected and drawn together as one
// glyph run at the end; the others are drawn at once through Qt's font fallback. Positions come
// from the cell count rather than from the font's advances, which keeps the columns aligned in
// both cases.
void drawLine(QPainter& p, const PageFont& f, const QString& line, int n) {
    const int top = kLinePitch * (n - 1);
    p.setClipRect(QRect(kPageLeft, top, kPixWidth - kPageLeft, kCellHeight));
    std::vector<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(size_t(kPageColumns));
    positions.reserve(kPageColumns);
    int cell = 0;
    for (qsizetype i = 0; i < line.size();) {
        const qsizetype units = codePointUnits(line, i);
        const QChar* c = line.constData() + i;
        i += units;
        const int x = kPageLeft + kCellWidth * cell;
        // A blank takes its cell without drawing. The full-width space is not caught here; it goes
        // on as a glyph and takes cells by its advance.
        if (c->unicode() == u' ' || c->category() == QChar::Other_Control) {
            ++cell;
            continue;
        }
        quint32 glyph = 0;
        int count = 1;
        // Glyph 0 is the font's mark for a missing character, so it counts as not found.
        if (f.raw.isValid() && f.raw.glyphIndexesForChars(c, int(units), &glyph, &count) &&
            count == 1 && glyph != 0) {
            const QList<QPointF> advance = f.raw.advancesForGlyphIndexes({glyph});
            glyphs.push_back(glyph);
            positions.append(QPointF(x, top + f.baseline));
            cell += cellsFor(advance.value(0).x());
            continue;
        }
        // Not in the face: whatever face Qt finds for it, in the same cells.
        const QString one(c, units);
        p.setFont(f.font);
        p.drawText(QPoint(x, top + f.metrics.ascent()), one);
        cell += cellsFor(f.metrics.horizontalAdvance(one));
    }
    if (glyphs.empty())
        return;
    QGlyphRun run;
    run.setRawFont(f.raw);
    run.setGlyphIndexes(QList<quint32>(glyphs.begin(), glyphs.end()));
    run.setPositions(positions);
    p.drawGlyphRun(QPointF(0, 0), run);
}

} // namespace

QString firstFontFamily(std::initializer_list<const char16_t*> names) {
    for (const char16_t* n : names) {
        // A family is known by its name and by its names in other languages (Windows lists
        // "ＭＳ ゴシック" in Japanese, "MS Gothic" elsewhere); the database's own name is the one
        // fonts report.
        const QString name = QString::fromUtf16(n);
        if (QFontDatabase::hasFamily(name)) {
            QFont font(name);
            font.setStyleStrategy(QFont::NoFontMerging);
            return QFontInfo(font).family();
        }
    }
    return {};
}

QString pageFamily() {
    // Looked up on the first call and kept for the life of the process, even when the result is
    // empty.
    static const QString family = firstFontFamily({u"ＭＳ ゴシック", u"MS Gothic", u"IPAGothic"});
    return family;
}

QFont pageFace(int pixelSize) {
    QFont f;
    if (const QString family = pageFamily(); !family.isEmpty())
        f.setFamily(family);
    f.setStyleHint(QFont::TypeWriter, QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setFixedPitch(true);
    f.setPixelSize(pixelSize);
    return f;
}

void clearPage(QImage& page) {
    page.fill(kPageBackground);
}

void DrawPageText(const QString& text, QImage& page) {
    clearPage(page);
    QPainter p(&page);
    p.setPen(QColor::fromRgb(kPageTextColour));
    p.setRenderHint(QPainter::TextAntialiasing, false);
    const PageFont font;
    // Only a line's first 24 characters are drawn; at most two code units make a character.
    constexpr qsizetype kKept = 2 * kPageColumns;
    QString buffer;
    buffer.reserve(kKept);
    int n = 1;
    for (const QChar c : text) {
        if (c == u'\r') {
            drawLine(p, font, FitToWidth(buffer, kPageColumns), n);
            buffer.clear();
            // An empty line still counts, so two CRs in a row leave a gap of one line.
            if (++n > kPageLines)
                return;
        } else if (c != u'\n' && buffer.size() < kKept) {
            buffer.append(c);
        }
    }
    // The last line may lack its CR. n is at most kPageLines here, because the loop returns once
    // it goes beyond.
    if (!buffer.isEmpty())
        drawLine(p, font, FitToWidth(buffer, kPageColumns), n);
}

PixGrid pageGrid(const QImage& page, Progress* progress) {
    // The loop below reads each pixel as one 32-bit QRgb, so any other format is converted first.
    const QImage image =
        (page.format() == QImage::Format_RGB32 || page.format() == QImage::Format_ARGB32)
            ? page
            : page.convertToFormat(QImage::Format_RGB32);
    PixGrid grid;
    // Filled beforehand, so whatever a smaller image does not cover stays blank.
    grid.fill(std::uint8_t(kBlankIndex));
    const int rows = std::min(kPixHeight, image.height());
    const int cols = std::min(kPixWidth, image.width());
    for (int y = 0; y < kPixHeight; ++y) {
        if (y < rows) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            // The mask drops the alpha byte: the background 0xFF000000 becomes 0, while the text
            // colour 0xFF00FF00 leaves 0x00FF00 and is marked as text.
            for (int x = 0; x < cols; ++x)
                if ((line[x] & 0xFFFFFF) != 0)
                    grid.at(x, y) = std::uint8_t(kPageTextIndex);
        }
        // Counted for rows the image lacks too, so the total is the same for every page: 155 * 148
        // = 22940.
        if (progress)
            progress->setValue(progress->Value() + kPixWidth);
    }
    return grid;
}

// The path is set before writing, so the caller can name the file even when the status is a
// failure.
PageSave SavePagePix(const QString& chosenPath, const QImage& page, const PixHeader& header,
                     Progress& progress) {
    PageSave save;
    save.path = withPixExtension(chosenPath);
    const PixGrid grid = pageGrid(page, &progress);
    save.status = writePixGrid(save.path, header, grid);
    progress.setValue(0);
    return save;
}
