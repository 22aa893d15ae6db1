#include "gui/TalmoApp.h"

#include "core/Encoding.h"
#include "core/Files.h"
#include "core/Platform.h"
#include "settings/Install.h"
#include "settings/Merge.h"
#include "settings/Profile.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

constexpr Text2 kSettingsNotSaved{u"%1 に書き込めません。設定は保存されていません。",
                                  u"Can't write %1. The settings were not saved."};
constexpr Text2 kLeftOut{u"ﾌﾗｲﾄﾌﾟﾗﾝは%1件までです。結合ﾌｧｲﾙの%2件は結合されませんでした",
                         u"The catalogue holds at most %1 flight plans. %2 plans of the merge "
                         u"file were not merged."};
constexpr Text2 kUnstorable{u"%1 は設定ﾌｧｲﾙに保存できない文字を含んでいます。\n文字: %2",
                            u"%1 contains a character that the settings file cannot hold.\n"
                            u"Character: %2"};

} // namespace

TalmoApp::TalmoApp(Prompter& prompter, const QString& programFolder)
    : prompter_(prompter), programFolder_(programFolder) {
    settings_.IniPath = platform::joinPath(programFolder, QStringLiteral("TALMO.INI"));
}

TalmoApp::~TalmoApp() {
    if (qtTextsInstalled_)
        QCoreApplication::removeTranslator(&qtTexts_);
}

Answer TalmoApp::message(QWidget* owner, const Text2& text, int style,
                         std::initializer_list<QString> args) const {
    return ::message(prompter_, english(), owner, text, style, args);
}

bool TalmoApp::loadSettings(QWidget* owner) {
    const SettingsFileStatus status = loadSettingsFile(settings_.IniPath, settings_);
    if (status != SettingsFileStatus::Ok) {
        message(owner, status == SettingsFileStatus::NoFile ? kCantFind : kCantRead, MsgCritical,
                {platform::displayPath(settings_.IniPath)});
        endProgram(1);
        return false;
    }
    emit plansReloaded();
    return true;
}

void TalmoApp::reportWriteFailure(QWidget* owner) const {
    message(owner, kSettingsNotSaved, MsgExclamation, {platform::displayPath(settings_.IniPath)});
}

void TalmoApp::reportUnreadable(const QString& path, QWidget* owner) const {
    message(owner, kCantRead, MsgExclamation, {platform::displayPath(path)});
}

bool TalmoApp::rewriteSettingsFile(const QList<FlightPlanEntry>& plans, QWidget* owner) {
    const SettingsFileStatus status = ::rewriteSettingsFile(settings_.IniPath, settings_, plans);
    if (status == SettingsFileStatus::NotDurable) {
        reportNotDurable(owner); // the file holds the new catalogue: memory follows it
    } else if (status != SettingsFileStatus::Ok) {
        reportWriteFailure(owner);
        return false;
    }
    return loadSettings(owner);
}

void TalmoApp::reportNotDurable(QWidget* owner) const {
    message(owner, kNotDurable, MsgExclamation, {platform::displayPath(settings_.IniPath)});
}

bool TalmoApp::setFolders(const QString& panel, const QString& backup, QWidget* owner) {
    QString unstorable, character;
    const SettingsFileStatus status =
        editSettingsFile(settings_.IniPath, [&](ProfileDocument& doc, TextCodec& codec) {
            // The file may have been saved in another encoding since it was read.
            for (const QString& folder : {panel, backup}) {
                if (const auto bad = codec.firstUnencodable(folder)) {
                    unstorable = folder;
                    character = *bad;
                    return false;
                }
            }
            doc.setValue("COMMON", "PANEL", panel, codec);
            doc.setValue("COMMON", "BACKUP", backup, codec);
            return true;
        });
    switch (status) {
    case SettingsFileStatus::Ok:
    case SettingsFileStatus::NotDurable:
        settings_.PanelDir = panel;
        settings_.BackupDir = backup;
        if (status == SettingsFileStatus::NotDurable)
            reportNotDurable(owner);
        return true;
    case SettingsFileStatus::Refused:
        message(owner, kUnstorable, MsgExclamation, {unstorable, character});
        return false;
    case SettingsFileStatus::NoFile:
    case SettingsFileStatus::Unreadable:
        reportUnreadable(settings_.IniPath, owner);
        return false;
    case SettingsFileStatus::WriteFailed:
        break;
    }
    reportWriteFailure(owner);
    return false;
}

bool TalmoApp::mergePlanFile(const QString& path, QWidget* owner) {
    const MergeResult result = ::mergePlanFile(settings_.IniPath, path, settings_.PlanCount());
    switch (result.status) {
    case SettingsFileStatus::Ok:
        break;
    case SettingsFileStatus::NotDurable: // merged: memory follows the file
        reportNotDurable(owner);
        break;
    case SettingsFileStatus::NoFile:
    case SettingsFileStatus::Unreadable:
        reportUnreadable(result.mergeFileFailed ? path : settings_.IniPath, owner);
        return false;
    case SettingsFileStatus::WriteFailed:
        reportWriteFailure(owner);
        return false;
    case SettingsFileStatus::Refused:
        message(owner, kUnstorable, MsgExclamation,
                {result.unstorableValue, result.unstorableCharacter});
        return false;
    }
    if (!loadSettings(owner))
        return false;
    if (result.outcome.leftOut > 0)
        message(owner, kLeftOut, MsgInformation,
                {QString::number(kMaxPlans), QString::number(result.outcome.leftOut)});
    return true;
}

bool TalmoApp::checkFolders(QWidget* owner) const {
    const FolderState state = folderState(settings_);
    if (state == FolderState::Ready)
        return true;
    message(owner, folderStateText(state), MsgExclamation);
    return false;
}

bool TalmoApp::storable(const QString& value, QWidget* owner) const {
    TextCodec codec(settings_.Encoding);
    const std::optional<QString> bad = codec.firstUnencodable(value);
    if (!bad)
        return true;
    message(owner, kUnstorable, MsgExclamation, {value, *bad});
    return false;
}

void TalmoApp::initPalette(QWidget* owner) {
    const PaletteResult result = InitPalette(settings_.PaletteFile);
    palette_ = result.set;
    if (result.source == PaletteSource::Unusable)
        message(owner, kNotPaletteFile, MsgExclamation,
                {platform::displayPath(settings_.PaletteFile)});
}

void TalmoApp::normaliseLanguage() {
    if (!english())
        settings_.Language = QStringLiteral("JAPANESE");
    if (qtTextsInstalled_) {
        QCoreApplication::removeTranslator(&qtTexts_);
        qtTextsInstalled_ = false;
    }
    // Qt's texts are English of themselves, whatever the system's locale.
    if (!english() && qtTexts_.load(QStringLiteral("qtbase_ja"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qtTextsInstalled_ = QCoreApplication::installTranslator(&qtTexts_);
}

void TalmoApp::endProgram(int status) {
    emit exitRequested(status);
}
