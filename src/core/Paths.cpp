/*
 * Cuts file names out of paths as plain text, without asking the file system whether anything
 * exists there.
 */
#include "core/Paths.h"

#include "core/Platform.h"

QString SplitPath(const QString& path) {
    const qsizetype last = path.lastIndexOf(platform::separator());
    return last < 0 ? path : path.sliced(last + 1);
}

QString pixNameFor(const QString& bmpPath) {
    const QString name = SplitPath(bmpPath);
    return (name.size() > 4 ? name.chopped(4) : name) + QStringLiteral(".pix");
}
