/*
 * Tests the main window as startUp() builds it, from the state of its controls at start to the
 * files that Set copies into the panel folder. The fixture fills a test installation with
 * pictures, start() writes the catalogue and opens the window, and the tests then press buttons or
 * trigger menu entries and look at controls and files. Messages go to a TestPrompter, and the
 * expected text is given before the action that raises it, which may be start() itself. Tests that
 * loop over languages or folders drop the old window before each new start.
 */
#include "core/Platform.h"
#include "core/Version.h"
#include "gui/TalmoApp.h"
#include "gui/main/Startup.h"
#include "gui/main/frmMain.h"
#include "gui/main/frmVersion.h"
#include "support/CaptionCheck.h"
#include "support/FindControl.h"
#include "support/Fixtures.h"
#include "support/Modal.h"
#include "support/TestPrompter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MainWindow : public ::testing::Test {
protected:
    MainWindow() {
        // The members below are already initialised when this body runs, so plans and install can
        // be used. For one slot the number differs by 3 from plan to plan, for example s, s + 3
        // and s + 6, so the pictures of the same slot are written with different numbers in the
        // three plans.
        for (const FlightPlanEntry& p : plans)
            for (PageSlot slot : kPageSlots)
                install.writeStorePix(p.slot(slot), std::uint8_t(int(slot) + 3 * plans.indexOf(p)));
    }

    // Starts the program on the settings file as it stands; the file is to exist.
    frmMain& start(const QString& language = {}, bool writeCatalogue = true) {
        // The catalogue is written from plans as they are now, so a test that changes plans does
        // so before calling start(). Passing false keeps a settings file that the test wrote
        // itself.
        if (writeCatalogue)
            install.writeCatalogue(plans, language);
        // The assignment destroys an earlier window only after the new one has been built. Tests
        // that start again therefore call window.reset() first, so that two main windows never
        // share one app.
        window = startUp(app);
        EXPECT_TRUE(window);
        // The reference is good until window is reset or start() is called again.
        return *window;
    }

    // The path in the panel folder where Set puts the picture of this slot. It is only put
    // together here, so the file need not exist.
    QString target(PageSlot slot) const {
        return platform::joinPath(install.panel, slotTargetName(slot));
    }

    // The order of these members matters: app is built from prompter and install, so both must
    // come before it, and destruction runs the other way round.
    TestInstall install;
    TestPrompter prompter;
    TalmoApp app{prompter, install.dir.path()};
    QList<FlightPlanEntry> plans = {planOf("RJTT - RJCC", "a"), planOf("RJAA - ROAH", "b"),
                                    planOf("伊丹 - 新千歳", "c")};
    // Declared last so that it is destroyed first, while app and prompter are still there.
    std::unique_ptr<frmMain> window;
};

TEST_F(MainWindow, StartsWithTheCatalogueListedAndTheFirstPlanSelected) {
    frmMain& w = start();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), u"TALMO");
    ASSERT_EQ(control<QComboBox>(w, "cboFLPN")->count(), 3);
    // The list keeps the order of the catalogue. The third name is Japanese, so this also checks
    // that non-ASCII text survives being written and read back.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(control<QComboBox>(w, "cboFLPN")->itemText(i), plans[i].Name);
    EXPECT_EQ(control<QComboBox>(w, "cboFLPN")->currentIndex(), 0);
    EXPECT_TRUE(control<QPushButton>(w, "cmdSet")->isEnabled());
    // start() was called without a language, and the program then takes Japanese.
    EXPECT_EQ(app.settings().Language, u"JAPANESE");
    EXPECT_EQ(app.palette().palette[57], 2625280);
    // The window keeps its designed client size.
    EXPECT_EQ(w.centralWidget()->size(), QSize(299, 94));
    EXPECT_EQ(control<QPushButton>(w, "cmdSet")->geometry(), QRect(136, 64, 73, 25));
}

// A language word as it stands in the settings file, and whether it should bring up the English
// captions.
struct CaptionCase {
    const char* language;
    bool english;
};

TEST_F(MainWindow, CaptionsFollowTheLanguage) {
    // Only the exact word ENGLISH selects English. Lower case and an empty word both fall back to
    // Japanese, and the setting then reads JAPANESE, not the word from the file.
    const CaptionCase cases[] = {
        {"ENGLISH", true}, {"english", false}, {"JAPANESE", false}, {"", false}};
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.language);
        window.reset();
        frmMain& w = start(QString::fromLatin1(c.language));
        EXPECT_EQ(app.settings().Language, c.english ? u"ENGLISH" : u"JAPANESE");
        // Each row holds the text shown, the Japanese caption and the English one, and the flag
        // after the list picks which applies. Rows with the same text twice are captions that stay
        // the same in both languages.
        expectCaptions({
            {control<QPushButton>(w, "cmdSet")->text(), "設定(&S)", "Set(&S)"},
            {control<QPushButton>(w, "cmdExit")->text(), "終了(&X)", "Exit(&X)"},
            {control<QMenu>(w, "MenuFile")->title(), "ﾌｧｲﾙ(&F)", "File(&F)"},
            {control<QAction>(w, "MenuShow")->text(), "現在の設定を見る(&V)...",
             "Show Setting(&S)..."},
            {control<QAction>(w, "MenuFLP")->text(), "ﾌﾗｲﾄﾌﾟﾗﾝの編集(&E)...",
             "Edit Flight Plan(&E)..."},
            {control<QAction>(w, "MenuOption")->text(), "ｵﾌﾟｼｮﾝ(&O)...", "Option(&O)..."},
            {control<QAction>(w, "MenuQuit")->text(), "終了(&X)", "Exit(&X)"},
            {control<QMenu>(w, "MenuTool")->title(), "ﾂｰﾙ(&T)", "Tool(&T)"},
            {control<QAction>(w, "MenuFMS")->text(), "FMSの作成(&F)...", "Compose FMS(&F)..."},
            {control<QAction>(w, "MenuConvert")->text(), "BMP→PIX変換(&C)...",
             "Convert BMP to PIX(&C)..."},
            {control<QAction>(w, "MenuMerge")->text(), "INIﾌｧｲﾙの結合(&M)...",
             "INI File Merge(&M)..."},
            {control<QMenu>(w, "MenuHelp")->title(), "ﾍﾙﾌﾟ(&H)", "Help(&H)"},
            {control<QAction>(w, "MenuVersion")->text(), "ﾊﾞｰｼﾞｮﾝ情報(&A)...",
             "Version Information(&A)..."},
            {control<QLabel>(w, "lblFPLN")->text(), "FLIGHT PLAN", "FLIGHT PLAN"},
            {w.windowTitle(), "TALMO", "TALMO"},
        }, c.english);
    }
}

TEST_F(MainWindow, MenusHoldTheirEntriesInOrder) {
    frmMain& w = start();
    // Separators are actions too and have object names, so the lists below fix the grouping of the
    // entries as well as their order.
    const auto names = [](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions())
            out.append(a->objectName());
        return out;
    };
    EXPECT_EQ(
        names(control<QMenu>(w, "MenuFile")),
        (QStringList{"MenuShow", "MenuFLP", "MenuLine1", "MenuOption", "MenuLine2", "MenuQuit"}));
    EXPECT_EQ(names(control<QMenu>(w, "MenuTool")),
              (QStringList{"MenuFMS", "MenuRoutePlan", "MenuConvert", "MenuLine3", "MenuMerge"}));
    EXPECT_EQ(names(control<QMenu>(w, "MenuHelp")), QStringList{"MenuVersion"});
    EXPECT_TRUE(control<QAction>(w, "MenuLine1")->isSeparator());
    EXPECT_TRUE(control<QAction>(w, "MenuQuit")->isEnabled());
    EXPECT_TRUE(control<QAction>(w, "MenuVersion")->isEnabled());
}

TEST_F(MainWindow, FolderMessagesAtStartUpDisableSet) {
    struct Case {
        const char* what;
        QString panel, store;
        QString message;
    };
    // Two empty folders count as a program not yet set up and get their own text. One empty
    // folder, or one that does not exist, gets the message that a folder was not found.
    const Case cases[] = {
        {"not set", "", "", "[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの初期設定を行ってください"},
        {"store missing", install.panel, install.path("gone"),
         "ﾌｫﾙﾀﾞが見つかりません。\n[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの設定を行ってください"},
        {"panel not set", "", install.store,
         "ﾌｫﾙﾀﾞが見つかりません。\n[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの設定を行ってください"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.PanelDir = c.panel;
        s.BackupDir = c.store;
        // The file is written here with the folders of the case, so start() is called with false
        // below; otherwise it would write its own catalogue over them.
        install.writeIni(settingsFileBytes(s, plans));
        // The message comes up while the window is starting, so it has to be expected before
        // start().
        prompter.expect(c.message, MsgExclamation);
        window.reset();
        frmMain& w = start({}, false);
        EXPECT_TRUE(w.isVisible()) << c.what;
        // Unusable folders do not keep the catalogue from being read: all three plans are listed
        // and just the button is disabled.
        EXPECT_EQ(control<QComboBox>(w, "cboFLPN")->count(), 3) << c.what;
        EXPECT_FALSE(control<QPushButton>(w, "cmdSet")->isEnabled()) << c.what;
    }
}

TEST_F(MainWindow, AnEmptyCatalogueDisablesSet) {
    // Empties the catalogue alone. The folders stay valid, so no folder message is expected here,
    // unlike in the test above.
    plans.clear();
    frmMain& w = start();
    EXPECT_EQ(control<QComboBox>(w, "cboFLPN")->count(), 0);
    EXPECT_FALSE(control<QPushButton>(w, "cmdSet")->isEnabled());
}

TEST_F(MainWindow, SetInstallsTheSelectedPlan) {
    frmMain& w = start();
    // The second plan, so that a Set that ignored the selection and took the first would fail the
    // comparison of contents.
    control<QComboBox>(w, "cboFLPN")->setCurrentIndex(1);
    QTest::mouseClick(control<QPushButton>(w, "cmdSet"), Qt::LeftButton);
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(target(slot)),
                  readAll(platform::joinPath(install.store, plans[1].slot(slot))));
}

TEST_F(MainWindow, SetReportsAMissingPictureAndInstallsTheRest) {
    const std::pair<const char*, QString> cases[] = {{"JAPANESE", "ｺﾋﾟｰ元のﾌｧｲﾙがありません(STAR)"},
                                                     {"ENGLISH", "Can't copy STAR file."}};
    for (const auto& [language, message] : cases) {
        // The panel folder is emptied for each language. Otherwise pictures installed in the first
        // round would satisfy the checks of the second.
        QDir(install.panel).removeRecursively();
        QDir().mkpath(install.panel);
        // In the second round the file is already gone and remove() just returns false, which does
        // no harm.
        QFile::remove(platform::joinPath(install.store, plans[0].Star));
        window.reset();
        frmMain& w = start(QString::fromLatin1(language));
        prompter.expect(message, MsgCritical);
        // Runs while the message is being given, which is the one moment when the order can be
        // seen: the SID picture has a source but is not yet in place when the missing STAR is
        // reported.
        prompter.onMessage = [&](const TestPrompter::Call& call) {
            EXPECT_EQ(call.owner, u"frmMain");
            // Told while the new pictures wait beside their targets.
            EXPECT_FALSE(QFile::exists(target(PageSlot::Sid)));
        };
        QTest::mouseClick(control<QPushButton>(w, "cmdSet"), Qt::LeftButton);
        // Taken off again so that the check made during the message does not run for messages
        // outside this step.
        prompter.onMessage = nullptr;
        EXPECT_FALSE(QFile::exists(target(PageSlot::Star)));
        for (PageSlot slot : {PageSlot::Ils, PageSlot::Fms1, PageSlot::Fms2})
            EXPECT_TRUE(QFile::exists(target(slot))) << language;
    }
}

TEST_F(MainWindow, SetReportsAPictureThatCannotBeWritten) {
    frmMain& w = start(QStringLiteral("ENGLISH"));
    // A folder with the name of the FMS1 page stands in the way, so no file can be written there.
    // The ASSERT ends the test if the obstacle could not be made.
    ASSERT_TRUE(QDir(install.panel).mkdir("wj_fms1.pix"));
    prompter.expect(QStringLiteral("Can't write FMS1 file.\n") +
                        platform::displayPath(target(PageSlot::Fms1)),
                    MsgCritical);
    QTest::mouseClick(control<QPushButton>(w, "cmdSet"), Qt::LeftButton);
    // One page that cannot be written does not stop the others: FMS2 is still installed.
    EXPECT_TRUE(QFile::exists(target(PageSlot::Fms2)));
}

TEST_F(MainWindow, SetReportsAPictureThatCannotBeRead) {
    frmMain& w = start();
    const QString source = platform::joinPath(install.store, plans[0].Sid);
    prompter.expect(platform::displayPath(source) + QStringLiteral(" を読み込めません。"),
                    MsgCritical);
    {
        // The failure is in force for the click alone: the closing brace ends it before the
        // checks. One message is expected, for the SID picture, and FMS2 must still arrive.
        const FailFileOp fail(platform::FileOp::Read);
        QTest::mouseClick(control<QPushButton>(w, "cmdSet"), Qt::LeftButton);
    }
    EXPECT_FALSE(QFile::exists(target(PageSlot::Sid)));
    EXPECT_TRUE(QFile::exists(target(PageSlot::Fms2)));
}

TEST_F(MainWindow, SetStopsWhenAFolderIsGone) {
    frmMain& w = start();
    // Removed after start(), so the folder was still there at start-up and the message can only
    // come from pressing Set.
    QDir(install.panel).removeRecursively();
    prompter.expect("ﾌｫﾙﾀﾞが見つかりません。\n[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの設定を行ってください",
                    MsgExclamation);
    QTest::mouseClick(control<QPushButton>(w, "cmdSet"), Qt::LeftButton);
    // Set must not create the missing panel folder again.
    EXPECT_FALSE(QFileInfo::exists(install.panel));
}

TEST_F(MainWindow, SetTakesTheTypedName) {
    frmMain& w = start(QStringLiteral("ENGLISH"));
    // Writing into the line edit changes the text but not the current index, which stays at 0. Set
    // has to go by the text to install the third plan.
    control<QComboBox>(w, "cboFLPN")->lineEdit()->setText(plans[2].Name);
    QTest::mouseClick(control<QPushButton>(w, "cmdSet"), Qt::LeftButton);
    EXPECT_EQ(readAll(target(PageSlot::Sid)),
              readAll(platform::joinPath(install.store, plans[2].Sid)));

    // A name that matches no plan is refused with a message; Set does not fall back on the entry
    // that is still current.
    control<QComboBox>(w, "cboFLPN")->lineEdit()->setText(QStringLiteral("no such plan"));
    prompter.expect(QStringLiteral("No flight plan selected."), MsgExclamation);
    QTest::mouseClick(control<QPushButton>(w, "cmdSet"), Qt::LeftButton);
}

TEST_F(MainWindow, TheListFollowsARereadCatalogue) {
    frmMain& w = start();
    control<QComboBox>(w, "cboFLPN")->setCurrentIndex(2);
    plans.append({planOf("four", "d"), planOf("five", "e")});
    // Called on the app directly, with no call to refresh the window, so the list has to follow by
    // itself. Three plans and two more make five, the last at index 4.
    ASSERT_TRUE(app.rewriteSettingsFile(plans, &w));
    ASSERT_EQ(control<QComboBox>(w, "cboFLPN")->count(), 5);
    EXPECT_EQ(control<QComboBox>(w, "cboFLPN")->itemText(4), u"five");
    // The selection goes back to the first plan, although the one chosen before, at index 2, is
    // still in the list.
    EXPECT_EQ(control<QComboBox>(w, "cboFLPN")->currentIndex(), 0);
    EXPECT_TRUE(control<QPushButton>(w, "cmdSet")->isEnabled());
    // The same window then goes from five plans to none, so Set must be disabled again without a
    // new start.
    ASSERT_TRUE(app.rewriteSettingsFile({}, &w));
    EXPECT_EQ(control<QComboBox>(w, "cboFLPN")->count(), 0);
    EXPECT_FALSE(control<QPushButton>(w, "cmdSet")->isEnabled());
}

TEST_F(MainWindow, VersionDialogInBothLanguages) {
    for (const char* language : {"JAPANESE", "ENGLISH"}) {
        window.reset();
        frmMain& w = start(QString::fromLatin1(language));
        const bool en = language[0] == 'E';
        bool seen = false;
        // The handler is set up before the menu entry is triggered, because trigger() returns only
        // after the dialog has been closed.
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmVersion*>(modal);
            ASSERT_TRUE(dialog);
            // Set only after the ASSERT, which leaves just this handler when it fails. The check
            // after the trigger then fails too, as it does when no dialog came up and none of
            // these checks ran.
            seen = true;
            EXPECT_EQ(dialog->windowTitle(),
                      en ? u"Version Information of TALMO" : u"TALMO のﾊﾞｰｼﾞｮﾝ情報");
            // The number is taken from programVersion(), so a new version does not break this
            // test.
            EXPECT_EQ(control<QLabel>(dialog, "Label3")->text(),
                      QStringLiteral("Version ") + programVersion());
            EXPECT_EQ(control<QLabel>(dialog, "Label4")->text(),
                      en ? u"Copyright (C) 1997 The TALMO developers"
                         : u"Copyright (C) 1997 TALMO 開発ﾁｰﾑ");
            EXPECT_EQ(control<QLabel>(dialog, "Label5")->text(),
                      en ? u"Icon design: The TALMO developers" : u"ｱｲｺﾝﾃﾞｻﾞｲﾝ: TALMO 開発ﾁｰﾑ");
            EXPECT_EQ(control<QLabel>(dialog, "Label1")->text(), u"ND Page Tools");
            EXPECT_EQ(control<QLabel>(dialog, "Label2")->text(), u"TALMO");
            EXPECT_EQ(control<QPushButton>(dialog, "cmdOK")->text(), u"OK");
            EXPECT_FALSE(control<QLabel>(dialog, "imgIcon")->pixmap().isNull());
            EXPECT_EQ(dialog->size(), QSize(338, 143));
            // Closes the dialog, and so must stay the last step of the handler.
            QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        });
        control<QAction>(w, "MenuVersion")->trigger();
        EXPECT_TRUE(seen);
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
}

TEST_F(MainWindow, ExitEndsTheProgram) {
    frmMain& w = start();
    // Connected before the first click so that no signal is missed. Its count runs on through the
    // whole test.
    QSignalSpy exits(&app.programExit(), &ProgramExit::exitRequested);
    QTest::mouseClick(control<QPushButton>(w, "cmdExit"), Qt::LeftButton);
    ASSERT_EQ(exits.count(), 1);
    // The first argument of the first signal is the exit code, 0.
    EXPECT_EQ(exits.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(w.isVisible());
    // Exit hid the window. It is shown again so that the menu entry is tried from a visible
    // window, and a count of 2 means that this second way added one signal of its own.
    w.show();
    control<QAction>(w, "MenuQuit")->trigger();
    EXPECT_EQ(exits.count(), 2);
}

} // namespace
