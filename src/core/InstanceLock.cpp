#include "core/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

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
