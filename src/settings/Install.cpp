#include "settings/Install.h"

#include "core/Files.h"
#include "core/Platform.h"

#include <vector>

void installPlan(const FlightPlanEntry& plan, const QString& panelDir, const QString& backupDir,
                 const std::function<void(PageSlot, InstallProblem, const QString&)>& report) {
    // The panel folder is synced once, after the last picture is in it.
    std::vector<std::pair<PageSlot, QString>> written;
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
            if (writeFileAtomic(target, picture.bytes, FolderSync::Later))
                written.emplace_back(slot, target);
            else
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
    // Not on the disk for sure: each picture moved in counts as not written.
    if (!written.empty() && !syncFolderOf(written.front().second))
        for (const auto& [slot, target] : written)
            report(slot, InstallProblem::CopyFailed, target);
}

Text2 installProblemText(InstallProblem problem) {
    switch (problem) {
    case InstallProblem::MissingSource:
        return {u"ｺﾋﾟｰ元のﾌｧｲﾙがありません(%2)", u"Can't copy %2 file."};
    case InstallProblem::SourceUnreadable:
        break;
    case InstallProblem::CopyFailed:
        return {u"ｺﾋﾟｰ先のﾌｧｲﾙに書き込めません(%2)\n%1", u"Can't write %2 file.\n%1"};
    }
    return kCantRead;
}

FolderState folderState(const Settings& settings) {
    if (settings.PanelDir.isEmpty() && settings.BackupDir.isEmpty())
        return FolderState::NotSet;
    return isFolder(settings.PanelDir) && isFolder(settings.BackupDir) ? FolderState::Ready
                                                                       : FolderState::Missing;
}

Text2 folderStateText(FolderState state) {
    if (state == FolderState::NotSet)
        return {u"[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの初期設定を行ってください",
                u"Please Folder Setting. [File(F)]->[Option(O)]"};
    return {u"ﾌｫﾙﾀﾞが見つかりません。\n[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの設定を行ってください",
            u"Please Folder Setting. [File(F)]->[Option(O)]"};
}
