#include "gui/main/Startup.h"

#include "core/Platform.h"
#include "gui/TalmoApp.h"
#include "gui/main/frmMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QPushButton>

namespace {

constexpr Text2 kNoLock{u"%1 を作成できません。TALMO の二重起動は防げません。",
                        u"Can't create %1. TALMO can't keep a second copy from starting."};

} // namespace

QString instanceLockPath(const QString& programFolder) {
    const QByteArray id =
        QCryptographicHash::hash(QDir::cleanPath(programFolder).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QDir::temp().filePath(QStringLiteral("TALMO-") + QString::fromLatin1(id) +
                                 QStringLiteral(".lock"));
}

InstanceLock acquireInstanceLock(QLockFile& lock) {
    if (lock.tryLock(0))
        return InstanceLock::Acquired;
    return lock.error() == QLockFile::LockFailedError ? InstanceLock::HeldElsewhere
                                                      : InstanceLock::Failed;
}

std::unique_ptr<frmMain> startUp(TalmoApp& app, InstanceLock lock, const QString& lockPath) {
    auto main = std::make_unique<frmMain>(app);
    if (!app.loadSettings(nullptr))
        return nullptr;
    const bool foldersOk = app.checkFolders(nullptr);
    app.initPalette(nullptr);
    app.normaliseLanguage();
    if (lock == InstanceLock::Failed)
        app.message(nullptr, kNoLock, MsgExclamation, {platform::displayPath(lockPath)});
    main->applyLanguage();
    if (!foldersOk)
        main->cmdSet->setEnabled(false);
    main->show();
    return main;
}
