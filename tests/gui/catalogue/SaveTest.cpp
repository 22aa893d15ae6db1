/*
 * Checks how the flight plan editor saves its list: what Update refuses, what it writes to the
 * settings file, and how closing deals with changes not yet saved. A test puts a catalogue into
 * the test install, works the editor through its named controls, then compares the settings file,
 * the settings in memory and the main window's list. Most tests go through withEditor, which
 * starts the program and acts on the modal editor while the menu's trigger call is still running.
 * Expected messages are queued on the prompter before the click that brings them up.
 */
#include "gui/catalogue/EditorFixture.h"
#include "gui/catalogue/PlanListModel.h"

#include "core/Encoding.h"
#include "core/Platform.h"
#include "gui/main/Startup.h"
#include "gui/main/frmMain.h"
#include "support/AppFixture.h"
#include "support/FindControl.h"
#include "support/Modal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

QStringList comboRows(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

struct SaveTest : EditorTest {
    // Starts the program and runs act on the editor opened from the menu; act is to close it.
    void withEditor(const std::function<void(frmFLPN&)>& act) {
        // A failed ASSERT here leaves only withEditor, not the test that called it, so the test's
        // later checks still run.
        main = startUp(app);
        ASSERT_TRUE(main);
        ASSERT_TRUE(control<QAction>(main, "MenuFLP")->isEnabled());
        bool ran = false;
        // Set up before the trigger, because the trigger comes back only after the modal editor
        // has closed.
        whenModal([&](QWidget* w) {
            auto* ed = qobject_cast<frmFLPN*>(w);
            // This ASSERT leaves only the lambda. ran then stays false, so the check after the
            // trigger fails as well.
            ASSERT_NE(ed, nullptr);
            ran = true;
            act(*ed);
        });
        control<QAction>(main, "MenuFLP")->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // Held by the fixture so that a test can look at the main window after withEditor has
    // returned. A test that calls withEditor twice resets it in between, so that the old window is
    // gone before the program starts again.
    std::unique_ptr<frmMain> main;
};

TEST_F(SaveTest, AnEmptySlotIsPointedAtAndNothingIsWritten) {
    const struct {
        const char* language;
        int emptyPlan;
        PageSlot emptySlot;
        const char16_t* message;
    } cases[] = {
        {"JAPANESE", 0, PageSlot::Star, u"STARﾌｧｲﾙが未設定です"},
        {"ENGLISH", 2, PageSlot::Fms1, u"Input Error!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        QList<FlightPlanEntry> catalogue = plans;
        // A slot of blanks counts as empty. The check of the box further down shows that the
        // blanks are left as they were, not trimmed.
        catalogue[c.emptyPlan].slot(c.emptySlot) = QStringLiteral("  ");
        // A later empty slot is not told.
        catalogue[2].Fms2.clear();
        install.writeCatalogue(catalogue, QString::fromLatin1(c.language));
        // The editor is opened directly here, without startUp, so the catalogue just written has
        // to be loaded by hand.
        ASSERT_TRUE(app.loadSettings(nullptr));
        const QByteArray before = install.ini();
        auto ed = open();
        // Deleting plan 1 gives the editor a pending change and leaves the selection to be moved
        // by the refusal. Plan 0 keeps row 0, while plan 2 moves from row 2 to row 1.
        clickRow(control<QListView>(ed, "lstFLPN"), 1);
        control<QPushButton>(ed, "cmdDelete")->click();
        // Plan 2 is now row 1.
        const int row = c.emptyPlan == 2 ? 1 : c.emptyPlan;
        prompter.expect(QString::fromUtf16(c.message), MsgExclamation);
        control<QPushButton>(ed, "cmdUpdate")->click();
        EXPECT_TRUE(prompter.allAnswered());
        EXPECT_EQ(ed->selectedRow(), row);
        EXPECT_EQ(slotBox(*ed, c.emptySlot)->text(), u"  ");
        // The refusal puts the focus on the button of the empty slot, so the user can pick a file
        // at once. The change stays pending and the file keeps its bytes.
        EXPECT_EQ(ed->focusWidget(), slotButton(*ed, c.emptySlot));
        EXPECT_TRUE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
        EXPECT_EQ(install.ini(), before);
    }
}

TEST_F(SaveTest, AReorderedCatalogueIsNumberedAnewAndTheMainListFollows) {
    // A slot naming a file that is not in the store is saved all the same.
    QList<FlightPlanEntry> catalogue = plans;
    catalogue[0].Ils = QStringLiteral("gone.pix");
    install.writeCatalogue(catalogue);
    withEditor([&](frmFLPN& ed) {
        // The main window shows its second plan; after the update it shows the first.
        control<QComboBox>(main, "cboFLPN")->setCurrentIndex(1);
        // Two steps up take plan 2 from row 2 to row 0, so the order 0, 1, 2 becomes 2, 0, 1.
        clickRow(control<QListView>(ed, "lstFLPN"), 2);
        control<QPushButton>(ed, "cmdUp")->click();
        control<QPushButton>(ed, "cmdUp")->click();
        control<QPushButton>(ed, "cmdUpdate")->click();
        EXPECT_FALSE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
        EXPECT_EQ(ed.selectedRow(), 0);
        EXPECT_EQ(names(ed), (QStringList{"伊丹 - 新千歳", "RJTT - RJCC", "RJAA - ROAH"}));
        control<QPushButton>(ed, "cmdClose")->click(); // nothing pending: no question
    });
    QList<FlightPlanEntry> expected = {plans[2], plans[0], plans[1]};
    expected[1].Ils = QStringLiteral("gone.pix");
    EXPECT_EQ(app.settings().Plans, expected);
    // The file is compared as bytes. The searched text runs over line and section ends, so it also
    // fixes the order: the count stands right before the first section, and the name right before
    // the SID line. The name has characters outside ASCII and must go through the codec to match.
    const QByteArray ini = install.ini();
    TextCodec codec;
    EXPECT_TRUE(ini.contains("FLPCOUNT=3\r\n[FLP0001]\r\nFLP=" + codec.encode(plans[2].Name) +
                             "\r\nSID=c_sid.pix\r\n"));
    EXPECT_TRUE(ini.contains("[FLP0002]\r\nFLP=RJTT - RJCC\r\nSID=a_sid.pix\r\nSTAR=a_star.pix\r\n"
                             "ILS=gone.pix\r\n"));
    // Three plans fill the sections 1 to 3, and no further one may follow.
    EXPECT_FALSE(ini.contains("[FLP0004]"));
    EXPECT_EQ(comboRows(control<QComboBox>(main, "cboFLPN")),
              (QStringList{"伊丹 - 新千歳", "RJTT - RJCC", "RJAA - ROAH"}));
    EXPECT_EQ(control<QComboBox>(main, "cboFLPN")->currentIndex(), 0);
    EXPECT_TRUE(control<QPushButton>(main, "cmdSet")->isEnabled());
}

TEST_F(SaveTest, DeletingEveryPlanSavesAnEmptyCatalogue) {
    withEditor([&](frmFLPN& ed) {
        // Row 0 is clicked on every pass, so the loop does not depend on which row a deletion
        // leaves selected.
        while (ed.rowCount() > 0) {
            clickRow(control<QListView>(ed, "lstFLPN"), 0);
            control<QPushButton>(ed, "cmdDelete")->click();
        }
        EXPECT_TRUE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
        control<QPushButton>(ed, "cmdUpdate")->click();
        EXPECT_FALSE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
        // The update has left nothing pending, so no question is queued for this close.
        ed.close();
    });
    const QByteArray ini = install.ini();
    EXPECT_TRUE(ini.contains("FLPCOUNT=0\r\n"));
    // The bracket matters: FLPCOUNT also starts with FLP, but only a section has the bracket
    // before it.
    EXPECT_FALSE(ini.contains("[FLP"));
    EXPECT_EQ(control<QComboBox>(main, "cboFLPN")->count(), 0);
    EXPECT_FALSE(control<QPushButton>(main, "cmdSet")->isEnabled());
}

#ifndef _WIN32
TEST_F(SaveTest, AFailedWriteKeepsTheChangesPending) {
    withEditor([&](frmFLPN& ed) {
        clickRow(control<QListView>(ed, "lstFLPN"), 0);
        control<QPushButton>(ed, "cmdDown")->click();
        // Taken after the move but before the update, to show that neither the move nor the failed
        // write changes the file.
        const QByteArray before = install.ini();
        prompter.expect(platform::displayPath(app.settings().IniPath) +
                            QStringLiteral(" に書き込めません。設定は保存されていません。"),
                        MsgExclamation);
        {
            // The limit lasts for this one click and is lifted before the checks and the close
            // that follow.
            FileSizeLimit full(64);
            control<QPushButton>(ed, "cmdUpdate")->click();
        }
        EXPECT_TRUE(prompter.allAnswered());
        EXPECT_TRUE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
        EXPECT_EQ(install.ini(), before);
        // Update is still enabled, so closing has to ask. The answer No lets the editor close, and
        // the settings in memory must then still hold the old order: a failed write may not leave
        // the new one there.
        prompter.expect(QStringLiteral("更新しますか？"), MsgQuestion | MsgYesNo, Answer::No);
        ed.close();
    });
    EXPECT_EQ(app.settings().Plans, plans);
}
#endif

enum class Way { CloseButton, CloseBox, Escape };

// Closes the editor in one of three ways, so that a test can demand the same behaviour of each.
void closeBy(frmFLPN& ed, Way way) {
    switch (way) {
    case Way::CloseButton:
        control<QPushButton>(ed, "cmdClose")->click();
        break;
    case Way::CloseBox:
        ed.close();
        break;
    case Way::Escape:
        QTest::keyClick(&ed, Qt::Key_Escape);
        break;
    }
}

TEST_F(SaveTest, ClosingWithPendingChangesAsksEveryWay) {
    const QList<FlightPlanEntry> reordered = {plans[1], plans[0], plans[2]};
    const struct {
        Way way;
        Answer answer;
        bool saved;
    } cases[] = {
        {Way::CloseButton, Answer::No, false}, {Way::CloseBox, Answer::No, false},
        {Way::Escape, Answer::No, false},      {Way::CloseButton, Answer::Yes, true},
        {Way::CloseBox, Answer::Yes, true},    {Way::Escape, Answer::Yes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.way) << " answer " << int(c.answer));
        // Written anew in each round, because a round answered Yes has saved the reordered plans.
        install.writeCatalogue(plans, QStringLiteral("ENGLISH"));
        // Nothing pending: closing asks nothing.
        withEditor([&](frmFLPN& ed) { closeBy(ed, c.way); });
        // The second withEditor starts the program again, so the first main window has to go.
        main.reset();
        withEditor([&](frmFLPN& ed) {
            clickRow(control<QListView>(ed, "lstFLPN"), 1);
            // Moves plan 1 from row 1 to row 0, which gives the order 1, 0, 2 held in reordered.
            control<QPushButton>(ed, "cmdUp")->click();
            prompter.expect(QStringLiteral("Do you want to update?"), MsgQuestion | MsgYesNo,
                            c.answer);
            closeBy(ed, c.way);
            EXPECT_FALSE(ed.isVisible());
        });
        EXPECT_TRUE(prompter.allAnswered());
        // The answer decides what is kept, but the editor closes either way. The first row of the
        // main window's list tells the two orders apart.
        const QList<FlightPlanEntry>& want = c.saved ? reordered : plans;
        EXPECT_EQ(app.settings().Plans, want);
        EXPECT_EQ(comboRows(control<QComboBox>(main, "cboFLPN")).first(), want[0].Name);
        main.reset();
    }
}

TEST_F(SaveTest, AnUpdateRefusedOnClosingKeepsTheEditorOpen) {
    // The plan moved to the last row names no ILS picture.
    QList<FlightPlanEntry> catalogue = plans;
    catalogue[1].Ils.clear();
    install.writeCatalogue(catalogue);
    withEditor([&](frmFLPN& ed) {
        // Moving plan 2 up from row 2 to row 1 pushes plan 1, the one without an ILS, down to row
        // 2. The refusal must therefore move the selection from row 1 to row 2.
        clickRow(control<QListView>(ed, "lstFLPN"), 2);
        control<QPushButton>(ed, "cmdUp")->click();
        // Yes starts the update and the update is refused, so one click on Close brings up two
        // messages, in this order.
        prompter.expect(QStringLiteral("更新しますか？"), MsgQuestion | MsgYesNo, Answer::Yes);
        prompter.expect(QStringLiteral("ILSﾌｧｲﾙが未設定です"), MsgExclamation);
        control<QPushButton>(ed, "cmdClose")->click();
        EXPECT_TRUE(prompter.allAnswered());
        EXPECT_TRUE(ed.isVisible());
        EXPECT_EQ(ed.selectedRow(), 2);
        EXPECT_EQ(ed.focusWidget(), control<QPushButton>(ed, "cmdILS"));
        EXPECT_TRUE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
        // Answering No now discards the edits.
        prompter.expect(QStringLiteral("更新しますか？"), MsgQuestion | MsgYesNo, Answer::No);
        control<QPushButton>(ed, "cmdClose")->click();
    });
    // The settings still hold the plans as loaded, with the empty ILS slot and in the old order.
    EXPECT_EQ(app.settings().Plans, catalogue);
    EXPECT_EQ(comboRows(control<QComboBox>(main, "cboFLPN")).first(), plans[0].Name);
}

TEST_F(SaveTest, TheEditorOpensOnlyWhenTheFoldersExist) {
    Settings gone = settingsOf(install);
    // One missing folder is enough to refuse the editor; the other settings stay as the install
    // gives them.
    gone.BackupDir = install.path(QStringLiteral("gone"));
    loadApp(app, gone, plans);
    main = std::make_unique<frmMain>(app);
    prompter.expect(
        QStringLiteral(
            "ﾌｫﾙﾀﾞが見つかりません。\n[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの設定を行ってください"),
        MsgExclamation);
    // Stands before the trigger and lasts to the end of the test. The message can come only if the
    // menu entry is enabled, since Qt ignores a trigger on a disabled action.
    NoModal noEditor;
    control<QAction>(main, "MenuFLP")->trigger();
    EXPECT_TRUE(prompter.allAnswered());
}

} // namespace
