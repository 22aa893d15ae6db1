/*
 * Covers the FMS DATA window that the composer opens from its File menu, empty from the template
 * entry or filled from a NAV, FSFS or flight plan file. The helpers build small input files,
 * openData answers the file dialog, and the tests read the fields back from the form's controls.
 * While the window is open the composer's entries for opening another are disabled. From the form
 * the data goes on as text: cmdPage1 and cmdPage2 paste a page into the composer's txtEdit, where
 * it waits for cmdSet to be drawn.
 */
#include "gui/fms/ComposerFixture.h"

#include "core/Encoding.h"
#include "fms/PageText.h"
#include "fms/RouteFormats.h"
#include "pages/PageImage.h"
#include "support/FindControl.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A NAV text output of two legs, from TOKYO through top of climb to SAPPORO.
QByteArray navOutput() {
    // Each pair gives a column and the text that starts there; the import depends on these
    // columns. The leg distances 12.3 and 1234.5 add up to the 1246.8 of the last line.
    return ansiLines(
        {columnsLine({{22, "ID"}, {32, "To"}, {53, "ID"}, {60, "Course"}}), "", "",
         columnsLine({{1, "TOKYO"}, {22, "RJTT"}, {32, "top of climb"}, {60, "012"}, {75, "12.3"}}),
         "", "",
         columnsLine(
             {{1, "top of climb"}, {32, "SAPPORO"}, {53, "RJCC"}, {60, "034"}, {75, "1234.5"}}),
         columnsLine({{53, "110.9"}, {75, "1246.8"}, {84, "01:40"}}), ""});
}

// The craft1 entry names the section that holds the cruise altitude and speed, so the aircraft's
// name has to be the same in both places.
QByteArray navIni() {
    return ansiLines({"[Plan]", "craftnumber=1", "craft1=B767-300", "[B767-300]",
                      "cruisealtitude=35000", "cruisespeed=480"});
}

QByteArray fsfsReport() {
    // The distance is far too long for its field on purpose, and SNE/116.9 just fills the nine
    // characters of an ID/FREQ field.
    return ansiLines(
        {columnsLine({{1, "#FMS"}, {6, "DEP:"}, {11, "RJTT"}, {18, "DES:"}, {23, "RJCC"}}),
         columnsLine({{1, "#FMS"}, {6, "AIRCRAFT:"}, {16, "B747-400"}}),
         columnsLine({{1, "#FMS"}, {6, "DISTANCE"}, {15, "123456.7"}, {24, "ETE:"}, {29, "01:23"}}),
         columnsLine({{1, "#FMS"}, {6, "CRS-ALT"}, {14, "FL350"}, {20, "CRS-SPD"}, {28, "490"}}),
         columnsLine({{1, "#FMS"}, {8, "ID/FREQ"}}),
         columnsLine(
             {{1, "#FMS"}, {6, "SNE"}, {11, "116.9"}, {18, "FL350"}, {24, "012"}, {28, "123"}}),
         columnsLine({{1, "#FMS"}, {6, "----------"}})});
}

// Adds to the composer fixture what the tests of the data window share. A test calls open first,
// because the helpers work through fms.
struct DataWindowTest : ComposerTest {
    // Opens the FMS DATA window by entry, answering its file dialog with path.
    frmNAVData* openData(QAction* entry, const QString& path = {}) {
        // The template entry asks for no file. A dialog queued for it would stay unanswered and
        // make the check below fail.
        if (entry != control<QAction>(fms, "MenuTemplate"))
            prompter.expectDialog(TestPrompter::Dialog::Open, path);
        entry->trigger();
        EXPECT_TRUE(prompter.allAnswered());
        // Null when the file dialog was cancelled, so callers that expect a window check the
        // result before using it.
        return fms->dataWindow();
    }

    // The last dialog was the composer's open dialog with this title and filter, at the
    // program's folder.
    void expectOpenedWith(const QString& title, const FileFilter& filter) {
        expectDialogCall(prompter.dialogs().back(), {TestPrompter::Dialog::Open, title, filter,
                                                     install.dir.path(), "", "frmFMS"});
    }

    void expectEntriesEnabled(bool on) {
        EXPECT_EQ(control<QAction>(fms, "MenuTemplate")->isEnabled(), on);
        // The flight plan entries are switched together through the action of their submenu, not
        // one by one.
        EXPECT_EQ(control<QMenu>(fms, "MenuFLP")->menuAction()->isEnabled(), on);
    }
};

TEST_F(DataWindowTest, TheTemplateIsAnEmptyFormLaidOutAsDesigned) {
    open();
    frmNAVData* d = openData(control<QAction>(fms, "MenuTemplate"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    // One data window at a time: its being open blocks both the template and the flight plan
    // submenu.
    expectEntriesEnabled(false);
    EXPECT_EQ(d->windowTitle(), u"FMS DATA");
    EXPECT_EQ(control<QGroupBox>(d, "fraNAV")->title(), u"FMS DATA");
    EXPECT_EQ(d->fields(), FmsData{});
    EXPECT_EQ(d->size(), QSize(425, 448));
    EXPECT_EQ(control<QGroupBox>(d, "fraNAV")->geometry(), QRect(8, 8, 409, 393));
    EXPECT_EQ(control<QLineEdit>(d, "txtFLPN")->geometry(), QRect(40, 16, 97, 18));
    EXPECT_EQ(control<QPlainTextEdit>(d, "txtMEMO")->geometry(), QRect(240, 32, 153, 73));
    EXPECT_EQ(control<QLabel>(d, "lblDES")->pos(), QPoint(112, 43));
    // The form has 17 rows, numbered 0 to 8 on the left and 9 to 16 on the right, each 24 pixels
    // below the one before. Row 8 is therefore at 168 + 8 * 24 = 360. Row 9 starts again at 168,
    // 200 pixels further right, and row 16 is at 168 + 7 * 24 = 336.
    EXPECT_EQ(control<QLineEdit>(d, "txtIDFREQ(0)")->geometry(), QRect(8, 168, 65, 18));
    EXPECT_EQ(control<QLineEdit>(d, "txtDIS(8)")->geometry(), QRect(160, 360, 33, 18));
    EXPECT_EQ(control<QLineEdit>(d, "txtIDFREQ(9)")->geometry(), QRect(208, 168, 65, 18));
    EXPECT_EQ(control<QLineEdit>(d, "txtDIS(16)")->geometry(), QRect(360, 336, 33, 18));
    EXPECT_EQ(control<QLabel>(d, "lblHDG2")->pos(), QPoint(328, 152));
    EXPECT_EQ(control<QLineEdit>(d, "txtALTIT(12)")->geometry(), QRect(280, 240, 41, 18));
    EXPECT_EQ(control<QPushButton>(d, "cmdPage1")->geometry(), QRect(8, 416, 113, 25));
    EXPECT_EQ(control<QPushButton>(d, "cmdClose")->geometry(), QRect(328, 416, 89, 25));
    EXPECT_EQ(control<QPushButton>(d, "cmdPage1")->text(), u"ﾍﾟｰｼﾞ１を貼り付け");
    EXPECT_EQ(control<QPushButton>(d, "cmdPage2")->text(), u"ﾍﾟｰｼﾞ２を貼り付け");
    EXPECT_EQ(control<QPushButton>(d, "cmdClose")->text(), u"閉じる");
    EXPECT_EQ(QFontInfo(control<QLineEdit>(d, "txtDEP")->font()).family(), pageFamily());

    control<QPushButton>(d, "cmdClose")->click();
    expectEntriesEnabled(true);
    fms->close();
}

TEST_F(DataWindowTest, EnglishCaptions) {
    open(QStringLiteral("ENGLISH"));
    frmNAVData* d = openData(control<QAction>(fms, "MenuTemplate"));
    EXPECT_EQ(control<QPushButton>(d, "cmdPage1")->text(), u"Paste PAGE1");
    EXPECT_EQ(control<QPushButton>(d, "cmdPage2")->text(), u"Paste PAGE2");
    EXPECT_EQ(control<QPushButton>(d, "cmdClose")->text(), u"Close");
    EXPECT_EQ(d->windowTitle(), u"FMS DATA");
    fms->close();
}

TEST_F(DataWindowTest, NavAndFsfsEntriesImportTheChosenFile) {
    // The fixture points windir at the installation folder, which is why the NAV import finds this
    // file there.
    writeAll(install.path("nav.ini"), navIni());
    writeAll(install.path("plan.txt"), navOutput());
    writeAll(install.path("plan.rpt"), fsfsReport());
    open();

    frmNAVData* d = openData(control<QAction>(fms, "MenuNav"), install.path("plan.txt"));
    ASSERT_NE(d, nullptr);
    expectOpenedWith("NAVのﾌﾗｲﾄﾌﾟﾗﾝを開く", {"ﾃｷｽﾄﾌｧｲﾙ(*.TXT)", "*.txt"});
    expectEntriesEnabled(false);
    EXPECT_EQ(control<QLineEdit>(d, "txtAIRCRAFT")->text(), u"B767-300");
    // The cruise altitude of 35000 from nav.ini is shown in hundreds here, but in full in the row
    // for the top of climb below.
    EXPECT_EQ(control<QLineEdit>(d, "txtCRSALT")->text(), u"350");
    EXPECT_EQ(control<QLineEdit>(d, "txtIDFREQ(0)")->text(), u"  *TOC*");
    EXPECT_EQ(control<QLineEdit>(d, "txtALTIT(0)")->text(), u"35000");
    // RJCC/110.9 has ten characters and the field takes nine, so the last digit is cut off.
    EXPECT_EQ(control<QLineEdit>(d, "txtIDFREQ(1)")->text(), u"RJCC/110.");
    // 1234.5 doesn't fit four characters and is rounded to 1235; the total of 1246.8 likewise
    // becomes 1247.
    EXPECT_EQ(control<QLineEdit>(d, "txtDIS(1)")->text(), u"1235");
    EXPECT_EQ(control<QLineEdit>(d, "txtDISTANCE")->text(), u"1247");
    EXPECT_EQ(control<QPlainTextEdit>(d, "txtMEMO")->toPlainText(), u"FROM:TOKYO\nTO  :SAPPORO\n");
    d->close();
    expectEntriesEnabled(true);

    // The first window has been closed, so d must be taken again from openData; the old pointer is
    // not to be used any more.
    d = openData(control<QAction>(fms, "MenuFSFS"), install.path("plan.rpt"));
    ASSERT_NE(d, nullptr);
    expectOpenedWith("FSFSのﾌﾗｲﾄﾌﾟﾗﾝを開く", {"FMSﾌｧｲﾙ(*.RPT)", "*.rpt"});
    EXPECT_EQ(control<QLineEdit>(d, "txtDEP")->text(), u"RJTT");
    EXPECT_EQ(control<QLineEdit>(d, "txtAIRCRAFT")->text(), u"B747-400");
    // 123456.7 is too long for the five characters of this field even without its decimals, so it
    // is shown in thousands.
    EXPECT_EQ(control<QLineEdit>(d, "txtDISTANCE")->text(), u"123K");
    EXPECT_EQ(control<QLineEdit>(d, "txtIDFREQ(0)")->text(), u"SNE/116.9");
    EXPECT_EQ(control<QPlainTextEdit>(d, "txtMEMO")->toPlainText(), u"");
    fms->close();
}

TEST_F(DataWindowTest, PlanEntryImportsPlnAndFmsFilesAndRefusesOthers) {
    // The plan names its departure but no destination, so the destination has to come from the
    // last waypoint.
    writeAll(install.path("route.pln"),
             "<?xml version=\"1.0\"?><SimBase.Document><FlightPlan.FlightPlan>"
             "<DepartureID>RJTT</DepartureID><DepartureName>Tokyo</DepartureName>"
             "<ATCWaypoint id=\"RJTT\"><WorldPosition>N35° 0' 0.00\",E139° 0' 0.00\",+000021.00"
             "</WorldPosition></ATCWaypoint><ATCWaypoint id=\"NORTH\"><WorldPosition>"
             "N36° 0' 0.00\",E139° 0' 0.00\",+035000.00</WorldPosition></ATCWaypoint>"
             "</FlightPlan.FlightPlan></SimBase.Document>");
    // NUMENR announces two entries, but a single one follows.
    writeAll(install.path("route.fms"), "I\n1100 Version\nNUMENR 2\n1 RJTT ADEP 21 35 139\n");
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        open(english ? QStringLiteral("ENGLISH") : QString());
        frmNAVData* d = openData(control<QAction>(fms, "MenuPlan"), install.path("route.pln"));
        ASSERT_NE(d, nullptr);
        const TestPrompter::DialogCall& call = prompter.dialogs().back();
        EXPECT_EQ(call.title, english ? u"Open Flight Plan" : u"ﾌﾗｲﾄﾌﾟﾗﾝを開く");
        // The expected filter is built from routePatterns itself, so a newly supported format
        // doesn't break the comparison. The checks below pin down how the list begins and that
        // NAV's *.txt stays out.
        const QString patterns = routePatterns(false).join(u';');
        const QString described = english ? QStringLiteral("Flight Plan(")
                                          : QStringLiteral("ﾌﾗｲﾄﾌﾟﾗﾝ(");
        EXPECT_EQ(call.filter.description, described + patterns.toUpper() + u')');
        EXPECT_EQ(call.filter.pattern, patterns);
        EXPECT_TRUE(patterns.startsWith(u"*.pln;*.fms")) << patterns.toStdString();
        EXPECT_FALSE(patterns.contains(u"*.txt")) << "NAV has its own entry";
        EXPECT_TRUE(call.filter.allFiles);
        EXPECT_EQ(call.initialFolder, install.dir.path());
        expectEntriesEnabled(false);
        EXPECT_EQ(control<QLineEdit>(d, "txtDEP")->text(), u"RJTT");
        EXPECT_EQ(control<QLineEdit>(d, "txtDES")->text(), u"NORTH");
        // The first row is the waypoint after the departure airport; RJTT itself appears in txtDEP
        // and gets no row.
        EXPECT_EQ(control<QLineEdit>(d, "txtIDFREQ(0)")->text(), u"NORTH");
        EXPECT_EQ(control<QLineEdit>(d, "txtALTIT(0)")->text(), u"35000");
        // NORTH is due north of RJTT on the same meridian, and north is written as 360, not 000.
        EXPECT_EQ(control<QLineEdit>(d, "txtHDG(0)")->text(), u"360");
        // The two points are one degree of latitude apart, which is close to 60 nautical miles.
        EXPECT_EQ(control<QLineEdit>(d, "txtDIS(0)")->text(), u"59.9");
        EXPECT_EQ(control<QPlainTextEdit>(d, "txtMEMO")->toPlainText(),
                  u"FROM:Tokyo\nTO  :NORTH\n");
        d->close();
        expectEntriesEnabled(true);

        // A broken file is told, naming it, and the window opens with nothing filled.
        const QString broken = install.path("route.fms");
        prompter.expect(english ? "The flight plan " + platform::displayPath(broken) + " is broken."
                                : platform::displayPath(broken) + " のﾌﾗｲﾄﾌﾟﾗﾝは壊れています。",
                        MsgExclamation);
        d = openData(control<QAction>(fms, "MenuPlan"), broken);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->fields(), FmsData{});
        d->close();
        // The dialog also offers all files, so a file that is no flight plan at all can be chosen.
        // It gets a message different from that for a broken plan, but the window opens empty in
        // the same way.
        const QString other = install.path("TALMO.INI");
        prompter.expect(english
                            ? platform::displayPath(other) + " isn't a flight plan that can be read."
                            : platform::displayPath(other) + " は読み込めるﾌﾗｲﾄﾌﾟﾗﾝではありません。",
                        MsgExclamation);
        d = openData(control<QAction>(fms, "MenuPlan"), other);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->fields(), FmsData{});
        fms->close();
        main.reset();
    }
}

TEST_F(DataWindowTest, ACancelledFileDialogOpensNothing) {
    open(QStringLiteral("ENGLISH"));
    for (QAction* entry : {control<QAction>(fms, "MenuNav"), control<QAction>(fms, "MenuFSFS")}) {
        // Cancelling differs from choosing a file that can't be read: no message comes, no window
        // opens and the entries stay usable.
        EXPECT_EQ(openData(entry, {}), nullptr);
        expectEntriesEnabled(true);
    }
    // Opening the composer shows no file dialog, so index 0 belongs to the NAV entry and index 1
    // to the FSFS entry, in the order of the loop.
    EXPECT_EQ(prompter.dialogs()[0].title, u"Open Flight Plan for NAV");
    EXPECT_EQ(prompter.dialogs()[0].filter.description, u"Text File(*.TXT)");
    EXPECT_EQ(prompter.dialogs()[1].title, u"Open Flight Plan for FSFS");
    EXPECT_EQ(prompter.dialogs()[1].filter.description, u"FMS File(*.RPT)");
    fms->close();
}

TEST_F(DataWindowTest, ImportMessagesComeBeforeTheWindowOpensWithWhatWasFilled) {
    writeAll(install.path("nav.ini"), navIni());
    writeAll(install.path("notnav.txt"), "Route report\r\n\r\n\r\n");
    QStringList rows = {columnsLine({{1, "#FMS"}, {8, "ID/FREQ"}})};
    // Rows W0 to W17 are one more than the form's 17. W16 lands in the last row, and W17 is left
    // over and causes the message.
    for (int i = 0; i < 18; ++i)
        rows << QStringLiteral("#FMS W%1").arg(i);
    writeAll(install.path("long.rpt"), ansiLines(rows));
    open(QStringLiteral("ENGLISH"));
    // The NAV import takes the aircraft from nav.ini, so B767-300 is filled in even when the
    // chosen file is missing or holds something else. The style varies with the outcome: critical
    // for a file that can't be read, exclamation for wrong content, information for data cut
    // short.
    const struct {
        QAction* entry;
        QString path;
        QString message;
        int style;
        const char* aircraft;
        const char* row16;
    } cases[] = {
        {control<QAction>(fms, "MenuNav"), install.path("notnav.txt"),
         "This file isn't NAV output data.", MsgExclamation, "B767-300", ""},
        {control<QAction>(fms, "MenuNav"), install.path("gone.txt"),
         "Can't read " + platform::displayPath(install.path("gone.txt")), MsgCritical, "B767-300",
         ""},
        {control<QAction>(fms, "MenuFSFS"), install.path("long.rpt"), "Can't read all data.",
         MsgInformation, "", "W16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        prompter.onMessage = [&](const TestPrompter::Call& call) {
            EXPECT_EQ(call.owner, u"frmFMS");
            // This holds in the later passes too, because the composer lets go of the data window
            // as soon as cmdClose is clicked at the end of each pass.
            EXPECT_EQ(fms->dataWindow(), nullptr) << "not yet open";
        };
        prompter.expect(c.message, c.style);
        frmNAVData* d = openData(c.entry, c.path);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(control<QLineEdit>(d, "txtAIRCRAFT")->text(), QString::fromLatin1(c.aircraft));
        EXPECT_EQ(control<QLineEdit>(d, "txtIDFREQ(16)")->text(), QString::fromLatin1(c.row16));
        control<QPushButton>(d, "cmdClose")->click();
    }
    prompter.onMessage = {};
    fms->close();
}

// Types 26 letters into one field of each kind and expects the first ones up to the limit. The
// limits differ even between similar fields: txtDEP takes eight characters, txtDES seven.
TEST_F(DataWindowTest, FieldsHoldNoMoreThanTheirLimits) {
    open();
    frmNAVData* d = openData(control<QAction>(fms, "MenuTemplate"));
    const struct {
        QLineEdit* field;
        int limit;
    } cases[] = {
        {control<QLineEdit>(d, "txtFLPN"), 15},     {control<QLineEdit>(d, "txtDEP"), 8},
        {control<QLineEdit>(d, "txtDES"), 7},       {control<QLineEdit>(d, "txtAIRCRAFT"), 15},
        {control<QLineEdit>(d, "txtDISTANCE"), 5},  {control<QLineEdit>(d, "txtETE"), 5},
        {control<QLineEdit>(d, "txtCRSALT"), 4},    {control<QLineEdit>(d, "txtCRSSPD"), 3},
        {control<QLineEdit>(d, "txtIDFREQ(0)"), 9}, {control<QLineEdit>(d, "txtALTIT(9)"), 5},
        {control<QLineEdit>(d, "txtHDG(16)"), 3},   {control<QLineEdit>(d, "txtDIS(8)"), 4},
    };
    for (const auto& c : cases) {
        QTest::keyClicks(c.field, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        EXPECT_EQ(c.field->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").left(c.limit))
            << c.field->objectName().toStdString();
    }
    // The memo is checked to take far more than the other fields; 100 characters all stay.
    QTest::keyClicks(control<QPlainTextEdit>(d, "txtMEMO"), QString(100, u'M'));
    EXPECT_EQ(control<QPlainTextEdit>(d, "txtMEMO")->toPlainText().size(), 100);
    fms->close();
}

TEST_F(DataWindowTest, PagesArePastedIntoTheComposerWithoutDrawing) {
    writeAll(install.path("nav.ini"), navIni());
    writeAll(install.path("plan.txt"), navOutput());
    open();
    frmNAVData* d = openData(control<QAction>(fms, "MenuNav"), install.path("plan.txt"));
    QTest::keyClicks(control<QLineEdit>(d, "txtFLPN"), "RJTTRJCC1");
    QTest::keyClicks(control<QLineEdit>(d, "txtIDFREQ(9)"), "PAGE 2");
    // Taken after the typing, so it holds the imported data together with the two typed fields.
    // The expected pages are built from this copy.
    const FmsData fields = d->fields();
    EXPECT_EQ(fields.FLPN, u"RJTTRJCC1");
    // fields gives the memo with CR LF, while the box itself holds single line feeds.
    EXPECT_EQ(fields.MEMO, u"FROM:TOKYO\r\nTO  :SAPPORO\r\n");

    control<QPushButton>(d, "cmdPage1")->click();
    // The box returns its text with single line feeds, so it is converted before it is compared
    // with the built page.
    EXPECT_EQ(toCrLf(control<QPlainTextEdit>(fms, "txtEdit")->toPlainText()),
              BuildPage1Text(fields));
    control<QPushButton>(d, "cmdPage2")->click();
    const QString page2 = toCrLf(control<QPlainTextEdit>(fms, "txtEdit")->toPlainText());
    EXPECT_EQ(page2, BuildPage2Text(fields));
    const QStringList lines = page2.split(QStringLiteral("\r\n"));
    // Page lines are 24 characters wide: the 14 of FLPN:RJTTRJCC1, seven spaces and the three of
    // 2/2.
    EXPECT_EQ(lines[0], u"FLPN:RJTTRJCC1       2/2");
    // Row 9, the first of the form's right half, is the first row on page 2, padded to the full 24
    // characters.
    EXPECT_EQ(lines[3], u"PAGE 2                  ");
    EXPECT_EQ(lines[12], u"FROM:TOKYO");
    EXPECT_EQ(lines[13], u"TO  :SAPPORO");
    EXPECT_FALSE(page2.contains(u"1/2")) << "only page 2 is left";
    EXPECT_TRUE(d->isVisible()) << "the window stays open after a paste";
    // Pasting replaces the text in the box and leaves the page as it was, so there would be
    // nothing to save yet.
    EXPECT_FALSE(fms->pageChanged());
    EXPECT_EQ(control<ImageBox>(fms, "picND")->image(), pageOf({}));

    // The composer draws what was pasted.
    control<QPushButton>(fms, "cmdSet")->click();
    EXPECT_EQ(control<ImageBox>(fms, "picND")->image(), pageOf(BuildPage2Text(fields)));
    // Since cmdSet the pasted page counts as changed, so closing asks about it.
    prompter.expect("保存しますか？", MsgQuestion | MsgYesNo, Answer::No);
    fms->close();
}

} // namespace
