#include "core/Files.h"
#include "core/Progress.h"
#include "gui/convert/frmConvert.h"
#include "pix/BmpFile.h"
#include "pix/PictureFile.h"
#include "pix/PixEncoder.h"
#include "support/BenchSupport.h"
#include "support/BmpWriter.h"
#include "support/FindControl.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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
                WritePixFile(files.pix, image, mode, palette, progress) != WriteStatus::Ok)
                state.SkipWithError("not converted");
        },
        [&] {
            const FileRead read = readFile(files.bmp, kBmpMaxFileBytes);
            if (!read.ok() || writeFileAtomic(files.copy, read.bytes) != WriteStatus::Ok)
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

// The colours of a photo-like picture, row by row: smooth shading under noise, nearly every pixel
// a colour of its own.
RgbImage photoColours(int width, int height) {
    RgbImage image{width, height, {}};
    std::mt19937 random(5);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const int r = int(128 + 100 * std::sin(u * 9 + v * 3)) + int(random() % 24);
            const int g = int(120 + 90 * std::cos(v * 7)) + int(random() % 24);
            const int b = int(255 * u * v + random() % 16);
            image.Pixels.push_back(rgbColor(std::min(r, 255), std::min(g, 255), std::min(b, 255)));
        }
    }
    return image;
}

// The same picture as Qt draws it.
QImage photo(int width, int height) {
    const RgbImage colours = photoColours(width, height);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const RgbColor c = colours.Pixels[size_t(y * width + x)];
            image.setPixel(x, y, qRgb(redOf(c), greenOf(c), blueOf(c)));
        }
    return image;
}

// The matching of a 148 x 155 photo: the encoder against the plain rule, every candidate of
// the 256 for every pixel.
void BM_EncodePhoto(benchmark::State& state) {
    const RgbImage image = photoColours(kPixWidth, kPixHeight);
    const std::vector<MatchCandidate> candidates = matchCandidates(InitPalette({}).set, 0);
    KeptProgress progress;
    std::vector<std::uint8_t> plain(image.Pixels.size());
    compare(
        state,
        [&] {
            const std::vector<std::uint8_t> indices = encodePixels(image, candidates, progress);
            benchmark::DoNotOptimize(indices.data());
        },
        [&] {
            for (size_t i = 0; i < image.Pixels.size(); ++i)
                plain[i] = matchColor(image.Pixels[i], candidates);
            benchmark::DoNotOptimize(plain.data());
        });
}
BENCHMARK(BM_EncodePhoto)->Unit(benchmark::kMicrosecond);

// talmo-cli convert as a whole process beside ImageMagick's and netpbm's remapping to the same
// 256 colours, without dithering. The first argument is the picture: 0 an 8-bit bitmap, 1 a
// 24-bit PNG photo, 2 a 2000 x 2000 PNG photo fitted (scaled and centred); the second the other
// tool: 0 ImageMagick's convert -remap, 1 netpbm's pnmremap.
struct ToolFiles {
    ToolFiles() {
        writeFileAtomic(bmp, offPaletteBitmap());
        photo(kPixWidth, kPixHeight).save(png, "PNG");
        photo(2000, 2000).save(large, "PNG");
        QImage map(16, 16, QImage::Format_RGB32);
        const Palette& palette = builtInPalette();
        for (int i = 0; i < 256; ++i)
            map.setPixel(i % 16, i / 16,
                         qRgb(redOf(palette[size_t(i)]), greenOf(palette[size_t(i)]),
                              blueOf(palette[size_t(i)])));
        map.save(mapFile, "PPM");
        writeFileAtomic(ini, QByteArray()); // a new installation: the built-in palette
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    QString bmp = path("picture.bmp"), png = path("photo.png"), large = path("large.png");
    QString mapFile = path("palette.ppm"), ini = path("TALMO.INI");
};

bool ran(const QString& program, const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void BM_CliConvertBesideTools(benchmark::State& state) {
    static const ToolFiles files;
    const int picture = int(state.range(0));
    const bool magick = state.range(1) == 0;
    const QString in = picture == 0 ? files.bmp : picture == 1 ? files.png : files.large;
    const bool fit = picture == 2;
    QStringList cli = {"--ini", files.ini, "convert", in, files.path("out.pix")};
    if (fit)
        cli.append("--fit");
    const QString map = files.mapFile, out = files.path("out.ppm");
    const QString toPnm = picture == 0 ? "bmptopnm" : "pngtopnm";
    QStringList other;
    if (magick) {
        other = {in};
        if (fit)
            other += {"-resize",  "148x155", "-background", "black",
                      "-gravity", "center",  "-extent",     "148x155"};
        other += {"+dither", "-remap", map, out};
    } else {
        other = {"-c", QStringLiteral("%1 '%2' %3| pnmremap -nofloyd -mapfile='%4' >'%5'")
                           .arg(toPnm, in, fit ? "| pamscale -xyfit 148 155 " : "", map, out)};
    }
    compare(
        state,
        [&] {
            if (!ran(QStringLiteral(TALMO_CLI), cli))
                state.SkipWithError("talmo-cli did not convert");
        },
        [&] {
            if (!ran(magick ? "convert" : "sh", other))
                state.SkipWithError("the other tool did not convert");
        });
}
BENCHMARK(BM_CliConvertBesideTools)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"picture", "tool"})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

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
