#pragma once

#include "core/Text.h"
#include "settings/Settings.h"

#include <functional>

enum class InstallProblem {
    MissingSource, // slot not set, not a bare file name, or no ordinary file in the picture store
    SourceUnreadable, // the picture is there but could not be read (or is far too large)
    CopyFailed,       // the target could not be written
};

// Largest picture that installing copies: far above a PIX picture, far below anything to fear.
inline constexpr qint64 kInstallCopyLimit = 16 << 20;

// Copies the plan's five pictures from backupDir into panelDir under the slots' fixed names, slot
// by slot in order. Each failing slot is reported through report, with the path it concerns (the
// source for SourceUnreadable, the target otherwise), before the next one is copied; the other
// slots are still installed. Each target is replaced whole. The panel folder is synced once at
// the end; when that fails, every slot copied is reported as CopyFailed then.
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
