// talmo-cli: the catalogue, installing a plan, and pictures in and out, from a command line. Each
// command is a thin layer over the logic the windows use, in a file of its own.
#include "cli/Cli.h"

#include "core/Platform.h"
#include "pix/Palette.h"
#include "settings/SettingsFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

QList<Command> commands() {
    return {listCommand(), setCommand(), convertCommand(), exportCommand(), composeCommand()};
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
    // Pages are drawn in a font, which needs a window system; none is shown. The other commands
    // need none.
    const bool compose =
        std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "compose") == 0; });
    std::unique_ptr<QCoreApplication> app;
    if (compose) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && *platform::windowlessPlatform())
            qputenv("QT_QPA_PLATFORM", platform::windowlessPlatform());
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Qt reads them as the system gives them: on Windows as characters, where argv holds only
    // what the ANSI code page can.
    QStringList rest = QCoreApplication::arguments().mid(1);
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
    if (!command->countsArguments &&
        parser.positionalArguments().size() != command->arguments.size()) {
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
