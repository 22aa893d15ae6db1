#pragma once

#include "core/Text.h"
#include "gui/Prompter.h"
#include "pix/Palette.h"
#include "settings/Settings.h"

#include <QObject>
#include <QTranslator>

#include <initializer_list>

class QWidget;

// The program-wide state and the services every window uses. main creates one; each test builds
// its own. The settings and the palette are read-only to the windows: they change only through
// the methods below, which write the settings file first.
class TalmoApp : public QObject {
    Q_OBJECT
public:
    // programFolder holds the settings file.
    TalmoApp(Prompter& prompter, const QString& programFolder);
    ~TalmoApp() override;

    Prompter& prompter() const { return prompter_; }
    const QString& programFolder() const { return programFolder_; }
    const Settings& settings() const { return settings_; }
    const PaletteSet& palette() const { return palette_; }
    bool english() const { return settings_.english(); }

    // Shows text in the current language, with its arguments, and gives the answer.
    Answer message(QWidget* owner, const Text2& text, int style,
                   std::initializer_list<QString> args = {}) const;

    // Reads the settings file into the settings and tells the windows. A file that is missing or
    // cannot be read is reported and ends the program; the result is then false.
    bool loadSettings(QWidget* owner);

    // Writes the settings file anew from the COMMON values and plans, then reads it back. A
    // failed write is reported and changes nothing; the result is then false.
    bool rewriteSettingsFile(const QList<FlightPlanEntry>& plans, QWidget* owner);

    // Writes the two folders into the settings file in place, then holds them; the file is not
    // read again. A failure is reported and changes nothing; the result is then false.
    bool setFolders(const QString& panel, const QString& backup, QWidget* owner);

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

    // Ends the program with status: every window closes without its own closing steps.
    void endProgram(int status);

signals:
    // The settings file was read again: the plan list is to be refilled.
    void plansReloaded();
    void exitRequested(int status);

private:
    void reportWriteFailure(QWidget* owner) const;
    void reportNotDurable(QWidget* owner) const;
    void reportUnreadable(const QString& path, QWidget* owner) const;

    Prompter& prompter_;
    QString programFolder_;
    Settings settings_;
    PaletteSet palette_;
    QTranslator qtTexts_;
    bool qtTextsInstalled_ = false;
};
