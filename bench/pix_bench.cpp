/*
 * Times three stages of showing page pictures: reading a file and drawing it, drawing alone, and
 * opening a whole viewer window. The first and the last work on a Panel, which writes one picture
 * file per page slot into a temporary folder before the timed loop starts; the middle one needs no
 * files. DoNotOptimize on the drawn pixels keeps the compiler from dropping work whose result
 * nobody reads.
 */
#include "BenchSupport.h"
#include "app/Settings.h"
#include "app/TalmoApp.h"
#include "catalogue/frmShowSetting.h"
#include "pix/PictureBox.h"
#include "pix/PixFile.h"
#include "ui/Files.h"
#include "ui/Prompter.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A panel folder holding the five installed pictures.
struct Panel {
    Panel() : app(prompter, dir.path()) {
        app.palette = InitPalette({}).set;
        app.settings.PanelDir = dir.path();
        PixGrid grid;
        // The cast keeps the low eight bits, so the values wrap: i = 37 gives 259, stored as 3.
        for (int i = 0; i < kPixPixels; ++i)
            grid.index[size_t(i)] = std::uint8_t(i * 7);
        for (PageSlot slot : kPageSlots)
            writePixGrid(QDir(dir.path()).filePath(slotTargetName(slot)), app.palette.header, grid);
    }
    QString path(PageSlot slot) const { return QDir(dir.path()).filePath(slotTargetName(slot)); }

    // Folder and prompter stay declared before app: its constructor uses both, and it is destroyed
    // before them.
    QTemporaryDir dir;
    CountingPrompter prompter;
    TalmoApp app;
};

void BM_DecodeAndDrawPicture(benchmark::State& state) {
    Panel panel;
    MemoryPicture picture(panel.app.palette.palette);
    const QString path = panel.path(PageSlot::Sid);
    for (auto _ : state) {
        PixGrid grid;
        if (readPixFile(path, panel.app.palette.header, grid) != PixRead::Picture)
            state.SkipWithError("not read");
        drawPixGrid(grid, panel.app.palette.palette, picture);
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}
BENCHMARK(BM_DecodeAndDrawPicture);

void BM_DrawGrid(benchmark::State& state) {
    const Palette& palette = builtInPalette();
    MemoryPicture picture(palette);
    PixGrid grid;
    for (int i = 0; i < kPixPixels; ++i)
        grid.index[size_t(i)] = std::uint8_t(i);
    for (auto _ : state) {
        drawPixGrid(grid, palette, picture);
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}
BENCHMARK(BM_DrawGrid);

// Builds the viewer, shows it, reads the five pictures and paints it once.
void BM_OpenViewerOnFive(benchmark::State& state) {
    Panel panel;
    // Building and destroying the viewer count towards the time, as both happen inside the loop.
    for (auto _ : state) {
        frmShowSetting viewer(panel.app, nullptr);
        viewer.show();
        viewer.drawPictures();
        viewer.repaint();
        viewer.close();
    }
    if (panel.prompter.count != 0)
        state.SkipWithError("a message was shown");
}
BENCHMARK(BM_OpenViewerOnFive)->Unit(benchmark::kMicrosecond);

} // namespace
