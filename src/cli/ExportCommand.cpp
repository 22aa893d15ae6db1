// export: a PIX picture as PNG or BMP.
#include "cli/Cli.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "pages/PageDrawing.h"
#include "pix/BmpFile.h"
#include "pix/PixFile.h"

#include <QFileInfo>

namespace {

// Reads a PIX picture into a grid and writes it as PNG or BMP, as the output name's extension
// asks. Settings and extension are checked before the input is read, and the output file is
// touched only once all its bytes have been made in memory.
constexpr Text2 kOutputType{u"%1: 書き出せるのは .png と .bmp です",
                            u"%1: only .png and .bmp can be written."};

int exportPicture(Context& c, const QCommandLineParser& args) {
    const QStringList files = args.positionalArguments();
    if (!c.usable())
        return Failed;
    // Only the part after the last dot counts, in any letter case: shot.v2.PNG gives png. A name
    // without a dot gives an empty suffix and is refused below.
    const QString suffix = QFileInfo(files[1]).suffix().toLower();
    if (suffix != u"png" && suffix != u"bmp") {
        c.tell(kOutputType, {files[1]});
        return Refused;
    }
    PixGrid grid;
    switch (readPixFile(files[0], c.palette.header, grid)) {
    case PixRead::Picture:
        break;
    case PixRead::NoFile:
        c.tell(kCantFind, {platform::displayPath(files[0])});
        return Refused;
    case PixRead::NotAFile:
        c.tell(kNotAFile, {platform::displayPath(files[0])});
        return Refused;
    case PixRead::Unreadable:
        c.tell(kCantRead, {platform::displayPath(files[0])});
        return Failed;
    case PixRead::Foreign:
        c.tell(kNotPixFile, {platform::displayPath(files[0])});
        return Refused;
    }
    QByteArray bytes;
    if (suffix == u"bmp") {
        bytes = bmpFileBytes(grid, c.palette.palette);
    } else {
        // The page module is opened for PNG alone, so a BMP can be exported where the module can't
        // be opened. Null has been told of already.
        const PageDrawing* drawing = c.pages();
        if (!drawing)
            return Failed;
        bytes = drawing->png(grid, c.palette.palette);
        // Stopping on empty bytes keeps an existing output file from being replaced by an empty
        // one.
        if (bytes.isEmpty()) {
            c.tell(kCantWrite, {platform::displayPath(files[1])});
            return Failed;
        }
    }
    return wrote(c, writeFileAtomic(files[1], bytes), files[1]);
}

} // namespace

Command exportCommand() {
    return {"export",
            "Writes a PIX picture as PNG, or as an 8-bit BMP whose colours are the palette.",
            {QStringLiteral("in:The PIX picture."),
             QStringLiteral("out:The picture to write, ending in .png or .bmp.")},
            {},
            exportPicture};
}
