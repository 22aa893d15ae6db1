/*
 * Draws a small set of charts and text pages in memory, stores them as PIX files under
 * demo/pictures and then writes a TALMO.INI whose plans name them. Charts are painted with
 * QPainter in palette colours and turned into palette indices by toGrid(), while text pages go
 * through the page renderer. The settings file comes last because its presence is what a later run
 * takes as a finished installation. A failure on the way leaves the folder open to another try.
 */
#include "Demo.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "core/Progress.h"
#include "pages/Colour.h"
#include "pages/PageImage.h"
#include "pix/Palette.h"
#include "pix/PixEncoder.h"
#include "pix/PixFile.h"
#include "settings/Settings.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

QColor paletteColor(int index) {
    return qcolorOf(builtInPalette()[size_t(index)]);
}

// The pictures are drawn without smoothing in palette colours only; the encoder gives every
// pixel the first index of its colour.
PixGrid toGrid(const QImage& image) {
    // Pixels are appended row by row from the top, so the one at x, y lands at y * width + x.
    RgbImage bitmap{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            bitmap.Pixels.push_back(rgbColor(qRed(c), qGreen(c), qBlue(c)));
        }
    KeptProgress progress;
    const std::vector<std::uint8_t> indices =
        encodePixels(bitmap, matchCandidates(InitPalette({}).set, 0), progress);
    PixGrid grid;
    // The copy goes by the number of indices and not by the room in the grid, so image has to be
    // of picture size, as canvas() makes it.
    std::copy(indices.begin(), indices.end(), grid.index.begin());
    return grid;
}

// A new QImage holds undefined pixels, so the fill has to come before any drawing; what a chart
// leaves bare keeps the blank colour.
QImage canvas() {
    QImage image(kPixWidth, kPixHeight, QImage::Format_RGB32);
    image.fill(paletteColor(kBlankIndex));
    return image;
}

// A procedure chart: a title, a runway and a route with its fixes.
PixGrid chart(const QString& title, const QString& runway, int turn) {
    QImage image = canvas();
    QPainter p(&image);
    p.setFont(pageFace(11));
    p.setPen(paletteColor(kWhiteIndex));
    p.drawText(QRect(0, 2, kPixWidth, 14), Qt::AlignCenter, title);
    p.setPen(QPen(paletteColor(kGrey121Index), 1));
    // An outline one pixel wide reaches x + width, here kPixWidth - 3, which leaves two clear
    // columns on the right as on the left. The bottom edge works the same way, and the rows above
    // 18 are kept for the title.
    p.drawRect(2, 18, kPixWidth - 5, kPixHeight - 21);
    p.setPen(QPen(paletteColor(kWhiteIndex), 3));
    p.drawLine(70, 140, 78, 110);
    p.setFont(pageFace(10));
    p.setPen(paletteColor(kYellowIndex));
    p.drawText(QPoint(84, 140), runway);
    p.setPen(QPen(paletteColor(kGreenIndex), 1));
    // The route starts at the middle of the runway stroke, (74, 125), and turn bends the rest so
    // that the charts differ. With turn 12 the fixes are at (72, 80), (54, 50) and (98, 36).
    const QPoint fixes[] = {{74, 125}, {60 + turn, 80}, {30 + turn * 2, 50}, {110 - turn, 36}};
    for (int i = 0; i + 1 < 4; ++i)
        p.drawLine(fixes[i], fixes[i + 1]);
    p.setPen(paletteColor(kTealIndex));
    const char* names[] = {"", "ALPHA", "BRAVO", "CHRLY"};
    // Point 0 lies on the runway and gets no circle or name; the empty first name keeps both
    // arrays in step.
    for (int i = 1; i < 4; ++i) {
        p.drawEllipse(fixes[i], 2, 2);
        p.drawText(fixes[i] + QPoint(4, -3), QString::fromLatin1(names[i]));
    }
    // Painting is ended before toGrid() reads the image.
    p.end();
    return toGrid(image);
}

// An approach chart: the localizer course and the glide path profile.
PixGrid approach(const QString& title, int course) {
    QImage image = canvas();
    QPainter p(&image);
    p.setFont(pageFace(11));
    p.setPen(paletteColor(kWhiteIndex));
    p.drawText(QRect(0, 2, kPixWidth, 14), Qt::AlignCenter, title);
    p.setPen(QPen(paletteColor(kOrangeIndex), 1));
    // y grows downwards, so this course line points up; the next two strokes make its arrowhead at
    // (74, 24).
    p.drawLine(74, 100, 74, 24);
    p.drawLine(74, 24, 64, 34);
    p.drawLine(74, 24, 84, 34);
    p.setPen(QPen(paletteColor(kWhiteIndex), 3));
    // Drawn after the course line so that the thick runway covers its lowest ten pixels.
    p.drawLine(74, 100, 74, 90);
    p.setPen(paletteColor(kGreenIndex));
    p.setFont(pageFace(10));
    // Padded to three digits: 6 becomes 006°, and 360 stays as it is.
    p.drawText(QPoint(80, 60), QString::number(course).rightJustified(3, u'0') + u'°');
    p.setPen(QPen(paletteColor(kRedIndex), 1));
    // The glide path climbs 32 pixels over 128 and starts at the left end of the ground line drawn
    // below.
    p.drawLine(10, 150, 138, 118);
    p.setPen(QPen(paletteColor(kGrey121Index), 1));
    p.drawLine(10, 150, 138, 150);
    p.end();
    return toGrid(image);
}

// A text page as the composer makes it: lines of up to 24 characters, drawn and saved by the
// program's own page renderer.
PixGrid page(const QStringList& lines) {
    QImage image(kPixWidth, kPixHeight, QImage::Format_RGB32);
    DrawPageText(lines.join(QStringLiteral("\r\n")), image);
    return pageGrid(image);
}

// The file is a bare name, joined to the store folder when it is written. The plans repeat these
// names as text, so a rename has to be made in both places.
struct DemoPicture {
    const char* file;
    PixGrid grid;
};

// True when the write of path is in place and on the disk; else false, with what went wrong.
bool written(WriteStatus status, const QString& path, QString* error) {
    switch (status) {
    case WriteStatus::Ok:
        return true;
    case WriteStatus::NotDurable:
        *error = QStringLiteral("wrote ") + path +
                 QStringLiteral(", but the system could not confirm that it is on the disk");
        // The file is in place, yet this counts as a failure, so the caller stops before it goes
        // on to the next file.
        return false;
    case WriteStatus::Failed:
        break;
    }
    *error = QStringLiteral("can't write ") + path;
    return false;
}

} // namespace

// Works in a fixed order: look for TALMO.INI, make the folders, write the pictures, write
// TALMO.INI. It returns at the first failure and leaves what was written so far.
bool makeDemoInstallation(const QString& folder, QString* error) {
    const QString ini = platform::joinPath(folder, QStringLiteral("TALMO.INI"));
    // Just the status is used here, not the content, so a file over the size limit counts as
    // present like any other.
    switch (readFile(ini, 0).status) {
    case ReadStatus::NoFile:
        break;
    case ReadStatus::Ok:
    case ReadStatus::TooLarge:
        return true; // an installation is there already
    case ReadStatus::NotAFile:
        *error = ini + QStringLiteral(" is not a file");
        return false;
    case ReadStatus::Unreadable:
        *error = QStringLiteral("can't tell whether there is a ") + ini;
        // When it is unknown whether the file exists, the run stops here, because going on could
        // replace a user's settings.
        return false;
    }
    // The settings file holds the folders as the user would type them.
    const QString base = platform::joinPath(QDir::toNativeSeparators(QDir(folder).absolutePath()),
                                            QStringLiteral("demo"));
    const QString panel = platform::joinPath(base, QStringLiteral("panel"));
    const QString store = platform::joinPath(base, QStringLiteral("pictures"));
    // mkpath() also succeeds for folders that exist, so a run after a failed one gets past this
    // point.
    if (!QDir().mkpath(panel) || !QDir().mkpath(store)) {
        *error = QStringLiteral("can't make the folders in ") + base;
        return false;
    }

    // The grids are all drawn before the first file is written. The last argument of chart() is
    // the bend of the route, and that of approach() the course in degrees.
    const DemoPicture pictures[] = {
        {"rjtt_sid.pix", chart(QStringLiteral("RJTT SID"), QStringLiteral("34R"), 0)},
        {"rjcc_star.pix", chart(QStringLiteral("RJCC STAR"), QStringLiteral("01R"), 12)},
        {"rjcc_ils.pix", approach(QStringLiteral("ILS 01R"), 6)},
        {"rjtt_rjcc1.pix",
         page({"  RJTT-RJCC      1/2", "", "DEP RJTT 34R", "SID LAXAS", "", "VIA Y11  TO  SNE",
               "VIA Y10  TO  CVC", "", "ARR RJCC 01R", "STAR TOBBY", "", "FL350  CI 35"})},
        {"rjtt_rjcc2.pix",
         page({"  RJTT-RJCC      2/2", "", "FIX     FREQ   DIST", "SNE     116.9   144",
               "CVC     115.6   218", "CHE     113.7   420", "", "FUEL    12.4", "RESERVE  2.1"})},
        {"rjaa_sid.pix", chart(QStringLiteral("RJAA SID"), QStringLiteral("16R"), 20)},
        {"roah_star.pix", chart(QStringLiteral("ROAH STAR"), QStringLiteral("36"), 6)},
        {"roah_ils.pix", approach(QStringLiteral("ILS 36"), 360)},
        {"rjaa_roah1.pix", page({"  RJAA-ROAH      1/2", "", "DEP RJAA 16R", "", "VIA A1", "",
                                 "ARR ROAH 36", "", "FL390  CI 40"})},
        {"rjaa_roah2.pix", page({"  RJAA-ROAH      2/2", "", "FUEL    10.9"})},
        {"rjoo_sid.pix", chart(QStringLiteral("RJOO SID"), QStringLiteral("32L"), 8)},
    };
    for (const DemoPicture& pic : pictures) {
        const QString path = platform::joinPath(store, QString::fromLatin1(pic.file));
        if (!written(writePixGrid(path, InitPalette({}).set.header, pic.grid), path, error))
            return false;
    }

    // Fields not set below keep the defaults of Settings.
    Settings settings;
    settings.PanelDir = panel;
    settings.BackupDir = store;
    settings.Language = QStringLiteral("JAPANESE");
    // Plans may share pictures, as the first and third do with rjcc_ils.pix. The third names
    // rjoo_star.pix, which is not in the table above, so that is the missing one. The first plan
    // should stay complete, since the demo test looks for its SID picture on the disk.
    const QList<FlightPlanEntry> plans = {
        {QStringLiteral("RJTT 34R - RJCC 01R"), QStringLiteral("rjtt_sid.pix"),
         QStringLiteral("rjcc_star.pix"), QStringLiteral("rjcc_ils.pix"),
         QStringLiteral("rjtt_rjcc1.pix"), QStringLiteral("rjtt_rjcc2.pix")},
        {QStringLiteral("RJAA 16R - ROAH 36"), QStringLiteral("rjaa_sid.pix"),
         QStringLiteral("roah_star.pix"), QStringLiteral("roah_ils.pix"),
         QStringLiteral("rjaa_roah1.pix"), QStringLiteral("rjaa_roah2.pix")},
        {QStringLiteral("伊丹 32L - 新千歳 01R"), QStringLiteral("rjoo_sid.pix"),
         QStringLiteral("rjoo_star.pix"), QStringLiteral("rjcc_ils.pix"),
         QStringLiteral("rjtt_rjcc1.pix"), QStringLiteral("rjtt_rjcc2.pix")},
    };
    return written(writeFileAtomic(ini, settingsFileBytes(settings, plans)), ini, error);
}
