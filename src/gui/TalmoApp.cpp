/*
 * Holds the program's settings and palette and keeps them in step with the settings file. Changes
 * go to the file first; memory follows only once the file holds them, either by reading it again
 * through loadSettings or, for the two folders, by direct assignment. NotDurable counts as
 * written: it is reported, and memory still follows. Failures are reported here through the
 * messenger, so callers need only the bool.
 */
#include "gui/TalmoApp.h"

#include "core/Encoding.h"
#include "core/Files.h"
#include "core/Platform.h"
#include "settings/Install.h"
#include "settings/Merge.h"
#include "settings/SettingsFile.h"

// The messenger is built on a reference to settings_, so it sees later changes of language without
// being told.
TalmoApp::TalmoApp(Prompter& prompter, const QString& programFolder)
    : programFolder_(programFolder), messenger_(prompter, settings_) {
    settings_.IniPath = platform::joinPath(programFolder, QStringLiteral("TALMO.INI"));
}

bool TalmoApp::loadSettings(QWidget* owner) {
    const SettingsFileStatus status = loadSettingsFile(settings_.IniPath, settings_);
    if (status != SettingsFileStatus::Ok) {
        message(owner, status == SettingsFileStatus::NoFile ? kCantFind : kCantRead, MsgCritical,
                {platform::displayPath(settings_.IniPath)});
        // Asks for the end of the program and then returns, so callers must stop on false.
        // plansReloaded is not emitted in that case.
        exit_.endProgram(1);
        return false;
    }
    emit plansReloaded();
    return true;
}

bool TalmoApp::rewriteSettingsFile(const QList<FlightPlanEntry>& plans, QWidget* owner) {
    // The :: calls the free function that writes the file; the plain name would be this method.
    const SettingsFileStatus status = ::rewriteSettingsFile(settings_.IniPath, settings_, plans);
    if (status == SettingsFileStatus::NotDurable) {
        // The file holds the new catalogue: memory follows it.
        messenger_.reportNotDurable(settings_.IniPath, owner);
    } else if (status != SettingsFileStatus::Ok) {
        messenger_.reportNotSaved(settings_.IniPath, owner);
        return false;
    }
    return loadSettings(owner);
}

bool TalmoApp::setFolders(const QString& panel, const QString& backup, QWidget* owner,
                          QString* refused) {
    const SettingsEdit edit = ::setFolders(settings_.IniPath, panel, backup);
    const SettingsFileStatus status = edit.status;
    switch (status) {
    case SettingsFileStatus::Ok:
    case SettingsFileStatus::NotDurable:
        // Assigned only after the write, so a refused or failed one leaves the old folders in
        // memory. The plan list is untouched, so plansReloaded is not emitted.
        settings_.PanelDir = panel;
        settings_.BackupDir = backup;
        if (status == SettingsFileStatus::NotDurable)
            messenger_.reportNotDurable(settings_.IniPath, owner);
        return true;
    case SettingsFileStatus::Refused:
        messenger_.reportUnstorable(edit.unstorableValue, edit.unstorableCharacter, owner);
        if (refused)
            *refused = edit.unstorableValue;
        return false;
    case SettingsFileStatus::NoFile:
    case SettingsFileStatus::Unreadable:
        messenger_.reportUnreadable(settings_.IniPath, owner);
        return false;
    case SettingsFileStatus::WriteFailed:
        break;
    }
    messenger_.reportNotSaved(settings_.IniPath, owner);
    return false;
}

bool TalmoApp::mergePlanFile(const QString& path, QWidget* owner) {
    const MergeResult result = ::mergePlanFile(settings_.IniPath, path, settings_.PlanCount());
    switch (result.status) {
    case SettingsFileStatus::Ok:
        break;
    case SettingsFileStatus::NotDurable: // merged: memory follows the file
        messenger_.reportNotDurable(settings_.IniPath, owner);
        break;
    case SettingsFileStatus::NoFile:
    case SettingsFileStatus::Unreadable:
        // Two files are read in a merge, and the flag tells which one failed, so that the message
        // names the right path.
        messenger_.reportUnreadable(result.mergeFileFailed ? path : settings_.IniPath, owner);
        return false;
    case SettingsFileStatus::WriteFailed:
        messenger_.reportNotSaved(settings_.IniPath, owner);
        return false;
    case SettingsFileStatus::Refused:
        messenger_.reportUnstorable(result.unstorableValue, result.unstorableCharacter, owner);
        return false;
    }
    if (!loadSettings(owner))
        return false;
    // Plans left out do not make the merge a failure: the others are already stored and loaded, so
    // the user is informed and the result stays true.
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
    // Built at each call from the encoding now in the settings, so the answer fits the file as
    // last loaded.
    TextCodec codec(settings_.Encoding);
    const std::optional<QString> bad = codec.firstUnencodable(value);
    if (!bad)
        return true;
    messenger_.reportUnstorable(value, *bad, owner);
    return false;
}

void TalmoApp::initPalette(QWidget* owner) {
    const PaletteResult result = InitPalette(settings_.PaletteFile);
    // The set is taken over whatever its source, before the message, so the palette is already
    // replaced while the box is open.
    palette_ = result.set;
    if (result.source == PaletteSource::Unusable)
        message(owner, kNotPaletteFile, MsgExclamation,
                {platform::displayPath(settings_.PaletteFile)});
}

// Works on the settings in memory and writes no file. It reads the language from them, so they
// must be loaded first.
void TalmoApp::normaliseLanguage() {
    if (!english())
        settings_.Language = kJapanese.toString();
    qtTexts_.follow(english());
}
