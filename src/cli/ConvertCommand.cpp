// convert: pictures to PIX pictures by nearest colour.
#include "cli/Cli.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "core/Progress.h"
#include "pix/Conversion.h"
#include "pix/PixFile.h"

#include <QFileInfo>
#include <QHash>

#include <optional>

namespace {

constexpr Text2 kNotAPicture{u"%1 は画像ﾌｧｲﾙとして読めません",
                             u"%1 isn't a picture that can be read."};
constexpr Text2 kDamaged{u"%1 は途中で切れているか壊れています", u"%1 is cut short or damaged."};
constexpr Text2 kTooLarge{u"%1 は大きすぎます。%2 ﾋﾟｸｾﾙまでの画像を変換できます",
                          u"%1 is too large. Pictures of up to %2 pixels can be converted."};
constexpr Text2 kWrongSize{
    u"%1 は %2x%3 です。148x155 の画像だけを変換できます (--fit で合わせられます)",
    u"%1 is %2x%3. Only pictures of 148x155 can be converted (--fit fits any size)."};
constexpr Text2 kNotAFolder{u"%1 はﾌｫﾙﾀﾞではありません", u"%1 isn't a folder."};
constexpr Text2 kWrittenTwice{u"%1 は %2 と同じ %3 になります", u"%1 would be %3, as %2 is."};

const QString kFit = QStringLiteral("fit");
// folderAfterInto() spells out "--into" itself, so a new name has to be changed there too.
const QString kInto = QStringLiteral("into");

// Reads and converts one picture into out, its folder synced as folder says; Done, or what it
// told. inPlace, when given, tells whether out now holds the new picture (it may, after a problem
// told: a folder not synced).
int convertOne(const Context& c, const QString& in, const QString& out, int mode, bool fit,
               bool* inPlace = nullptr, FolderSync folder = FolderSync::Now) {
    RgbImage image;
    const PictureRead read = readForPix(in, fit, image);
    const QString shown = platform::displayPath(in);
    switch (read) {
    case PictureRead::Complete:
        break;
    case PictureRead::NoFile:
        c.tell(kCantFind, {shown});
        return Refused;
    case PictureRead::NotAFile:
        c.tell(kNotAFile, {shown});
        return Refused;
    case PictureRead::Unreadable:
        c.tell(kCantRead, {shown});
        return Failed;
    case PictureRead::Unknown:
        c.tell(kNotAPicture, {shown});
        return Refused;
    case PictureRead::Damaged:
        c.tell(kDamaged, {shown});
        return Refused;
    case PictureRead::TooLarge:
        c.tell(kTooLarge, {shown, QString::number(kPictureMaxPixels)});
        return Refused;
    case PictureRead::SizeRefused:
        c.tell(kWrongSize, {shown, QString::number(image.Width), QString::number(image.Height)});
        return Refused;
    }
    KeptProgress progress;
    const WriteStatus status = writePix(out, image, colourSetOf(mode), c.palette, progress, folder);
    if (inPlace)
        *inPlace = status != WriteStatus::Failed;
    return wrote(c, status, out);
}

// The folder that follows --into on the command line, where one does; the parser keeps no
// order, so the program's own arguments are asked.
std::optional<QString> folderAfterInto(const QStringList& all) {
    const qsizetype at = all.indexOf(QStringLiteral("--into"));
    if (at < 0 || at + 1 >= all.size() || all[at + 1].startsWith(u'-'))
        return std::nullopt;
    return all[at + 1];
}

// Each input into the folder under its own name with ".pix"; every one is tried.
int convertInto(const Context& c, QStringList inputs, int mode, bool fit) {
    QString folder;
    if (const std::optional<QString> named = folderAfterInto(c.arguments)) {
        folder = *named;
        inputs.removeOne(folder);
    } else {
        if (!c.loaded())
            return c.notLoaded();
        folder = c.settings.BackupDir;
    }
    if (!isFolder(folder)) {
        c.tell(kNotAFolder, {platform::displayPath(folder)});
        return Refused;
    }
    if (inputs.isEmpty()) {
        print(stderr, QStringLiteral("convert: no pictures to convert into %1")
                          .arg(platform::displayPath(folder)));
        return Refused;
    }
    int status = Done;
    QHash<QString, QString> written; // output name, folded for case, and the input it came from
    QStringList placed;              // the files written and not yet told of, in their order
    for (const QString& in : inputs) {
        const QString name = QFileInfo(in).completeBaseName() + QStringLiteral(".pix");
        const QString out = platform::joinPath(folder, name);
        const QString key = name.toCaseFolded();
        if (written.contains(key)) {
            c.tell(kWrittenTwice, {platform::displayPath(in), platform::displayPath(written[key]),
                                   platform::displayPath(out)});
            status = Failed;
            continue;
        }
        bool inPlace = false;
        const int one = convertOne(c, in, out, mode, fit, &inPlace, FolderSync::Later);
        if (one != Done)
            status = Failed;
        if (!inPlace)
            continue;
        written.insert(key, in);
        if (one == Done)
            placed.append(out);
        print(stdout, platform::displayPath(out));
    }
    // The folder synced once for all: until then none of the pictures counts as on the disk.
    if (!placed.isEmpty() && !syncFolderOf(placed.front())) {
        for (const QString& name : std::as_const(placed))
            wrote(c, WriteStatus::NotDurable, name);
        status = Failed;
    }
    return printed(c) == Done ? status : Failed;
}

// Settles the arguments before any file is touched, then converts one picture or, with --into, a
// batch. Conflicting flags and a wrong count are refused before the settings file's state is
// looked at.
int convert(Context& c, const QCommandLineParser& args) {
    const QStringList files = args.positionalArguments();
    if (args.isSet(QStringLiteral("reduced")) && args.isSet(QStringLiteral("full"))) {
        print(stderr, QStringLiteral("convert: --reduced and --full exclude each other"));
        return Refused;
    }
    const bool into = args.isSet(kInto);
    if (!into && files.size() != 2) {
        print(stderr, QStringLiteral("convert: expects in out, or in... --into "
                                     "[folder] (see talmo-cli convert --help)"));
        return Refused;
    }
    // Without a flag the setting decides; the palette is the configured one where there is a
    // settings file, else the built-in one.
    if (!c.usable())
        return Failed;
    // Mode 1 matches the reduced set and 0 the full palette. With a ConvertMode of 1, --full gives
    // 0 for this run only; the setting itself isn't written.
    int mode = c.settings.ConvertMode;
    if (args.isSet(QStringLiteral("reduced")))
        mode = 1;
    if (args.isSet(QStringLiteral("full")))
        mode = 0;
    const bool fit = args.isSet(kFit);
    if (into)
        return convertInto(c, files, mode, fit);
    return convertOne(c, files[0], files[1], mode, fit);
}

} // namespace

// The closing true is countsArguments: the right number depends on --into, so convert() checks it.
// --into is declared without a value name, which makes it a plain flag and lets the folder after
// it be left out.
Command convertCommand() {
    return {
        "convert",
        "Converts a picture of 148 x 155 (any size with --fit) to a PIX picture by nearest "
        "colour.",
        {QStringLiteral("in:A BMP, PNG, JPEG or GIF picture (the first frame of a GIF)."),
         QStringLiteral("out:The PIX file to write.")},
        {{QStringLiteral("reduced"), QStringLiteral("Matches the 13 colours of the reduced set.")},
         {QStringLiteral("full"), QStringLiteral("Matches all 256 colours of the palette.")},
         {kFit, QStringLiteral("Fits a picture of any size into 148 x 155, keeping its "
                               "proportions, centred on black.")},
         {kInto, QStringLiteral("Converts every picture given (in...) into the folder that "
                                "follows, or into the picture store when none follows, each "
                                "as its name with .pix.")}},
        convert,
        true};
}
