/*
 * Times the way of a picture from its file to the screen: reading and drawing it, drawing it
 * alone, and opening the viewer on all five. Panel writes the files once under the header of the
 * application's palette, and the reading benchmark passes that same header back. MemoryPicture
 * takes the drawing in the two benchmarks that open no window.
 */
#include "core/Files.h"
#include "gui/PictureBox.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/viewer/frmShowSetting.h"
#include "pix/PixFile.h"
#include "settings/Settings.h"
#include "support/BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A panel folder holding the five installed pictures.
struct Panel : BenchInstall {
    Panel() {
        QDir().mkpath(app.settings().PanelDir);
        PixGrid grid;
        // The cast keeps the low 8 bits: pixel 37 gives 259, stored as 3. As 7 is odd, any 256
        // pixels in a row hold all 256 indices.
        for (int i = 0; i < kPixPixels; ++i)
            grid.index[size_t(i)] = std::uint8_t(i * 7);
        for (PageSlot slot : kPageSlots)
            writePixGrid(path(slot), app.palette().header, grid);
    }
    QString path(PageSlot slot) const {
        return QDir(app.settings().PanelDir).filePath(slotTargetName(slot));
    }
};

void BM_DecodeAndDrawPicture(benchmark::State& state) {
    Panel panel;
    MemoryPicture picture(panel.app.palette().palette);
    const QString path = panel.path(PageSlot::Sid);
    for (auto _ : state) {
        PixGrid grid;
        if (readPixFile(path, panel.app.palette().header, grid) != PixRead::Picture)
            state.SkipWithError("not read");
        drawPixGrid(grid, panel.app.palette().palette, picture);
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}
BENCHMARK(BM_DecodeAndDrawPicture);

void BM_DrawGrid(benchmark::State& state) {
    // Needs no panel folder, since the grid is filled in memory and the palette is the built-in
    // one.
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
    for (auto _ : state) {
        frmShowSetting viewer(panel.app, nullptr);
        viewer.show();
        viewer.drawPictures();
        // repaint paints before it returns, whereas update would only queue the painting for an
        // event loop that does not run here.
        viewer.repaint();
        viewer.close();
    }
}
BENCHMARK(BM_OpenViewerOnFive)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
