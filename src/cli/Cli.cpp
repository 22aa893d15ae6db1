#include "cli/Cli.h"

#include "core/Files.h"
#include "core/InstanceLock.h"
#include "core/Platform.h"

#include <QFileInfo>
#include <QLockFile>

namespace {

// Set once a write to a standard stream failed.
bool lostOutput = false;

constexpr Text2 kRunning{u"TALMO が %1 で起動中です。終了してからやり直してください。",
                         u"TALMO is running on %1. Close it and try again."};

} // namespace

void print(std::FILE* to, const QString& text) {
    const QString line = (to == stderr ? QStringLiteral("talmo-cli: ") : QString()) + text + u'\n';
    if (!platform::writeText(to, line))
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
    readSettings(settings.Plans.heldText(), settings.Plans.encoding(), settings);
    return true;
}


FolderLock::FolderLock(const Context& c) {
    const QFileInfo ini(c.iniPath);
    const QString folder = ini.canonicalPath().isEmpty() ? ini.absolutePath() : ini.canonicalPath();
    const QString path = instanceLockPath(folder);
    lock_ = std::make_unique<QLockFile>(path);
    switch (acquireInstanceLock(*lock_)) {
    case InstanceLock::Acquired:
        break;
    case InstanceLock::HeldElsewhere:
        c.tell(kRunning, {platform::displayPath(folder)});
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
