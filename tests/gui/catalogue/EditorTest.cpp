/*
 * Exercises the plan editor: adding, renaming, moving and deleting plans in its working copy, and
 * what its buttons and boxes show after each step. A test opens an editor on three plans or on a
 * catalogue of its own, acts through clicks and keys, and then compares editPlans, the visible
 * rows, the selected row and the enabled buttons. cmdUpdate tells whether the editor holds a
 * change; selecting a row does not enable it, while adding, renaming, moving or deleting does.
 * Dialogs opened on the way are handled inside onDialog and have to be closed there.
 */
#include "gui/catalogue/EditorFixture.h"
#include "gui/catalogue/PlanListModel.h"

#include "gui/catalogue/frmAddPlan.h"
#include "gui/catalogue/frmNameChange.h"
#include "gui/main/Startup.h"
#include "gui/main/frmMain.h"
#include "support/FindControl.h"
#include "support/Modal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

// What the selection display is to show.
struct Enabling {
    bool rowButtons; // the slot buttons and boxes, Delete, Change Name
    bool up, down;
};

// Compares the whole set of buttons with one expectation. cmdAdd and cmdClose are taken to be
// enabled whatever the selection, so this does not suit a full catalogue, where cmdAdd is off.
void expectEnabling(const frmFLPN& ed, const Enabling& e) {
    for (PageSlot slot : kPageSlots) {
        SCOPED_TRACE(slotName(slot).toStdString());
        EXPECT_EQ(slotBox(ed, slot)->isEnabled(), e.rowButtons);
        EXPECT_EQ(slotButton(ed, slot)->isEnabled(), e.rowButtons);
    }
    EXPECT_EQ(control<QPushButton>(ed, "cmdDelete")->isEnabled(), e.rowButtons);
    EXPECT_EQ(control<QPushButton>(ed, "cmdChange")->isEnabled(), e.rowButtons);
    EXPECT_EQ(control<QPushButton>(ed, "cmdUp")->isEnabled(), e.up);
    EXPECT_EQ(control<QPushButton>(ed, "cmdDown")->isEnabled(), e.down);
    EXPECT_TRUE(control<QPushButton>(ed, "cmdAdd")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(ed, "cmdClose")->isEnabled());
}

// The slot boxes show plan's slots.
void expectSlots(const frmFLPN& ed, const FlightPlanEntry& plan) {
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(slotBox(ed, slot)->text(), plan.slot(slot)) << slotName(slot).toStdString();
}

void expectNoSlots(const frmFLPN& ed) {
    // A default plan has empty slots, so this expects empty text boxes.
    expectSlots(ed, FlightPlanEntry{});
}

TEST_F(EditorTest, OpensOnACopyOfTheCatalogueWithNothingSelected) {
    auto ed = open();
    EXPECT_EQ(ed->editPlans(), plans);
    EXPECT_EQ(names(*ed), (QStringList{"RJTT - RJCC", "RJAA - ROAH", "伊丹 - 新千歳"}));
    // -1 stands for no selected row.
    EXPECT_EQ(ed->selectedRow(), -1);
    expectNoSlots(*ed);
    expectEnabling(*ed, {false, false, false});
    EXPECT_FALSE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
    // The size and the place of one button are fixed in pixels, so a change of layout shows up
    // here.
    EXPECT_EQ(ed->size(), QSize(291, 368));
    EXPECT_EQ(control<QPushButton>(ed, "cmdSID")->geometry(), QRect(232, 200, 49, 17));
}

TEST_F(EditorTest, SelectionEnablesWhatSuitsIt) {
    // Up needs a row above and Down a row below. Of three plans, row 0 can only go down, row 2
    // only up and row 1 both ways; a single plan can be deleted or renamed but not moved.
    const struct {
        int plans, row;
        Enabling expected;
    } cases[] = {
        {0, -1, {false, false, false}}, {3, -1, {false, false, false}},
        {3, 0, {true, false, true}},    {3, 1, {true, true, true}},
        {3, 2, {true, true, false}},    {1, 0, {true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plans << " plans, row " << c.row);
        // Takes the first plans of the fixture's list; with 0 the editor opens on an empty
        // catalogue.
        useCatalogue(plans.first(c.plans));
        auto ed = open();
        if (c.row >= 0)
            clickRow(control<QListView>(ed, "lstFLPN"), c.row);
        EXPECT_EQ(ed->selectedRow(), c.row);
        expectEnabling(*ed, c.expected);
        if (c.row >= 0)
            expectSlots(*ed, plans[c.row]);
        else
            expectNoSlots(*ed);
        // Selecting a row fills the boxes but must not count as a change.
        EXPECT_FALSE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
    }
}

TEST_F(EditorTest, TheListWorksFromTheKeyboard) {
    auto ed = open();
    control<QListView>(ed, "lstFLPN")->setFocus();
    // With nothing selected the first arrow key goes to row 0 and selects it.
    QTest::keyClick(control<QListView>(ed, "lstFLPN"), Qt::Key_Down);
    EXPECT_EQ(ed->selectedRow(), 0);
    QTest::keyClick(control<QListView>(ed, "lstFLPN"), Qt::Key_End);
    EXPECT_EQ(ed->selectedRow(), 2);
    expectSlots(*ed, plans[2]);
    expectEnabling(*ed, {true, true, false});
    {
        // Enter in the list presses no button.
        NoModal noDialog;
        QTest::keyClick(control<QListView>(ed, "lstFLPN"), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Enter on a button presses it.
    control<QPushButton>(ed, "cmdUp")->setFocus();
    QTest::keyClick(control<QPushButton>(ed, "cmdUp"), Qt::Key_Return);
    EXPECT_EQ(ed->selectedRow(), 1);
    // End had selected row 2. Moving it up swaps it with row 1, which gives plans 0, 2, 1, and the
    // selection goes along to row 1.
    EXPECT_EQ(ed->editPlans(), (QList{plans[0], plans[2], plans[1]}));
}

TEST_F(EditorTest, CaptionsFollowTheLanguage) {
    const struct {
        const char* language;
        bool english;
    } cases[] = {{"ENGLISH", true}, {"english", false}, {"JAPANESE", false}};
    // The lower-case "english" gives the Japanese captions: the language is compared with regard
    // to case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        useCatalogue(plans, QString::fromLatin1(c.language));
        // Captions are set on construction, so neither the editor nor the dialogs below have to be
        // shown.
        frmFLPN ed(app, nullptr);
        const auto text = [&](const char16_t* ja, const char16_t* en) {
            return QString::fromUtf16(c.english ? en : ja);
        };
        EXPECT_EQ(ed.windowTitle(), text(u"ﾌﾗｲﾄﾌﾟﾗﾝの編集", u"Edit Flight Plan"));
        EXPECT_EQ(control<QLabel>(ed, "lblFLPN")->text(), u"FLIGHT PLAN");
        EXPECT_EQ(control<QLabel>(ed, "lblSID")->text(), text(u"SIDﾌｧｲﾙ", u"SID File"));
        EXPECT_EQ(control<QLabel>(ed, "lblSTAR")->text(), text(u"STARﾌｧｲﾙ", u"STAR File"));
        EXPECT_EQ(control<QLabel>(ed, "lblFMS2")->text(), text(u"FMS2ﾌｧｲﾙ", u"FMS2 File"));
        EXPECT_EQ(control<QPushButton>(ed, "cmdILS")->text(), text(u"変更", u"Change"));
        EXPECT_EQ(control<QPushButton>(ed, "cmdAdd")->text(), text(u"追加", u"Add"));
        EXPECT_EQ(control<QPushButton>(ed, "cmdDelete")->text(), text(u"削除", u"Delete"));
        EXPECT_EQ(control<QPushButton>(ed, "cmdChange")->text(),
                  text(u"名称の変更", u"Change Name"));
        EXPECT_EQ(control<QPushButton>(ed, "cmdUp")->text(), text(u"上へ", u"Move Up"));
        EXPECT_EQ(control<QPushButton>(ed, "cmdDown")->text(), text(u"下へ", u"Move Down"));
        EXPECT_EQ(control<QPushButton>(ed, "cmdUpdate")->text(), text(u"更新", u"Update"));
        EXPECT_EQ(control<QPushButton>(ed, "cmdClose")->text(), text(u"閉じる", u"Close"));
        // Built directly with the editor as parent, without the button that normally opens it and
        // without waiting for an answer.
        frmAddPlan add(app, &ed);
        EXPECT_EQ(add.windowTitle(), text(u"ﾌﾗｲﾄﾌﾟﾗﾝの追加", u"Add Flight Plan"));
        EXPECT_EQ(control<QLabel>(add, "lblName")->text(),
                  text(u"FLIGHT PLAN 名称", u"FLIGHT PLAN NAME"));
        EXPECT_EQ(control<QPushButton>(add, "cmdOK")->text(), u"OK");
        EXPECT_EQ(control<QPushButton>(add, "cmdCancel")->text(), text(u"ｷｬﾝｾﾙ", u"Cancel"));
        frmNameChange rename(app, QString(), &ed);
        EXPECT_EQ(rename.windowTitle(), text(u"ﾌﾗｲﾄﾌﾟﾗﾝ名称の変更", u"Change Flight Plan Name"));
    }
}

// Types text into the name dialog, which is to have the focus in its text box, and presses Enter.
void typeAndEnter(QWidget* dialog, const QString& text) {
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtName"));
    // Leaves this helper only. The dialog then stays open, as no Enter is sent.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialog->focusWidget(), box);
    // Typing goes in at the cursor or replaces selected text. The rename dialog opens with its
    // name selected, so there the new text replaces the old name.
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

TEST_F(EditorTest, AddPutsTheNewPlanBeforeTheSelectedOneOrAtTheEnd) {
    // after lists the rows from top to bottom and newRow is where the new plan must be selected.
    // With row 1 selected the new plan takes row 1 and pushes the old one to row 2; with none
    // selected it goes to row 3, the end.
    const struct {
        int plans, selected;
        QStringList after;
        int newRow;
    } cases[] = {
        {3, -1, {"RJTT - RJCC", "RJAA - ROAH", "伊丹 - 新千歳", "  New"}, 3},
        {3, 1, {"RJTT - RJCC", "  New", "RJAA - ROAH", "伊丹 - 新千歳"}, 1},
        {3, 0, {"  New", "RJTT - RJCC", "RJAA - ROAH", "伊丹 - 新千歳"}, 0},
        {0, -1, {"  New"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plans << " plans, row " << c.selected);
        useCatalogue(plans.first(c.plans));
        auto ed = open();
        if (c.selected >= 0)
            clickRow(control<QListView>(ed, "lstFLPN"), c.selected);
        onDialog(control<QPushButton>(ed, "cmdAdd"), [](QWidget* w) {
            EXPECT_EQ(w->objectName(), u"frmAddPlan");
            // Trailing spaces are cut and leading ones kept: this is stored as "  New".
            typeAndEnter(w, QStringLiteral("  New  "));
        });
        EXPECT_EQ(names(*ed), c.after);
        EXPECT_EQ(ed->selectedRow(), c.newRow);
        // A new plan has its name and nothing else, so comparing the whole entry also proves that
        // no slot was filled from the plan next to it.
        FlightPlanEntry added;
        added.Name = QStringLiteral("  New");
        EXPECT_EQ(ed->editPlans()[c.newRow], added);
        expectNoSlots(*ed);
        // After the addition the last row is c.plans, not c.plans - 1. At row 3 of what were 3
        // plans Down is off; at row 1 it is on.
        expectEnabling(*ed, {true, c.newRow > 0, c.newRow < c.plans});
        EXPECT_TRUE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
    }
}

TEST_F(EditorTest, AnEmptyNameIsRefusedAndCancelChangesNothing) {
    auto ed = open();
    clickRow(control<QListView>(ed, "lstFLPN"), 1);
    // Spaces alone are left empty by the trimming, so they are refused like no text at all.
    for (const char* typed : {"", "   "}) {
        SCOPED_TRACE(typed);
        onDialog(control<QPushButton>(ed, "cmdAdd"), [&](QWidget* w) {
            prompter.expect(QStringLiteral("FLIGHT PLAN 名称が未入力です"), MsgExclamation);
            typeAndEnter(w, QString::fromLatin1(typed));
            EXPECT_TRUE(prompter.allAnswered());
            EXPECT_TRUE(w->isVisible());
            // The refusal leaves the text box as typed, spaces included.
            EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtName"))->text(),
                      QString::fromLatin1(typed));
            // The dialog is still open after the refusal, and onDialog cannot return until it is
            // closed.
            QTest::keyClick(w, Qt::Key_Escape);
        });
    }
    // Cancel in the rename dialog and the close box in the add dialog both drop the typed name,
    // and neither is expected to ask a question.
    onDialog(control<QPushButton>(ed, "cmdChange"), [](QWidget* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("txtName")), "Other");
        w->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    onDialog(control<QPushButton>(ed, "cmdAdd"), [](QWidget* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("txtName")), "Other");
        w->close();
    });
    EXPECT_EQ(ed->editPlans(), plans);
    // The selection must survive the dialogs that changed nothing.
    EXPECT_EQ(ed->selectedRow(), 1);
    EXPECT_FALSE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
}

// CP932 has no "é": the name would come back as another.
TEST_F(EditorTest, ANameTheSettingsFileCannotHoldIsRefusedByBothDialogs) {
    auto ed = open();
    clickRow(control<QListView>(ed, "lstFLPN"), 1);
    // Both dialogs must refuse the same name with the same text, so one set of steps serves the
    // two buttons.
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(control<QPushButton>(ed, "cmdAdd")),
          static_cast<QAbstractButton*>(control<QPushButton>(ed, "cmdChange"))}) {
        onDialog(button, [&](QWidget* w) {
            auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtName"));
            // Typed through an input method: the test's keyboard has no "é".
            box->setText(QStringLiteral("Café Flight  "));
            // The message quotes the name without its two trailing spaces, so the trimming comes
            // before the check.
            prompter.expect(
                QStringLiteral("Café Flight は設定ﾌｧｲﾙに保存できない文字を含んでいます。"
                               "\n文字: é"),
                MsgExclamation);
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(prompter.allAnswered());
            EXPECT_TRUE(w->isVisible());
            // The focus has to be back in the text box, so that the name can be corrected at once.
            EXPECT_EQ(w->focusWidget(), box);
            QTest::keyClick(w, Qt::Key_Escape);
        });
    }
    EXPECT_EQ(ed->editPlans(), plans);
    EXPECT_FALSE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
}

TEST_F(EditorTest, AddTheSameNameTwiceGivesTwoRows) {
    auto ed = open();
    for (int i = 0; i < 2; ++i)
        onDialog(control<QPushButton>(ed, "cmdAdd"),
                 [](QWidget* w) { typeAndEnter(w, QStringLiteral("Twin")); });
    // The first "Twin" goes to the end, row 3, and becomes the selected row. The second is
    // therefore put before it, at row 3 again, and the first moves to row 4. The names are equal,
    // so the selected row is what shows it.
    EXPECT_EQ(names(*ed).mid(3), (QStringList{"Twin", "Twin"}));
    EXPECT_EQ(ed->selectedRow(), 3);
}

TEST_F(EditorTest, RenameKeepsPlaceSelectionAndSlots) {
    auto ed = open();
    clickRow(control<QListView>(ed, "lstFLPN"), 1);
    onDialog(control<QPushButton>(ed, "cmdChange"), [](QWidget* w) {
        EXPECT_EQ(w->objectName(), u"frmNameChange");
        auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtName"));
        EXPECT_EQ(box->text(), u"RJAA - ROAH");
        // The old name is selected as a whole when the dialog opens; otherwise the typed text
        // would be added to it.
        EXPECT_EQ(box->selectedText(), u"RJAA - ROAH");
        // Typing replaces the selected name.
        typeAndEnter(w, QStringLiteral("RJAA - ROAH via OKC "));
    });
    EXPECT_EQ(names(*ed), (QStringList{"RJTT - RJCC", "RJAA - ROAH via OKC", "伊丹 - 新千歳"}));
    EXPECT_EQ(ed->selectedRow(), 1);
    // The expected plan is the old one with another name, so a rename that lost or changed a slot
    // would fail.
    FlightPlanEntry renamed = plans[1];
    renamed.Name = QStringLiteral("RJAA - ROAH via OKC");
    EXPECT_EQ(ed->editPlans()[1], renamed);
    // The name is longer now, but the trailing space typed after "OKC" is gone.
    expectSlots(*ed, plans[1]);
    EXPECT_TRUE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
}

TEST_F(EditorTest, RenameToTheSameNameStillMarksAChange) {
    auto ed = open();
    clickRow(control<QListView>(ed, "lstFLPN"), 0);
    // Return without typing accepts the name as it stands.
    onDialog(control<QPushButton>(ed, "cmdChange"),
             [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(ed->editPlans(), plans);
    // Accepting the dialog counts as a change even when the plans compare equal, so this flag is
    // not worked out by comparing them.
    EXPECT_TRUE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
}

TEST_F(EditorTest, MoveUpAndDownCarryThePlanAndItsSelection) {
    auto ed = open();
    clickRow(control<QListView>(ed, "lstFLPN"), 1);
    control<QPushButton>(ed, "cmdUp")->click();
    // Plan 1 swaps places with plan 0, and the selection stays on the plan and not on the row
    // number.
    EXPECT_EQ(ed->editPlans(), (QList{plans[1], plans[0], plans[2]}));
    EXPECT_EQ(names(*ed)[0], plans[1].Name);
    EXPECT_EQ(ed->selectedRow(), 0);
    expectSlots(*ed, plans[1]);
    // The selected plan is at the top now, so Up is off.
    expectEnabling(*ed, {true, false, true});
    EXPECT_TRUE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());

    control<QPushButton>(ed, "cmdDown")->click();
    // The second click works without a new selection, because the first left the plan selected.
    // From 1, 0, 2 the order goes to 0, 1, 2 and then to 0, 2, 1.
    control<QPushButton>(ed, "cmdDown")->click();
    EXPECT_EQ(ed->editPlans(), (QList{plans[0], plans[2], plans[1]}));
    EXPECT_EQ(names(*ed)[2], plans[1].Name);
    EXPECT_EQ(ed->selectedRow(), 2);
    expectSlots(*ed, plans[1]);
    // At the last row Down is off, which keeps the plan from being moved past the end.
    expectEnabling(*ed, {true, true, false});
}

TEST_F(EditorTest, DeleteAsksNothingAndLeavesNoRowSelected) {
    auto ed = open();
    clickRow(control<QListView>(ed, "lstFLPN"), 1);
    control<QPushButton>(ed, "cmdDelete")->click();
    EXPECT_EQ(ed->editPlans(), (QList{plans[0], plans[2]}));
    // Called for the check inside it: the visible list must have lost the row as well.
    names(*ed);
    // The plan that moves up into row 1 is not selected, so a second click on Delete cannot take
    // it away unnoticed.
    EXPECT_EQ(ed->selectedRow(), -1);
    expectNoSlots(*ed);
    expectEnabling(*ed, {false, false, false});
    EXPECT_TRUE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
    // No message and no question was raised during the deletion.
    EXPECT_TRUE(prompter.calls().empty());
}

TEST_F(EditorTest, AFullCatalogueTakesNoFurtherPlan) {
    // Fills the catalogue to its limit with copies of one plan; equal names are allowed.
    useCatalogue(QList<FlightPlanEntry>(kMaxPlans, plans[0]));
    auto ed = open();
    EXPECT_FALSE(control<QPushButton>(ed, "cmdAdd")->isEnabled());
    clickRow(control<QListView>(ed, "lstFLPN"), 0);
    // One plan less brings cmdAdd back. No row is selected afterwards, so the next plan goes to
    // the end.
    control<QPushButton>(ed, "cmdDelete")->click();
    EXPECT_TRUE(control<QPushButton>(ed, "cmdAdd")->isEnabled());
    onDialog(control<QPushButton>(ed, "cmdAdd"),
             [](QWidget* w) { typeAndEnter(w, QStringLiteral("Last")); });
    EXPECT_EQ(ed->rowCount(), kMaxPlans);
    // The addition reached the limit again, and the button has to go off at once, without the
    // editor being opened anew.
    EXPECT_FALSE(control<QPushButton>(ed, "cmdAdd")->isEnabled());
}

} // namespace
