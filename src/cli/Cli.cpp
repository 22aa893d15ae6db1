/*
 * Gives the commands their output, their messages and their exit statuses. Text goes out through
 * print and printUtf8, which only note a failure; printed, called at the end, flushes standard
 * output and turns a noted failure into an exit status. Other helpers tell the user of a read,
 * write, lock or installation problem and return the matching status. In the helpers that read,
 * Refused stands for a file that is missing or unfit and Failed for one that could not be read.
 */
#include "cli/Cli.h"

#include "core/Files.h"
#include "core/InstanceLock.h"
#include "core/Platform.h"
#include "settings/Install.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Set once a write to a standard stream failed.
bool lostOutput = false;

// Files written (or moved in place) so far.
int filesWritten = 0;

constexpr Text2 kOutputLost{u"標準出力に書き込めませんでした。ﾌｧｲﾙは書き込まれています。",
                            u"Can't write stdout, but the files were written."};

constexpr Text2 kRunning{u"TALMO が %1 で起動中です。終了してからやり直してください。",
                         u"TALMO is running on %1. Close it and try again."};
constexpr Text2 kCommandRunning{
    u"別の talmo-cli のｺﾏﾝﾄﾞが %1 を使用中です。終わってからやり直してください。",
    u"Another talmo-cli command is using %1. Try again when it has ended."};

} // namespace

void print(std::FILE* to, const QString& text) {
    // Each line of a message begins with the program's name.
    const QString prefix = QStringLiteral("talmo-cli: ");
    // On stderr "a\nb" becomes "talmo-cli: a" and "talmo-cli: b". The text is copied first because
    // replace changes the string it is called on. Standard output gets the text without a prefix.
    const QString lines =
        to == stderr ? prefix + QString(text).replace(u'\n', u'\n' + prefix) : text;
    // A failure on either stream is only remembered here, as telling of it at once would mean
    // printing again.
    if (!platform::writeText(to, lines + u'\n'))
        lostOutput = true;
}

void printUtf8(QByteArrayView utf8) {
    if (!platform::writeUtf8(stdout, utf8))
        lostOutput = true;
}

void Context::tell(const Text2& text, std::initializer_list<QString> args) const {
    print(stderr, text.in(english(), args));
}

// Tells the problem on every call that finds one, so call it once per failure and take the exit
// status from notLoaded.
bool Context::loaded() const {
    if (status == SettingsFileStatus::Ok)
        return true;
    // The shift turns the limit from bytes into whole MiB, for the message about a file that is
    // too large.
    tell(status == SettingsFileStatus::NoFile     ? kCantFind
         : status == SettingsFileStatus::TooLarge ? kFileTooLarge
                                                  : kCantRead,
         {platform::displayPath(iniPath), QString::number(kSettingsFileLimit >> 20)});
    return false;
}

// Meant for use after loaded() gave false: Ok is not singled out and would come out as Failed.
int Context::notLoaded() const {
    return status == SettingsFileStatus::NoFile || status == SettingsFileStatus::TooLarge ? Refused
                                                                                          : Failed;
}

// A missing file is accepted without a message, because the test on the left keeps loaded() from
// running and telling it.
bool Context::usable() const {
    return status == SettingsFileStatus::NoFile || loaded();
}

bool Context::loadedWithPlans() {
    if (!loaded())
        return false;
    // Works from the text that settings.Plans holds instead of opening the file again, so the
    // plans match the settings already loaded.
    readSettings(settings.Plans.fileText(), settings.Plans.encoding(), settings);
    return true;
}

FolderLock::FolderLock(const Context& c) : lock_(std::make_unique<FileLock>()) {
    const QString path = instanceLockPath(c.iniPath);
    switch (acquireInstanceLock(*lock_, c.iniPath, LockHolder::CommandLine)) {
    case InstanceLock::Acquired:
        break;
    case InstanceLock::HeldElsewhere:
        // The lock names its holder, so the user learns whether to close the windows or wait for
        // another command. The message shows the folder, not the lock file.
        c.tell(instanceLockHolder(path) == LockHolder::CommandLine ? kCommandRunning : kRunning,
               {platform::displayPath(QFileInfo(path).path())});
        held_ = true;
        break;
    case InstanceLock::Failed: // told, and the command goes on as the program does
        c.tell(kCantMakeLock, {platform::displayPath(path)});
        break;
    }
}

FolderLock::~FolderLock() = default;

int printed(const Context& c) {
    // Buffered output may fail only when it is flushed, so the flush comes first. ferror catches
    // an earlier failure on the stream, and lostOutput one that the platform's writer reported.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout) && !lostOutput)
        return Done;
    // Once files are in place the message says so, lest the user take the whole command for
    // undone. The status is Failed either way.
    if (filesWritten > 0)
        c.tell(kOutputLost);
    else
        c.tell(kCantWrite, {QStringLiteral("stdout")});
    return Failed;
}

int unread(const Context& c, const FileRead& file, const QString& path) {
    const QString shown = platform::displayPath(path);
    switch (file.status) {
    // Ok has no message of its own: a caller that passes it gets "can't read" and Failed, so call
    // this only for a read that did not serve.
    case ReadStatus::Ok:
    case ReadStatus::Unreadable:
        break;
    case ReadStatus::NoFile:
        c.tell(kCantFind, {shown});
        return Refused;
    case ReadStatus::NotAFile:
        c.tell(kNotAFile, {shown});
        return Refused;
    case ReadStatus::TooLarge:
        // A limit below 1 MiB would shift down to 0, so 512 KiB is shown as 1.
        c.tell(kFileTooLarge, {shown, QString::number(std::max<qint64>(file.limit >> 20, 1))});
        return Refused;
    }
    c.tell(kCantRead, {shown});
    return Failed;
}

int installTold(const Context& c, int number, const FlightPlanEntry& plan) {
    // Tested first, so a missing folder gives one message instead of one for each slot.
    if (const FolderState folders = folderState(c.settings); folders != FolderState::Ready) {
        c.tell(folderStateText(folders));
        return Failed;
    }
    bool clean = true;
    const QString& panel = c.settings.PanelDir;
    // Each reported slot clears clean, so one failed picture is enough for Failed. The second
    // callback tells of a recovery and leaves the result alone.
    installPlan(
        number, plan, panel, c.settings.BackupDir,
        [&](PageSlot slot, InstallProblem problem, const QString& path) {
            c.tell(installProblemText(problem), {platform::displayPath(path), slotName(slot)});
            clean = false;
        },
        [&](const InstallRecovery& r) {
            c.tell(recoveryText(r.outcome),
                   {QString::number(r.number), r.name, platform::displayPath(panel)});
        });
    return clean ? Done : Failed;
}

int wrote(const Context& c, WriteStatus status, const QString& path) {
    // A write that was not durable counts as well, since the file is in place. printed reads this
    // count to choose its message.
    if (status != WriteStatus::Failed)
        ++filesWritten;
    switch (status) {
    case WriteStatus::Ok:
        return Done;
    case WriteStatus::NotDurable:
        c.tell(kNotDurable, {platform::displayPath(path)});
        return Failed;
    case WriteStatus::Failed:
        break;
    }
    c.tell(kCantWrite, {platform::displayPath(path)});
    return Failed;
}
