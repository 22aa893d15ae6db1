// convert: a picture to a PIX picture by nearest colour.
#include "cli/Cli.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "core/Progress.h"
#include "pix/BmpFile.h"
#include "pix/PixEncoder.h"
#include "pix/PixFile.h"

#include <QImage>
#include <QImageReader>

#include <optional>

namespace {

constexpr Text2 kNotAPicture{u"%1 は画像ﾌｧｲﾙとして読めません",
                             u"%1 isn't a picture that can be read."};
constexpr Text2 kWrongSize{u"%1 は %2x%3 です。148x155 の画像だけを変換できます",
                           u"%1 is %2x%3. Only pictures of 148x155 can be converted."};

// The colours of a picture file: a 4- or 8-bit bitmap through the program's own reader, anything
// else (PNG, bitmaps of other depths) through Qt's image reader.
std::optional<BmpImage> readPicture(const Context& c, const QString& path, int& status) {
    BmpImage image;
    KeptProgress progress;
    const FileRead head = readFile(path, 2, BeyondLimit::Ignored);
    if (head.status != ReadStatus::Ok) {
        c.tell(head.status == ReadStatus::NoFile ? kCantFind : kCantRead,
               {platform::displayPath(path)});
        status = head.status == ReadStatus::NoFile ? Refused : Failed;
        return std::nullopt;
    }
    if (head.bytes == "BM") {
        switch (ReadBmpFile(path, image, progress)) {
        case BmpRead::Complete:
            return image;
        case BmpRead::NoFile:
        case BmpRead::Unreadable:
            c.tell(kCantRead, {platform::displayPath(path)});
            status = Failed;
            return std::nullopt;
        case BmpRead::ColorMode:
        case BmpRead::Compressed:
        case BmpRead::SizeUnheld:
            break; // Qt's reader may know it
        }
    }
    QImageReader reader(path);
    QImage picture;
    if (!reader.read(&picture)) {
        c.tell(kNotAPicture, {platform::displayPath(path)});
        status = Refused;
        return std::nullopt;
    }
    picture = picture.convertToFormat(QImage::Format_RGB32);
    image = BmpImage{};
    image.Width = picture.width();
    image.Height = picture.height();
    image.Pixels.reserve(size_t(image.Width) * size_t(image.Height));
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            image.Pixels.push_back(rgbColor(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
    }
    return image;
}

int convert(Context& c, const QCommandLineParser& args) {
    const QStringList files = args.positionalArguments();
    if (args.isSet(QStringLiteral("reduced")) && args.isSet(QStringLiteral("full"))) {
        print(stderr, QStringLiteral("convert: --reduced and --full exclude each other"));
        return Refused;
    }
    // Without a flag the setting decides; the palette is the configured one where there is a
    // settings file, else the built-in one.
    if (!c.usable())
        return Failed;
    int mode = c.settings.ConvertMode;
    if (args.isSet(QStringLiteral("reduced")))
        mode = 1;
    if (args.isSet(QStringLiteral("full")))
        mode = 0;
    int status = Done;
    const std::optional<BmpImage> image = readPicture(c, files[0], status);
    if (!image)
        return status;
    if (image->Width != kPixWidth || image->Height != kPixHeight) {
        c.tell(kWrongSize, {platform::displayPath(files[0]), QString::number(image->Width),
                            QString::number(image->Height)});
        return Refused;
    }
    KeptProgress progress;
    if (!WritePixFile(files[1], *image, mode, c.palette, progress)) {
        c.tell(kCantWrite, {platform::displayPath(files[1])});
        return Failed;
    }
    return Done;
}

} // namespace

Command convertCommand() {
    return {"convert",
            "Converts a picture of 148 x 155 to a PIX picture by nearest colour.",
            {QStringLiteral("in:A 4- or 8-bit BMP, or any picture Qt reads (PNG, 24-bit BMP, ...)."),
             QStringLiteral("out:The PIX file to write.")},
            {{QStringLiteral("reduced"), QStringLiteral("Matches the 13 colours of the reduced set.")},
             {QStringLiteral("full"), QStringLiteral("Matches all 256 colours of the palette.")}},
            convert};
}
