/*
 * Times drawing a full page of text into an image, alone and together with saving it as a picture
 * file. Both benchmarks draw the same made-up plan onto one page that is reused from round to
 * round, so building the text and allocating the image stay outside the timing.
 */
#include "core/Files.h"
#include "core/Progress.h"
#include "fms/PageText.h"
#include "pages/PageImage.h"
#include "pix/PixFile.h"
#include "support/BenchSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A full page: 17 lines of 24 characters, as page 1 of an imported plan.
QString fullPage() {
    FmsData d;
    d.FLPN = QStringLiteral("RJTTRJCC1");
    d.DEP = QStringLiteral("RJTT");
    d.DES = QStringLiteral("RJCC");
    d.AIRCRAFT = QStringLiteral("B767-300");
    d.DISTANCE = QStringLiteral("1235");
    d.ETE = QStringLiteral("02:05");
    d.CRSALT = QStringLiteral("350");
    d.CRSSPD = QStringLiteral("480");
    for (int r = 0; r < kLegRows; ++r) {
        // Row 12 becomes WPT12/112.5, and its heading 12 * 20 = 240. Headings are padded to three
        // digits, so row 3 has 060.
        d.IDFREQ[r] = QStringLiteral("WPT%1/11%2.5").arg(r).arg(r % 10);
        d.ALTIT[r] = QStringLiteral("35000");
        d.HDG[r] = QStringLiteral("%1").arg(r * 20 % 360, 3, 10, QChar(u'0'));
        d.DIS[r] = QString::number(r * 37 % 1000);
    }
    return BuildPage1Text(d);
}

QImage newPage() {
    QImage page(kPixWidth, kPixHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is cleared.
    clearPage(page);
    return page;
}

void BM_DrawPage(benchmark::State& state) {
    const QString text = fullPage();
    QImage page = newPage();
    for (auto _ : state) {
        DrawPageText(text, page);
        // constBits does not detach, so no copy of the image is added to the time.
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMicrosecond);

// Drawing and saving a full page against writing a picture's bytes alone.
void BM_DrawAndSavePage(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pix"));
    const PixHeader header = InitPalette({}).set.header;
    const QString text = fullPage();
    QImage page = newPage();
    KeptProgress progress;
    // Made once, outside compare, so that the baseline times the file write alone. Both sides
    // write to the same path, so after the first write each one replaces an existing file.
    const QByteArray bytes = pixFileBytes(header, PixGrid{});
    compare(
        state,
        [&] {
            DrawPageText(text, page);
            if (SavePagePix(path, page, header, progress).status != WriteStatus::Ok)
                state.SkipWithError("not written");
        },
        [&] {
            if (writeFileAtomic(path, bytes) != WriteStatus::Ok)
                state.SkipWithError("not written");
        });
}
BENCHMARK(BM_DrawAndSavePage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
