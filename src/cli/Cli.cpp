#include "cli/Cli.h"

#include "core/Files.h"
#include "core/InstanceLock.h"
#include "core/Platform.h"

#include <QFileInfo>

namespace {

// Set once a write to a standard stream failed.
bool lostOutput = false;

constexpr Text2 kRunning{u"TALMO が %1 で起動中です。終了してからやり直してください。",
                         u"TALMO is running on %1. Close it and try again."};
constexpr Text2 kCommandRunning{
    u"別の talmo-cli のｺﾏﾝﾄﾞが %1 を使用中です。終わってからやり直してください。",
    u"Another talmo-cli command is using %1. Try again when it has ended."};

} // namespace

void print(std::FILE* to, const QString& text) {
    const QString line = (to == stderr ? QStringLiteral("talmo-cli: ") : QString()) + text + u'\n';
    if (!platform::writeText(to, line))
        lostOutput = true;
}

void printUtf8(QByteArrayView utf8) {
    if (!platform::writeUtf8(stdout, utf8))
        lostOutput = true;
}

void Context::tell(const Text2& text, std::initializer_list<QString> args) const {
    print(stderr, text.in(english(), args));
}

bool Context::loaded() const {
    if (status == SettingsFileStatus::Ok)
        return true;
    tell(status == SettingsFileStatus::NoFile ? kCantFind : kCantRead,
         {platform::displayPath(iniPath)});
    return false;
}

int Context::notLoaded() const {
    return status == SettingsFileStatus::NoFile ? Refused : Failed;
}

bool Context::usable() const {
    return status == SettingsFileStatus::NoFile || loaded();
}

bool Context::loadedWithPlans() {
    if (!loaded())
        return false;
    readSettings(settings.Plans.fileText(), settings.Plans.encoding(), settings);
    return true;
}

FolderLock::FolderLock(const Context& c) : lock_(std::make_unique<FileLock>()) {
    const QString path = instanceLockPath(c.iniPath);
    switch (acquireInstanceLock(*lock_, c.iniPath, LockHolder::CommandLine)) {
    case InstanceLock::Acquired:
        break;
    case InstanceLock::HeldElsewhere:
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
    if (std::fflush(stdout) == 0 && !std::ferror(stdout) && !lostOutput)
        return Done;
    c.tell(kCantWrite, {QStringLiteral("stdout")});
    return Failed;
}

int unread(const Context& c, ReadStatus status, const QString& path) {
    c.tell(status == ReadStatus::NoFile ? kCantFind : kCantRead, {platform::displayPath(path)});
    return status == ReadStatus::NoFile ? Refused : Failed;
}

int wrote(const Context& c, WriteStatus status, const QString& path) {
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
