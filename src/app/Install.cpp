#include "Install.h"

#include "ui/Files.h"
#include "ui/Platform.h"

#include <QFileInfo>

namespace {

bool copyWhole(const QString& source, const QString& target) {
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
        const QString target = platform::joinPath(panelDir, slotTargetName(slot));
        if (!platform::isBareFileName(name)) {
            report(slot, InstallProblem::MissingSource, target);
            continue;
        }
        const QString source = platform::joinPath(backupDir, name);
        if (!isOrdinaryFile(source)) {
            report(slot, InstallProblem::MissingSource, target);
            continue;
        }
        if (!copyWhole(source, target))
            report(slot, InstallProblem::CopyFailed, target);
    }
}
