#pragma once

// What the commands that change the catalogue share: the settings file read again under the
// lock, the editor's rules for what they store, and the one durable write.
#include "cli/Cli.h"
#include "settings/Catalogue.h"

#include <memory>
#include <optional>

// For a command that writes the settings file: the file was read, and the windows' lock is held
// (refused while the windows run on the folder, which would write back what they hold).
class SettingsChange {
public:
    explicit SettingsChange(const Context& c);
    ~SettingsChange();

    // False when the file could not be read or the lock is held elsewhere (told); status() is
    // then the exit status.
    bool ok() const { return status_ == Done; }
    int status() const { return status_; }

private:
    std::unique_ptr<FolderLock> lock_;
    int status_ = Done;
};

class CatalogueEdit {
public:
    // Takes the lock and reads the settings file again, with its catalogue.
    explicit CatalogueEdit(Context& c);
    ~CatalogueEdit();

    // False when the lock is held elsewhere or the file could not be read (told); status() is
    // then the exit status.
    bool ok() const { return status_ == Done; }
    int status() const { return status_; }

    const Settings& settings() const { return c_.settings; }
    EditablePlans& plans() { return plans_; }

    // The row of the plan that what names (number first, then name); told when there is none.
    std::optional<int> row(const QString& what) const;

    // The editor's rules for a name: trailing spaces removed, not empty, every character one the
    // settings file can hold. Told when refused.
    std::optional<QString> name(const QString& typed) const;
    // A picture name for a slot: not empty, every character one the file can hold. Told when
    // refused; a name that holds a folder, or that the picture store does not hold, is taken and
    // noted on standard error.
    bool picture(PageSlot slot, const QString& file) const;
    // Told when the settings file cannot hold value.
    bool storable(const QString& value) const;

    // Writes the catalogue anew from the working copy, then prints did on standard output.
    int save(const QString& did);

private:
    Context& c_;
    SettingsChange change_;
    EditablePlans plans_;
    int status_ = Done;
};

// A note on standard error when file is not a picture of the store, for a plan that names it.
void noteMissingPicture(const Context& c, const QString& file);

// Tells that value holds character, which the settings file cannot hold, on one line.
void tellUnstorable(const Context& c, const QString& value, const QString& character);

// The exit status for what became of a write of the settings file, told unless Ok.
int settingsWritten(const Context& c, SettingsFileStatus status);
