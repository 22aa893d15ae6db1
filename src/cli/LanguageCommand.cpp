// language: the language of the windows and messages, set in the settings file.
#include "cli/Cli.h"

#include "core/Platform.h"
#include "settings/Profile.h"
#include "settings/SettingsFile.h"

namespace {

constexpr Text2 kNoLanguage{u"%1 は言語ではありません。english か japanese を指定してください。",
                            u"%1 is no language: give english or japanese."};

int language(Context& c, const QCommandLineParser& args) {
    const QString word = args.positionalArguments().value(0);
    QString value;
    if (word.compare(u"english", Qt::CaseInsensitive) == 0)
        value = QStringLiteral("ENGLISH");
    else if (word.compare(u"japanese", Qt::CaseInsensitive) == 0)
        value = QStringLiteral("JAPANESE");
    if (value.isEmpty()) {
        c.tell(kNoLanguage, {word});
        return Refused;
    }
    if (!c.loaded())
        return c.notLoaded();
    // The windows read the language once, at start-up: it is set while they are not running.
    const FolderLock lock(c);
    if (lock.heldElsewhere())
        return Failed;
    const SettingsFileStatus status =
        editSettingsFile(c.iniPath, [&](ProfileDocument& doc, TextCodec& codec) {
            doc.setValue("COMMON", "LANGUAGE", value, codec);
            return true;
        });
    switch (status) {
    case SettingsFileStatus::Ok:
        return Done;
    case SettingsFileStatus::NotDurable:
        c.tell(kNotDurable, {platform::displayPath(c.iniPath)});
        return Failed;
    case SettingsFileStatus::NoFile:
        c.tell(kCantFind, {platform::displayPath(c.iniPath)});
        return Refused;
    case SettingsFileStatus::Unreadable:
        c.tell(kCantRead, {platform::displayPath(c.iniPath)});
        return Failed;
    case SettingsFileStatus::TooLarge:
        c.tell(kTooLarge,
               {platform::displayPath(c.iniPath), QString::number(kSettingsFileLimit >> 20)});
        return Refused;
    case SettingsFileStatus::WriteFailed:
    case SettingsFileStatus::Refused:
        break;
    }
    c.tell(kCantWrite, {platform::displayPath(c.iniPath)});
    return Failed;
}

} // namespace

Command languageCommand() {
    return {"language",
            "Sets the language of TALMO's windows and messages (while TALMO is not running).",
            {QStringLiteral("language:english or japanese.")},
            {},
            language};
}
