#include "core/Files.h"
#include "core/Progress.h"
#include "gui/convert/frmConvert.h"
#include "pix/BmpFile.h"
#include "pix/PixEncoder.h"
#include "support/BenchSupport.h"
#include "support/BmpWriter.h"
#include "support/FindControl.h"

#include <QDir>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

// A 148 x 155 8-bit bitmap whose 256 table colours are all off the palette, so that no pixel
// finds an exact match and every colour is held against all 256 candidates.
QByteArray offPaletteBitmap() {
    const Palette& palette = builtInPalette();
    std::mt19937 random(42);
    BmpDraft draft;
    while (draft.table.size() < 256) {
        const RgbColor c = RgbColor(random() & 0xFFFFFF);
        if (std::find(palette.begin(), palette.end(), c) == palette.end())
            draft.table.push_back(c);
    }
    draft.index = [](int x, int y) { return (x * 31 + y * 17 + x * y) % 256; };
    return bmpBytes(draft).bytes;
}

struct Files {
    Files() { writeFileAtomic(bmp, offPaletteBitmap()); }
    QTemporaryDir dir;
    QString bmp = dir.filePath(QStringLiteral("picture.bmp"));
    QString pix = dir.filePath(QStringLiteral("picture.pix"));
    QString copy = dir.filePath(QStringLiteral("copy.bmp"));
};

// Reading and encoding against reading the same file and writing its bytes, each write synced
// and moved into place. The argument is the mode: 0 all 256 colours, 1 the reduced set.
void BM_ReadBmpAndWritePix(benchmark::State& state) {
    Files files;
    const PaletteSet palette = InitPalette({}).set;
    const int mode = int(state.range(0));
    KeptProgress progress;
    compare(
        state,
        [&] {
            BmpImage image;
            if (ReadBmpFile(files.bmp, image, progress) != BmpRead::Complete ||
                !WritePixFile(files.pix, image, mode, palette, progress))
                state.SkipWithError("not converted");
        },
        [&] {
            const FileRead read = readFile(files.bmp, kBmpMaxFileBytes);
            if (!read.ok() || !writeFileAtomic(files.copy, read.bytes))
                state.SkipWithError("not copied");
        });
}
BENCHMARK(BM_ReadBmpAndWritePix)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The matching alone, on the same picture.
void BM_EncodeOffPalette(benchmark::State& state) {
    Files files;
    KeptProgress progress;
    BmpImage image;
    ReadBmpFile(files.bmp, image, progress);
    const std::vector<MatchCandidate> candidates = matchCandidates(InitPalette({}).set, 0);
    for (auto _ : state) {
        const std::vector<std::uint8_t> indices = encodePixels(image, candidates, progress);
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(BM_EncodeOffPalette)->Unit(benchmark::kMicrosecond);

// The converter window: built and shown, the bitmap opened, read and previewed with the bar
// running, saved as PIX, and closed.
void BM_ConvertEndToEnd(benchmark::State& state) {
    BenchInstall install;
    QDir().mkpath(install.app.settings().BackupDir);
    const QString bmp = install.dir.filePath(QStringLiteral("sid01.bmp"));
    writeFileAtomic(bmp, offPaletteBitmap());
    install.prompter.openAnswer = bmp;
    install.prompter.saveAnswer = QDir(install.app.settings().BackupDir).filePath("sid01.pix");
    for (auto _ : state) {
        frmConvert window(install.app, nullptr);
        window.show();
        control<QPushButton>(window, "cmdOpen")->click();
        control<QPushButton>(window, "cmdSave")->click();
        if (window.unsavedImage())
            state.SkipWithError("not saved");
        window.close();
    }
}
BENCHMARK(BM_ConvertEndToEnd)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
