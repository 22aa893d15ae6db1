// talmo-cli: the catalogue, installing a plan, and pictures in and out, from a command line. Each
// command is a thin layer over the logic the windows use.
#include "core/Files.h"
#include "core/InstanceLock.h"
#include "core/Platform.h"
#include "core/Progress.h"
#include "core/Text.h"
#include "fms/PageImage.h"
#include "fms/PageText.h"
#include "pix/BmpFile.h"
#include "pix/PixEncoder.h"
#include "pix/PixFile.h"
#include "settings/Install.h"
#include "settings/SettingsFile.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Exit statuses.
enum : int {
    Done = 0,
    Failed = 1, // the command ran into a problem it told
    Refused = 2 // bad arguments, or what they name is not there or not usable
};

constexpr Text2 kRunning{u"TALMO が %1 で起動中です。終了してからやり直してください。",
                         u"TALMO is running on %1. Close it and try again."};
constexpr Text2 kNoSuchPlan{u"ﾌﾗｲﾄﾌﾟﾗﾝ %1 はありません", u"No flight plan %1."};
constexpr Text2 kNotAPicture{u"%1 は画像ﾌｧｲﾙとして読めません",
                             u"%1 isn't a picture that can be read."};
constexpr Text2 kWrongSize{u"%1 は %2x%3 です。148x155 の画像だけを変換できます",
                           u"%1 is %2x%3. Only pictures of 148x155 can be converted."};
constexpr Text2 kOutputType{u"%1: 書き出せるのは .png と .bmp です",
                            u"%1: only .png and .bmp can be written."};

void print(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

// What every command reads: the settings file and the language it chooses.
struct Context {
    QString iniPath;
    Settings settings;
    SettingsFileStatus status = SettingsFileStatus::NoFile;
    PaletteSet palette;

    bool english() const { return settings.english(); }
    void tell(const Text2& text, std::initializer_list<QString> args = {}) const {
        print(stderr, text.in(english(), args));
    }
    // Tells why the settings file could not be read; false then.
    bool loaded() const {
        if (status == SettingsFileStatus::Ok)
            return true;
        tell(status == SettingsFileStatus::NoFile ? kCantFind : kCantRead,
             {platform::displayPath(iniPath)});
        return false;
    }
    // For the picture commands, which can do without a settings file but not with one that
    // cannot be read.
    bool usable() const { return status == SettingsFileStatus::NoFile || loaded(); }
};

// Holds the windowed program's lock of the settings file's folder while a command changes what
// it shows; refuses while that program runs there.
class FolderLock {
public:
    explicit FolderLock(const Context& c) {
        const QFileInfo ini(c.iniPath);
        const QString folder =
            ini.canonicalPath().isEmpty() ? ini.absolutePath() : ini.canonicalPath();
        const QString path = instanceLockPath(folder);
        lock_ = std::make_unique<QLockFile>(path);
        switch (acquireInstanceLock(*lock_)) {
        case InstanceLock::Acquired:
            break;
        case InstanceLock::HeldElsewhere:
            c.tell(kRunning, {platform::displayPath(folder)});
            held_ = true;
            break;
        case InstanceLock::Failed: // told, and the command goes on as the program does
            c.tell(kCantMakeLock, {platform::displayPath(path)});
            break;
        }
    }
    bool heldElsewhere() const { return held_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

// Done once everything printed reached standard output; else told, and Failed.
int printed(const Context& c) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return Done;
    c.tell(kCantWrite, {QStringLiteral("stdout")});
    return Failed;
}

int list(Context& c, const QCommandLineParser& args) {
    if (!c.loaded())
        return Failed;
    const QList<FlightPlanEntry>& plans = c.settings.Plans;
    if (args.isSet(QStringLiteral("json"))) {
        QJsonArray out;
        for (qsizetype i = 0; i < plans.size(); ++i) {
            QJsonObject o{{QStringLiteral("number"), int(i) + 1},
                          {QStringLiteral("name"), plans[i].Name}};
            for (PageSlot slot : kPageSlots)
                o.insert(slotName(slot).toLower(), plans[i].slot(slot));
            out.append(o);
        }
        const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Indented);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        return printed(c);
    }
    for (qsizetype i = 0; i < plans.size(); ++i) {
        QStringList fields = {QString::number(i + 1), plans[i].Name};
        for (PageSlot slot : kPageSlots)
            fields.append(plans[i].slot(slot));
        print(stdout, fields.join(u'\t'));
    }
    return printed(c);
}

// The plan a NAME or NUMBER means: a number of the catalogue, else the first plan of that name.
std::optional<int> planNamed(const Settings& s, const QString& what) {
    bool number = false;
    const int n = what.toInt(&number);
    if (number && n >= 1 && n <= s.PlanCount())
        return n - 1;
    for (int i = 0; i < s.PlanCount(); ++i)
        if (s.Plans[i].Name == what)
            return i;
    return std::nullopt;
}

int set(Context& c, const QCommandLineParser& args) {
    if (!c.loaded())
        return Failed;
    const QString what = args.positionalArguments().value(0);
    const std::optional<int> plan = planNamed(c.settings, what);
    if (!plan) {
        c.tell(kNoSuchPlan, {what});
        return Refused;
    }
    const FolderLock lock(c);
    if (lock.heldElsewhere())
        return Failed;
    if (const FolderState folders = folderState(c.settings); folders != FolderState::Ready) {
        c.tell(folderStateText(folders));
        return Failed;
    }
    bool clean = true;
    installPlan(c.settings.Plans[*plan], c.settings.PanelDir, c.settings.BackupDir,
                [&](PageSlot slot, InstallProblem problem, const QString& path) {
                    c.tell(installProblemText(slot, problem), {platform::displayPath(path)});
                    clean = false;
                });
    return clean ? Done : Failed;
}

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
        print(stderr, QStringLiteral("talmo-cli convert: --reduced and --full exclude each other"));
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

int exportPicture(Context& c, const QCommandLineParser& args) {
    const QStringList files = args.positionalArguments();
    if (!c.usable())
        return Failed;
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
        QImage image(kPixWidth, kPixHeight, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (RgbColor colour : c.palette.palette)
            table.append(qRgb(redOf(colour), greenOf(colour), blueOf(colour)));
        image.setColorTable(table);
        for (int y = 0; y < kPixHeight; ++y)
            std::copy_n(grid.row(y), kPixWidth, image.scanLine(y));
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
            c.tell(kCantWrite, {platform::displayPath(files[1])});
            return Failed;
        }
    }
    if (!writeFileAtomic(files[1], bytes)) {
        c.tell(kCantWrite, {platform::displayPath(files[1])});
        return Failed;
    }
    return Done;
}

int compose(Context& c, const QCommandLineParser& args) {
    const QStringList files = args.positionalArguments();
    if (!c.usable())
        return Failed;
    // A page is 17 lines of 24 characters; a text file of more than a few pages is no page.
    const FileRead file = readFile(files[0], 1 << 20);
    if (!file.ok()) {
        c.tell(file.status == ReadStatus::NoFile ? kCantFind : kCantRead,
               {platform::displayPath(files[0])});
        return file.status == ReadStatus::NoFile ? Refused : Failed;
    }
    const platform::HeldText held = platform::heldText(file.bytes);
    platform::TextCodec codec(held.encoding);
    QString text = codec.decode(held.bytes);
    // Any of CR LF, LF and CR ends a line, as the composer's text box takes them.
    text = toCrLf(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    QImage page(kPixWidth, kPixHeight, QImage::Format_RGB32);
    DrawPageText(text, page);
    KeptProgress progress;
    const PageSave saved = SavePagePix(files[1], page, c.palette.header, progress);
    if (!saved.written) {
        c.tell(kCantWrite, {platform::displayPath(saved.path)});
        return Failed;
    }
    return Done;
}

struct Command {
    const char* name;
    const char* description;
    QStringList arguments; // positional, each "NAME:description"
    QList<QCommandLineOption> options;
    std::function<int(Context&, const QCommandLineParser&)> run;
};

QList<Command> commands() {
    return {
        {"list",
         "Prints the catalogue: number, name and the five pictures of each plan.",
         {},
         {{QStringLiteral("json"), QStringLiteral("Prints it as JSON.")}},
         list},
        {"set",
         "Installs a plan into the panel folder, as Set does.",
         {QStringLiteral("plan:The plan's number in the catalogue, or its name.")},
         {},
         set},
        {"convert",
         "Converts a picture of 148 x 155 to a PIX picture by nearest colour.",
         {QStringLiteral("in:A 4- or 8-bit BMP, or any picture Qt reads (PNG, 24-bit BMP, ...)."),
          QStringLiteral("out:The PIX file to write.")},
         {{QStringLiteral("reduced"), QStringLiteral("Matches the 13 colours of the reduced set.")},
          {QStringLiteral("full"), QStringLiteral("Matches all 256 colours of the palette.")}},
         convert},
        {"export",
         "Writes a PIX picture as PNG, or as an 8-bit BMP whose colours are the palette.",
         {QStringLiteral("in:The PIX picture."),
          QStringLiteral("out:The picture to write, ending in .png or .bmp.")},
         {},
         exportPicture},
        {"compose",
         "Draws a page text file (17 lines of 24 characters) as an FMS page.",
         {QStringLiteral("text:The text file (CR LF, LF or CR line ends)."),
          QStringLiteral("out:The PIX file to write (.pix is added where missing).")},
         {},
         compose},
    };
}

QString usage(const QList<Command>& all) {
    QString text = QStringLiteral(
        "Usage: talmo-cli [--ini PATH] COMMAND [ARGUMENTS]\n\n"
        "The catalogue and pictures of TALMO, the ND page tool. Reads TALMO.INI beside the "
        "program unless --ini is given.\n\nCommands:\n");
    for (const Command& c : all)
        text += QStringLiteral("  %1%2\n")
                    .arg(QString::fromLatin1(c.name).leftJustified(10))
                    .arg(QString::fromLatin1(c.description));
    text += QStringLiteral("\nOptions:\n  --ini PATH  the settings file to use\n  -h, --help  "
                           "this help; talmo-cli COMMAND --help tells of one command\n");
    return text;
}

} // namespace

int main(int argc, char** argv) {
    QStringList rest;
    for (int i = 1; i < argc; ++i)
        rest.append(QString::fromLocal8Bit(argv[i]));
    // Pages are drawn in a font, which needs a window system; none is shown. The other commands
    // need none.
    std::unique_ptr<QCoreApplication> app;
    if (rest.contains(QStringLiteral("compose"))) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QList<Command> all = commands();

    QString ini = platform::joinPath(platform::programFolder(), QStringLiteral("TALMO.INI"));
    while (!rest.isEmpty() && rest.front().startsWith(u'-')) {
        const QString option = rest.takeFirst();
        if (option == u"-h" || option == u"--help") {
            print(stdout, usage(all));
            return Done;
        }
        if (option == u"--ini" && !rest.isEmpty()) {
            ini = rest.takeFirst();
        } else if (option.startsWith(u"--ini=")) {
            ini = option.mid(6);
        } else {
            print(
                stderr,
                QStringLiteral("talmo-cli: unknown option %1 (see talmo-cli --help)").arg(option));
            return Refused;
        }
    }
    if (rest.isEmpty()) {
        print(stderr, QStringLiteral("talmo-cli: no command given (see talmo-cli --help)"));
        return Refused;
    }
    const QString name = rest.takeFirst();
    const auto command =
        std::find_if(all.begin(), all.end(), [&](const Command& c) { return name == c.name; });
    if (command == all.end()) {
        print(stderr,
              QStringLiteral("talmo-cli: unknown command %1 (see talmo-cli --help)").arg(name));
        return Refused;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(command->description));
    parser.addHelpOption();
    parser.addOptions(command->options);
    QStringList syntax;
    for (const QString& a : command->arguments) {
        const QString argName = a.section(u':', 0, 0);
        parser.addPositionalArgument(argName, a.section(u':', 1));
        syntax.append(argName);
    }
    if (!parser.parse(QStringList{QStringLiteral("talmo-cli")} + rest)) {
        print(stderr, QStringLiteral("talmo-cli %1: %2").arg(name, parser.errorText()));
        return Refused;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QStringList help = parser.helpText().split(u'\n');
        help.removeIf([](const QString& line) { return line.contains(u"--help-all"); });
        help[0] = QStringLiteral("Usage: talmo-cli %1 [options] %2").arg(name, syntax.join(u' '));
        print(stdout, help.join(u'\n'));
        return Done;
    }
    if (parser.positionalArguments().size() != command->arguments.size()) {
        print(stderr, QStringLiteral("talmo-cli %1: expects %2 (see talmo-cli %1 --help)")
                          .arg(name, syntax.isEmpty() ? QStringLiteral("no arguments")
                                                      : syntax.join(u' ')));
        return Refused;
    }

    Context context;
    context.iniPath = ini;
    context.status = loadSettingsFile(ini, context.settings);
    const PaletteResult palette = InitPalette(context.settings.PaletteFile);
    context.palette = palette.set;
    if (palette.source == PaletteSource::Unusable)
        context.tell(kNotPaletteFile, {platform::displayPath(context.settings.PaletteFile)});
    return command->run(context, parser);
}
