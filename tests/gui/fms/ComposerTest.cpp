/*
 * Drives the composer through its own controls: text goes into txtEdit, cmdSet draws it into
 * picND, and cmdSave writes the drawn page as a .pix file. The tests compare picND with pageOf and
 * the saved bytes with pixFileBytes, so the window and the file are held to the same drawing code.
 * Answers to messages and file dialogs are queued on prompter before the click or close that
 * raises them. pageChanged links the tests: drawing sets it, a completed save clears it, and
 * closing asks about saving while it is set.
 */
#include "gui/fms/ComposerFixture.h"

#include "gui/ImageBox.h"
#include "gui/main/Startup.h"
#include "pages/PageImage.h"
#include "settings/Catalogue.h"
#include "support/CaptionCheck.h"
#include "support/FindControl.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Lists a menu's entries in order. A submenu appears in its parent as an action, so its name is
// taken from the QMenu behind that action.
QStringList names(QMenu* m) {
    QStringList out;
    for (QAction* a : m->actions())
        out.append(a->menu() ? a->menu()->objectName() : a->objectName());
    return out;
}

TEST_F(ComposerTest, OpensFromTheMainWindowWhichStaysDisabledUntilItCloses) {
    frmFMS& w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.pageChanged());
    EXPECT_EQ(w.centralWidget()->size(), QSize(379, 255));
    EXPECT_EQ(control<ImageBox>(w, "picND")->geometry(), QRect(8, 9, 152, 159));
    // The drawn page is 4 pixels smaller each way than the box around it: 152 by 159 outside, 148
    // by 155 inside.
    EXPECT_EQ(control<ImageBox>(w, "picND")->image().size(), QSize(148, 155));
    EXPECT_EQ(control<ImageBox>(w, "picND")->image(), pageOf({})) << "all background";
    EXPECT_EQ(control<QPushButton>(w, "cmdSet")->geometry(), QRect(169, 72, 30, 31));
    EXPECT_EQ(control<QPlainTextEdit>(w, "txtEdit")->geometry(), QRect(209, 8, 160, 201));
    EXPECT_EQ(control<ImageBox>(w, "picPBar")->geometry(), QRect(8, 224, 193, 17));
    EXPECT_EQ(control<QPushButton>(w, "cmdSave")->geometry(), QRect(232, 224, 65, 25));
    EXPECT_EQ(control<QPushButton>(w, "cmdClose")->geometry(), QRect(304, 224, 65, 25));
    EXPECT_EQ(control<QFrame>(w, "Line1")->geometry(), QRect(0, 0, 376, 1));
    EXPECT_EQ(control<QFrame>(w, "Line2")->geometry(), QRect(0, 1, 376, 1));
    EXPECT_EQ(QFontInfo(control<QPlainTextEdit>(w, "txtEdit")->font()).family(), pageFamily());
    EXPECT_EQ(QFontInfo(control<QPlainTextEdit>(w, "txtEdit")->font()).pixelSize(), 11);
    EXPECT_EQ(names(control<QMenu>(w, "MenuFile")),
              (QStringList{"MenuTemplate", "MenuFLP", "MenuLine", "MenuClose"}));
    EXPECT_EQ(names(control<QMenu>(w, "MenuFLP")),
              (QStringList{"MenuNav", "MenuFSFS", "MenuPlan"}));
    EXPECT_TRUE(control<QAction>(w, "MenuLine")->isSeparator());

    // Closing the main window is refused while it is disabled behind the composer.
    main->close();
    EXPECT_TRUE(main->isVisible());

    // This text is typed but not drawn, so the close below must raise no question; none is queued
    // on the prompter.
    QTest::keyClicks(control<QPlainTextEdit>(w, "txtEdit"), "typed");
    // The QPointer turns null when the window is destroyed, which the plain reference w can't
    // show.
    const QPointer<frmFMS> old(&w);
    control<QPushButton>(w, "cmdClose")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(main->composer(), nullptr);
    // The closed window is destroyed from the event loop, not inside close. That is why w can
    // still be asked for its visibility above, and why events have to run before the pointer is
    // checked.
    QTest::qWait(0);
    EXPECT_FALSE(old) << "deleted once closed";

    // Each opening starts afresh.
    control<QAction>(main, "MenuFMS")->trigger();
    ASSERT_NE(main->composer(), nullptr);
    EXPECT_TRUE(control<QPlainTextEdit>(main->composer(), "txtEdit")->toPlainText().isEmpty());
    main->composer()->close();
}

TEST_F(ComposerTest, CaptionsFollowTheLanguage) {
    // An empty language stands for the Japanese captions. Each row below gives the caption found,
    // then the Japanese and the English text, and the flag picks which of the two must match.
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        frmFMS& w = open(english ? QStringLiteral("ENGLISH") : QString());
        expectCaptions({
            {w.windowTitle(), "FMSの作成", "Compose FMS"},
            {control<QMenu>(w, "MenuFile")->title(), "ﾌｧｲﾙ(&F)", "File(&F)"},
            {control<QAction>(w, "MenuTemplate")->text(), "ﾃﾝﾌﾟﾚｰﾄを開く(&T)...",
             "Open Template(&T)..."},
            {control<QMenu>(w, "MenuFLP")->title(), "ﾌﾗｲﾄﾌﾟﾗﾝを開く(&O)",
             "Open Flight Plan Data(&O)"},
            {control<QAction>(w, "MenuNav")->text(), "NAV(&N)...", "NAV(&N)..."},
            {control<QAction>(w, "MenuFSFS")->text(), "FSFS(&F)...", "FSFS(&F)..."},
            {control<QAction>(w, "MenuPlan")->text(), "ﾌﾗｲﾄﾌﾟﾗﾝ(&P)...", "Flight Plan(&P)..."},
            {control<QAction>(w, "MenuClose")->text(), "閉じる(&C)", "Close(&C)"},
            {control<QPushButton>(w, "cmdSet")->text(), "<<", "<<"},
            {control<QPushButton>(w, "cmdSave")->text(), "保存", "Save"},
            {control<QPushButton>(w, "cmdClose")->text(), "閉じる", "Close"},
        }, english);
        w.close();
        // The language is written to the catalogue before the program starts, so the second pass
        // needs a new start and not just a new composer.
        main.reset();
    }
}

TEST_F(ComposerTest, OpensOnlyWhenTheFoldersAreFound) {
    install.writeCatalogue({});
    main = startUp(app);
    // The folder goes only after startUp has succeeded, so the message must come from the menu
    // entry, which looks for the folders at the moment the composer is to open.
    QDir(install.store).removeRecursively();
    prompter.expect("ﾌｫﾙﾀﾞが見つかりません。\n[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの設定を行ってください",
                    MsgExclamation);
    control<QAction>(main, "MenuFMS")->trigger();
    EXPECT_EQ(main->composer(), nullptr);
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(ComposerTest, TypedTextIsDrawnAndSavedIntoThePictureStore) {
    frmFMS& w = open();
    control<QPlainTextEdit>(w, "txtEdit")->setFocus();
    QTest::keyClicks(control<QPlainTextEdit>(w, "txtEdit"), "FLPN:RJTT");
    QTest::keyClick(control<QPlainTextEdit>(w, "txtEdit"), Qt::Key_Return);
    QTest::keyClicks(control<QPlainTextEdit>(w, "txtEdit"), "---");
    // Until cmdSet is clicked the text lives in the box alone: the page is still all background
    // and there is nothing to save.
    EXPECT_FALSE(w.pageChanged()) << "typing draws nothing";
    EXPECT_EQ(control<ImageBox>(w, "picND")->image(), pageOf({}));

    control<QPushButton>(w, "cmdSet")->click();
    EXPECT_TRUE(w.pageChanged());
    // The Return key puts a single line feed into the box, while the page text is expected with CR
    // LF between its lines.
    EXPECT_EQ(control<ImageBox>(w, "picND")->image(), pageOf(QStringLiteral("FLPN:RJTT\r\n---")));

    // Kept from before the save, so that the progress bar can be compared with its resting state
    // afterwards.
    const QImage bar = control<ImageBox>(w, "picPBar")->image();
    // The name is answered without an extension; the file is then looked for as rjtt1.pix, the
    // name that saving makes of it.
    prompter.expectDialog(TestPrompter::Dialog::Save, stored("rjtt1"));
    control<QPushButton>(w, "cmdSave")->click();
    EXPECT_TRUE(prompter.allAnswered());
    expectDialogCall(prompter.dialogs().back(), {TestPrompter::Dialog::Save,
                                                 "PIXﾌｧｲﾙの保存",
                                                 {"PIXﾌｧｲﾙ(*.PIX)", "*.pix"},
                                                 install.store,
                                                 "",
                                                 "frmFMS"});

    EXPECT_FALSE(w.pageChanged());
    // The file must be exactly the palette's header with the grid of the drawn page, byte for
    // byte.
    EXPECT_EQ(readAll(stored("rjtt1.pix")),
              pixFileBytes(app.palette().header, pageGrid(pageOf("FLPN:RJTT\r\n---"))));
    EXPECT_EQ(control<ImageBox>(w, "picPBar")->image(), bar) << "the bar is back at 0%";
    // The editor's chooser lists it.
    EXPECT_TRUE(listPixFiles(install.store).contains(u"rjtt1.pix"));
    w.close(); // saved: no question
    EXPECT_FALSE(w.isVisible());
}

// The dialog asks about the name as typed; the file that ".pix" makes of it is asked about
// before it is replaced.
TEST_F(ComposerTest, APageSavedOverAnotherUnderTheAddedNameIsAskedAbout) {
    frmFMS& w = open();
    draw(QStringLiteral("NEW"));
    writeAll(stored("page.pix"), "old");
    const QString told = platform::displayPath(stored("page.pix")) +
                         QStringLiteral(" は既にあります。置き換えますか？");
    prompter.expectDialog(TestPrompter::Dialog::Save, stored("page"));
    // With No the old file keeps its bytes and the page still counts as changed, so the same save
    // can be tried again below.
    prompter.expect(told, MsgQuestion | MsgYesNo, Answer::No);
    control<QPushButton>(w, "cmdSave")->click();
    EXPECT_EQ(readAll(stored("page.pix")), "old");
    EXPECT_TRUE(w.pageChanged());
    prompter.expectDialog(TestPrompter::Dialog::Save, stored("page"));
    prompter.expect(told, MsgQuestion | MsgYesNo, Answer::Yes);
    control<QPushButton>(w, "cmdSave")->click();
    EXPECT_EQ(readAll(stored("page.pix")),
              pixFileBytes(app.palette().header, pageGrid(pageOf("NEW"))));
    EXPECT_FALSE(w.pageChanged());
    // A name that ends in .pix was asked about by the dialog itself.
    draw(QStringLiteral("AGAIN"));
    // No message is queued here, although page.pix exists: a second question from the composer
    // would be one too many after the dialog's own.
    prompter.expectDialog(TestPrompter::Dialog::Save, stored("page.pix"));
    control<QPushButton>(w, "cmdSave")->click();
    EXPECT_TRUE(prompter.allAnswered());
    w.close();
}

TEST_F(ComposerTest, LineBreaksOfTheBoxEndLines) {
    frmFMS& w = open();
    // Text pasted from a file with LF line ends shows as separate lines, and draws as it shows.
    draw(QStringLiteral("A\nB\n\nD"));
    EXPECT_EQ(control<ImageBox>(w, "picND")->image(), pageOf(QStringLiteral("A\r\nB\r\n\r\nD")));
    // Drawing an empty box wipes the earlier lines from the page. It doesn't count as going back
    // to an unchanged page, so closing still asks.
    draw({});
    EXPECT_EQ(control<ImageBox>(w, "picND")->image(), pageOf({}));
    EXPECT_TRUE(w.pageChanged()) << "an empty page is drawn too";
    prompter.expect("保存しますか？", MsgQuestion | MsgYesNo, Answer::No);
    w.close();
}

TEST_F(ComposerTest, ACancelledOrFailedSaveKeepsThePageChanged) {
    frmFMS& w = open(QStringLiteral("ENGLISH"));
    draw(QStringLiteral("PAGE"));
    // An empty path stands for a cancelled dialog. Nothing is written and no message follows.
    prompter.expectDialog(TestPrompter::Dialog::Save, {});
    control<QPushButton>(w, "cmdSave")->click();
    EXPECT_TRUE(w.pageChanged());

    // The extension is in capitals on purpose: it counts as .pix already, so neither a second
    // extension nor a second question about replacing the file is expected.
    writeAll(stored("page.PIX"), "old");
    {
        // The new page reaches its final name by a rename. When that step fails, the file under
        // that name still holds its old bytes. The failure lasts for this block only.
        FailFileOp fail(platform::FileOp::Rename);
        prompter.expectDialog(TestPrompter::Dialog::Save, stored("page.PIX"));
        prompter.expect("Can't write " + platform::displayPath(stored("page.PIX")), MsgExclamation);
        control<QPushButton>(w, "cmdSave")->click();
    }
    EXPECT_TRUE(prompter.allAnswered());
    EXPECT_TRUE(w.pageChanged());
    EXPECT_EQ(readAll(stored("page.PIX")), "old");
    prompter.expect("Do you want to save？", MsgQuestion | MsgYesNo, Answer::No);
    w.close();
}

// The folder could not be synced after the move: the file holds the page, which counts as saved,
// and the user is told that the system could not confirm it.
TEST_F(ComposerTest, AFolderThatCannotBeSyncedSavesThePageAndSaysSo) {
    frmFMS& w = open(QStringLiteral("ENGLISH"));
    draw(QStringLiteral("SYNC"));
    const QByteArray page = pixFileBytes(app.palette().header, pageGrid(pageOf("SYNC")));
    writeAll(stored("sync.pix"), "old");
    // The second pass saves a page that already counts as saved over a file that already holds it,
    // and must end in the same state as the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // Made anew in each pass, so seen counts the folder syncs of one save.
        const FailFileOp fail(platform::FileOp::SyncFolder);
        prompter.expectDialog(TestPrompter::Dialog::Save, stored("sync.pix"));
        prompter.expect(kNotDurable.in(true, {platform::displayPath(stored("sync.pix"))}),
                        MsgExclamation);
        control<QPushButton>(w, "cmdSave")->click();
        EXPECT_TRUE(prompter.allAnswered());
        EXPECT_EQ(fail.seen(), 1);
        EXPECT_FALSE(w.pageChanged());
        // Saved twice, the file holds the page once, and no temporary file stays.
        EXPECT_EQ(readAll(stored("sync.pix")), page);
        // The pattern also matches names with something before or after "sync", and hidden files
        // are included, so a temporary file named after the target would show up here.
        EXPECT_EQ(QDir(install.store).entryList({"*sync*"}, QDir::Files | QDir::Hidden),
                  QStringList{"sync.pix"});
    }
    w.close(); // saved: no question
    EXPECT_FALSE(w.isVisible());
}

// Runs one table through three ways of closing: the button, the menu entry and the window's own
// close. Cancelling the save dialog after Yes still closes the composer and drops the page,
// whereas a write that fails keeps it open with the page intact.
TEST_F(ComposerTest, ClosingAsksToSaveADrawnPageHoweverItCloses) {
    enum class How { Button, Menu, CloseBox };
    const struct {
        const char* what;
        How how;
        bool drawn;
        Answer answer;
        const char* saveAs; // nullptr: the save dialog is cancelled
        bool failWrite;
        bool closes;
    } cases[] = {
        {"never drawn", How::Button, false, Answer::No, nullptr, false, true},
        {"No", How::Menu, true, Answer::No, nullptr, false, true},
        {"Yes and saved", How::CloseBox, true, Answer::Yes, "closing.pix", false, true},
        {"Yes and cancelled", How::Button, true, Answer::Yes, nullptr, false, true},
        {"Yes and not written", How::Menu, true, Answer::Yes, "closing.pix", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The installation is shared by all cases, so a file saved by an earlier one would spoil
        // the check for its existence below.
        QFile::remove(stored("closing.pix"));
        frmFMS& w = open();
        if (c.drawn)
            draw(QStringLiteral("CLOSING"));
        // With the data window open, each case also shows whether closing the composer takes it
        // along or, after a failed write, leaves it alone.
        control<QAction>(w, "MenuTemplate")->trigger(); // a data window is open too
        QPointer<frmNAVData> data = w.dataWindow();
        ASSERT_TRUE(data);
        if (c.drawn)
            prompter.expect("保存しますか？", MsgQuestion | MsgYesNo, c.answer);
        // The question comes first, over the composer, with everything still open.
        prompter.onMessage = [&](const TestPrompter::Call& call) {
            if (call.style != (MsgQuestion | MsgYesNo))
                return;
            EXPECT_EQ(call.owner, u"frmFMS");
            EXPECT_TRUE(data && data->isVisible());
            EXPECT_FALSE(main->isEnabled());
        };
        if (c.answer == Answer::Yes)
            prompter.expectDialog(TestPrompter::Dialog::Save,
                                  c.saveAs ? stored(c.saveAs) : QString());
        // Held outside the if so that the failure is still in force when the window is closed in
        // the switch.
        std::unique_ptr<FailFileOp> fail;
        if (c.failWrite) {
            fail = std::make_unique<FailFileOp>(platform::FileOp::Sync);
            prompter.expect(platform::displayPath(stored("closing.pix")) + " に書き込めません。",
                            MsgExclamation);
        }
        switch (c.how) {
        case How::Button:
            control<QPushButton>(w, "cmdClose")->click();
            break;
        case How::Menu:
            control<QAction>(w, "MenuClose")->trigger();
            break;
        case How::CloseBox:
            w.close();
            break;
        }
        // The failure and the callback end here, so the second close in the else branch runs
        // without either.
        fail.reset();
        prompter.onMessage = {};
        EXPECT_TRUE(prompter.allAnswered());
        // Closing has only hidden the window so far; no events have run, so w can still be read
        // here and below.
        EXPECT_EQ(w.isVisible(), !c.closes);
        EXPECT_EQ(main->isEnabled(), c.closes);
        // True for "Yes and saved" alone: the first two cases never reach the save dialog, the
        // fourth cancels it and the last can't write.
        EXPECT_EQ(QFile::exists(stored("closing.pix")), c.saveAs && !c.failWrite);
        if (c.closes) {
            EXPECT_FALSE(data && data->isVisible()) << "the data window closes with it";
            EXPECT_TRUE(control<QPlainTextEdit>(w, "txtEdit")->toPlainText().isEmpty());
            EXPECT_FALSE(w.pageChanged());
            EXPECT_TRUE(control<QAction>(w, "MenuTemplate")->isEnabled());
            EXPECT_TRUE(control<QMenu>(w, "MenuFLP")->menuAction()->isEnabled());
        } else {
            // The page stays, to be saved elsewhere.
            EXPECT_TRUE(w.pageChanged());
            EXPECT_EQ(control<QPlainTextEdit>(w, "txtEdit")->toPlainText(), u"CLOSING");
            EXPECT_TRUE(data && data->isVisible());
            // The failed write left the page changed, so the question comes again; No lets the
            // composer go.
            prompter.expect("保存しますか？", MsgQuestion | MsgYesNo, Answer::No);
            w.close();
        }
        QTest::qWait(0);
        EXPECT_FALSE(data) << "deleted once closed";
        main.reset();
    }
}

} // namespace
