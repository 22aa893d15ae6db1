#pragma once

#include "core/Text.h"
#include "settings/Settings.h"

#include <functional>

enum class InstallProblem {
    MissingSource, // slot not set, not a bare file name, or no ordinary file in the picture store
    SourceUnreadable, // the picture is there but could not be read (or is far too large)
    CopyFailed,       // the target could not be written
    // For the whole plan, with the panel folder as path:
    NotDurable,      // every picture copied is in place, but the folder could not be synced
    PanelBusy,       // another install into the panel folder held it too long; nothing was copied
    PanelLockFailed, // the panel folder could not be locked; nothing was copied
};

// Largest picture that installing copies: far above a PIX picture, far below anything to fear.
inline constexpr qint64 kInstallCopyLimit = 16 << 20;

// Copies the plan's five pictures from backupDir into panelDir under the slots' fixed names, slot
// by slot in order, holding the lock of the panel folder (waiting a while for another install to
// end) and removing the leftovers of killed installs first. Each failing slot is reported through
// report, with the path it concerns (the source for SourceUnreadable, the target otherwise); the
// other slots are still installed. All new pictures are written beside their targets first and
// only then moved in, one after the other, so that a failure or a kill while they are written
// leaves the old plan whole. The panel folder is synced once at the end; when that fails,
// NotDurable is reported once (with slot Sid), as are PanelBusy and PanelLockFailed.
void installPlan(const FlightPlanEntry& plan, const QString& panelDir, const QString& backupDir,
                 const std::function<void(PageSlot, InstallProblem, const QString& path)>& report);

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
