#pragma once

#include <QString>

// The name of path on the system's separator: what follows its last separator, or the whole path
// when it holds none.
QString SplitPath(const QString& path);

// The name proposed for the PIX file of the bitmap at bmpPath: its file name without the last
// four characters, followed by ".pix"; a name of four characters or fewer is kept whole.
QString pixNameFor(const QString& bmpPath);
