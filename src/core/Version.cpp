#include "core/Version.h"

// TALMO_VERSION comes from the build, for this file only.
QString programVersion() {
    return QStringLiteral(TALMO_VERSION);
}
