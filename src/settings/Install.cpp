/*
 * Installs a plan in two passes: the first reads each source picture and stages it, the second
 * moves the staged files onto their targets. Problems go to the caller's function as they occur,
 * and just a lock that is not obtained ends the run early. The remaining functions put a problem
 * or a folder state into words and work out that state from the settings.
 */
#include "settings/Install.h"

#include "core/Files.h"
#include "core/InstanceLock.h"
#include "core/Platform.h"

#include <vector>

namespace {

// How long an install waits for another one into the same panel folder.
constexpr std::chrono::seconds kPanelLockWait{30};

} // namespace

// Calls report directly, so while pictures are being handled it runs with the lock object still
// alive, and a report that waits for the user can keep another install waiting. Slot Sid can be
// reported twice: once for its own picture and once for the whole plan.
void installPlan(const FlightPlanEntry& plan, const QString& panelDir, const QString& backupDir,
                 const std::function<void(PageSlot, InstallProblem, const QString&)>& report) {
    // Declared before staged and so destroyed after it: the staged files end while the lock object
    // still exists.
    FileLock lock;
    switch (lock.lockFolder(panelDir, kPanelLockWait)) {
    case FileLock::Result::Acquired:
        break;
    case FileLock::Result::HeldElsewhere:
        report(PageSlot::Sid, InstallProblem::PanelBusy, panelDir);
        return;
    case FileLock::Result::Failed:
        report(PageSlot::Sid, InstallProblem::PanelLockFailed, panelDir);
        return;
    }
    QStringList targets;
    for (PageSlot slot : kPageSlots)
        targets.append(slotTargetName(slot));
    // Done after locking, since the files of an install still at work in this folder might
    // otherwise be taken for leftovers.
    removeLeftovers(panelDir, targets);

    std::vector<std::pair<PageSlot, StagedFile>> staged;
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
            // A file that is not ok ends with this if statement and never enters staged, so
            // nothing is moved onto its target.
            if (StagedFile file(target, picture.bytes); file.ok())
                staged.emplace_back(slot, std::move(file));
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
    // Every new picture is whole beside its target: now they are moved in.
    bool durable = true, moved = false;
    // From here on the old plan is being replaced. A failed move is reported and the next picture
    // still goes in, so the folder can then hold pictures of both plans.
    for (auto& [slot, file] : staged) {
        if (file.moveIn()) {
            moved = true;
            // Once false it stays false, and later files are no longer asked.
            durable = durable && file.linkFolderSynced();
        } else {
            report(slot, InstallProblem::CopyFailed,
                   platform::joinPath(panelDir, slotTargetName(slot)));
        }
    }
    // The panel folder is synced once, after the last picture is in it.
    if (moved &&
        (!syncFolderOf(platform::joinPath(panelDir, slotTargetName(PageSlot::Sid))) || !durable))
        report(PageSlot::Sid, InstallProblem::NotDurable, panelDir);
}

Text2 installProblemText(InstallProblem problem) {
    switch (problem) {
    case InstallProblem::MissingSource:
        return {u"ｺﾋﾟｰ元のﾌｧｲﾙがありません(%2)", u"Can't copy %2 file."};
    case InstallProblem::SourceUnreadable:
        // Leaves the switch for the shared text below it, which also answers a value outside the
        // enum.
        break;
    case InstallProblem::CopyFailed:
        return {u"ｺﾋﾟｰ先のﾌｧｲﾙに書き込めません(%2)\n%1", u"Can't write %2 file.\n%1"};
    case InstallProblem::NotDurable:
        return {u"ﾊﾟﾈﾙﾌｫﾙﾀﾞにｺﾋﾟｰしましたが、ﾃﾞｨｽｸへの書き込みを確認できませんでした。"
                u"電源が切れると失われることがあります。\n%1",
                u"The pictures were copied, but the system could not confirm that they are on "
                u"the disk: they may not survive a power loss.\n%1"};
    case InstallProblem::PanelBusy:
        return {u"別の TALMO が %1 にｲﾝｽﾄｰﾙ中です。終わってからやり直してください。",
                u"Another TALMO is installing into %1. Try again when it has finished."};
    case InstallProblem::PanelLockFailed:
        return {u"%1 をﾛｯｸできません。", u"Can't lock %1."};
    }
    return kCantRead;
}

FolderState folderState(const Settings& settings) {
    // With just one of the two set this is not a new installation, and the answer comes from the
    // folder test below.
    if (settings.PanelDir.isEmpty() && settings.BackupDir.isEmpty())
        return FolderState::NotSet;
    return isFolder(settings.PanelDir) && isFolder(settings.BackupDir) ? FolderState::Ready
                                                                       : FolderState::Missing;
}

Text2 folderStateText(FolderState state) {
    // Ready has no text of its own and would get the one for a missing folder.
    if (state == FolderState::NotSet)
        return {u"[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの初期設定を行ってください",
                u"Please Folder Setting. [File(F)]->[Option(O)]"};
    return {u"ﾌｫﾙﾀﾞが見つかりません。\n[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの設定を行ってください",
            u"Please Folder Setting. [File(F)]->[Option(O)]"};
}
