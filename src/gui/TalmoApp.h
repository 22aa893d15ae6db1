#pragma once

#include "core/Text.h"
#include "gui/Messenger.h"
#include "gui/ProgramExit.h"
#include "gui/Prompter.h"
#include "gui/QtTexts.h"
#include "pix/Palette.h"
#include "settings/Settings.h"

#include <QObject>

#include <initializer_list>

class QWidget;

// The application object: the program-wide state, which main creates and hands to each window;
// each test builds its own. The settings and the palette are read-only to the windows: they
// change only through the methods below, which write the settings file first. It also hands out
// the messenger, which tells the user in the language of these settings, and the program's end.
class TalmoApp : public QObject {
    Q_OBJECT
public:
    // programFolder holds the settings file.
    TalmoApp(Prompter& prompter, const QString& programFolder);

    const QString& programFolder() const { return programFolder_; }
    const Settings& settings() const { return settings_; }
    const PaletteSet& palette() const { return palette_; }
    bool english() const { return settings_.english(); }

    const Messenger& messenger() const { return messenger_; }
    Prompter& prompter() const { return messenger_.prompter(); }
    // Shows text in the current language, with its arguments, and gives the answer.
    Answer message(QWidget* owner, const Text2& text, int style,
                   std::initializer_list<QString> args = {}) const {
        return messenger_.message(owner, text, style, args);
    }

    ProgramExit& programExit() { return exit_; }

    // Reads the settings file into the settings and tells the windows. A file that is missing or
    // cannot be read is reported and ends the program; the result is then false.
    bool loadSettings(QWidget* owner);

    // Writes the settings file anew from the COMMON values and plans, then reads it back. A
    // failed write is reported and changes nothing; the result is then false.
    bool rewriteSettingsFile(const QList<FlightPlanEntry>& plans, QWidget* owner);

    // Writes the two folders into the settings file in place, then holds them; the file is not
    // read again. A failure is reported and changes nothing; the result is then false, and
    // refused, when given, receives the folder the file cannot hold, if that was the failure.
    bool setFolders(const QString& panel, const QString& backup, QWidget* owner,
                    QString* refused = nullptr);

    // Appends the plans of the merge file at path to the catalogue in one write of the settings
    // file, then reads that file again. Every problem is reported; the result is false when one
    // kept the merge from happening.
    bool mergePlanFile(const QString& path, QWidget* owner);

    // True when both folders exist; otherwise tells the user and gives false.
    bool checkFolders(QWidget* owner) const;

    // True when the settings file can hold value as it stands; otherwise tells the user which
    // character it cannot hold and gives false.
    bool storable(const QString& value, QWidget* owner) const;

    // Builds the palette from the PALETTE setting.
    void initPalette(QWidget* owner);

    // Any LANGUAGE but "ENGLISH" becomes "JAPANESE"; Qt's own texts (message box buttons, file
    // dialogs) follow.
    void normaliseLanguage();

signals:
    // The settings file was read again: the plan list is to be refilled.
    void plansReloaded();

private:
    QString programFolder_;
    Settings settings_;
    PaletteSet palette_;
    Messenger messenger_;
    QtTexts qtTexts_;
    ProgramExit exit_;
};
