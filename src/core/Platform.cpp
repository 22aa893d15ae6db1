// What every system shares of the platform: paths, the fault hook, temporary names, and the
// durable write built on each system's own calls (PlatformPosix.cpp, PlatformWindows.cpp).
#include "core/Platform.h"

#include "core/Files.h"
#include "core/PlatformShared.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <random>

namespace {

// Digits in the random part of a temporary name. temporaryName pads to this many and
// isTemporaryNameOf counts back by it; the modulus 60466176 is 36 to the power 5, so it has to
// change along with this.
constexpr int kRandomPart = 5;

} // namespace

namespace platform {

QString joinPath(const QString& dir, const QString& name) {
    return dir + separator() + name;
}

QString displayPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool isBareFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    const QStringView separators = sysfile::nameSeparators();
    return std::none_of(name.begin(), name.end(), [&](QChar c) { return separators.contains(c); });
}

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString environmentVariable(const char* name) {
    return qEnvironmentVariable(name);
}

QString windowsFolder(const Environment& env) {
    if (const QString windir = env("windir"); !windir.isEmpty())
        return windir;
    return sysfile::windowsFolderWithoutWindir(env);
}

namespace {

std::function<int(FileOp)>& faultHook() {
    // Made on first use, so a hook can be set whatever the order of static initialisation.
    static std::function<int(FileOp)> hook;
    return hook;
}

} // namespace

void setFaultHook(std::function<int(FileOp)> hook) {
    faultHook() = std::move(hook);
}

} // namespace platform

int sysfile::injected(platform::FileOp op) {
    using platform::faultHook;
    const auto& hook = faultHook();
    // 0 lets the operation go on, which is the answer whenever no hook is set.
    return hook ? hook(op) : 0;
}

QString sysfile::temporaryName(const QString& target) {
    static std::atomic<unsigned> counter{0};
    static std::mt19937 random{std::random_device{}()};
    // Without a separator slash is -1, so left(0) is empty and mid(0) is the whole name. The
    // temporary file lands in its target's folder, which keeps the later rename inside one folder.
    const qsizetype slash = std::max(target.lastIndexOf(u'/'), target.lastIndexOf(u'\\'));
    return target.left(slash + 1) + QString::fromUtf16(kTemporaryPrefix) + target.mid(slash + 1) +
           u'.' +
           QString::number((random() ^ (counter++ * 2654435761u)) % 60466176u, 36)
               .rightJustified(kRandomPart, u'0');
}

FileRead readFile(const QString& path, qint64 limit, BeyondLimit beyond) {
    // A negative limit counts as 0.
    limit = std::max<qint64>(limit, 0);
    FileRead read = sysfile::readOrdinaryFile(path, limit, beyond);
    read.limit = limit;
    return read;
}

// Emptying other's temp_ hands over ownership: only this object then moves or removes the file.
StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), temp_(std::exchange(other.temp_, {})),
      throughLink_(other.throughLink_), linkSynced_(other.linkSynced_) {
}

WriteStatus writeFileAtomic(const QString& path, QByteArrayView bytes, FolderSync folder) {
    StagedFile file(path, bytes);
    // This also catches a file that could not be staged, since moveIn has nothing to move then.
    if (!file.moveIn())
        return WriteStatus::Failed;
    if (!file.linkFolderSynced())
        return WriteStatus::NotDurable;
    return folder == FolderSync::Later || syncFolderOf(path) ? WriteStatus::Ok
                                                             : WriteStatus::NotDurable;
}

bool isTemporaryNameOf(QStringView name, QStringView target) {
    const QStringView prefix(kTemporaryPrefix);
    // The name is taken apart from its end, because the target may hold dots itself. For
    // ".talmo-tmp-a.ini.0000z" (22 characters) dot is 16, and the 5 characters after the 11 of the
    // prefix are "a.ini".
    const qsizetype dot = name.size() - kRandomPart - 1;
    // The length test comes first: it keeps name[dot] and the slices in range for short names, and
    // refuses an empty target.
    if (dot <= prefix.size() || !name.startsWith(prefix) || name[dot] != u'.' ||
        name.sliced(prefix.size(), dot - prefix.size()) != target)
        return false;
    const QStringView random = name.sliced(dot + 1);
    return std::all_of(random.begin(), random.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
    });
}

void removeLeftovers(const QString& folder, const QStringList& targets) {
    for (const QString& name : sysfile::fileNamesIn(folder)) {
        // Exactly the names temporaryName gives, nothing else that happens to match.
        if (std::any_of(targets.begin(), targets.end(),
                        [&](const QString& target) { return isTemporaryNameOf(name, target); }))
            removeFile(platform::joinPath(folder, name)); // else it stays for the next time
    }
}
