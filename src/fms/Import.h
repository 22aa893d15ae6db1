#pragma once

#include "fms/PageText.h"

#include <QString>

#include <vector>

// Largest NAV text output or FSFS report read: far beyond any route, and within memory.
inline constexpr qint64 kImportFileLimit = 64 << 20;

// What an import tells the user, in this order.
struct ImportNotice {
    enum Kind {
        CantRead,     // path cannot be read: missing, no file, unreadable or beyond the limit
        NotNavOutput, // path is no NAV text output: nothing of it was read
        NotAllRead,   // the route has more legs or rows than the table holds
    };
    Kind kind;
    QString path;

    bool operator==(const ImportNotice&) const = default;
};

struct ImportResult {
    FmsData fields; // each cut to its limit
    std::vector<ImportNotice> notices;
};

// NAV's settings file in the Windows folder (platform::windowsFolder); "" when there is none.
QString navIniPath();

// Fills the fields from NAV's settings file at iniPath (the aircraft, its cruise altitude and
// speed; a missing file is skipped) and then from its text output at textPath (the legs, the
// totals and the memo). Both files are read in the ANSI code page.
ImportResult ReadNavPlan(const QString& textPath, const QString& iniPath);

// Fills the fields from the "#FMS" lines of an FSFS report: the head block and the legs of its
// tables.
ImportResult ReadFsfsReport(const QString& path);
