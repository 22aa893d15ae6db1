// The commands that change the catalogue, run as a user runs them, judged by the settings file's
// bytes afterwards.
#include "cli/CliRun.h"
#include "core/Encoding.h"
#include "core/InstanceLock.h"
#include "pages/Colour.h"
#include "pages/PageImage.h"
#include "fms/PageText.h"
#include "fms/RouteFormats.h"
#include "pix/PixFile.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A PLN as planners save it: UTF-8 with a byte-order mark, degrees, minutes and seconds.
QByteArray routePln() {
    // The two airports' identifiers make up the name RJTT-RJCC, which the --route test expects of
    // a plan added without a name.
    return QByteArray(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\r\n"
        "  <FlightPlan.FlightPlan>\r\n"
        "    <Title>RJTT to RJCC</Title>\r\n"
        "    <CruisingAlt>35000</CruisingAlt>\r\n"
        "    <DepartureID>RJTT</DepartureID>\r\n"
        "    <DestinationID>RJCC</DestinationID>\r\n"
        "    <DepartureName>Tokyo Intl</DepartureName>\r\n"
        "    <DestinationName>New Chitose</DestinationName>\r\n"
        "    <ATCWaypoint id=\"RJTT\"><ATCWaypointType>Airport</ATCWaypointType>\r\n"
        "      <WorldPosition>N35° 33' 12.00\",E139° 46' 52.00\",+000021.00</WorldPosition>\r\n"
        "      <ICAO><ICAOIdent>RJTT</ICAOIdent></ICAO></ATCWaypoint>\r\n"
        "    <ATCWaypoint id=\"MIURA\"><ATCWaypointType>Intersection</ATCWaypointType>\r\n"
        "      <WorldPosition>N36° 10' 0.00\",E140° 20' 0.00\",+035000.00</WorldPosition>\r\n"
        "      <ICAO><ICAOIdent>MIURA</ICAOIdent></ICAO></ATCWaypoint>\r\n"
        "    <ATCWaypoint id=\"RJCC\"><ATCWaypointType>Airport</ATCWaypointType>\r\n"
        "      <WorldPosition>N42° 46' 31.00\",E141° 41' 33.00\",+000082.00</WorldPosition>\r\n"
        "      <ICAO><ICAOIdent>RJCC</ICAOIdent></ICAO></ATCWaypoint>\r\n"
        "  </FlightPlan.FlightPlan>\r\n"
        "</SimBase.Document>\r\n");
}

// The bytes of a page as the composer draws page text and saves it.
QByteArray composedPage(const QString& text) {
    // Draws with the program's own functions, so that a test compares a stored page with what
    // those functions give for the same text, not with a picture kept beside the tests.
    QImage page(kPixWidth, kPixHeight, QImage::Format_RGB32);
    DrawPageText(text, page);
    return pixFileBytes(InitPalette({}).set.header, pageGrid(page));
}

// Gives each test its own install: a settings file with three plans, and a store that holds every
// picture they name. Table tests pass their rows to check, which writes that file anew for each
// row; the other tests call run or runCli and look at the files themselves. Expected files come
// from bytesOf, so they are compared byte for byte.
struct CatalogueCommandsTest : ::testing::Test {
    CatalogueCommandsTest() {
        settings.PanelDir = install.panel;
        settings.BackupDir = install.store;
        // The messages expected below are the English ones.
        settings.Language = QStringLiteral("ENGLISH");
        // Each slot's pictures get a palette index of their own, from 10 for SID to 14 for FMS2.
        // The show test relies on this to tell by colour which picture was drawn where.
        for (const FlightPlanEntry& p : plans)
            for (PageSlot slot : kPageSlots)
                install.writeStorePix(p.slot(slot), std::uint8_t(10 + int(slot)));
        // Has to follow the assignments above, since bytesOf writes the COMMON values out of
        // settings.
        install.writeIni(bytesOf(plans));
    }

    // settings has an empty catalogue here, so there are no held bytes to reuse and every value is
    // encoded afresh in the default encoding.
    QByteArray bytesOf(const QList<FlightPlanEntry>& catalogue) const {
        return settingsFileBytes(settings, catalogue);
    }

    // Names the install's settings file in front of the command, so that every run works on that
    // file.
    Ran run(const QStringList& args) const {
        return runCli(QStringList{"--ini", install.iniPath()} + args);
    }

    // A table row: the command, its status, the catalogue after it (the file unchanged when
    // empty), what it prints and what it tells.
    struct Case {
        QStringList args;
        // In these tests 0 is success, 2 an argument that cannot be used, and 1 a command that was
        // understood but was refused or did not fully succeed.
        int status;
        // A row's {} gives an optional without a value. That is not the same as an empty list,
        // which would expect a file with no plans.
        std::optional<QList<FlightPlanEntry>> after;
        // A row that leaves out or err expects that stream to be empty, as check compares both of
        // them whole.
        const char* out = "";
        const char* err = "";
    };

    void check(const Case& c) {
        // Starting each row from the same three plans keeps rows independent: a row may be moved
        // or removed without changing what the others expect.
        install.writeIni(bytesOf(plans));
        const QByteArray before = install.ini();
        const Ran r = run(c.args);
        const std::string what = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.status, c.status) << what << "\n" << r.err.toStdString();
        EXPECT_EQ(install.ini(), c.after ? bytesOf(*c.after) : before) << what;
        EXPECT_EQ(QString::fromUtf8(r.out), QString::fromUtf8(c.out)) << what;
        EXPECT_EQ(QString::fromUtf8(r.err), QString::fromUtf8(c.err)) << what;
    }

    // plans with f applied.
    template <typename F>
    QList<FlightPlanEntry> edited(F f) const {
        // f changes a copy, so plans stays the starting point of every row.
        QList<FlightPlanEntry> p = plans;
        f(p);
        return p;
    }

    TestInstall install;
    Settings settings;
    // The names cover plain ASCII, text that needs the file's encoding, and a number. "12" lies
    // beyond the three plans, so as an argument it can only match by name. The second argument of
    // planOf begins the picture names: "b" gives b_ils.pix.
    QList<FlightPlanEntry> plans = {planOf("RJTT - RJCC", "a"), planOf("羽田 - 新千歳", "b"),
                                    planOf("12", "c")};
};

TEST_F(CatalogueCommandsTest, AddPutsAPlanOfFivePicturesWhereAsked) {
    // Reuses the pictures of plan 1, which are in the store, so adding it prints no note about a
    // missing picture.
    const FlightPlanEntry d = planOf("new", "a");
    FlightPlanEntry elsewhere = d;
    elsewhere.Sid = QStringLiteral("../x.pix");
    // With three plans --at takes 1 to 4: 4 appends, just as leaving --at out does, while 0 and 5
    // are refused. Blanks at the end of a name are dropped, so "new  " is stored as "new" and a
    // name of blanks alone counts as none. A picture outside the store gives a note but still
    // status 0.
    const Case cases[] = {
        {{"add", "new", d.Sid, d.Star, d.Ils, d.Fms1, d.Fms2}, 0,
         edited([&](auto& p) { p.append(d); }), "Added plan 4: new\n"},
        {{"add", "new  ", d.Sid, d.Star, d.Ils, d.Fms1, d.Fms2, "--at", "1"}, 0,
         edited([&](auto& p) { p.prepend(d); }), "Added plan 1: new\n"},
        {{"add", "new", d.Sid, d.Star, d.Ils, d.Fms1, d.Fms2, "--at", "4"}, 0,
         edited([&](auto& p) { p.append(d); }), "Added plan 4: new\n"},
        // Taken as the editor takes it, with a note.
        {{"add", "new", "../x.pix", d.Star, d.Ils, d.Fms1, d.Fms2}, 0,
         edited([&](auto& p) { p.append(elsewhere); }), "Added plan 4: new\n",
         "../x.pix is not in the picture store; the plan names it all the same.\n"},
        {{"add", "new", d.Sid, d.Star, d.Ils, d.Fms1, d.Fms2, "--at", "5"}, 2, {}, "",
         "--at takes a plan number from 1 to 4.\n"},
        {{"add", "new", d.Sid, d.Star, d.Ils, d.Fms1, d.Fms2, "--at", "0"}, 2, {}, "",
         "--at takes a plan number from 1 to 4.\n"},
        {{"add", "   ", d.Sid, d.Star, d.Ils, d.Fms1, d.Fms2}, 2, {}, "", "No plan name given.\n"},
        {{"add", "café", d.Sid, d.Star, d.Ils, d.Fms1, d.Fms2}, 2, {}, "",
         "café contains a character that the settings file cannot hold. Character: é\n"},
        {{"add", "new", d.Sid, " ", d.Ils, d.Fms1, d.Fms2}, 2, {}, "", "No STAR file given.\n"},
        {{"add", "new", d.Sid}, 2, {}, "",
         "add: expects NAME SID STAR ILS FMS1 FMS2, or [NAME] --route FILE (see talmo-cli add "
         "--help)\n"},
        {{"add", "new", d.Sid, d.Star, d.Ils, d.Fms1, d.Fms2, "--sid", "x.pix"}, 2, {}, "",
         "add: --sid goes with --route\n"},
    };
    for (const Case& c : cases)
        check(c);
}

TEST_F(CatalogueCommandsTest, RemoveRenameMoveAndSlotActOnAPlanByNumberOrName) {
    // move counts the target in the finished order: moving 1 to 3 turns plans 1, 2, 3 into 2, 3,
    // 1. rename drops the blanks at the end of a name but keeps those at its start. A slot may be
    // given in any capitals and is told in its standard form, so "star" is answered with STAR.
    // b_star.pix is in the store and later.pix is not, so only the latter brings a note.
    const Case cases[] = {
        {{"remove", "2"}, 0, edited([](auto& p) { p.remove(1); }),
         "Removed plan 2: 羽田 - 新千歳\n"},
        // A number of the catalogue comes first; then the first plan of that name.
        {{"remove", "12"}, 0, edited([](auto& p) { p.remove(2); }), "Removed plan 3: 12\n"},
        {{"remove", "4"}, 2, {}, "", "No flight plan 4.\n"},
        {{"rename", "羽田 - 新千歳", "  HND - CTS  "}, 0,
         edited([](auto& p) { p[1].Name = QStringLiteral("  HND - CTS"); }),
         "Renamed plan 2:   HND - CTS\n"},
        {{"rename", "1", ""}, 2, {}, "", "No plan name given.\n"},
        {{"rename", "nothing", "x"}, 2, {}, "", "No flight plan nothing.\n"},
        {{"move", "1", "--to", "3"}, 0, edited([](auto& p) { p.move(0, 2); }),
         "Moved plan 1 to 3: RJTT - RJCC\n"},
        {{"move", "3", "--to", "1"}, 0, edited([](auto& p) { p.move(2, 0); }),
         "Moved plan 3 to 1: 12\n"},
        {{"move", "3", "--to", "4"}, 2, {}, "", "--to takes a plan number from 1 to 3.\n"},
        {{"move", "3"}, 2, {}, "", "--to takes a plan number from 1 to 3.\n"},
        {{"slot", "3", "star", "b_star.pix"}, 0,
         edited([](auto& p) { p[2].Star = QStringLiteral("b_star.pix"); }),
         "Plan 3, STAR: b_star.pix\n"},
        {{"slot", "1", "FMS2", "later.pix"}, 0,
         edited([](auto& p) { p[0].Fms2 = QStringLiteral("later.pix"); }),
         "Plan 1, FMS2: later.pix\n",
         "later.pix is not in the picture store; the plan names it all the same.\n"},
        {{"slot", "1", "map", "x.pix"}, 2, {}, "",
         "map is no slot: give sid, star, ils, fms1 or fms2.\n"},
        {{"slot", "1", "sid", ""}, 2, {}, "", "No SID file given.\n"},
    };
    for (const Case& c : cases)
        check(c);
}

TEST_F(CatalogueCommandsTest, ValuesThatAreNotEditedKeepTheirBytes) {
    // A plan name with a byte CP932 does not decode, and a lone lead byte at the end.
    QByteArray odd = bytesOf(plans);
    // The escape \xA0 ends before the x, which is no hex digit, so the value is the three bytes A0
    // 78 81. 81 begins a two-byte character in CP932, but the line ends right after it.
    odd.replace("FLP=12\r\n", "FLP=\xA0x\x81\r\n");
    install.writeIni(odd);
    // Renaming plan 1 writes the file while plan 3 is left alone, so plan 3's name has to come
    // through as bytes; decoding and encoding it would not give them back.
    ASSERT_EQ(run({"rename", "1", "first"}).status, 0);
    EXPECT_TRUE(install.ini().contains("[FLP0003]\r\nFLP=\xA0x\x81\r\n"));
    // Works on the file the rename left. The bytes now have to follow the plan into another
    // section, so keeping them by section number alone would not be enough.
    ASSERT_EQ(run({"move", "3", "--to", "1"}).status, 0);
    EXPECT_TRUE(install.ini().contains("[FLP0001]\r\nFLP=\xA0x\x81\r\n"));
}

TEST_F(CatalogueCommandsTest, AFullCatalogueTakesNoPlan) {
    QList<FlightPlanEntry> full;
    // Section names have four digits, so 9999 plans use up every number. The file is written
    // directly, without running add for each plan.
    for (int i = 0; i < kMaxPlans; ++i)
        full.append(planOf(QString::number(i), "a"));
    install.writeIni(bytesOf(full));
    const QByteArray before = install.ini();
    const FlightPlanEntry d = planOf("new", "a");
    const Ran r = run({"add", "new", d.Sid, d.Star, d.Ils, d.Fms1, d.Fms2});
    // The arguments are good and only the catalogue is full, hence 1 and not 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "The catalogue holds at most 9999 flight plans.\n");
    EXPECT_EQ(install.ini(), before);
}

TEST_F(CatalogueCommandsTest, ChangesWaitForTheWindowsToClose) {
    // Declared outside the loop so that the lock is held while every command runs. It is taken for
    // this install's settings file, the one that run names.
    FileLock running;
    ASSERT_EQ(acquireInstanceLock(running, install.iniPath(), LockHolder::Windows),
              InstanceLock::Acquired);
    const QByteArray before = install.ini();
    // Each of these would succeed without the lock: plan 1 exists, the store is an existing
    // folder, and a settings file can be merged into itself. A refusal can therefore only come
    // from the lock.
    for (const QStringList& args :
         {QStringList{"remove", "1"}, QStringList{"rename", "1", "x"},
          QStringList{"folders", "--panel", install.store}, QStringList{"merge", install.iniPath()}}) {
        const Ran r = run(args);
        EXPECT_EQ(r.status, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("TALMO is running on")) << r.err.toStdString();
    }
    EXPECT_EQ(install.ini(), before);
}

#ifdef TALMO_FAULT_SHIM
// A change whose folder cannot be synced is in place and told; one that cannot be written is not.
TEST_F(CatalogueCommandsTest, AWriteThatFailsIsToldAndKeepsTheOldFile) {
    const QList<FlightPlanEntry> renamed = edited([](auto& p) { p[0].Name = QStringLiteral("x"); });
    // Calls runCli directly because run has no parameter for the faults.
    const Ran notDurable =
        runCli({"--ini", install.iniPath(), "rename", "1", "x"}, {}, failingFolderSync());
    // The status is 1 although the rename is told on out and stands in the file: the change was
    // made, but could not be confirmed to be on the disk.
    EXPECT_EQ(notDurable.status, 1);
    EXPECT_EQ(notDurable.out, "Renamed plan 1: x\n");
    EXPECT_EQ(notDurable.err,
              kNotDurable.in(true, {platform::displayPath(install.iniPath())}).toUtf8() + '\n');
    EXPECT_EQ(install.ini(), bytesOf(renamed));

    // Puts the old name back, so that the second half starts from plans again and its last check
    // can compare with them.
    install.writeIni(bytesOf(plans));
    QList<std::pair<QString, QString>> failingRename = failingFolderSync();
    // Relies on the second pair holding the fault. Here the rename that would put the new file in
    // place fails with EIO instead of the folder sync, so remove must print nothing on out and the
    // old file must stay.
    failingRename[1].second = QStringLiteral("rename:1:EIO");
    const Ran failed = runCli({"--ini", install.iniPath(), "remove", "1"}, {}, failingRename);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, QStringLiteral("Can't write %1\n")
                              .arg(platform::displayPath(install.iniPath()))
                              .toUtf8());
    EXPECT_EQ(install.ini(), bytesOf(plans));
}
#endif

TEST_F(CatalogueCommandsTest, MergeAppendsAMergeFileWithoutAsking) {
    const QString mrg = install.path(QStringLiteral("more.mrg"));
    const QList<FlightPlanEntry> more = {planOf("m1", "m"), planOf("m2", "n")};
    // Settings{} leaves the COMMON values of the merge file empty; the merge is expected to take
    // only the plans and to keep the COMMON values of the settings file.
    writeAll(mrg, settingsFileBytes(Settings{}, more));
    // The numbers told are those the new plans get: after three plans, two more become 4 and 5.
    // check puts the three plans back first, so the merge of the file into itself below ends with
    // six plans, not ten.
    check({{"merge", mrg}, 0, plans + more, "Merged 2 plans (plans 4 to 5)\n"});
    // The settings file into itself ends, with each plan once more.
    check({{"merge", install.iniPath()}, 0, plans + plans, "Merged 3 plans (plans 4 to 6)\n"});
    // qPrintable points into a temporary that lives until the end of this statement, which is long
    // enough for check. A Case kept in a table would outlive it.
    check({{"merge", install.path(QStringLiteral("none.mrg"))}, 2, {}, "",
           qPrintable(QStringLiteral("Can't find %1\n")
                          .arg(platform::displayPath(install.path(QStringLiteral("none.mrg")))))});
}

TEST_F(CatalogueCommandsTest, FoldersAreShownAndSetAsTheOptionsSetThem) {
    const Ran shown = run({"folders"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(QString::fromUtf8(shown.out),
              QStringLiteral("panel\t%1\nstore\t%2\n").arg(install.panel, install.store));

    const QString other = install.path(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    // The folder has to exist, so that the é in its name is the only thing wrong with it.
    ASSERT_TRUE(QDir().mkpath(install.path(QStringLiteral("café"))));
    const QByteArray stored = other.toUtf8();
    // Only the keys given are written, in place: a comment and a key of no use stay.
    const QByteArray kept =
        "; mine\r\n[COMMON]\r\nPANEL=/p\r\nEXTRA=1\r\nBACKUP=/b\r\nLANGUAGE=ENGLISH\r\n";
    // The rows that fail expect kept, the file as it was. One of them gives a good --panel with a
    // --store that does not exist: neither may be written. In the first row the separator and the
    // blanks at the end of the path are dropped before it is stored.
    const struct {
        QStringList args;
        int status;
        QByteArray after;
        const char* err;
    } cases[] = {
        {{"folders", "--store", other + platform::separator() + "  "}, 0,
         "; mine\r\n[COMMON]\r\nPANEL=/p\r\nEXTRA=1\r\nBACKUP=" + stored +
             "\r\nLANGUAGE=ENGLISH\r\n",
         ""},
        {{"folders", "--panel", other, "--store", other}, 0,
         "; mine\r\n[COMMON]\r\nPANEL=" + stored + "\r\nEXTRA=1\r\nBACKUP=" + stored +
             "\r\nLANGUAGE=ENGLISH\r\n",
         ""},
        {{"folders", "--panel", "  "}, 2, kept, "--panel   : Input Error.\n"},
        {{"folders", "--panel", "\\\\server\\share"}, 2, kept,
         "--panel \\\\server\\share: Not support Network.\n"},
        {{"folders", "--panel", other, "--store", other + "/gone"}, 2, kept,
         "--store GONE: Can't find folder.\n"},
        {{"folders", "--store", install.path(QStringLiteral("café"))}, 2, kept,
         "CAFE contains a character that the settings file cannot hold. Character: é\n"},
    };
    for (const auto& c : cases) {
        install.writeIni(kept);
        const Ran r = run(c.args);
        const std::string what = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.status, c.status) << what << r.err.toStdString();
        EXPECT_EQ(install.ini(), c.after) << what;
        QString err = QString::fromUtf8(c.err);
        // The table holds fixed text, but these paths are known only when the test runs. GONE and
        // CAFE stand in the expected messages until the paths are put in here.
        err.replace(QStringLiteral("GONE"), other + QStringLiteral("/gone"))
            .replace(QStringLiteral("CAFE"), install.path(QStringLiteral("café")));
        EXPECT_EQ(QString::fromUtf8(r.err), err) << what;
    }
}

TEST_F(CatalogueCommandsTest, ShowDrawsTheFivePicturesSideBySideWithTheMissingMarked) {
    // Takes away one picture of plan 2, while the plan goes on naming it.
    ASSERT_TRUE(QFile::remove(QDir(install.store).filePath(plans[1].Ils)));
    const QString png = install.path(QStringLiteral("plan.png"));
    const Ran r = run({"show", "2", "--png", png});
    // A missing picture makes the status 1, yet the sheet is still written and told on out.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ILS picture b_ils.pix is not in the picture store.\n");
    EXPECT_EQ(QString::fromUtf8(r.out),
              QStringLiteral("Wrote plan 2 (羽田 - 新千歳) to %1\n").arg(platform::displayPath(png)));
    const QImage sheet(png);
    ASSERT_FALSE(sheet.isNull());
    const Palette& palette = InitPalette({}).set.palette;
    // Each picture 148 x 155 at 8 + 156 i, 24 from the top; the ILS one crossed out.
    for (PageSlot slot : kPageSlots) {
        // The step of 156 is a picture's width of 148 and a gap of 8. ILS is slot 2, so its left
        // edge is at 8 + 156 * 2 = 320.
        const int left = 8 + 156 * int(slot), top = 24;
        // This point lies off both diagonals of the picture, so it shows the plain fill.
        const QRgb corner = sheet.pixel(left + 40, top + 10);
        if (slot == PageSlot::Ils)
            EXPECT_EQ(sheet.pixel(left + 20, top + 21), 0xFFFF4040u);
        else
            EXPECT_EQ(corner, qrgbOf(palette[10 + int(slot)])) << int(slot);
    }
    // There is no plan 9, and the next call leaves out --png; both count as arguments that cannot
    // be used.
    EXPECT_EQ(run({"show", "9", "--png", png}).status, 2);
    EXPECT_EQ(run({"show", "1"}).status, 2);
}

TEST_F(CatalogueCommandsTest, AddFromARouteReachesThePanelInOneCommand) {
    const QString route = install.path(QStringLiteral("route.pln"));
    writeAll(route, routePln());
    // No name is given, so it has to come from the route. --set also puts the new plan's pictures
    // into the panel folder.
    const Ran r = run({"add", "--route", route, "--sid", plans[0].Sid, "--star", plans[0].Star,
                       "--ils", plans[0].Ils, "--set"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Added and installed plan 4: RJTT-RJCC\n");
    // Begins with plan 1 because its SID, STAR and ILS were the ones given; the name and the two
    // drawn pages are then replaced.
    FlightPlanEntry added = plans[0];
    added.Name = QStringLiteral("RJTT-RJCC");
    added.Fms1 = QStringLiteral("RJTT-RJCC_fms1.pix");
    added.Fms2 = QStringLiteral("RJTT-RJCC_fms2.pix");
    EXPECT_EQ(install.ini(), bytesOf(plans + QList{added}));

    // The pages as the composer draws them from FMS DATA holding the route and the plan name.
    FmsData fields = readRouteFile(route).result.fields;
    // The plan's name goes into the fields before the pages are drawn, so the expected pages have
    // to be built with it too.
    fields.FLPN = added.Name;
    const QByteArray page1 = composedPage(BuildPage1Text(fields));
    const QByteArray page2 = composedPage(BuildPage2Text(fields));
    EXPECT_EQ(readAll(QDir(install.store).filePath(added.Fms1)), page1);
    EXPECT_EQ(readAll(QDir(install.store).filePath(added.Fms2)), page2);
    // Checks what --set did: the panel holds each picture under its slot's fixed name, with the
    // same bytes as in the store.
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(QDir(install.panel).filePath(slotTargetName(slot))),
                  readAll(QDir(install.store).filePath(added.slot(slot))));

    // A page there already is replaced only with --force; nothing is written before.
    const QByteArray before = install.ini();
    // Only the first page is there beforehand, and that alone must stop the command before the
    // settings file or this page is changed.
    writeAll(QDir(install.store).filePath(QStringLiteral("second_fms1.pix")), "mine");
    const Ran refused = run({"add", "second", "--route", route});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.endsWith("second_fms1.pix is there already: --force replaces it.\n"))
        << refused.err.toStdString();
    EXPECT_EQ(install.ini(), before);
    EXPECT_EQ(readAll(QDir(install.store).filePath(QStringLiteral("second_fms1.pix"))), "mine");
    // The command names no SID, STAR or ILS picture and still succeeds.
    const Ran forced = run({"add", "second", "--route", route, "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
    // The route is the same as before, so the name is the one field to change for the expected
    // page.
    fields.FLPN = QStringLiteral("second");
    EXPECT_EQ(readAll(QDir(install.store).filePath(QStringLiteral("second_fms1.pix"))),
              composedPage(BuildPage1Text(fields)));

    // A file that is no route writes nothing.
    const QByteArray afterForced = install.ini();
    // Overwrites the route file, so nothing that needs the real route can come after this.
    writeAll(route, "not a route\r\n");
    const Ran broken = run({"add", "third", "--route", route});
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(install.ini(), afterForced);
    // Looks in the store as well, since a page left behind there would not show in the settings
    // file.
    EXPECT_FALSE(QFile::exists(QDir(install.store).filePath(QStringLiteral("third_fms1.pix"))));
}

} // namespace
