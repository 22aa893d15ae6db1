#pragma once

#include "core/Text.h"
#include "settings/Settings.h"

#include <functional>
#include <vector>

enum class InstallProblem {
    MissingSource, // slot not set, not a bare file name, or no ordinary file in the picture store
    SourceUnreadable, // the picture is there but could not be read (or is far too large)
    CopyFailed,       // the target could not be written
    // For the whole plan, with the panel folder as path:
    NotDurable,      // every picture copied is in place, but the folder could not be synced
    PanelBusy,       // another install into the panel folder held it too long; nothing was copied
    PanelLockFailed, // the panel folder could not be locked; nothing was copied
    JournalFailed,   // the install journal (the path) could not be written; nothing was copied
};

// Largest picture that installing copies: far above a PIX picture, far below anything to fear.
inline constexpr qint64 kInstallCopyLimit = 16 << 20;

// The install journal in the panel folder: while an install moves its pictures in, it names
// each picture written beside its target, so that whoever next holds the panel's lock can
// finish an install that was cut short.
inline constexpr char16_t kInstallJournalName[] = u".talmo-journal";

// Largest journal read: far above five entries of the longest paths.
inline constexpr qint64 kInstallJournalLimit = 4 << 20;

// A picture that an install wrote beside its target, as its journal names it.
struct InstallJournalEntry {
    PageSlot slot;
    QString target; // the file replaced: the slot's file in the panel folder, or where it links
    QString staged; // the picture written beside it
};

// The journal of an install of plan number (and name) that moves in entries. A line of its own
// each: "TALMO install journal 1", "plan NUMBER NAME", for each entry "file SLOTFILE TARGET
// STAGED", then "end". Every field is printable ASCII: a backslash and every character outside
// ! to ~ stand as \uXXXX (its UTF-16 unit), so that any path comes back the same.
QByteArray installJournalBytes(int number, const QString& name,
                               const std::vector<InstallJournalEntry>& entries);

// What became of an install that a journal showed to be cut short.
struct InstallRecovery {
    enum class Outcome {
        None,      // no journal: nothing was cut short
        Completed, // every picture the journal names is in place; the journal is gone
        Damaged,   // the journal could not be read whole: it and the pictures it names were
                   // removed, and the panel folder stays as it is
        Failed,    // a picture could not be moved in, or the journal read: the journal stays
    };
    Outcome outcome = Outcome::None;
    int number = 0; // the plan's number in its catalogue, and its name, as the journal has them
    QString name;
};

using InstallReport = std::function<void(PageSlot, InstallProblem, const QString& path)>;
using RecoveryReport = std::function<void(const InstallRecovery&)>;

// Copies the plan's five pictures from backupDir into panelDir under the slots' fixed names, slot
// by slot in order, holding the lock of the panel folder (waiting a while for another install to
// end). First it finishes an install that a journal shows was cut short (told through recovered)
// and removes the leftovers of killed installs. Each failing slot is reported through report,
// with the path it concerns (the source for SourceUnreadable, the target otherwise); the other
// slots are still installed. All new pictures are written beside their targets and synced
// first; then a journal naming them (and number, the plan's number in its catalogue) is written,
// they are moved in one after the other, and the journal is removed. A failure or a kill before
// the journal is in place leaves the old plan whole; after it, the next holder of the lock
// finishes the install. The panel folder is synced once the pictures are in; when that fails,
// NotDurable is reported once (with slot Sid), as are PanelBusy, PanelLockFailed and
// JournalFailed.
void installPlan(int number, const FlightPlanEntry& plan, const QString& panelDir,
                 const QString& backupDir, const InstallReport& report,
                 const RecoveryReport& recovered);

// Finishes an install into panelDir that a journal shows was cut short, as installing does
// first, when the panel's lock is free (for the start of the windows). None when there was
// nothing to finish or another process holds the lock.
InstallRecovery finishInterruptedInstall(const QString& panelDir);

// What the user is told of a recovery (not None); %1 is the plan's number, %2 its name, %3 the
// panel folder.
Text2 recoveryText(InstallRecovery::Outcome outcome);

// What the user is told of a slot's problem; %1 is the path it concerns, %2 the slot's name.
Text2 installProblemText(InstallProblem problem);

// Whether installing can be done: both folders set and there.
enum class FolderState {
    Ready,
    NotSet,  // neither folder is set (a new installation)
    Missing, // a folder is not there
};

FolderState folderState(const Settings& settings);

// What the user is told when the folders are not ready.
Text2 folderStateText(FolderState state);
