/*
 * Feeds made-up flight plans to ReadNavPlan and ReadFsfsReport and compares the returned fields
 * and notices with values written out by hand. For NAV, a Route describes the flight, navLines
 * lays it out as text and navIni supplies the aircraft settings beside it; for FSFS, fms, fmsRow
 * and fsfsHead build the report lines. ImportTest writes the bytes into a temporary folder and
 * hands the readers the paths. The columns in these helpers must stay in step with the readers,
 * since each expected field depends on them. Damaged, oversized, incomplete and unreadable input
 * is tested too, with the notices checked beside the fields.
 */
#include "fms/Import.h"

#include "core/Encoding.h"
#include "support/Fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

#include <ostream>

// The fields that hold something, for failure messages.
void PrintTo(const FmsData& d, std::ostream* os) {
    // Empty fields are left out, so a failed comparison shows the few values that matter.
    const auto field = [&](const char* name, const QString& v) {
        if (!v.isEmpty())
            *os << "\n  " << name << "=\"" << v.toStdString() << '"';
    };
    field("DEP", d.DEP);
    field("DES", d.DES);
    field("AIRCRAFT", d.AIRCRAFT);
    field("DISTANCE", d.DISTANCE);
    field("ETE", d.ETE);
    field("CRSALT", d.CRSALT);
    field("CRSSPD", d.CRSSPD);
    field("MEMO", d.MEMO);
    // A row is skipped when its four columns are all empty. With one of them filled it is printed
    // whole, the others as empty quotes, so that a value in the wrong column shows. Row numbers
    // count from 0, as the tests index them.
    for (int r = 0; r < kLegRows; ++r) {
        if (d.IDFREQ[r].isEmpty() && d.ALTIT[r].isEmpty() && d.HDG[r].isEmpty() &&
            d.DIS[r].isEmpty())
            continue;
        *os << "\n  row " << r << ": \"" << d.IDFREQ[r].toStdString() << "\" \""
            << d.ALTIT[r].toStdString() << "\" \"" << d.HDG[r].toStdString() << "\" \""
            << d.DIS[r].toStdString() << '"';
    }
}

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands outside the unnamed
// namespace below; moved in there, it would no longer be found and notices would print as raw
// bytes.
void PrintTo(const ImportNotice& n, std::ostream* os) {
    *os << "{" << int(n.kind) << ", " << n.path.toStdString() << "}";
}

namespace {

struct NavPoint {
    QString name, id, freq;
};

// A NAV route: its points in flight order, and each leg's course and distance.
struct Route {
    // The first point is the departure and the last the destination. Leg i runs from points[i] to
    // points[i + 1] and lands in row i, so a point with index p shows up in row p - 1 and the
    // departure in no row.
    QList<NavPoint> points;
    // Both lists may be shorter than the number of legs: navLines then writes the course 000 and
    // the distance 10.0.
    QStringList courses, distances;
    // Written on the second line of the last leg; earlier legs carry an "x" in those columns,
    // which would show up in the fields if the reader took the totals from the wrong leg.
    QString total = QStringLiteral("1234.5"), ete = QStringLiteral("02:05");
};

// The reader recognizes NAV output by this line, spacing and letter case included;
// NotNavOutputKeepsOnlyTheSettings alters it in both ways.
QString navHeading() {
    return columnsLine({{1, "Checkpoint"},
                        {22, "ID"},
                        {32, "To"},
                        {53, "ID"},
                        {60, "Course"},
                        {75, "Dist"},
                        {84, "Time"}});
}

// Three heading lines, then three lines for each leg: names, identifiers, course and distance;
// then the frequencies under the identifiers, with the totals; then a wind line. Two points give 3
// + 3 = 6 lines. An inner point is written twice, as the end of one leg and the start of the next.
QStringList navLines(const Route& route) {
    QStringList lines = {navHeading(), QString(90, u'='), QString()};
    const qsizetype legs = route.points.size() - 1;
    for (qsizetype i = 0; i < legs; ++i) {
        const NavPoint& from = route.points[i];
        const NavPoint& to = route.points[i + 1];
        const bool last = i == legs - 1;
        lines << columnsLine({{1, from.name},
                              {22, from.id},
                              {32, to.name},
                              {53, to.id},
                              {60, route.courses.value(i, "000")},
                              {75, route.distances.value(i, "10.0")}})
              << columnsLine({{22, from.freq},
                              {53, to.freq},
                              {75, last ? route.total : "x"},
                              {84, last ? route.ete : "x"}})
              << QStringLiteral("   wind 270/45");
    }
    return lines;
}

// A route through n points named P0, P1, ... with the identifiers I0, I1, ...
Route straightRoute(int n) {
    Route r;
    for (int i = 0; i < n; ++i)
        r.points.append({QStringLiteral("P%1").arg(i), QStringLiteral("I%1").arg(i), {}});
    return r;
}

// craftnumber picks a craftN key, whose value names the section with the cruise data: 2 leads to
// B767-300 and so to [B767-300]. The cruise argument goes into that section alone, so it has no
// effect with craft 1, which has 39000, or with craft -1, which has no cruise altitude.
QByteArray navIni(const QString& craftNumber, const QString& cruise = QStringLiteral("35000")) {
    return ansiLines({"[Options]", "units=nm", "[Plan]", "craftnumber=" + craftNumber,
                      "craft1=B747-400", "craft2=B767-300", "craft-1=NEGATIVE", "[B767-300]",
                      "cruisealtitude=" + cruise, "cruisespeed=480", "[B747-400]",
                      "cruisealtitude=39000", "cruisespeed=490", "[NEGATIVE]", "cruisespeed=1"});
}

struct ImportTest : ::testing::Test {
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        writeAll(path, bytes);
        return path;
    }
    // The name is the same for each call, so a later route replaces the earlier one. Tests that
    // expect a notice build the path again from "route.txt".
    QString nav(const QStringList& lines) { return write("route.txt", ansiLines(lines)); }

    // Declared before noIni, whose initializer uses it: members are initialized in the order of
    // their declaration.
    QTemporaryDir dir;
    // Lies in a folder that is not created, so the file cannot exist. A missing nav.ini is passed
    // over without a notice, while the same path given as a report yields CantRead.
    QString noIni = dir.filePath("missing/nav.ini");
};

TEST_F(ImportTest, NavRouteFillsRowsTotalsAltitudesAndMemo) {
    Route r;
    r.points = {{"TOKYO INTL", "RJTT", ""},       {"XRAY", "X", "112.5"},
                {"top of climb", "", ""},         {"SENDAI", "SNE", ""},
                {"beginning of descent", "", ""}, {"NEW CHITOSE AIRPORT", "RJCC", ""}};
    r.courses = {"12", "034", "156", "270", "359"};
    r.distances = {"12.3", "123.4", "1234.5", "99.95", "7"};
    const QString ini = write("nav.ini", navIni("2"));

    const ImportResult got = ReadNavPlan(nav(navLines(r)), ini);
    FmsData want;
    want.AIRCRAFT = "B767-300";
    want.CRSALT = "350";
    want.CRSSPD = "480";
    // NAV distances are rounded to fit: 1234.5 becomes 1235, and among the legs 123.4 becomes 123
    // and 99.95 becomes 100, while 12.3 and 7 fit as they are. The FSFS reader cuts 1234.5 to 1234
    // instead.
    want.DISTANCE = "1235";
    want.ETE = "02:05";
    // An identifier is padded to three characters before the slash when a frequency follows.
    // Without a frequency it stands alone, except in the last row, which shows the destination's
    // name instead, cut to nine characters: NEW CHITO and not RJCC.
    want.IDFREQ = {"X  /112.5", "  *TOC*", "SNE", "  *BOD*", "NEW CHITO"};
    want.HDG = {"12", "034", "156", "270", "359"};
    want.DIS = {"12.3", "123", "1235", "100", "7"};
    // The climb ends at point 2, which is row 1, and the descent begins at point 4, which is row
    // 3. Rows 1 to 3 get the cruise altitude, both ends included.
    want.ALTIT = {"", "35000", "35000", "35000"};
    want.MEMO = "FROM:TOKYO INTL\r\nTO  :NEW CHITOSE AIRPORT\r\n";
    EXPECT_EQ(got.fields, want);
    EXPECT_TRUE(got.notices.empty());

    // Without nav.ini the rows, the totals and the memo are the same and nothing has an altitude.
    const ImportResult bare = ReadNavPlan(nav(navLines(r)), noIni);
    want.AIRCRAFT = want.CRSALT = want.CRSSPD = QString();
    want.ALTIT = {};
    EXPECT_EQ(bare.fields, want);
    EXPECT_TRUE(bare.notices.empty());
}

// The craft number is read from the leading number of the text, rounded, and must lie in -32768 to
// 32767. So "2abc" gives 2 and " 2.5" gives 2, but 32767.5 rounds to 32768 and names no aircraft.
// A five-digit altitude appears in hundreds of feet in CRSALT, 35000 as 350, while 9000 fits its
// four characters and stays.
TEST_F(ImportTest, NavSettingsGiveTheAircraftOnlyForASixteenBitCraftNumber) {
    const struct {
        const char* craftNumber;
        const char* cruise;
        const char* aircraft;
        const char* crsAlt;
        const char* crsSpd;
        const char* altit; // of the cruise rows
    } cases[] = {
        {"2", "35000", "B767-300", "350", "480", "35000"},
        {"1", "", "B747-400", "390", "490", "39000"},
        {" 2.5", "35000", "B767-300", "350", "480", "35000"}, // halves go to the even number
        {"2abc", "9000", "B767-300", "9000", "480", "9000"},
        {"2", "123456", "B767-300", "1234", "480", "12345"}, // cut to the fields' limits
        {"-1", "", "NEGATIVE", "", "1", ""},
        {"3", "", "", "", "", ""}, // no such craft
        {"32768", "", "", "", "", ""},
        {"-32769", "", "", "", "", ""},
        {"32767.5", "", "", "", "", ""},
        {"99999999999999999999999", "", "", "", "", ""},
        {"abc", "", "", "", "", ""},
        {"", "", "", "", "", ""},
    };
    Route r = straightRoute(4);
    // Point 2 is row 1 and the route has three legs, so rows 1 and 2 are the cruise rows and row 0
    // stays empty for each craft number.
    r.points[2].name = "top of climb";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.craftNumber);
        const QString ini = write(
            "nav.ini", navIni(QString::fromLatin1(c.craftNumber), QString::fromLatin1(c.cruise)));
        const ImportResult got = ReadNavPlan(nav(navLines(r)), ini);
        EXPECT_EQ(got.fields.AIRCRAFT, QString::fromLatin1(c.aircraft));
        EXPECT_EQ(got.fields.CRSALT, QString::fromLatin1(c.crsAlt));
        EXPECT_EQ(got.fields.CRSSPD, QString::fromLatin1(c.crsSpd));
        EXPECT_EQ(got.fields.ALTIT[0], u"");
        EXPECT_EQ(got.fields.ALTIT[1], QString::fromLatin1(c.altit));
        EXPECT_EQ(got.fields.ALTIT[2], QString::fromLatin1(c.altit));
        EXPECT_TRUE(got.notices.empty());
    }
}

TEST_F(ImportTest, NavSettingsValuesAreReadAsTheProfileReaderGivesThem) {
    // Values of more than 79 bytes are cut there, never inside a character.
    const QString longName = QString(40, u'機') + u'X';
    TextCodec codec;
    // The section is named by the shortened aircraft name, because that is what the reader looks
    // up; with the full name the altitude would not be found. Lower-case [plan], upper-case
    // CRAFTNUMBER, the spaces and the quotes check that these do not matter.
    const QByteArray ini = "[plan]\r\nCRAFTNUMBER = \"7\"\r\ncraft7=" + codec.encode(longName) +
                           "\r\n[" + codec.encode(longName.first(39)) + "]\r\ncruisealtitude=FL" +
                           QByteArray(100, '9') + "\r\n";
    const ImportResult got = ReadNavPlan(nav(navLines(straightRoute(2))), write("nav.ini", ini));
    // The lookup uses the 39 characters, and the field then keeps the first 15 of them. Cutting to
    // the field before the lookup would miss the section.
    EXPECT_EQ(got.fields.AIRCRAFT, longName.first(15));
    EXPECT_EQ(got.fields.CRSALT, u"FL99");
}

TEST_F(ImportTest, NavLegLimitsAndMarks) {
    // Renames points by index, so the row of a mark is one less than the number given here: {3,
    // "top of climb"} marks row 2.
    const auto named = [](int n, std::initializer_list<std::pair<int, const char*>> names) {
        Route r = straightRoute(n);
        for (const auto& [i, name] : names)
            r.points[i].name = QString::fromLatin1(name);
        return r;
    };
    const struct {
        const char* what;
        Route route;
        // Both ends are included. With 8 points, a climb mark at 2 and a descent mark at 5 give
        // rows 1 to 4; without a descent mark the range runs to the last leg or to row 16,
        // whichever comes first.
        int cruiseFrom, cruiseTo; // rows with the cruise altitude, -1 for none
        bool notAllRead;
        // Tells a last leg from a cut one. With 17 legs row 16 is the destination and shows its
        // name, P17; with 18 it is an inner point and shows its identifier, I17.
        const char* row16; // ID/FREQ of row 16
    } cases[] = {
        {"17 legs end in row 16", named(18, {{3, "top of climb"}}), 2, 16, false, "P17"},
        {"18 legs fill 17 rows and tell", named(19, {{3, "top of climb"}}), 2, 16, true, "I17"},
        {"TOC to the last leg", named(6, {{2, "top of climb"}}), 1, 4, false, ""},
        {"TOC to BOD", named(8, {{2, "top of climb"}, {5, "beginning of descent"}}), 1, 4, false,
         ""},
        {"BOD beyond row 16", named(25, {{2, "top of climb"}, {20, "beginning of descent"}}), 1, 16,
         true, "I17"},
        {"TOC beyond row 16", named(25, {{19, "top of climb"}}), -1, -1, true, "I17"},
        {"BOD before TOC", named(8, {{2, "beginning of descent"}, {5, "top of climb"}}), -1, -1,
         false, ""},
        {"the last TOC counts", named(8, {{2, "top of climb"}, {4, "top of climb"}}), 3, 6, false,
         ""},
        {"no TOC", named(8, {{5, "beginning of descent"}}), -1, -1, false, ""},
    };
    const QString ini = write("nav.ini", navIni("2"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportResult got = ReadNavPlan(nav(navLines(c.route)), ini);
        for (int row = 0; row < kLegRows; ++row) {
            const bool cruising = c.cruiseFrom >= 0 && row >= c.cruiseFrom && row <= c.cruiseTo;
            EXPECT_EQ(got.fields.ALTIT[row], cruising ? u"35000" : u"") << row;
            // Each leg has a course, 000 by default, so an empty HDG means a row without a leg. A
            // route of 18 points fills rows 0 to 16; one of 6 points leaves row 5 and those after
            // it empty.
            EXPECT_EQ(got.fields.HDG[row].isEmpty(), row >= c.route.points.size() - 1) << row;
        }
        EXPECT_EQ(got.fields.IDFREQ[16], QString::fromLatin1(c.row16));
        const std::vector<ImportNotice> notices = {
            {ImportNotice::NotAllRead, dir.filePath("route.txt")}};
        EXPECT_EQ(got.notices, c.notAllRead ? notices : std::vector<ImportNotice>{});
    }
}

TEST_F(ImportTest, NavPointsReadTheirColumns) {
    const struct {
        const char* what;
        QList<NavPoint> points;
        // Expected rows from row 0 on; rows past the end of the list must be empty. An entry holds
        // at most nine characters, counted after the identifier is padded: RJCC/110.9 has ten and
        // loses its last digit.
        QStringList idFreq;
        const char* memo;
    } cases[] = {
        {"one leg",
         {{"TOKYO", "RJTT", "110.1"}, {"SAPPORO", "RJCC", ""}},
         {"SAPPORO"},
         "FROM:TOKYO\r\nTO  :SAPPORO\r\n"},
        {"destination with a frequency",
         {{"A", "", ""}, {"B", "CC", "110.9"}},
         {"CC /110.9"},
         "FROM:A\r\nTO  :B\r\n"},
        {"long destination id cut to the field",
         {{"A", "", ""}, {"B", "RJCC", "110.9"}},
         {"RJCC/110."},
         "FROM:A\r\nTO  :B\r\n"},
        {"an empty id with a frequency is not padded",
         {{"A", "", ""}, {"B", "", "112.5"}, {"C", "", ""}},
         {"/112.5", "C"},
         "FROM:A\r\nTO  :C\r\n"},
        {"two-letter id padded",
         {{"A", "", ""}, {"B", "XY", "112.5"}, {"C", "", ""}},
         {"XY /112.5", "C"},
         "FROM:A\r\nTO  :C\r\n"},
        {"full-width characters count one column each",
         {{"東京国際空港", "", ""}, {"仙台", "ＳＮＥ", ""}, {"新千歳空港ターミナルビル前", "", ""}},
         {"ＳＮＥ", "新千歳空港ターミナ"},
         "FROM:東京国際空港\r\nTO  :新千歳空港ターミナルビル前\r\n"},
        {"names of 21 characters fill their columns",
         {{QString(21, u'A'), "", ""}, {"B", "", ""}},
         {"B"},
         "FROM:AAAAAAAAAAAAAAAAAAAAA\r\nTO  :B\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Route r;
        r.points = c.points;
        const ImportResult got = ReadNavPlan(nav(navLines(r)), noIni);
        for (int row = 0; row < kLegRows; ++row)
            EXPECT_EQ(got.fields.IDFREQ[row], c.idFreq.value(row)) << row;
        EXPECT_EQ(got.fields.MEMO, QString::fromUtf8(c.memo));
        EXPECT_TRUE(got.notices.empty());
    }
}

TEST_F(ImportTest, NavLinesMayEndInLfOrCrAndHoldTabs) {
    Route r = straightRoute(3);
    // The tab counts as one character. If it were expanded to a tab stop, the identifiers to its
    // right would leave their columns and the checks on I1 and P2 would fail.
    r.points[1].name = "A\tB";
    for (const char* eol : {"\n", "\r", "\r\n"}) {
        const ImportResult got =
            ReadNavPlan(write("route.txt", ansiLines(navLines(r), eol)), noIni);
        EXPECT_EQ(got.fields.IDFREQ[0], u"I1") << int(eol[0]);
        EXPECT_EQ(got.fields.IDFREQ[1], u"P2");
        EXPECT_EQ(got.fields.MEMO, u"FROM:P0\r\nTO  :P2\r\n");
    }
}

// The settings are read independently of the route, so the aircraft fields are filled even when
// the route is refused. Fewer than three lines, or a heading that differs at all, gives
// NotNavOutput.
TEST_F(ImportTest, NotNavOutputKeepsOnlyTheSettings) {
    const QStringList good = navLines(straightRoute(3));
    QStringList shifted = good;
    shifted[0] = u' ' + navHeading();
    QStringList lowerCase = good;
    lowerCase[0].replace(QStringLiteral("Course"), QStringLiteral("course"));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"one line", ansiLines({navHeading()})},
        {"two lines", ansiLines({navHeading(), "x"})},
        {"heading shifted", ansiLines(shifted)},
        {"heading in other case", ansiLines(lowerCase)},
        {"binary", QByteArray("\x00\x01\xff\xfe\x81\x00\r\n\x9f", 9).repeated(100)},
        {"10 MB of one line", QByteArray(10 << 20, 'x')},
        {"invalid CP932", QByteArray("\x81\x20\xa0\xfd\xfe\xff").repeated(40) + "\r\n\r\n\r\n"},
    };
    const QString ini = write("nav.ini", navIni("2"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write("route.txt", c.bytes);
        const ImportResult got = ReadNavPlan(path, ini);
        FmsData want;
        want.AIRCRAFT = "B767-300";
        want.CRSALT = "350";
        want.CRSSPD = "480";
        EXPECT_EQ(got.fields, want);
        EXPECT_EQ(got.notices, (std::vector<ImportNotice>{{ImportNotice::NotNavOutput, path}}));
    }
}

TEST_F(ImportTest, NavWithAHeadingAndNoCompleteLegFillsNoRow) {
    // Three lines with a valid heading are enough to count as NAV output, hence no notice here. A
    // leg counts once its three lines are there: one or two of them add no row and no memo. The
    // number of lines, 3, 4 or 5, names the case in a failure message.
    for (const QStringList& lines : {
             QStringList{navHeading(), "", ""},
             QStringList{navHeading(), "", "", columnsLine({{1, "A"}, {32, "B"}, {60, "123"}})},
             QStringList{navHeading(), "", "", columnsLine({{1, "A"}, {32, "B"}}),
                         columnsLine({{22, "112.5"}})},
         }) {
        const ImportResult got = ReadNavPlan(nav(lines), write("nav.ini", navIni("2")));
        FmsData want;
        want.AIRCRAFT = "B767-300";
        want.CRSALT = "350";
        want.CRSSPD = "480";
        EXPECT_EQ(got.fields, want) << lines.size();
        EXPECT_TRUE(got.notices.empty());
    }
}

TEST_F(ImportTest, FilesThatCannotBeReadAreToldAndWhatCameBeforeStays) {
    const QString ini = write("nav.ini", navIni("2"));
    const QString text = nav(navLines(straightRoute(3)));
    {
        // The first open is nav.ini's; the import goes on without it.
        FailFileOp fail(platform::FileOp::Open, 13 /* EACCES */, 1);
        const ImportResult got = ReadNavPlan(text, ini);
        EXPECT_EQ(got.notices, (std::vector<ImportNotice>{{ImportNotice::CantRead, ini}}));
        EXPECT_EQ(got.fields.AIRCRAFT, u"");
        EXPECT_EQ(got.fields.IDFREQ[1], u"P2");
    }
    {
        // The second open is that of the route, after nav.ini has been read: the aircraft stays
        // and the rows are empty. Both blocks depend on this order of opening.
        FailFileOp fail(platform::FileOp::Open, 13, 2);
        const ImportResult got = ReadNavPlan(text, ini);
        EXPECT_EQ(got.notices, (std::vector<ImportNotice>{{ImportNotice::CantRead, text}}));
        EXPECT_EQ(got.fields.AIRCRAFT, u"B767-300");
        EXPECT_EQ(got.fields.IDFREQ[0], u"");
    }
    {
        // Here the file opens and the read fails, which must be told as CantRead just like a
        // failed open.
        FailFileOp fail(platform::FileOp::Read);
        const ImportResult got = ReadFsfsReport(text);
        EXPECT_EQ(got.notices, (std::vector<ImportNotice>{{ImportNotice::CantRead, text}}));
        EXPECT_EQ(got.fields, FmsData{});
    }
    // A folder, or no file at all, is a file that cannot be read too.
    EXPECT_EQ(ReadNavPlan(dir.path(), noIni).notices,
              (std::vector<ImportNotice>{{ImportNotice::CantRead, dir.path()}}));
    EXPECT_EQ(ReadFsfsReport(noIni).notices,
              (std::vector<ImportNotice>{{ImportNotice::CantRead, noIni}}));
    // nav.ini as a folder is no settings file: skipped.
    EXPECT_TRUE(ReadNavPlan(text, dir.path()).notices.empty());
}

TEST_F(ImportTest, NavMarksBeyondTheRowsAreReadAsTheRowsReadThem) {
    // A TOC in row 3 and a point in row 20: a later TOC there leaves no row with an altitude.
    const struct {
        NavPoint late;
        bool lateToc;
    } cases[] = {
        {{"top of climb", "", ""}, true},
        {{"top of climb   ", "", ""}, true},
        {{"top of climb", "X", "112.5"}, false},
        {{"top of climb", "", "１１２"}, false}, // not ASCII: decoded
        {{"top of climb東", "", ""}, false},
        {{"東 top of climb", "", ""}, false},
        {{"beginning of descent", "", ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.late.name.toStdString() + "/" + c.late.freq.toStdString());
        // Thirty points make 29 legs, so point 21, in row 20, is an inner point well past the 17
        // rows and not the destination.
        Route r = straightRoute(30);
        r.points[4].name = "top of climb";
        r.points[21] = c.late;
        const ImportResult got = ReadNavPlan(nav(navLines(r)), write("nav.ini", navIni("2")));
        // A later climb mark replaces the one in row 3, so the cruise would begin at row 20 and no
        // visible row is part of it. Trailing spaces do not hinder the mark, but an identifier, a
        // frequency or further text in the name makes it an ordinary point, and rows 3 to 16 keep
        // their altitude.
        EXPECT_EQ(got.fields.ALTIT[3], c.lateToc ? u"" : u"35000");
        EXPECT_EQ(got.fields.ALTIT[16], c.lateToc ? u"" : u"35000");
        EXPECT_EQ(got.fields.ALTIT[2], u"");
    }
}

TEST_F(ImportTest, NavRoutesOfManyLegsKeepTheirLastMarks) {
    // 20000 legs make 60003 lines. The marks and the destination lie far behind the last row kept,
    // so the reader has to go on to the end of the file after the rows are full.
    Route r = straightRoute(20001);
    r.points[5].name = "top of climb";
    r.points[19990].name = "beginning of descent";
    r.points[19995].name = "top of climb";
    const ImportResult got = ReadNavPlan(nav(navLines(r)), write("nav.ini", navIni("2")));
    // The last TOC lies beyond row 16: no altitudes.
    for (int row = 0; row < kLegRows; ++row)
        EXPECT_EQ(got.fields.ALTIT[row], u"") << row;
    EXPECT_EQ(got.fields.IDFREQ[4], u"  *TOC*");
    // The memo names the last point of the route and not the last one in the rows, although the
    // remaining legs are told as not read into them.
    EXPECT_EQ(got.fields.MEMO, u"FROM:P0\r\nTO  :P20000\r\n");
    EXPECT_EQ(got.notices.size(), 1u);
}

// An FSFS report line: "#FMS", a space, then the texts at their columns.
QString fms(std::initializer_list<std::pair<int, QString>> parts) {
    // The first four columns, blank because the texts start at column 6, are replaced by the mark,
    // so the column numbers still count from the start of the line.
    return QStringLiteral("#FMS") + columnsLine(parts).mid(4);
}

// Empty texts leave their columns blank. The texts are not cut here: one longer than its column
// would run into the next, so the tests choose lengths that fit.
QString fmsRow(const char* id, const char* freq, const char* alt, const char* hdg,
               const char* dis) {
    return fms({{6, id}, {11, freq}, {18, alt}, {24, hdg}, {28, dis}});
}

QStringList fsfsHead(const char* distance = "1234.5", const char* cruise = "FL350") {
    return {"FSFS flight plan report",
            fms({{6, "DEP:"}, {11, "RJTT"}, {18, "DES:"}, {23, "RJCC"}}),
            fms({{6, "AIRCRAFT:"}, {16, "B767-300ER LONG"}}),
            fms({{6, "DISTANCE"}, {15, distance}, {24, "ETE:"}, {29, "01:23"}}),
            fms({{6, "CRS-ALT"}, {14, cruise}, {20, "CRS-SPD"}, {28, "480"}}),
            fms({{6, "----------"}})};
}

QString fsfsTableHead() {
    return fms({{8, "ID/FREQ"}, {18, "ALTIT"}, {24, "HDG"}, {28, "DIS"}});
}

TEST_F(ImportTest, FsfsReportFillsTheHeadAndTheTable) {
    QStringList lines = fsfsHead();
    lines << fsfsTableHead() << fmsRow("RJTT", "", "", "", "")
          << fmsRow("XAC", "112.3", "5000", "012", "12")
          << fmsRow("", "112.3", "FL350", "034", "123")
          << fmsRow("SNE", "116.95X", "FL350", "156", "999")
          << fmsRow("SEKI", "      Z", "", "", "") << fmsRow("A", "", "", "", "")
          << fms({{6, "----------"}}) << fms({{6, "DEP:"}, {11, "RJAA"}});
    // The Z of the SEKI row stands in column 17, just past the frequency, and must not be taken
    // for one: the row reads SEKI without a slash. An empty identifier before a frequency becomes
    // three spaces here, unlike in the NAV import.
    const ImportResult got = ReadFsfsReport(write("plan.rpt", ansiLines(lines)));
    FmsData want;
    want.DEP = "RJTT";
    want.DES = "RJCC";
    want.AIRCRAFT = "B767-300ER";
    want.DISTANCE = "1234";
    want.ETE = "01:23";
    want.CRSALT = "350";
    want.CRSSPD = "480";
    want.IDFREQ = {"RJTT", "XAC/112.3", "   /112.3", "SNE/116.9", "SEKI", "A"};
    want.ALTIT = {"", "5000", "FL350", "FL350"};
    want.HDG = {"", "012", "034", "156"};
    want.DIS = {"", "12", "123", "999"};
    // After the table the head block is read again, and a later line overwrites.
    want.DEP = "RJAA";
    EXPECT_EQ(got.fields, want);
    EXPECT_TRUE(got.notices.empty());
}

// Text that fits its field is kept: 12345 has the five characters of DISTANCE, 9000 the four of
// CRSALT. Longer text is converted: 12345.6 becomes 12K and 35000 becomes 350, while FL350 drops
// its letters. What holds no number becomes 0, and empty text stays empty.
TEST_F(ImportTest, FsfsDistanceAndCruiseAltitude) {
    const struct {
        const char* distance;
        const char* cruise;
        const char* wantDistance;
        const char* wantCruise;
    } cases[] = {
        {"123456.7", "FL350", "123K", "350"},
        {"12345.6", "35000", "12K", "350"},
        {"1234.5", "9000", "1234", "9000"},
        {"12345", "12345", "12345", "123."}, // 123.45, cut to the field's four characters
        {"99999999", "FL35", "99999", "FL35"},
        {"123K", "00350", "123K", "3.5"},
        {"ABCDEFGH", "ABCDE", "0", "0"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        const ImportResult got =
            ReadFsfsReport(write("plan.rpt", ansiLines(fsfsHead(c.distance, c.cruise))));
        EXPECT_EQ(got.fields.DISTANCE, QString::fromLatin1(c.wantDistance));
        EXPECT_EQ(got.fields.CRSALT, QString::fromLatin1(c.wantCruise));
    }
}

TEST_F(ImportTest, FsfsTablesContinueAndTheEighteenthRowStops) {
    // Names the rows by a running number across both tables, so that a row lost, repeated or put
    // in the wrong place at the page break shows up as a wrong W number.
    const auto rows = [](int first, int n) {
        QStringList l;
        for (int i = first; i < first + n; ++i)
            l << fmsRow(qPrintable(QStringLiteral("W%1").arg(i)), "", "", "", "");
        return l;
    };
    const struct {
        int first, second;
        // Set when the two tables together hold more than 17 rows: 10 + 7 just fit, 10 + 8 do not.
        // The HEAD line between the tables is no row, as the dashes have closed the first table;
        // counted, it would push 10 + 7 over the limit.
        bool notAllRead;
    } cases[] = {{10, 7, false}, {10, 8, true}, {17, 0, false}, {0, 30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first * 100 + c.second);
        QStringList lines;
        lines << fsfsTableHead() << rows(0, c.first) << fms({{6, "----------"}})
              << "page 2, not a report line" << fmsRow("HEAD", "", "", "", "") << fsfsTableHead()
              << rows(c.first, c.second) << fms({{6, "----------"}})
              << fms({{6, "DEP:"}, {11, "LATE"}});
        const QString path = write("plan.rpt", ansiLines(lines));
        const ImportResult got = ReadFsfsReport(path);
        const int filled = std::min(17, c.first + c.second);
        for (int r = 0; r < kLegRows; ++r)
            EXPECT_EQ(got.fields.IDFREQ[r], r < filled ? QStringLiteral("W%1").arg(r) : QString());
        // Reading stops at the row too many: what follows is not read.
        EXPECT_EQ(got.fields.DEP, c.notAllRead ? u"" : u"LATE");
        const std::vector<ImportNotice> told = {{ImportNotice::NotAllRead, path}};
        EXPECT_EQ(got.notices, c.notAllRead ? told : std::vector<ImportNotice>{});
    }
}

TEST_F(ImportTest, FsfsReadsOnlyLinesThatBeginWithTheMark) {
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"no mark",
         ansiLines({"DEP: RJTT", " #FMS DEP: RJTT", "#FM  DEP: RJTT", "#fms DEP: RJTT"})},
        {"binary", QByteArray("\x00#FMS\xff\x81", 7).repeated(1000)},
        {"10 MB of one line", "#FMS ID/FREQ" + QByteArray(10 << 20, '-')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Report lines without the mark are passed over silently: unlike the NAV import, this one
        // has no notice for a file of another kind, so even an empty file gives empty fields and
        // nothing told.
        const ImportResult got = ReadFsfsReport(write("plan.rpt", c.bytes));
        EXPECT_TRUE(got.notices.empty());
        EXPECT_EQ(got.fields, FmsData{});
    }
    // Bytes that are no CP932 are read as some characters, and the field holds what fits.
    const ImportResult got =
        ReadFsfsReport(write("plan.rpt", "#FMS DEP: \x81\xff\xfd\xa0\x82\r\n"));
    EXPECT_TRUE(got.notices.empty());
    EXPECT_FALSE(got.fields.DEP.isEmpty());
    // The characters that come out are left open; what counts is that the field keeps its limit of
    // four.
    EXPECT_LE(got.fields.DEP.size(), 4);
}

TEST_F(ImportTest, FsfsColumnsAreCharactersNotBytes) {
    const QStringList lines = {
        fms({{6, "DEP:"}, {11, "東京羽田"}, {18, "DES:"}, {23, "新千歳"}}),
        fms({{6, "AIRCRAFT:"}, {16, "ボーイング７６７"}}),
        fms({{8, "ID/FREQ"}}),
        fms({{6, "仙台"}, {11, "\t112.3"}, {18, "ＦＬ３５０"}, {24, "０１２"}, {28, "１２３"}}),
    };
    const ImportResult got = ReadFsfsReport(write("plan.rpt", ansiLines(lines)));
    EXPECT_EQ(got.fields.DEP, u"東京羽田");
    EXPECT_EQ(got.fields.DES, u"新千歳");
    EXPECT_EQ(got.fields.AIRCRAFT, u"ボーイング７６７");
    // The two-character identifier is padded to three, then come the slash and the frequency with
    // its tab, ten characters in all; the cut to nine drops the final 3. Counted in bytes, the
    // full-width text would shift each later column.
    EXPECT_EQ(got.fields.IDFREQ[0], u"仙台 /\t112.");
    EXPECT_EQ(got.fields.ALTIT[0], u"ＦＬ３５０");
    EXPECT_EQ(got.fields.HDG[0], u"０１２");
    EXPECT_EQ(got.fields.DIS[0], u"１２３");
}

} // namespace
