// language: the language of the windows and messages, set in the settings file.
#include "cli/CatalogueEdit.h"
#include "cli/Cli.h"

#include "settings/SettingsFile.h"

namespace {

constexpr Text2 kNoLanguage{u"%1 は言語ではありません。english か japanese を指定してください。",
                            u"%1 is no language: give english or japanese."};

int language(Context& c, const QCommandLineParser& args) {
    const QString word = args.positionalArguments().value(0);
    const bool english = word.compare(kEnglish, Qt::CaseInsensitive) == 0;
    if (!english && word.compare(kJapanese, Qt::CaseInsensitive) != 0) {
        c.tell(kNoLanguage, {word});
        return Refused;
    }
    // The windows read the language once, at start-up: it is set while they are not running.
    const SettingsChange change(c);
    if (!change.ok())
        return change.status();
    return settingsWritten(c, setLanguage(c.iniPath, english));
}

} // namespace

Command languageCommand() {
    return {"language",
            "Sets the language of TALMO's windows and messages (while TALMO is not running).",
            {QStringLiteral("language:english or japanese.")},
            {},
            language};
}
