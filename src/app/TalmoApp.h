#pragma once

#include "Settings.h"
#include "pix/Palette.h"

#include <QObject>

#include <functional>

class Prompter;
class ProfileDocument;
class QWidget;
namespace platform {
class AnsiCodec;
}

// The program-wide state and the services every window uses. main creates one; each test builds
// its own.
class TalmoApp : public QObject {
    Q_OBJECT
public:
    // programFolder holds the settings file.
    TalmoApp(Prompter& prompter, const QString& programFolder);

    Prompter& prompter() const { return prompter_; }
    const QString& programFolder() const { return programFolder_; }
    bool english() const { return settings.english(); }

    // Shows a message in the current language.
    int message(QWidget* owner, const char16_t* ja, const char16_t* en, int style) const;
    int message(QWidget* owner, const QString& text, int style) const;

    // Reads the settings file into settings and tells the windows. A missing file is reported and
    // ends the program; the result is then false.
    bool loadSettings(QWidget* owner);

    // Writes the settings file anew from the COMMON values and plans, then reads it back. A
    // failed write is reported and changes nothing; the result is then false.
    bool rewriteSettingsFile(const QList<FlightPlanEntry>& plans, QWidget* owner);

    // Applies edit to the settings file in place (every other line stays) and writes it whole.
    // A failed read or write is reported and changes nothing; the result is then false.
    bool editSettingsFile(const std::function<void(ProfileDocument&, platform::AnsiCodec&)>& edit,
                          QWidget* owner);

    // True when both folders exist; otherwise tells the user and gives false.
    bool checkFolders(QWidget* owner) const;

    // Builds palette from the PALETTE setting.
    void initPalette(QWidget* owner);

    // Any LANGUAGE but "ENGLISH" becomes "JAPANESE".
    void normaliseLanguage();

    // Ends the program with status: every window closes without its own closing steps.
    void endProgram(int status);

    Settings settings;
    PaletteSet palette;

signals:
    // The settings file was read again: the plan list is to be refilled.
    void plansReloaded();
    void exitRequested(int status);

private:
    void reportWriteFailure(QWidget* owner) const;

    Prompter& prompter_;
    QString programFolder_;
};
