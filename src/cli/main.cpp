// talmo-cli: the catalogue, installing a plan, and pictures in and out, from a command line. Each
// command is a thin layer over the logic the windows use, in a file of its own.
#include "cli/Cli.h"
#include "cli/Pages.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "core/Version.h"
#include "pix/Palette.h"
#include "settings/SettingsFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

QList<Command> commands() {
    return {listCommand(),    setCommand(),      convertCommand(), exportCommand(),
            composeCommand(), languageCommand(), planCommand(),
            addCommand(),     removeCommand(),   renameCommand(),  moveCommand(),
            slotCommand(),    mergeCommand(),    foldersCommand(), showCommand()};
}

const QString kIniOption = QStringLiteral("ini");

// Added to the parser of every command, so that --ini is also taken after the command's name;
// main() reads the one before it by hand.
QCommandLineOption iniOption() {
    return {kIniOption,
            QStringLiteral("The settings file to use, instead of TALMO.INI beside the program."),
            QStringLiteral("PATH")};
}

QString usage(const QList<Command>& all) {
    QString text = QStringLiteral(
        "Usage: talmo-cli [--ini PATH] COMMAND [ARGUMENTS] [--ini PATH]\n\n"
        "The catalogue and pictures of TALMO, the ND page tool. Reads TALMO.INI beside the "
        "program unless --ini names another settings file.\n\nCommands:\n");
    // Names are padded to 10 columns to line up the descriptions: "list" gets six spaces. A longer
    // name would not be cut, only push its description to the right.
    for (const Command& c : all)
        text += QStringLiteral("  %1%2\n")
                    .arg(QString::fromLatin1(c.name).leftJustified(10))
                    .arg(QString::fromLatin1(c.description));
    text += QStringLiteral(
        "\nOptions:\n"
        "  --ini PATH  the settings file to use, before or after the command\n"
        "  -h, --help  this help; talmo-cli COMMAND --help tells of one command\n"
        "  --version   the version\n\n"
        "Exit status: 0 done; 1 a problem that was told (a picture missing from the store, a "
        "file that cannot be read or written, TALMO running on the folder); 2 a wrong command "
        "or argument, or a file it names that is not there or not usable.");
    return text;
}

// Qt's own notes (a runtime folder it makes up, a colour profile it passes over) are no concern
// of a script; only what ends the program is told, as a message of the program.
void qtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Debug, info and warning messages are dropped here. After a fatal one, Qt itself aborts the
    // program once this handler returns.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        print(stderr, text);
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(qtMessage);
    const QList<Command> all = commands();
    // A command that draws pages opens the page module, which makes the application one that
    // can (Context::pages); every other runs on QtCore alone.
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    // Qt reads them as the system gives them: on Windows as characters, where argv holds only
    // what the ANSI code page can.
    QStringList rest = QCoreApplication::arguments().mid(1);

    QString ini = platform::joinPath(platform::programFolder(), QStringLiteral("TALMO.INI"));
    bool iniGiven = false;
    while (!rest.isEmpty() && rest.front().startsWith(u'-')) {
        const QString option = rest.takeFirst();
        if (option == u"-h" || option == u"--help") {
            print(stdout, usage(all));
            return printed(Context{});
        }
        if (option == u"--version") {
            print(stdout, QStringLiteral("talmo-cli %1").arg(programVersion()));
            return printed(Context{});
        }
        if (option == u"--ini" && rest.isEmpty()) {
            print(stderr, QStringLiteral("--ini expects a PATH (see talmo-cli --help)"));
            return Refused;
        }
        if (option == u"--ini") {
            ini = rest.takeFirst();
            iniGiven = true;
        } else if (option.startsWith(u"--ini=")) {
            ini = option.mid(6);
            iniGiven = true;
        } else {
            print(stderr, QStringLiteral("unknown option %1 (see talmo-cli --help)").arg(option));
            return Refused;
        }
    }
    if (rest.isEmpty()) {
        print(stderr, QStringLiteral("no command given (see talmo-cli --help)"));
        return Refused;
    }
    const QString name = rest.takeFirst();
    const auto command =
        std::find_if(all.begin(), all.end(), [&](const Command& c) { return name == c.name; });
    if (command == all.end()) {
        print(stderr, QStringLiteral("unknown command %1 (see talmo-cli --help)").arg(name));
        return Refused;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(command->description));
    parser.addHelpOption();
    parser.addOptions(command->options);
    parser.addOption(iniOption());
    QStringList syntax;
    for (const QString& a : command->arguments) {
        const QString argName = a.section(u':', 0, 0);
        parser.addPositionalArgument(argName, a.section(u':', 1));
        syntax.append(argName);
    }
    if (!parser.parse(QStringList{QStringLiteral("talmo-cli")} + rest)) {
        print(stderr, QStringLiteral("%1: %2").arg(name, parser.errorText()));
        return Refused;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QStringList help = parser.helpText().split(u'\n');
        help.removeIf([](const QString& line) { return line.contains(u"--help-all"); });
        help[0] = QStringLiteral("Usage: talmo-cli %1 [options] %2").arg(name, syntax.join(u' '));
        print(stdout, help.join(u'\n'));
        return printed(Context{});
    }
    if (!command->countsArguments &&
        parser.positionalArguments().size() != command->arguments.size()) {
        print(stderr, QStringLiteral("%1: expects %2 (see talmo-cli %1 --help)")
                          .arg(name, syntax.isEmpty() ? QStringLiteral("no arguments")
                                                      : syntax.join(u' ')));
        return Refused;
    }
    if (parser.isSet(kIniOption)) {
        ini = parser.value(kIniOption);
        iniGiven = true;
    }

    Context context;
    context.iniPath = ini;
    const PageDrawing* drawing = nullptr;
    bool opened = false;
    context.pages = [&]() {
        if (!std::exchange(opened, true))
            drawing = openPageModule(context, pageModulePath(), app, argc, argv);
        return drawing;
    };
    context.status = loadSettingsFile(ini, context.settings, SettingsPart::CommonOnly);
    if (context.status == SettingsFileStatus::NoFile && isFolder(ini)) {
        context.tell(kNotSettingsFile, {platform::displayPath(ini)});
        return Refused;
    }
    // A settings file named on the command line must be there, whatever the command.
    if (context.status == SettingsFileStatus::NoFile && iniGiven) {
        context.tell(kCantFind, {platform::displayPath(ini)});
        return Refused;
    }
    const PaletteResult palette = InitPalette(context.settings.PaletteFile);
    context.palette = palette.set;
    if (palette.source == PaletteSource::Unusable)
        context.tell(kNotPaletteFile, {platform::displayPath(context.settings.PaletteFile)});
    return command->run(context, parser);
}
