#pragma once

#include "Settings.h"

#include <functional>

enum class InstallProblem {
    MissingSource, // slot not set, not a bare file name, or no ordinary file in the picture store
    CopyFailed,    // the source is there but the target could not be written
};

// Copies the plan's five pictures from backupDir into panelDir under the slots' fixed names, slot
// by slot in order. Each failing slot is reported through report before the next one is copied;
// the other slots are still installed. Each target is replaced whole.
void installPlan(
    const FlightPlanEntry& plan, const QString& panelDir, const QString& backupDir,
    const std::function<void(PageSlot, InstallProblem, const QString& target)>& report);
