// The window that makes a plan from a route, driven through its controls.
#include "gui/catalogue/EditorFixture.h"
#include "gui/catalogue/frmNDChange.h"
#include "gui/catalogue/frmRoutePlan.h"
#include "gui/main/ProgramFixture.h"

#include "pages/Colour.h"
#include "pages/PageImage.h"
#include "fms/RouteFormats.h"
#include "settings/SettingsFile.h"
#include "support/AppFixture.h"
#include "support/FindControl.h"
#include "support/Modal.h"
#include "support/Pictures.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// An X-Plane FMS route of three waypoints, as X-Plane 11 and 12 save them.
QByteArray routeFms() {
    // NUMENR must match the number of waypoint lines below it, here 3. The ends RJTT and RJCC
    // matter too: the tests expect the window to propose the name RJTT-RJCC and to call the page
    // files RJTT-RJCC_fms1.pix and RJTT-RJCC_fms2.pix.
    return "I\r\n1100 Version\r\nCYCLE 2301\r\nADEP RJTT\r\nADES RJCC\r\nNUMENR 3\r\n"
           "1 RJTT ADEP 21.000000 35.553333 139.781111\r\n"
           "11 MIURA DRCT 35000.000000 36.166667 140.333333\r\n"
           "1 RJCC ADES 82.000000 42.775278 141.692500\r\n";
}

// The picture the composer saves for page text: its palette indices.
PixGrid composed(const QString& text) {
    // QImage leaves its pixels uninitialised here, so the grid is repeatable only because
    // DrawPageText paints over the page. The size must be the gauge's, since the grid is compared
    // with whole PIX files.
    QImage page(kPixWidth, kPixHeight, QImage::Format_RGB32);
    DrawPageText(text, page);
    return pageGrid(page);
}

// The pages a plan named name gets from the route at path.
std::pair<PixGrid, PixGrid> pagesOf(const QString& path, const QString& name) {
    // Builds the expected pages from the file itself rather than from the window. The name goes
    // into FLPN before the texts are built, because the window too draws its pages with the name
    // in its text box.
    FmsData fields = readRouteFile(path).result.fields;
    fields.FLPN = name;
    return {composed(BuildPage1Text(fields)), composed(BuildPage2Text(fields))};
}

// Adds to the editor's fixture a route file in the installation folder and the steps that the
// tests share. The base is constructed first, so install exists when the constructor writes the
// file.
struct RoutePlanTest : EditorTest {
    RoutePlanTest() {
        route = install.path(QStringLiteral("route.fms"));
        writeAll(route, routeFms());
    }

    // The window has no parent, so the caller owns it and can still read result() and addedRow()
    // after it has closed. processEvents delivers the pending show and layout events before a test
    // clicks or measures.
    std::unique_ptr<frmRoutePlan> openWindow() {
        auto w = std::make_unique<frmRoutePlan>(app, nullptr);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }

    // Browses for the file at path.
    void browse(frmRoutePlan& w, const QString& path) {
        // The answer is queued before the click, because the dialog is asked for while the click
        // is being handled.
        prompter.expectDialog(TestPrompter::Dialog::Open, path);
        QTest::mouseClick(control<QPushButton>(w, "cmdRoute"), Qt::LeftButton);
    }

    void clickOk(frmRoutePlan& w) {
        QTest::mouseClick(control<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    }

    // Takes a bare file name such as RJTT-RJCC_fms1.pix and gives its full path in the picture
    // store.
    QString store(const QString& name) const { return QDir(install.store).filePath(name); }

    QString route;
};

TEST_F(RoutePlanTest, LaidOutInEitherLanguage) {
    const struct {
        const char* language;
        const char16_t *title, *route, *sid, *set, *cancel;
    } cases[] = {{"JAPANESE", u"ﾙｰﾄからﾌﾟﾗﾝを作成", u"ﾙｰﾄﾌｧｲﾙ", u"SIDﾌｧｲﾙ", u"今すぐ設定する", u"ｷｬﾝｾﾙ"},
                 {"ENGLISH", u"New Plan from Route", u"Route File", u"SID File", u"Set now",
                  u"Cancel"}};
    for (const auto& c : cases) {
        // The language is set before the window is built, and the texts are checked straight
        // after, with no further call to apply a language.
        useCatalogue(plans, QString::fromLatin1(c.language));
        auto w = openWindow();
        EXPECT_EQ(w->windowTitle(), QStringView(c.title));
        EXPECT_EQ(control<QLabel>(w, "lblRoute")->text(), QStringView(c.route));
        EXPECT_EQ(control<QLabel>(w, "lblSID")->text(), QStringView(c.sid));
        EXPECT_EQ(control<QCheckBox>(w, "chkSet")->text(), QStringView(c.set));
        EXPECT_FALSE(control<QCheckBox>(w, "chkSet")->isChecked());
        EXPECT_EQ(control<QPushButton>(w, "cmdCancel")->text(), QStringView(c.cancel));
        // At 15 twips to the pixel, 5160 / 15 = 344 and 5220 / 15 = 348.
        EXPECT_EQ(w->size(), QSize(344, 348)); // 5160 x 5220 twips
    }
}

TEST_F(RoutePlanTest, MakesAPlanFromARouteAndSavesItAsTheEditorSaves) {
    auto w = openWindow();
    browse(*w, route);
    // The dialog offers every route format, and every file.
    ASSERT_EQ(prompter.dialogs().size(), 1u);
    const FileFilter& filter = prompter.dialogs()[0].filter;
    EXPECT_EQ(filter.pattern, routePatterns(true).join(u';'));
    EXPECT_TRUE(filter.pattern.contains(u"*.pln") && filter.pattern.contains(u"*.txt"));
    EXPECT_TRUE(filter.allFiles);
    EXPECT_EQ(control<QLineEdit>(w, "txtName")->text(), u"RJTT-RJCC");

    // The name passed here has to be the one the window proposed above, or the pages compared
    // below would differ in their text.
    const auto [page1, page2] = pagesOf(route, QStringLiteral("RJTT-RJCC"));
    const Palette& palette = app.palette().palette;
    // Turns a grid into a function from a pixel to its screen colour. The inner lambda refers to
    // the grid it was given and does not copy it, so the grid must outlive the comparison, as
    // page1 and page2 do.
    const auto colours = [&](const PixGrid& g) {
        return [&](int x, int y) { return qrgbOf(palette[g.at(x, y)]); };
    };
    EXPECT_EQ(pictureMismatch(*control<PictureBox>(w, "picFMS1"), colours(page1)), "");
    EXPECT_EQ(pictureMismatch(*control<PictureBox>(w, "picFMS2"), colours(page2)), "");
    EXPECT_EQ(control<QLabel>(w, "lblFMS1")->text(), u"FMS1: RJTT-RJCC_fms1.pix");

    // SID from the store through the chooser; STAR and ILS left empty.
    onDialog(control<QPushButton>(w, "cmdSID"), [&](QWidget* d) {
        // A failed ASSERT in here leaves the lambda only, not the test.
        auto* chooser = qobject_cast<frmNDChange*>(d);
        ASSERT_NE(chooser, nullptr);
        auto* list = control<QListWidget>(chooser, "filPIX");
        // value(0) gives null when the store's list lacks the name, which leaves no current item
        // instead of reading past the end of an empty list.
        list->setCurrentItem(list->findItems(plans[2].Sid, Qt::MatchExactly).value(0));
        QTest::mouseClick(control<QPushButton>(chooser, "cmdOK"), Qt::LeftButton);
    });
    EXPECT_EQ(control<QLineEdit>(w, "txtSID")->text(), plans[2].Sid);

    clickOk(*w);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // Rows count from 0: the three plans of the fixture are rows 0 to 2, so the new one is row 3.
    EXPECT_EQ(w->addedRow(), 3);
    FlightPlanEntry added{"RJTT-RJCC", plans[2].Sid, "", "", "RJTT-RJCC_fms1.pix",
                          "RJTT-RJCC_fms2.pix"};
    // The settings file is compared byte for byte with one written from the old plans plus the new
    // one, so the other settings and the order of the plans must survive. The catalogue in memory
    // has to agree with it.
    EXPECT_EQ(install.ini(), settingsFileBytes(settingsOf(install, QStringLiteral("JAPANESE")), plans + QList{added}));
    EXPECT_EQ(app.settings().Plans.entries(), plans + QList{added});
    // A page file is the palette's header followed by the palette indices, the same grids that the
    // previews were checked against.
    EXPECT_EQ(readAll(store(added.Fms1)), pixFileBytes(app.palette().header, page1));
    EXPECT_EQ(readAll(store(added.Fms2)), pixFileBytes(app.palette().header, page2));
}

TEST_F(RoutePlanTest, ANameTypedStaysAndDrawsThePages) {
    auto w = openWindow();
    // The name is typed before the route is chosen, so this fails if reading the route replaces a
    // name that is already there.
    QTest::keyClicks(control<QLineEdit>(w, "txtName"), "HND / CTS");
    browse(*w, route);
    EXPECT_EQ(control<QLineEdit>(w, "txtName")->text(), u"HND / CTS");
    // A file name holds no folder.
    EXPECT_EQ(control<QLabel>(w, "lblFMS2")->text(), u"FMS2: HND _ CTS_fms2.pix");
    // The slash becomes an underscore in the file names only. The page itself is drawn with the
    // name as typed, so the expected grid is built from HND / CTS.
    const auto [page1, page2] = pagesOf(route, QStringLiteral("HND / CTS"));
    clickOk(*w);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(readAll(store(QStringLiteral("HND _ CTS_fms1.pix"))),
              pixFileBytes(app.palette().header, page1));
}

// Each case brings the window into a state that OK must refuse, then expects one message, an open
// window, an unchanged settings file and no first page in the store.
TEST_F(RoutePlanTest, RefusalsWriteNothing) {
    const QString notRoute = install.path(QStringLiteral("notes.txt"));
    writeAll(notRoute, "no route here\r\n");
    // The expected text comes from the notice that the reader gives for this same file, so the
    // test follows the reader's wording.
    const ImportMessage notPlan = messageOf(readRouteFile(notRoute).result.notices.at(0));
    QList<FlightPlanEntry> full;
    for (int i = 0; i < kMaxPlans; ++i)
        full.append(planOf(QString::number(i), "a"));

    // The file in the way is the second page. As the loop also checks that the first page is
    // absent, the window has to look for both files before it writes either.
    const QString kept = store(QStringLiteral("RJTT-RJCC_fms2.pix"));
    const QString keptShown = platform::displayPath(kept);
    const QString noRoute = QStringLiteral("ﾙｰﾄﾌｧｲﾙが選択されていません。");
    const struct {
        const char* what;
        std::function<void(RoutePlanTest&, frmRoutePlan&)> act;
        QString message;
        int style;
    } cases[] = {
        {"no route", [](RoutePlanTest&, frmRoutePlan&) {}, noRoute, MsgExclamation},
        {"a file of no route format",
         [&](RoutePlanTest& t, frmRoutePlan& w) {
             // This message belongs to the browsing. The file is then not taken as a route, so OK
             // still answers that none is chosen.
             t.prompter.expect(notPlan.text.in(false, {notPlan.file}), MsgExclamation);
             t.browse(w, notRoute);
         },
         noRoute, MsgExclamation},
        {"an empty name",
         [](RoutePlanTest& t, frmRoutePlan& w) {
             t.browse(w, t.route);
             // Blanks alone count as no name.
             control<QLineEdit>(w, "txtName")->setText(QStringLiteral("   "));
         },
         QStringLiteral("FLIGHT PLAN 名称が未入力です"), MsgExclamation},
        {"a name CP932 cannot hold",
         [](RoutePlanTest& t, frmRoutePlan& w) {
             t.browse(w, t.route);
             // CP932 has no code for é, and the message names the character that can't be stored.
             control<QLineEdit>(w, "txtName")->setText(QStringLiteral("café"));
         },
         QStringLiteral("café は設定ﾌｧｲﾙに保存できない文字を含んでいます。\n文字: é"),
         MsgExclamation},
        {"a full catalogue",
         [&](RoutePlanTest& t, frmRoutePlan& w) {
             // The catalogue is filled after the window has opened, so a count taken when the
             // window was built would miss it.
             t.useCatalogue(full);
             t.browse(w, t.route);
         },
         QStringLiteral("ﾌﾗｲﾄﾌﾟﾗﾝは9999件までです。"), MsgExclamation},
        {"a page there already, not replaced",
         [&](RoutePlanTest& t, frmRoutePlan& w) {
             writeAll(kept, "mine");
             t.browse(w, t.route);
         },
         keptShown + QStringLiteral(" は既に存在します。置き換えますか？"), MsgQuestion | MsgYesNo},
    };
    for (const auto& c : cases) {
        useCatalogue(plans);
        // Together with the catalogue being put back above, this makes a case independent of the
        // ones before it.
        QFile::remove(kept);
        auto w = openWindow();
        c.act(*this, *w);
        // Read after act, since the full catalogue rewrites the settings file as part of its
        // setup.
        const QByteArray before = install.ini();
        // Queued after act, which may need a message of its own answered first. The answer No
        // matters to the question about replacing; the other messages just tell.
        prompter.expect(c.message, c.style, Answer::No);
        clickOk(*w);
        EXPECT_TRUE(w->isVisible()) << c.what;
        EXPECT_EQ(install.ini(), before) << c.what;
        EXPECT_FALSE(QFile::exists(store(QStringLiteral("RJTT-RJCC_fms1.pix")))) << c.what;
        EXPECT_TRUE(prompter.allAnswered()) << c.what;
    }
    // Relies on the last case of the table, which wrote the file: a removal in a later case would
    // undo it.
    EXPECT_EQ(readAll(kept), "mine");
}

TEST_F(RoutePlanTest, AReplacedPageIsAskedForAndCancelChangesNothing) {
    writeAll(store(QStringLiteral("RJTT-RJCC_fms1.pix")), "mine");
    {
        // The first window lives in its own scope, so it is gone before the second one opens on
        // the same catalogue.
        auto w = openWindow();
        browse(*w, route);
        const QByteArray before = install.ini();
        QTest::mouseClick(control<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_EQ(install.ini(), before);
        EXPECT_EQ(readAll(store(QStringLiteral("RJTT-RJCC_fms1.pix"))), "mine");
    }
    auto w = openWindow();
    browse(*w, route);
    // One question is expected, not two: the first page is in the store already, the second is
    // not.
    prompter.expect(platform::displayPath(store(QStringLiteral("RJTT-RJCC_fms1.pix"))) +
                        QStringLiteral(" は既に存在します。置き換えますか？"),
                    MsgQuestion | MsgYesNo, Answer::Yes);
    clickOk(*w);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(readAll(store(QStringLiteral("RJTT-RJCC_fms1.pix"))),
              pixFileBytes(app.palette().header, pagesOf(route, "RJTT-RJCC").first));
}

// From the main window's Tool menu to five pictures in the panel folder.
struct RoutePlanProgramTest : ProgramTest {};

TEST_F(RoutePlanProgramTest, SetNowInstallsTheNewPlan) {
    const QString route = install.path(QStringLiteral("route.fms"));
    writeAll(route, routeFms());
    start(QStringLiteral("ENGLISH"));
    EXPECT_EQ(menu("MenuRoutePlan")->text(), u"New Plan from Route(&R)...");
    // trigger() does not return until the dialog closes, so the steps on the dialog are handed
    // over to run while it is open. The click on OK at their end is what lets the call return.
    onModal([&] { menu("MenuRoutePlan")->trigger(); },
            [&](QWidget* w) {
                EXPECT_EQ(w->windowTitle(), u"New Plan from Route");
                prompter.expectDialog(TestPrompter::Dialog::Open, route);
                QTest::mouseClick(control<QPushButton>(w, "cmdRoute"), Qt::LeftButton);
                for (const char* slot : {"txtSID", "txtSTAR", "txtILS"})
                    control<QLineEdit>(w, slot)->setText(plans[1].Sid);
                auto* set = control<QCheckBox>(w, "chkSet");
                // Space toggles the check box that has the focus. It starts unchecked, so one key
                // press turns it on.
                set->setFocus();
                QTest::keyClick(set, Qt::Key_Space);
                EXPECT_TRUE(set->isChecked());
                QTest::mouseClick(control<QPushButton>(w, "cmdOK"), Qt::LeftButton);
            });
    // The new plan is the last of three, hence entry 2.
    ASSERT_EQ(app->settings().PlanCount(), 3);
    const FlightPlanEntry added = app->settings().Plans.entry(2);
    EXPECT_EQ(added.Fms1, u"RJTT-RJCC_fms1.pix");
    // Setting the plan copies its five pictures from the store to the panel folder, where they
    // have the fixed names of their slots instead of the plan's own file names.
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(platform::joinPath(install.panel, slotTargetName(slot))),
                  readAll(platform::joinPath(install.store, added.slot(slot))))
            << slotName(slot).toStdString();
    // The loop above compares two files with each other and would also pass if both held the same
    // wrong bytes, so one page is checked against a picture composed here.
    EXPECT_EQ(readAll(platform::joinPath(install.panel, slotTargetName(PageSlot::Fms2))),
              pixFileBytes(app->palette().header, pagesOf(route, "RJTT-RJCC").second));
}

} // namespace
