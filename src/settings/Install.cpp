#include "settings/Install.h"

#include "core/Files.h"
#include "core/InstanceLock.h"
#include "core/Platform.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// How long an install waits for another one into the same panel folder.
constexpr std::chrono::seconds kPanelLockWait{30};

constexpr QByteArrayView kJournalHead = "TALMO install journal 1";

QString journalPath(const QString& panelDir) {
    return platform::joinPath(panelDir, QString::fromUtf16(kInstallJournalName));
}

// A field of the journal: printable ASCII but for the backslash as it is, every other UTF-16
// unit as \uXXXX, so that any path (a lone surrogate too) comes back the same.
QByteArray journalField(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() > 0x20 && c.unicode() < 0x7F && c != u'\\')
            out.append(char(c.unicode()));
        else
            out.append("\\u").append(QByteArray::number(c.unicode(), 16).rightJustified(4, '0'));
    }
    return out;
}

std::optional<QString> journalText(QByteArrayView field) {
    QString text;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\') {
            if (c <= 0x20 || c >= 0x7F)
                return std::nullopt;
            text.append(QLatin1Char(c));
            continue;
        }
        if (i + 6 > field.size() || field[i + 1] != 'u')
            return std::nullopt;
        bool ok = false;
        const uint unit = field.sliced(i + 2, 4).toByteArray().toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        text.append(QChar(char16_t(unit)));
        i += 5;
    }
    return text;
}

// The folder part and the name of a path, split as temporary names are made.
qsizetype nameStart(QStringView path) {
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

using JournalEntry = InstallJournalEntry;

struct Journal {
    int number = 0;
    QString name;
    std::vector<JournalEntry> entries;
};

// True when an entry may be moved in: its target is the slot's file in the panel folder (or the
// file that one links to, as writing it would replace), and the staged file is a temporary file
// of that target, beside it. Nothing else a journal says is ever touched.
bool entryFits(const QString& panelDir, const JournalEntry& e) {
    const QString slotPath = platform::joinPath(panelDir, slotTargetName(e.slot));
    if (e.target != slotPath && e.target != canonicalFilePath(slotPath))
        return false;
    const qsizetype t = nameStart(e.target), s = nameStart(e.staged);
    return t > 0 && QStringView(e.target).first(t) == QStringView(e.staged).first(s) &&
           isTemporaryNameOf(QStringView(e.staged).sliced(s), QStringView(e.target).sliced(t));
}

// Reads the journal's text. Entries that fit are kept even when the whole does not read (so
// that their staged files can be removed); whole tells whether it did.
Journal parseJournal(const QString& panelDir, const QByteArray& bytes, bool& whole) {
    Journal journal;
    const QList<QByteArray> lines = bytes.split('\n');
    whole = lines.size() >= 4 && lines[0] == kJournalHead && lines.back().isEmpty() &&
            lines[lines.size() - 2] == "end";
    std::vector<PageSlot> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> words = lines[i].split(' ');
        if (i == 1) { // the plan line
            bool number = false;
            if (words.size() == 3 && words[0] == "plan")
                journal.number = words[1].toInt(&number);
            const std::optional<QString> name =
                words.size() == 3 ? journalText(words[2]) : std::nullopt;
            whole = whole && number && journal.number > 0 && name;
            journal.name = name.value_or(QString());
            continue;
        }
        // The end line and the empty one after it, whose places whole has checked.
        if (lines[i] == "end" || lines[i].isEmpty()) {
            whole = whole && i >= lines.size() - 2;
            continue;
        }
        const auto slot = std::find_if(kPageSlots.begin(), kPageSlots.end(), [&](PageSlot s) {
            return words.size() == 4 && words[1] == slotTargetName(s).toLatin1();
        });
        const std::optional<QString> target =
            words.size() == 4 ? journalText(words[2]) : std::nullopt;
        const std::optional<QString> staged =
            words.size() == 4 ? journalText(words[3]) : std::nullopt;
        if (words.size() != 4 || words[0] != "file" || slot == kPageSlots.end() || !target ||
            !staged || std::find(seen.begin(), seen.end(), *slot) != seen.end() ||
            !entryFits(panelDir, {*slot, *target, *staged})) {
            whole = false;
            continue;
        }
        seen.push_back(*slot);
        journal.entries.push_back({*slot, *target, *staged});
    }
    whole = whole && !journal.entries.empty();
    return journal;
}

// Syncs the panel folder and every other folder an entry's target is in; false when one fails.
bool syncFolders(const QString& panelDir, const std::vector<JournalEntry>& entries) {
    const QString inPanel = journalPath(panelDir);
    bool synced = syncFolderOf(inPanel);
    for (const JournalEntry& e : entries)
        if (QStringView(e.target).first(nameStart(e.target)) !=
            QStringView(inPanel).first(nameStart(inPanel)))
            synced = syncFolderOf(e.target) && synced;
    return synced;
}

// Finishes what a journal in panelDir names; the caller holds the panel's lock.
InstallRecovery recoverInstall(const QString& panelDir) {
    InstallRecovery recovery;
    const QString path = journalPath(panelDir);
    const FileRead file = readFile(path, kInstallJournalLimit);
    if (file.status == ReadStatus::NoFile)
        return recovery;
    if (file.status == ReadStatus::Unreadable) {
        recovery.outcome = InstallRecovery::Outcome::Failed;
        return recovery;
    }
    // One that is too large, or no file, is damaged.
    bool whole = false;
    const Journal journal = file.ok() ? parseJournal(panelDir, file.bytes, whole) : Journal{};
    recovery.number = journal.number;
    recovery.name = journal.name;
    if (!whole) {
        for (const JournalEntry& e : journal.entries)
            removeFile(e.staged);
        recovery.outcome =
            removeFile(path) ? InstallRecovery::Outcome::Damaged : InstallRecovery::Outcome::Failed;
        return recovery;
    }
    bool moved = true;
    for (const JournalEntry& e : journal.entries)
        moved = moveFile(e.staged, e.target) != MoveResult::Failed && moved;
    // The journal goes only once every picture it names is in place on the disk.
    recovery.outcome = moved && syncFolders(panelDir, journal.entries) && removeFile(path)
                           ? InstallRecovery::Outcome::Completed
                           : InstallRecovery::Outcome::Failed;
    return recovery;
}

} // namespace

void installPlan(int number, const FlightPlanEntry& plan, const QString& panelDir,
                 const QString& backupDir, const InstallReport& report,
                 const RecoveryReport& recovered) {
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
    if (const InstallRecovery recovery = recoverInstall(panelDir);
        recovery.outcome != InstallRecovery::Outcome::None && recovered)
        recovered(recovery);
    QStringList targets{QString::fromUtf16(kInstallJournalName)};
    for (PageSlot slot : kPageSlots)
        targets.append(slotTargetName(slot));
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
            if (StagedFile file(target, picture.bytes); file.ok())
                staged.emplace_back(slot, std::move(file));
            else
                report(slot, InstallProblem::CopyFailed, target);
            break;
        case ReadStatus::NoFile:
        case ReadStatus::NotAFile:
            report(slot, InstallProblem::MissingSource, target);
            break;
        case ReadStatus::TooLarge:
        case ReadStatus::Unreadable:
            report(slot, InstallProblem::SourceUnreadable, source);
            break;
        }
    }
    if (staged.empty())
        return;
    // Every new picture is whole beside its target: a journal names them, then they are moved
    // in.
    std::vector<JournalEntry> entries;
    for (const auto& [slot, file] : staged)
        entries.push_back({slot, file.targetPath(), file.stagedPath()});
    const QString journal = journalPath(panelDir);
    const WriteStatus written = writeFileAtomic(
        journal, installJournalBytes(number, plan.Name, entries), FolderSync::Later);
    if (written == WriteStatus::Failed) {
        report(PageSlot::Sid, InstallProblem::JournalFailed, journal);
        return;
    }
    // One sync puts the journal and the pictures it names on the disk together: should it not
    // be done, a journal may name pictures that are gone, which nothing moves in.
    bool durable = written == WriteStatus::Ok && syncFolders(panelDir, entries);
    bool moved = false;
    for (auto& [slot, file] : staged) {
        if (file.moveIn()) {
            moved = true;
            durable = durable && file.linkFolderSynced();
        } else {
            report(slot, InstallProblem::CopyFailed,
                   platform::joinPath(panelDir, slotTargetName(slot)));
        }
    }
    // The panel folder is synced once, after the last picture is in it; the journal goes after
    // that (one that outlives a crash names pictures already in place, and is only removed).
    if (moved && !syncFolderOf(journal))
        durable = false;
    if (moved && !durable)
        report(PageSlot::Sid, InstallProblem::NotDurable, panelDir);
    removeFile(journal);
}

QByteArray installJournalBytes(int number, const QString& name,
                               const std::vector<InstallJournalEntry>& entries) {
    QByteArray out = kJournalHead.toByteArray() + '\n';
    out += "plan " + QByteArray::number(number) + ' ' + journalField(name) + '\n';
    for (const InstallJournalEntry& e : entries)
        out += "file " + slotTargetName(e.slot).toLatin1() + ' ' + journalField(e.target) + ' ' +
               journalField(e.staged) + '\n';
    out += "end\n";
    return out;
}

InstallRecovery finishInterruptedInstall(const QString& panelDir) {
    FileLock lock;
    if (lock.lockFolder(panelDir, std::chrono::milliseconds(0)) != FileLock::Result::Acquired)
        return {};
    return recoverInstall(panelDir);
}

Text2 recoveryText(InstallRecovery::Outcome outcome) {
    switch (outcome) {
    case InstallRecovery::Outcome::None:
    case InstallRecovery::Outcome::Completed:
        break;
    case InstallRecovery::Outcome::Damaged:
        return {u"中断されたｲﾝｽﾄｰﾙの記録が壊れていたため、完了できませんでした。"
                u"ﾊﾟﾈﾙﾌｫﾙﾀﾞに2つのﾌﾗｲﾄﾌﾟﾗﾝの画像が混ざっていることがあります。"
                u"ﾌﾗｲﾄﾌﾟﾗﾝをもう一度設定してください。\n%3",
                u"An interrupted install was found, but its record is damaged and it could not "
                u"be completed. The panel folder may hold pictures of two plans: install a plan "
                u"again.\n%3"};
    case InstallRecovery::Outcome::Failed:
        return {u"中断されたｲﾝｽﾄｰﾙを完了できませんでした。"
                u"ﾌﾗｲﾄﾌﾟﾗﾝをもう一度設定してください。\n%3",
                u"An interrupted install could not be completed: install a plan again.\n%3"};
    }
    return {u"中断されていたﾌﾗｲﾄﾌﾟﾗﾝ %1 (%2) のｲﾝｽﾄｰﾙを完了しました。\n%3",
            u"An interrupted install of flight plan %1 (%2) was completed.\n%3"};
}

Text2 installProblemText(InstallProblem problem) {
    switch (problem) {
    case InstallProblem::MissingSource:
        return {u"ｺﾋﾟｰ元のﾌｧｲﾙがありません(%2)", u"Can't copy %2 file."};
    case InstallProblem::SourceUnreadable:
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
    case InstallProblem::JournalFailed:
        return {u"ｲﾝｽﾄｰﾙの記録 %1 を書き込めません。何もｺﾋﾟｰしていません。",
                u"Can't write the install record %1: nothing was installed."};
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
