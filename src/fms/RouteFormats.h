#pragma once

// The route files that the composer, talmo-cli plan and the catalogue read, in one table: what
// each format is called, its file kinds for an open dialog, how its content is told, its reader.

#include "core/Text.h"
#include "fms/Import.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

// The start of a file, as the formats are told apart by it.
struct RouteContent {
    QByteArrayView bytes;
    // An XML document's root element: its local name and namespace; empty when the bytes are no
    // XML, or no root element can be read.
    QString xmlRoot, xmlNamespace;
    bool json = false; // the first character (after a byte order mark and blanks) is "{"
};
RouteContent routeContent(QByteArrayView bytes);

// Whether the file gives HDG as its own (magnetic) course, or it is worked out from the
// positions as the true course of the geodesic.
enum class Course { Magnetic, True };

struct RouteFormat {
    const char* name;     // as the user knows it
    const char* patterns; // its file kinds, "*.ext" parted by ";"
    // The composer has a menu entry and dialog of its own for the format; the "Flight Plan"
    // dialog leaves it out of its filter.
    bool ownEntry;
    Course course;
    bool (*recognise)(const RouteContent& content);
    // Reads the file's bytes; path names it in the notices.
    ImportResult (*read)(QByteArrayView bytes, const QString& path);
};

// Every format, in the order they are tried.
std::span<const RouteFormat> routeFormats();

struct RouteImport {
    ImportResult result;
    const RouteFormat* format = nullptr; // null when no format took the file
};

// Reads a route file of any format, told by its content. A file that no format takes is
// NotPlan; one beyond kImportFileLimit is CantRead, and is not parsed.
RouteImport readRouteFile(const QString& path);
RouteImport readRouteBytes(QByteArrayView bytes, const QString& path);

// The file kinds of every format, or of the formats read through the "Flight Plan" dialog,
// each "*.ext", in the table's order.
QStringList routePatterns(bool withOwnEntries);
// "ﾌﾗｲﾄﾌﾟﾗﾝ(*.PLN;*.FMS;...)" / "Flight Plan(*.PLN;*.FMS;...)" and its pattern "*.pln;*.fms;...",
// of the formats read through the "Flight Plan" dialog, or of every format.
QString routeFilterDescription(bool english, bool withOwnEntries = false);
QString routeFilterPattern(bool withOwnEntries = false);

// The departure and destination idents of what a route filled; empty where it has none.
struct RouteEnds {
    QString departure, destination;
};
RouteEnds routeEnds(const FmsData& d);
// A plan name from them, "RJTT-RJCC"; the one that is there when the other is missing, else "".
QString routePlanName(const RouteEnds& ends);

// What an import's notice tells the user.
struct ImportMessage {
    enum Weight {
        Problem, // the file could not be read (the command fails; a critical box)
        Refusal, // the file is not what it should be: nothing of it was read (an exclamation)
        Note,    // the import went on (an information box)
    };
    Weight weight;
    Text2 text;
    QString file;   // %1 of the text: the file, for display
    QString detail; // why a plan is broken, in English; "" where nothing more is known
};
ImportMessage messageOf(const ImportNotice& notice);
