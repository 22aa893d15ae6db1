#include "settings/Install.h"

#include "core/Files.h"
#include "core/Platform.h"

void installPlan(const FlightPlanEntry& plan, const QString& panelDir, const QString& backupDir,
                 const std::function<void(PageSlot, InstallProblem, const QString&)>& report) {
    for (PageSlot slot : kPageSlots) {
        const QString& name = plan.slot(slot);
        const QString target = platform::joinPath(panelDir, slotTargetName(slot));
        // A name with a folder in it is never joined to the picture store.
        if (!platform::isBareFileName(name)) {
            report(slot, InstallProblem::MissingSource, target);
            continue;
        }
        const QString source = platform::joinPath(backupDir, name);
        const FileRead picture = readFile(source, kInstallCopyLimit);
        switch (picture.status) {
        case ReadStatus::Ok:
            if (!writeFileAtomic(target, picture.bytes))
                report(slot, InstallProblem::CopyFailed, target);
            break;
        case ReadStatus::NoFile:
            report(slot, InstallProblem::MissingSource, target);
            break;
        case ReadStatus::TooLarge:
        case ReadStatus::Unreadable:
            report(slot, InstallProblem::SourceUnreadable, source);
            break;
        }
    }
}
