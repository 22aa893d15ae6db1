/*
 * Copies a plan's pictures from the store into the panel folder, one slot at a time. A failure
 * goes to the caller's report and the loop carries on, so one bad slot doesn't stop the rest.
 */
#include "Install.h"

#include "ui/Files.h"
#include "ui/Platform.h"

#include <QFileInfo>

namespace {

bool copyWhole(const QString& source, const QString& target) {
    // A missing target is fine; an existing one must be a writable file, so a folder of that name
    // fails.
    const QFileInfo info(target);
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        return false;
    return copyFileWhole(source, target);
}

} // namespace

void installPlan(const FlightPlanEntry& plan, const QString& panelDir, const QString& backupDir,
                 const std::function<void(PageSlot, InstallProblem, const QString&)>& report) {
    for (PageSlot slot : kPageSlots) {
        const QString& name = plan.slot(slot);
        // The target is worked out first because both reports need it.
        const QString target = platform::joinPath(panelDir, slotTargetName(slot));
        // A name with a folder in it is never joined to the picture store.
        const QString source =
            platform::isBareFileName(name) ? platform::joinPath(backupDir, name) : QString();
        // The empty source of a refused name also ends here, as MissingSource.
        if (!isOrdinaryFile(source))
            report(slot, InstallProblem::MissingSource, target);
        else if (!copyWhole(source, target))
            report(slot, InstallProblem::CopyFailed, target);
    }
}
