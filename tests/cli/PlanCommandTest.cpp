// talmo-cli plan as a user runs it, on plans of every kind.
#include "cli/CliRun.h"
#include "core/Encoding.h"
#include "fms/RouteFormats.h"
#include "pages/PageImage.h"
#include "pix/Palette.h"
#include "pix/PixFile.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// The plan starts with a byte order mark and holds Japanese text, quotes and degree signs, so
// reading it exercises the encoding as well. Of its three waypoints the middle one has both an id,
// Sendai, and an ICAOIdent, SNE; the test of the JSON record expects SNE in the first leg.
const QByteArray kPln =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SimBase.Document>"
    "<FlightPlan.FlightPlan><CruisingAlt>35000</CruisingAlt><DepartureID>RJTT</DepartureID>"
    "<DestinationID>RJCC</DestinationID><DepartureName>東京 \"羽田\"</DepartureName>"
    "<ATCWaypoint id=\"RJTT\"><WorldPosition>N35° 33' 12.50\",E139° 46' 52.25\",+000021.00"
    "</WorldPosition></ATCWaypoint><ATCWaypoint id=\"Sendai\"><WorldPosition>N38° 8' 30.00\","
    "E140° 55' 1.00\",+035000.00</WorldPosition><ICAO><ICAOIdent>SNE</ICAOIdent></ICAO>"
    "</ATCWaypoint><ATCWaypoint id=\"RJCC\"><WorldPosition>N42° 46' 30.00\",E141° 41' 30.00\","
    "+000082.00</WorldPosition></ATCWaypoint></FlightPlan.FlightPlan></SimBase.Document>\r\n";

// GoogleTest builds a new fixture for each test, so a file made by one test is never there for the
// next.
struct PlanCommandTest : ::testing::Test {
    // The install member is declared last but is built before this body runs, so its folders can
    // be used here.
    PlanCommandTest() {
        Settings s;
        s.PanelDir = install.panel;
        s.BackupDir = install.store;
        s.Language = QStringLiteral("ENGLISH");
        install.writeIni(settingsFileBytes(s, {}));
    }

    // The arguments go after the plan command and the shared --ini before it. Pointing windir at
    // the install's own folder lets a test decide with file() which nav.ini the command reads,
    // instead of the one on the machine.
    Ran run(const QStringList& args) const {
        // nav.ini is looked for in the Windows folder.
        return runCli(QStringList{"--ini", install.iniPath(), "plan"} + args, {},
                      {{QStringLiteral("windir"), install.dir.path()}});
    }

    // The bytes are on disk before the path is returned, so the result can go straight to a reader
    // or to run().
    QString file(const QString& name, const QByteArray& bytes) const {
        writeAll(install.path(name), bytes);
        return install.path(name);
    }

    TestInstall install;
};

// The fields as the JSON record holds them.
FmsData fromJson(const QByteArray& json) {
    // Bytes that don't parse give an empty object and so a record of empty fields; a failed parse
    // then shows up as a difference from the wanted fields.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    FmsData d;
    // toString() gives an empty string for a missing key and for a value that isn't a JSON string,
    // so a number written without quotes would read as empty here.
    d.FLPN = o["flpn"].toString();
    d.DEP = o["dep"].toString();
    d.DES = o["des"].toString();
    d.AIRCRAFT = o["aircraft"].toString();
    d.DISTANCE = o["distance"].toString();
    d.ETE = o["ete"].toString();
    d.CRSALT = o["crsalt"].toString();
    d.CRSSPD = o["crsspd"].toString();
    d.MEMO = o["memo"].toString();
    const QJsonArray legs = o["legs"].toArray();
    // Both bounds are needed: a short list leaves the remaining rows at their defaults, and a
    // longer one is cut before it runs past the arrays of kLegRows rows. Two legs fill rows 0 and
    // 1.
    for (qsizetype r = 0; r < legs.size() && r < kLegRows; ++r) {
        const QJsonObject leg = legs[r].toObject();
        d.IDFREQ[r] = leg["idfreq"].toString();
        d.ALTIT[r] = leg["altit"].toString();
        d.HDG[r] = leg["hdg"].toString();
        d.DIS[r] = leg["dis"].toString();
    }
    return d;
}

// The wanted fields come from calling the readers in this process, and the program is run on the
// same files. The test thus shows that the command passes on what the readers return; the reading
// itself is taken as given.
TEST_F(PlanCommandTest, EveryKindPrintsTheFieldsTheWindowHolds) {
    TextCodec codec;
    const QString pln = file("route.pln", kPln);
    const QString fms =
        file("route.fms", "I\n1100 Version\nADEP RJTT\nNUMENR 2\n"
                          "1 RJTT ADEP 21 35.55 139.78\n1 RJCC ADES 82 42.77 141.69\n");
    // Each pair is a column and its text. The leg takes two lines: 012 stands at column 60, below
    // Course, and the line after it has 110.1 at column 53, below RJCC.
    const QString nav = file(
        "route.txt",
        ansiLines(
            {columnsLine({{1, "Checkpoint"}, {22, "ID"}, {32, "To"}, {53, "ID"}, {60, "Course"}}),
             "", "",
             columnsLine({{1, "東京"},
                          {22, "RJTT"},
                          {32, "札幌"},
                          {53, "RJCC"},
                          {60, "012"},
                          {75, "123.4"}}),
             columnsLine({{53, "110.1"}, {75, "1234.5"}, {84, "01:10"}}), ""}));
    // This has to be written before the table of cases, since ReadNavPlan reads it while the table
    // is being filled. The craft1 entry names the section that holds the cruise speed, 480.
    file("nav.ini", "[Plan]\r\ncraftnumber=1\r\ncraft1=B767\r\n[B767]\r\ncruisespeed=480\r\n");
    const QString fsfs =
        file("route.rpt", ansiLines({"#FMS DEP: RJTT   DES: RJCC", "#FMS   ID/FREQ",
                                     "#FMS SNE  116.9 35000 034 123"}));
    const QString fpl = file(
        "route.fpl", "<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">"
                     "<waypoint-table><waypoint><identifier>RJTT</identifier><type>AIRPORT</type>"
                     "<lat>35.55</lat><lon>139.78</lon></waypoint><waypoint><identifier>RJCC"
                     "</identifier><type>AIRPORT</type><lat>42.77</lat><lon>141.69</lon>"
                     "</waypoint></waypoint-table><route><route-point><waypoint-identifier>RJTT"
                     "</waypoint-identifier><waypoint-type>AIRPORT</waypoint-type></route-point>"
                     "<route-point><waypoint-identifier>RJCC</waypoint-identifier>"
                     "<waypoint-type>AIRPORT</waypoint-type></route-point></route></flight-plan>");
    // An LNMPLN saved under a PLN's name, and an OFP saved as plain text: told by their content.
    const QString lnm = file("lnm.pln", "<LittleNavmap><Flightplan><Waypoints><Waypoint><Ident>RJTT"
                                        "</Ident><Pos Lon=\"139.78\" Lat=\"35.55\"/></Waypoint>"
                                        "<Waypoint><Ident>RJCC</Ident><Pos Lon=\"141.69\" "
                                        "Lat=\"42.77\"/></Waypoint></Waypoints></Flightplan>"
                                        "</LittleNavmap>");
    const QString ofp = file(
        "ofp.txt", "{\"origin\": {\"icao_code\": \"RJTT\", \"pos_lat\": \"35.55\", \"pos_long\": "
                   "\"139.78\"}, \"destination\": {\"icao_code\": \"RJCC\"}, \"navlog\": {\"fix\": "
                   "[{\"ident\": \"RJCC\", \"pos_lat\": \"42.77\", \"pos_long\": \"141.69\", "
                   "\"track_mag\": \"016\"}]}}");
    // The course is expected to be true for the four files that give positions alone, and magnetic
    // for the three that carry courses of their own, such as the 016 in track_mag of the OFP.
    const struct {
        QString path;
        ImportResult want;
        const char* course;
    } cases[] = {{pln, readRouteFile(pln).result, "true"},
                 {fms, readRouteFile(fms).result, "true"},
                 {fpl, readRouteFile(fpl).result, "true"},
                 {lnm, readRouteFile(lnm).result, "true"},
                 {ofp, readRouteFile(ofp).result, "magnetic"},
                 {nav, ReadNavPlan(nav, install.path("nav.ini")), "magnetic"},
                 {fsfs, ReadFsfsReport(fsfs), "magnetic"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A notice would put text on stderr, which must be empty below, and two empty records
        // would compare equal without proving anything. A failed ASSERT ends the whole test, not
        // just this case.
        ASSERT_TRUE(c.want.notices.empty());
        ASSERT_FALSE(c.want.fields.IDFREQ[0].isEmpty());
        // The name has Japanese letters, a space and one backslash, so it must survive both the
        // command line and JSON escaping.
        const Ran json = run({c.path, "--json", "--name", "羽田-千歳 \\ 1"});
        ASSERT_EQ(json.status, 0) << json.err.toStdString();
        EXPECT_TRUE(json.err.isEmpty());
        // Parsing loses the order of the keys, so only the raw text can show that flpn comes
        // first.
        EXPECT_TRUE(json.out.startsWith("{\"flpn\": "));
        FmsData want = c.want.fields;
        want.FLPN = "羽田-千歳 \\ 1";
        EXPECT_EQ(fromJson(json.out), want);
        const QJsonObject record = QJsonDocument::fromJson(json.out).object();
        EXPECT_EQ(record["course"].toString(), QString::fromLatin1(c.course));

        // No name is given here, so the text is compared with the reader's own fields and not with
        // the renamed copy.
        const Ran page1 = run({c.path, "--page", "1"});
        EXPECT_EQ(page1.status, 0);
        EXPECT_EQ(QString::fromUtf8(page1.out), BuildPage1Text(c.want.fields));
        const Ran page2 = run({c.path, "--page", "2", "--name", "RJTTRJCC"});
        want.FLPN = "RJTTRJCC";
        EXPECT_EQ(QString::fromUtf8(page2.out), BuildPage2Text(want));
    }
    // The record lists the legs up to the last that holds anything.
    const QJsonArray legs = QJsonDocument::fromJson(run({pln, "--json"}).out)["legs"].toArray();
    // The plan has three waypoints but two legs: the departure RJTT gets no row, and the empty
    // rows at the end are left out.
    EXPECT_EQ(legs.size(), 2);
    EXPECT_EQ(legs[0]["idfreq"].toString(), u"SNE");
}

TEST_F(PlanCommandTest, PixDrawsThePageAsTheComposerDoes) {
    const QString pln = file("route.pln", kPln);
    FmsData d = readRouteFile(pln).result.fields;
    d.FLPN = "HANEDA";
    // QImage leaves new pixels unset, so the byte comparison below relies on DrawPageText filling
    // the whole page.
    QImage page(kPixWidth, kPixHeight, QImage::Format_RGB32);
    DrawPageText(BuildPage2Text(d), page);
    // The path is given without an extension, and the command writes page.pix.
    const Ran r = run({pln, "--pix", install.path("page"), "--page", "2", "--name", "HANEDA"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(readAll(install.path("page.pix")),
              pixFileBytes(InitPalette({}).set.header, pageGrid(page)));
}

#ifdef TALMO_FAULT_SHIM
// A page whose folder cannot be synced after the move is in place but not confirmed.
TEST_F(PlanCommandTest, APageWhoseFolderCannotBeSyncedIsToldNotDurable) {
    const QString pln = file("route.pln", kPln);
    // run() always passes its own environment, so this test spells out the arguments and calls
    // runCli with the one that makes the folder sync fail.
    const QStringList args = {"--ini", install.iniPath(),    "plan",   pln,
                              "--pix", install.path("page"), "--page", "1"};
    // With old content in place, finding the new bytes at the end proves that the page was
    // replaced although the status is 1.
    writeAll(install.path("page.pix"), "old");
    const Ran r = runCli(args, {}, failingFolderSync());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              kNotDurable.in(true, {platform::displayPath(install.path("page.pix"))}).toUtf8() +
                  '\n');
    QImage page(kPixWidth, kPixHeight, QImage::Format_RGB32);
    DrawPageText(BuildPage1Text(readRouteFile(pln).result.fields), page);
    EXPECT_EQ(readAll(install.path("page.pix")),
              pixFileBytes(InitPalette({}).set.header, pageGrid(page)));
}
#endif

TEST_F(PlanCommandTest, RefusalsAndNotices) {
    // The loop writes W0 to W18, more points than the fields can take, which brings the notice
    // about unread data.
    QByteArray longPlan = "I\n3 version\n1\n18\n";
    for (int i = 0; i < 19; ++i)
        longPlan += "28 W" + QByteArray::number(i) + " 0 " + QByteArray::number(i) + " 10\n";
    // The header is that of a flight plan, but it announces 3 entries and one follows, so the file
    // is called broken; the plain notes are told as no flight plan at all.
    const QString broken = file("broken.fms", "I\n1100 Version\nNUMENR 3\n1 A ADEP 0 1 2\n");
    const QString other = file("notes.txt", "just some notes\n");
    const QString gone = install.path("gone.pln");
    const QString longFile = file("long.fms", longPlan);
    // A refusal has status 2, while a notice keeps status 0 and the data is still printed. The
    // wrong options are tried on a file that can be read, so the options alone cause the refusal,
    // and their message comes ahead of any notice.
    const struct {
        QStringList args;
        int status;
        QString err; // its first line
    } cases[] = {
        {{broken, "--json"}, 2, "The flight plan " + platform::displayPath(broken) + " is broken."},
        {{other}, 2, platform::displayPath(other) + " isn't a flight plan that can be read."},
        {{gone}, 2, "Can't find " + platform::displayPath(gone)},
        {{longFile, "--json"}, 0, "Can't read all data."},
        {{longFile, "--page", "3"}, 2, "plan: --page takes 1 or 2"},
        {{longFile, "--pix", install.path("x.pix")}, 2, "plan: --pix needs --page 1 or --page 2"},
        {{longFile, "--json", "--page", "1"}, 2, "plan: --json and --page go apart"},
        {{}, 2, "plan: expects file (see talmo-cli plan --help)"},
        {{longFile, broken}, 2, "plan: expects file (see talmo-cli plan --help)"},
        {{"--formats", longFile}, 2, "plan: --formats takes no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Ran r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(QString::fromUtf8(r.err).section(u'\n', 0, 0), c.err);
        // This checks both ways: a refusal prints nothing on stdout, and a success must print
        // something.
        EXPECT_EQ(r.out.isEmpty(), c.status != 0);
    }
    // W0 is the departure and takes no row, so row r holds the point numbered r + 1 and row 16
    // holds W17.
    EXPECT_EQ(fromJson(run({longFile, "--json"}).out).IDFREQ[16], u"W17");
}

TEST_F(PlanCommandTest, FormatsListsTheFileKindsOfTheTable) {
    const Ran r = run({"--formats"});
    EXPECT_EQ(r.status, 0);
    // The order counts as well as the content, one pattern a line; skipping empty parts drops the
    // one after the last line break.
    EXPECT_EQ(QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts), routePatterns(true));
    // A known pattern is asked for by name, so that two empty lists can't pass as equal.
    EXPECT_TRUE(routePatterns(true).contains(u"*.lnmpln"));
    EXPECT_FALSE(QString::fromUtf8(run({"--help"}).out).contains(u"--formats"))
        << "for the completions, not the help";
}

} // namespace
