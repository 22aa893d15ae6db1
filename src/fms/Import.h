#pragma once

#include "core/Text.h"
#include "fms/PageText.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

// Largest NAV text output, FSFS report, PLN or FMS file read: far beyond any route, and within
// memory.
inline constexpr qint64 kImportFileLimit = 64 << 20;

// What an import tells the user, in this order.
struct ImportNotice {
    enum Kind {
        CantRead,     // path cannot be read: missing, no file, unreadable or beyond the limit
        NotNavOutput, // path is no NAV text output: nothing of it was read
        NotAllRead,   // the route has more legs or rows than the table holds
        NotPlan,      // path is none of the plan formats: nothing of it was read
        BrokenPlan,   // path is a PLN or FMS file that cannot be read whole: nothing was read
    };
    Kind kind;
    QString path;
    QString detail = {}; // what is wrong with a broken plan, in English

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
// The same from the text output's bytes; textPath names it in the notices.
ImportResult readNavPlanBytes(QByteArrayView bytes, const QString& textPath,
                              const QString& iniPath);

// Fills the fields from the "#FMS" lines of an FSFS report: the head block and the legs of its
// tables.
ImportResult ReadFsfsReport(const QString& path);
// The same from the report's bytes; path names it in the notices.
ImportResult readFsfsReportBytes(QByteArrayView bytes, const QString& path);

// Whether bytes begin as a NAV text output does (its column heading), or hold a "#FMS" line as an
// FSFS report does.
bool isNavOutput(QByteArrayView bytes);
bool isFsfsReport(QByteArrayView bytes);

// The plan files of today's planners, told apart by their content.
enum class PlanFormat {
    Unknown,
    Pln,     // an XML flight plan document
    Fms1100, // an X-Plane FMS file of version 1100
    Fms3,    // an X-Plane FMS file of version 3
};
PlanFormat planFormatOf(QByteArrayView bytes);

// Fills the fields from a PLN or FMS file: the departure, the destination, the cruise altitude
// of a PLN, one row a leg with the true course and the length of its geodesic, the total and the
// memo. A file of another kind, or a broken one, fills nothing.
ImportResult ReadFlightPlan(const QString& path);
// The same from the file's bytes; path names it in the notices.
ImportResult readFlightPlanBytes(QByteArrayView bytes, const QString& path);

// What a notice tells the user, %1 standing for the file.
inline constexpr Text2 kNotNav{u"NAVの出力データではありません。",
                               u"This file isn't NAV output data."};
inline constexpr Text2 kNotAllRead{u"全てのデータを読み込めませんでした。",
                                   u"Can't read all data."};
inline constexpr Text2 kNotPlan{u"%1 はPLN/FMSのﾌﾗｲﾄﾌﾟﾗﾝではありません。",
                                u"%1 isn't a PLN or FMS flight plan."};
inline constexpr Text2 kBrokenPlan{u"%1 のﾌﾗｲﾄﾌﾟﾗﾝは壊れています。",
                                   u"The flight plan %1 is broken."};
