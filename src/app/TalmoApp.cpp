/*
 * Holds the settings and the palette, reads and writes the settings file, and reports what goes
 * wrong. loadSettings fills settings and emits plansReloaded. rewriteSettingsFile ends with such a
 * load, whereas editSettingsFile itself leaves the settings in memory as they were. The language
 * of the messages follows english(), and so the settings held at that moment.
 */
#include "TalmoApp.h"

#include "Profile.h"
#include "ui/Files.h"
#include "ui/Platform.h"
#include "ui/Prompter.h"
#include "ui/Texts.h"

TalmoApp::TalmoApp(Prompter& prompter, const QString& programFolder)
    : prompter_(prompter), programFolder_(programFolder) {
    settings.IniPath = platform::joinPath(programFolder, QStringLiteral("TALMO.INI"));
}

int TalmoApp::message(QWidget* owner, const char16_t* ja, const char16_t* en, int style) const {
    return message(owner, Text2{ja, en}.in(english()), style);
}

int TalmoApp::message(QWidget* owner, const QString& text, int style) const {
    return int(prompter_.message(owner, text, style));
}

bool TalmoApp::loadSettings(QWidget* owner) {
    const bool exists = isOrdinaryFile(settings.IniPath);
    // settings is not touched before the bytes are there, so a failed read leaves the earlier
    // values. endProgram only emits a signal, hence the false result that tells the caller to
    // stop.
    auto bytes = exists ? readFileBytes(settings.IniPath) : std::nullopt;
    if (!bytes) {
        constexpr Text2 kMissing{u"%1 が見つかりません", u"Can't find %1"};
        message(owner,
                (exists ? kCantRead : kMissing)
                    .in(english())
                    .arg(platform::displayPath(settings.IniPath)),
                MsgCritical);
        endProgram(1);
        return false;
    }
    readSettings(ProfileDocument(std::move(*bytes)), settings);
    emit plansReloaded();
    return true;
}

void TalmoApp::reportWriteFailure(QWidget* owner) const {
    const QString shown = platform::displayPath(settings.IniPath);
    message(owner,
            english() ? QStringLiteral("Can't write ") + shown +
                            QStringLiteral(". The settings were not saved.")
                      : shown + QStringLiteral(" に書き込めません。設定は保存されていません。"),
            MsgExclamation);
}

// Only the keys that settingsFileBytes writes survive; other lines of the old file are lost. The
// plans in memory change through the load alone, so a failed write leaves them as they were.
bool TalmoApp::rewriteSettingsFile(const QList<FlightPlanEntry>& plans, QWidget* owner) {
    if (!writeFileWhole(settings.IniPath, settingsFileBytes(settings, plans))) {
        reportWriteFailure(owner);
        return false;
    }
    return loadSettings(owner);
}

bool TalmoApp::editSettingsFile(
    const std::function<void(ProfileDocument&, platform::AnsiCodec&)>& edit, QWidget* owner) {
    QByteArray bytes;
    // Without a file the edit starts from an empty document and creates one. A file that exists
    // but can't be read stops here, since writing would replace its contents with the edited keys
    // alone.
    if (isOrdinaryFile(settings.IniPath)) {
        auto read = readFileBytes(settings.IniPath);
        if (!read) {
            reportWriteFailure(owner);
            return false;
        }
        bytes = std::move(*read);
    }
    ProfileDocument doc(std::move(bytes));
    platform::AnsiCodec codec;
    edit(doc, codec);
    if (!writeFileWhole(settings.IniPath, doc.toBytes())) {
        reportWriteFailure(owner);
        return false;
    }
    return true;
}

bool TalmoApp::checkFolders(QWidget* owner) const {
    if (settings.PanelDir.isEmpty() && settings.BackupDir.isEmpty()) {
        message(owner, u"[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの初期設定を行ってください",
                u"Please Folder Setting. [File(F)]->[Option(O)]", MsgExclamation);
        return false;
    }
    if (isFolder(settings.PanelDir) && isFolder(settings.BackupDir))
        return true;
    message(owner, u"ﾌｫﾙﾀﾞが見つかりません。\n[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの設定を行ってください",
            u"Please Folder Setting. [File(F)]->[Option(O)]", MsgExclamation);
    return false;
}

void TalmoApp::initPalette(QWidget* owner) {
    const PaletteResult result = InitPalette(settings.PaletteFile);
    // The set is taken before source is looked at, so palette is replaced even when the file is
    // unusable.
    palette = result.set;
    if (result.source == PaletteSource::Unusable) {
        const QString shown = platform::displayPath(settings.PaletteFile);
        message(owner,
                english()
                    ? shown + QStringLiteral(" isn't a palette file. The built-in palette is used.")
                    : shown +
                          QStringLiteral(" はﾊﾟﾚｯﾄﾌｧｲﾙとして使えません。内蔵のﾊﾟﾚｯﾄを使います。"),
                MsgExclamation);
    }
}

// Changes the value in memory; the file keeps its text until a later write includes LANGUAGE.
void TalmoApp::normaliseLanguage() {
    if (!english())
        settings.Language = QStringLiteral("JAPANESE");
}

void TalmoApp::endProgram(int status) {
    emit exitRequested(status);
}
