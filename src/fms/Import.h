#pragma once

#include "core/Text.h"
#include "fms/PageText.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

// Largest route file read (a NAV text output, an FSFS report, a plan file): far beyond any real
// one. A larger file is refused before anything of it is parsed.
inline constexpr qint64 kImportFileLimit = 16 << 20;

// What an import tells the user, in this order.
struct ImportNotice {
    enum Kind {
        CantRead,     // path cannot be read: missing, no file, unreadable or beyond the limit
        NotNavOutput, // path is no NAV text output: nothing of it was read
        NotAllRead,   // the route has more legs or rows than the table holds
        NotPlan,      // path is none of the route formats: nothing of it was read
        BrokenPlan,   // path is a plan file of a known kind that cannot be read whole: nothing was read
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

// What a notice tells the user, %1 standing for the file.
inline constexpr Text2 kNotNav{u"NAVの出力データではありません。",
                               u"This file isn't NAV output data."};
inline constexpr Text2 kNotAllRead{u"全てのデータを読み込めませんでした。",
                                   u"Can't read all data."};
inline constexpr Text2 kNotPlan{u"%1 は読み込めるﾌﾗｲﾄﾌﾟﾗﾝではありません。",
                                u"%1 isn't a flight plan that can be read."};
inline constexpr Text2 kBrokenPlan{u"%1 のﾌﾗｲﾄﾌﾟﾗﾝは壊れています。",
                                   u"The flight plan %1 is broken."};
