/*
 * Drives the running program with key events and checks which control has the keyboard as windows
 * open, nest and close. Focus is read from QApplication, one value for the whole program, so most
 * checks first wait for the right window with becomesActive(). Modal windows are handled by
 * callbacks: one action opens the window, and a handler inspects it and has to close it before the
 * test can go on. The composer and its data window are reached through returned pointers, and the
 * tests close them directly. Answers to questions are set up before the key or click that raises
 * them.
 */
#include "gui/main/ProgramFixture.h"
#include "support/FindControl.h"
#include "support/Modal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using KeyboardTest = ProgramTest;

// The object names that the tables below expect, in the order of the layout.
QStringList legRows() {
    QStringList out;
    // The row is the outer loop, so the names run across a row before going down: txtIDFREQ(0),
    // txtALTIT(0), txtHDG(0), txtDIS(0), txtIDFREQ(1) and so on to txtDIS(16), 17 x 4 = 68 names.
    for (int r = 0; r < 17; ++r)
        for (const char* column : {"txtIDFREQ", "txtALTIT", "txtHDG", "txtDIS"})
            out.append(QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(r));
    return out;
}

TEST_F(KeyboardTest, EveryModalWindowTakesTheKeyboardAndGivesItBackWhenItCloses) {
    start();
    // Each case pairs a menu entry with the object name of the window it opens. A window whose
    // first control changes needs its row changed here and its list in the Tab test below, which
    // starts with the same control.
    const struct {
        const char* entry;
        const char* window;
        const char* first; // the control that has the keyboard first
    } cases[] = {
        {"MenuShow", "frmShowSetting", "cmdClose"}, {"MenuFLP", "frmFLPN", "lstFLPN"},
        {"MenuConvert", "frmConvert", "cmdOpen"},   {"MenuOption", "frmOption", "txtPanel"},
        {"MenuConvertPictures", "frmConvertPictures", "cmdAdd"},
        {"MenuVersion", "frmVersion", "cmdOK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        onModal([&] { menu(c.entry)->trigger(); },
                [&](QWidget* w) {
                    EXPECT_EQ(w->objectName(), QLatin1String(c.window));
                    // Waiting comes before reading the focus, because focusWidget() is null while
                    // no window of the program is active.
                    EXPECT_TRUE(becomesActive(w));
                    QWidget* focus = QApplication::focusWidget();
                    // Without a focused control this compares an empty name and fails with a
                    // readable message instead of dereferencing null.
                    EXPECT_EQ(focus ? focus->objectName() : QString(), QLatin1String(c.first));
                    // Escape falls back to the window itself, so that a wrong focus does not leave
                    // the modal window open and block the remaining cases.
                    QTest::keyClick(focus ? focus : w, Qt::Key_Escape);
                });
        // Run for each case, so the next window opens from a main window that has the keyboard
        // back on its plan list.
        EXPECT_TRUE(becomesActive(main.get()));
        EXPECT_EQ(QApplication::focusWidget(), control<QComboBox>(main.get(), "cboFLPN"));
    }
}

// The editor's closing question answered Yes, then the refusal of the empty slot, both real
// message boxes: the editor has the keyboard again after each, on the slot to fill.
TEST_F(KeyboardTest, AfterTheEditorsMessagesTheKeyboardIsBackInTheEditor) {
    useRealBoxes();
    // Emptied before start(), so that the second plan is listed with no ILS picture. This is the
    // slot that the refusal points to further down.
    plans[1].Ils.clear();
    start(QStringLiteral("ENGLISH"));
    onModal([&] { menu("MenuFLP")->trigger(); },
            [&](QWidget* editor) {
                // Under a window manager the editor is activated once the window system says so.
                EXPECT_TRUE(becomesActive(editor));
                // The key goes to whatever has the focus, so the list must have it first. Nothing
                // is selected yet, which is why one Down lands on the first plan and not the
                // second.
                control<QListView>(editor, "lstFLPN")->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // the first plan
                control<QPushButton>(editor, "cmdDown")->click(); // a pending change
                QStringList told;
                // The handlers are nested because the boxes come one after the other: the refusal
                // appears as a result of the click on Yes, so its handler must be in place before
                // that click.
                whenModal<QMessageBox>([&](QMessageBox* ask) {
                    told.append(ask->text());
                    whenModal<QMessageBox>([&](QMessageBox* refusal) {
                        told.append(refusal->text());
                        refusal->button(QMessageBox::Ok)->click();
                    });
                    ask->button(QMessageBox::Yes)->click();
                });
                control<QPushButton>(editor, "cmdClose")->click();
                // Read straight after the click on Close, which returns once both boxes are
                // answered. The list holds the texts in the order shown, and a box that failed to
                // appear would shorten it.
                EXPECT_EQ(told, (QStringList{"Do you want to update?", "Input Error!"}));
                EXPECT_TRUE(editor->isVisible()) << "kept open with the edits";
                EXPECT_TRUE(becomesActive(editor));
                // The focus moves to the button of the empty slot, not back to cmdClose, which was
                // pressed.
                EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(editor, "cmdILS"));
                // Keys reach it: Tab moves on from the slot's button.
                if (QWidget* focus = QApplication::focusWidget()) {
                    QTest::keyClick(focus, Qt::Key_Tab);
                    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"txtFMS1");
                }

                // The edits are still pending after the refusal, so reject() asks the closing
                // question again. Answered No, the editor can close in spite of the empty slot.
                whenModal<QMessageBox>([](QMessageBox* ask) { ask->button(QMessageBox::No)->click(); });
                qobject_cast<QDialog*>(editor)->reject();
            });
    EXPECT_TRUE(becomesActive(main.get()));
}

TEST_F(KeyboardTest, ComposerAndDataWindowTakeTheKeyboardAndEscapeClosesThemByTheirSteps) {
    start(QStringLiteral("ENGLISH"));
    QWidget* fms = openComposer();
    ASSERT_TRUE(fms);
    EXPECT_TRUE(becomesActive(fms));
    auto* text = control<QPlainTextEdit>(fms, "txtEdit");
    // The composer opens on its page text. The pointer is kept to check below that the same
    // control gets the keyboard back.
    EXPECT_EQ(QApplication::focusWidget(), text);

    QWidget* data = openDataWindow(fms);
    ASSERT_TRUE(data);
    EXPECT_TRUE(becomesActive(data));
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(data, "txtFLPN"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The window must be gone from the composer's children, not just hidden. The wait leaves room
    // for a deletion that happens in a later pass of the event loop.
    EXPECT_TRUE(waitFor([&] { return !fms->findChild<QWidget*>(QStringLiteral("frmNAVData")); }));
    EXPECT_TRUE(becomesActive(fms)) << "back to the composer";
    EXPECT_EQ(QApplication::focusWidget(), text);
    EXPECT_TRUE(control<QAction>(fms, "MenuTemplate")->isEnabled()) << "its closing steps ran";

    // A drawn page: Escape asks the closing question; No closes it.
    control<QPushButton>(fms, "cmdSet")->click();
    // This question goes to the prompter and not to a real box, so the answer is laid down before
    // Escape and the result can be checked as soon as keyClick() returns.
    prompter.expect(QStringLiteral("Do you want to save？"), MsgQuestion | MsgYesNo, Answer::No);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(fms->isVisible());
    // A disabled window takes no input, so being enabled again is checked as well as being active.
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(becomesActive(main.get()));
}

TEST_F(KeyboardTest, TabInThePageTextMovesOnAndTypesNoTab) {
    start();
    QWidget* fms = openComposer();
    // The && stops at a null pointer, so becomesActive() is not called when the composer failed to
    // open.
    ASSERT_TRUE(fms && becomesActive(fms));
    auto* text = control<QPlainTextEdit>(fms, "txtEdit");
    QTest::keyClicks(text, "AB");
    // QPlainTextEdit by default inserts a tab character here, so this holds only while the page
    // text is set to let Tab change the focus. Comparing the whole text with "AB" shows that
    // nothing was typed.
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_EQ(text->toPlainText(), u"AB");
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(fms, "cmdSet"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), text);
    // The text was typed but cmdSet was not pressed, so no page is drawn and no answer to a
    // closing question is set up.
    fms->close();
}

TEST_F(KeyboardTest, EnterInThePlanListPressesSet) {
    start();
    // The installed pages are removed first, so that the files compared at the end can only come
    // from the Enter below.
    for (PageSlot slot : kPageSlots)
        QFile::remove(platform::joinPath(install.panel, slotTargetName(slot)));
    auto* plan = control<QComboBox>(main.get(), "cboFLPN");
    ASSERT_EQ(QApplication::focusWidget(), plan);
    // The second plan, not the one selected at start-up, so that installing the default selection
    // would fail the comparison.
    plan->setCurrentIndex(1);
    QTest::keyClick(plan, Qt::Key_Return);
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(platform::joinPath(install.panel, slotTargetName(slot))),
                  readAll(platform::joinPath(install.store, plans[1].slot(slot))));
}

// Enter on a focused button presses it, in the windows that are not dialogs too, and in a dialog
// that button rather than the default one.
TEST_F(KeyboardTest, EnterPressesTheFocusedButtonInEveryWindow) {
    start(QStringLiteral("ENGLISH"));
    // Focuses the button and sends Return to it as a key event. Calling click() would pass even if
    // the button ignored the key.
    const auto enterOn = [](QWidget* window, const char* button) {
        auto* b = control<QPushButton>(window, button);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
    };

    const QString panel = app->settings().PanelDir;
    onModal([&] { menu("MenuOption")->trigger(); },
            [&](QWidget* options) {
                // A changed folder makes the two buttons tell apart: OK would store it, while
                // Cancel leaves PanelDir equal to the copy taken above.
                control<QLineEdit>(options, "txtPanel")->setText(install.store);
                enterOn(options, "cmdCancel");
                EXPECT_FALSE(options->isVisible());
            });
    EXPECT_EQ(app->settings().PanelDir, panel) << "Cancel, not OK";
    for (const char* entry : {"MenuConvert", "MenuConvertPictures"})
        onModal([&] { menu(entry)->trigger(); },
                [&](QWidget* converter) {
                    enterOn(converter, "cmdClose");
                    EXPECT_FALSE(converter->isVisible());
                });

    QWidget* fms = openComposer();
    ASSERT_TRUE(fms);
    auto* text = control<QPlainTextEdit>(fms, "txtEdit");
    QWidget* data = openDataWindow(fms);
    ASSERT_TRUE(data);
    control<QLineEdit>(data, "txtFLPN")->setText(QStringLiteral("RJTT-RJCC"));
    // The page is pasted into the composer's text, not into the data window, and the data window
    // stays open until its own Close is pressed.
    enterOn(data, "cmdPage1");
    EXPECT_TRUE(text->toPlainText().contains(u"RJTT-RJCC")) << "page 1 pasted";
    enterOn(data, "cmdClose");
    EXPECT_TRUE(waitFor([&] { return !fms->findChild<QWidget*>(QStringLiteral("frmNAVData")); }));

    enterOn(fms, "cmdSet");
    // Setting the page above is what makes Close ask, so the answer has to be ready between the
    // two presses.
    prompter.expect(QStringLiteral("Do you want to save？"), MsgQuestion | MsgYesNo, Answer::No);
    enterOn(fms, "cmdClose");
    EXPECT_FALSE(fms->isVisible()) << "asked, since the page was drawn, and closed";
    // Shows that the question was really asked: a composer that closed without asking would leave
    // this answer unused.
    EXPECT_TRUE(prompter.allAnswered());
}

// Tab goes through each window's controls top to bottom and left to right, round to the first.
TEST_F(KeyboardTest, TabFollowsTheLayoutInEveryWindow) {
    start();
    // A walk begins at the control that has the focus, so each expected list starts with the
    // window's first focused control and names each stop once.
    EXPECT_EQ(tabWalk(), (QStringList{"cboFLPN", "cmdSet", "cmdExit"}));

    // Opens a window, lets the optional prepare step change its state, compares the walk and
    // closes the window with reject(). An empty prepare counts as false and is skipped. Prepare
    // may call walkIn again for a dialog on top, as the editor case does.
    const auto walkIn = [&](const std::function<void()>& open, const QStringList& expected,
                            const std::function<void(QWidget*)>& prepare = {}) {
        onModal(open, [&](QWidget* w) {
            EXPECT_TRUE(becomesActive(w));
            if (prepare)
                prepare(w);
            EXPECT_EQ(tabWalk(), expected) << w->objectName().toStdString();
            qobject_cast<QDialog*>(w)->reject();
        });
    };
    walkIn([&] { menu("MenuOption")->trigger(); },
           {"txtPanel", "cmdRefPanel", "txtBackup", "cmdRefBackup", "cmdOK", "cmdCancel"});
    walkIn([&] { menu("MenuVersion")->trigger(); }, {"cmdOK"});
    walkIn([&] { menu("MenuShow")->trigger(); }, {"cmdClose"});
    walkIn([&] { menu("MenuConvert")->trigger(); }, {"cmdOpen", "cmdClose"});
    // With an empty list: Remove, the fit and Convert are disabled; of the colours, the one chosen.
    walkIn([&] { menu("MenuConvertPictures")->trigger(); },
           {"cmdAdd", "optFull", "txtFolder", "cmdFolder", "cmdClose", "lstPictures"});
    // The editor with its second plan selected, everything but Move Down and Update enabled;
    // then its add dialog and its picture chooser.
    walkIn([&] { menu("MenuFLP")->trigger(); },
           {"lstFLPN", "cmdAdd", "cmdDelete", "cmdChange", "cmdUp", "txtSID", "cmdSID", "txtSTAR",
            "cmdSTAR", "txtILS", "cmdILS", "txtFMS1", "cmdFMS1", "txtFMS2", "cmdFMS2", "cmdClose"},
           [&](QWidget* editor) {
               // The list opens with nothing selected: the first Down selects plan one, the second
               // plan two.
               for (int i = 0; i < 2; ++i)
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
               walkIn([&] { control<QPushButton>(editor, "cmdAdd")->click(); },
                      {"txtName", "cmdOK", "cmdCancel"});
               walkIn([&] { control<QPushButton>(editor, "cmdSID")->click(); },
                      {"filPIX", "cmdOK", "cmdCancel"});
               // The two dialogs have taken the focus away from the list. It is put back because
               // the editor's own walk runs after this step and is expected to start at lstFLPN.
               EXPECT_TRUE(becomesActive(editor));
               control<QListView>(editor, "lstFLPN")->setFocus();
           });

    QWidget* fms = openComposer();
    ASSERT_TRUE(fms && becomesActive(fms));
    EXPECT_EQ(tabWalk(), (QStringList{"txtEdit", "cmdSet", "cmdSave", "cmdClose"}));
    QWidget* data = openDataWindow(fms);
    ASSERT_TRUE(data && becomesActive(data));
    // Nine heading fields, 68 leg fields and three buttons make 80 stops. A change in the number
    // of rows belongs in legRows().
    const QStringList expected = QStringList{"txtFLPN", "txtDEP", "txtDES", "txtAIRCRAFT",
                                             "txtDISTANCE", "txtETE", "txtCRSALT", "txtCRSSPD",
                                             "txtMEMO"} +
                                 legRows() + QStringList{"cmdPage1", "cmdPage2", "cmdClose"};
    EXPECT_EQ(tabWalk(), expected);
    // Closes the composer while its data window is still open. Nothing was drawn, so no answer is
    // set up.
    fms->close();
}

} // namespace
