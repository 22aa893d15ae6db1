/*
 * Checks the option dialog by typing into its controls and clicking its buttons, against a test
 * installation with a settings file written for the test. start() writes that file and loads it
 * into app, so it runs before a dialog is built. A click on cmdOK is then judged by what the
 * dialog did, by what app.settings() holds and, in several tests, by the bytes of the file.
 * Messages and folder pickers go to the test prompter, which is told what to expect before the
 * click that raises them.
 */
#include "core/Platform.h"
#include "gui/TalmoApp.h"
#include "gui/main/frmMain.h"
#include "gui/main/frmOption.h"
#include "settings/Profile.h"
#include "support/FindControl.h"
#include "support/Fixtures.h"
#include "support/Modal.h"
#include "support/TestPrompter.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Dialog = TestPrompter::Dialog;

// A settings file whose COMMON section holds lines the dialog does not know.
QByteArray iniWith(const QString& panel, const QString& backup, bool english, int plans) {
    // The first line and OTHER are there for the byte comparisons: a save that rewrote the file
    // from known keys alone would drop them.
    QByteArray out = "; kept\r\n[COMMON]\r\nPANEL=" + panel.toUtf8() +
                     "\r\nOTHER=kept\r\nBACKUP=" + backup.toUtf8() +
                     "\r\nLANGUAGE=" + (english ? "ENGLISH" : "JAPANESE") +
                     "\r\nFLPCOUNT=" + QByteArray::number(plans) + "\r\n";
    // FLPCOUNT and the sections have to agree, so both come from plans: 2 gives FLPCOUNT=2 with
    // Plan 1 and Plan 2, and 0 gives no section.
    for (int n = 1; n <= plans; ++n)
        out +=
            "[" + PlanSectionName(n).toLatin1() + "]\r\nFLP=Plan " + QByteArray::number(n) + "\r\n";
    return out;
}

class OptionsTest : public ::testing::Test {
protected:
    // Has to stay void, because ASSERT_TRUE returns from it. It may be called again within one
    // test: the file is replaced and loaded into the same app.
    void start(bool english = false, int plans = 0) {
        // The old folders differ from inst.panel and inst.store, so a stored entry can be told
        // from one left as it was.
        oldPanel = inst.path(QStringLiteral("oldpanel"));
        oldStore = inst.path(QStringLiteral("oldstore"));
        inst.writeIni(iniWith(oldPanel, oldStore, english, plans));
        ASSERT_TRUE(app.loadSettings(nullptr));
    }

    // {panel} and {store} stand for the two folders of the installation.
    QString expand(QString entry) const {
        return entry.replace(QStringLiteral("{panel}"), inst.panel)
            .replace(QStringLiteral("{store}"), inst.store);
    }

    // The order of these members matters: app is built from prompter and the path of inst, so both
    // have to exist before it and outlive it.
    TestInstall inst;
    TestPrompter prompter;
    TalmoApp app{prompter, inst.dir.path()};
    QString oldPanel, oldStore;
};

// One pair of entries and its outcome. Folders are written with placeholders and "/", which the
// test turns into real paths for the platform.
struct EntryCase {
    const char* name;
    const char16_t* panel;
    const char16_t* backup;
    // The refusal, or nullptr when both entries are stored.
    const char16_t* ja;
    // Set together with ja, which alone decides whether a case counts as a refusal.
    const char16_t* en;
    // Has a meaning for refusals alone; stored cases leave it false.
    bool backupRefused; // the refused entry is txtBackup
    // What the settings hold after OK; nullptr for a refusal, where the test returns before
    // reading it.
    const char16_t* storedPanel;
    const char16_t* storedBackup;
};

// Cases show by name in the list of tests.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

// The panel entry is tested first, so with two wrong entries one message about the panel comes.
// Trailing blanks go and then a single separator: "{panel}/  " is stored as "{panel}", but
// "{store}//" as "{store}/". A lone "/" is kept, since without it nothing would be left of the
// root.
const EntryCase kEntryCases[] = {
    {"Empty", u"", u"{store}", u"未入力です", u"Input Error.", false, nullptr, nullptr},
    {"BlanksOnly", u"{panel}", u"   ", u"未入力です", u"Input Error.", true, nullptr, nullptr},
    {"NetworkPath", u"\\\\server\\share", u"{store}", u"ﾈｯﾄﾜｰｸﾊﾟｽは指定できません",
     u"Not support Network.", false, nullptr, nullptr},
    {"MissingFolder", u"{panel}", u"{store}/nothere", u"ﾌｫﾙﾀﾞが存在しません", u"Can't find folder.",
     true, nullptr, nullptr},
    {"BothWrongOnlyPanelIsTold", u"{panel}/nothere", u"\\\\server\\share", u"ﾌｫﾙﾀﾞが存在しません",
     u"Can't find folder.", false, nullptr, nullptr},
    {"TrailingBlanksAndSeparators", u"{panel}/  ", u"{store}//", nullptr, nullptr, false,
     u"{panel}", u"{store}/"},
    {"RootStaysWhole", u"/", u"{store}", nullptr, nullptr, false, u"/", u"{store}"},
};

// Pairs a case with a language, false for Japanese and true for English: 7 cases give 14 tests.
class OptionsEntryTest : public OptionsTest,
                         public ::testing::WithParamInterface<std::tuple<EntryCase, bool>> {};

TEST_P(OptionsEntryTest, TestsBothEntriesAndStoresThemInPlace) {
    const auto& [c, english] = GetParam();
    start(english, 1);
    // Taken before the dialog exists, as the reference for both outcomes: unchanged after a
    // refusal, changed in two values after a save.
    const QByteArray before = inst.ini();
    // Applied before expand(), so that only the separators written in the case are turned and the
    // real paths are put in as the installation gives them.
    auto sep = [](const char16_t* s) {
        // The cases are written with "/"; on Windows the separator is "\".
        return QString::fromUtf16(s).replace(u'/', platform::separator());
    };

    frmOption dialog(app, nullptr);
    dialog.show();
    EXPECT_EQ(control<QLineEdit>(dialog, "txtPanel")->text(), oldPanel);
    EXPECT_EQ(control<QLineEdit>(dialog, "txtBackup")->text(), oldStore);
    control<QLineEdit>(dialog, "txtPanel")->setText(expand(sep(c.panel)));
    control<QLineEdit>(dialog, "txtBackup")->setText(expand(sep(c.backup)));
    // Announced before the click, because the message is raised while the click is being handled.
    if (c.ja)
        prompter.expect(QString::fromUtf16(english ? c.en : c.ja), MsgExclamation);
    QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);

    if (c.ja) {
        QLineEdit* refused = c.backupRefused ? control<QLineEdit>(dialog, "txtBackup")
                                             : control<QLineEdit>(dialog, "txtPanel");
        EXPECT_TRUE(dialog.isVisible());
        // Rejected is also the result of a dialog that has not finished, so together with
        // isVisible() this says it is still open and was not accepted.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // The user is taken back to the wrong entry with its text selected, ready to be typed
        // over.
        EXPECT_EQ(dialog.focusWidget(), refused);
        EXPECT_EQ(refused->selectedText(), refused->text());
        EXPECT_EQ(app.settings().PanelDir, oldPanel);
        EXPECT_EQ(app.settings().BackupDir, oldStore);
        EXPECT_EQ(inst.ini(), before);
        // The stored values are nullptr from here on for a refusal.
        return;
    }
    const QString panel = expand(sep(c.storedPanel));
    const QString backup = expand(sep(c.storedBackup));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(app.settings().PanelDir, panel);
    EXPECT_EQ(app.settings().BackupDir, backup);
    // The expected file is the old one with two values exchanged, so a lost line, a changed order
    // or another line ending fails the comparison too. The key in front of the path ties each
    // replacement to its own line.
    QByteArray expected = before;
    expected.replace("PANEL=" + oldPanel.toUtf8(), "PANEL=" + panel.toUtf8());
    expected.replace("BACKUP=" + oldStore.toUtf8(), "BACKUP=" + backup.toUtf8());
    EXPECT_EQ(inst.ini(), expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, OptionsEntryTest,
                         ::testing::Combine(::testing::ValuesIn(kEntryCases), ::testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as Empty_ja and RootStaysWhole_en. GoogleTest
                             // accepts letters, digits and underscores here, so a new case needs a
                             // name without blanks or hyphens, and one not used yet.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_en" : "_ja");
                         });

TEST_F(OptionsTest, FolderPickerFillsTheEntryAndCancelLeavesEverything) {
    start(true, 1);
    const QByteArray before = inst.ini();
    frmOption dialog(app, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Option"));

    // The prompter answers the first picker with a folder and the second with an empty string,
    // which stands for a cancelled one.
    prompter.expectDialog(Dialog::Folder, inst.panel);
    QTest::mouseClick(control<QPushButton>(dialog, "cmdRefPanel"), Qt::LeftButton);
    prompter.expectDialog(Dialog::Folder, QString());
    QTest::mouseClick(control<QPushButton>(dialog, "cmdRefBackup"), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(dialog, "txtPanel")->text(), inst.panel);
    EXPECT_EQ(control<QLineEdit>(dialog, "txtBackup")->text(), oldStore);
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(prompter.dialogs().size(), 2u);
    EXPECT_EQ(prompter.dialogs()[0].owner, QStringLiteral("frmOption"));

    // txtPanel already shows the picked folder at this point, so the checks below prove that an
    // entry reaches the settings through OK and not through the picker.
    QTest::mouseClick(control<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(app.settings().PanelDir, oldPanel);
    EXPECT_EQ(inst.ini(), before);
}

TEST_F(OptionsTest, FailedWriteIsToldAndKeepsTheSettings) {
    start(true, 1);
    frmOption dialog(app, nullptr);
    dialog.show();
    control<QLineEdit>(dialog, "txtPanel")->setText(inst.panel);
    control<QLineEdit>(dialog, "txtBackup")->setText(inst.store);
    prompter.expect(QStringLiteral("Can't write ") + platform::displayPath(app.settings().IniPath) +
                        QStringLiteral(". The settings were not saved."),
                    MsgExclamation);
    // Set up after the settings are loaded, so that it is the save which meets the failing rename.
    // It needs a name: an unnamed object would be destroyed at the end of this line, before the
    // click.
    const FailFileOp noRename(platform::FileOp::Rename);
    QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    // The dialog stays open with what was typed, and the settings in memory still match the file
    // that could not be replaced.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(app.settings().PanelDir, oldPanel);
    EXPECT_EQ(app.settings().BackupDir, oldStore);
}

// The menu opens the dialog even while the folders are missing; OK enables Set when there is a
// plan to install.
TEST_F(OptionsTest, MenuOpensTheDialogAndOkEnablesSetOnlyWithPlans) {
    for (int plans : {0, 2}) {
        SCOPED_TRACE(plans);
        start(false, plans);
        frmMain main(app);
        // Filled before disableSet(), so that the button is off when the dialog opens and its
        // state afterwards comes from OK.
        main.fillPlans();
        main.disableSet(); // as start-up leaves it when the folders are missing
        ASSERT_TRUE(control<QAction>(main, "MenuOption")->isEnabled());
        // The checks inside the handler would be skipped silently if no dialog came; this flag
        // makes that a failure.
        bool shown = false;
        // Registered before trigger(), which does not return until the modal dialog has closed.
        whenModal<frmOption>([&](frmOption* d) {
            shown = true;
            control<QLineEdit>(d, "txtPanel")->setText(inst.panel);
            control<QLineEdit>(d, "txtBackup")->setText(inst.store);
            QTest::mouseClick(control<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        });
        control<QAction>(main, "MenuOption")->trigger();
        EXPECT_TRUE(shown);
        EXPECT_EQ(control<QPushButton>(main, "cmdSet")->isEnabled(), plans > 0);
        EXPECT_EQ(app.settings().PanelDir, inst.panel);
    }
}

TEST_F(OptionsTest, CaptionsInBothLanguages) {
    for (bool english : {false, true}) {
        start(english, 0);
        // Built anew for each language, after start() has loaded it, and read without being shown.
        frmOption d(app, nullptr);
        const auto text = [english](const char16_t* ja, const char16_t* en) {
            return QString::fromUtf16(english ? en : ja);
        };
        EXPECT_EQ(d.windowTitle(), text(u"ｵﾌﾟｼｮﾝ", u"Option"));
        EXPECT_EQ(control<QLabel>(d, "lblPanel")->text(), text(u"ﾊﾟﾈﾙﾌｫﾙﾀﾞ", u"Panels Dir"));
        EXPECT_EQ(control<QLabel>(d, "lblBackup")->text(), text(u"ﾊﾞｯｸｱｯﾌﾟﾌｫﾙﾀﾞ", u"Backup Dir"));
        EXPECT_EQ(control<QPushButton>(d, "cmdRefPanel")->text(), text(u"参照", u"Ref."));
        EXPECT_EQ(control<QPushButton>(d, "cmdRefBackup")->text(), text(u"参照", u"Ref."));
        EXPECT_EQ(control<QPushButton>(d, "cmdOK")->text(), u"OK");
        EXPECT_EQ(control<QPushButton>(d, "cmdCancel")->text(), text(u"ｷｬﾝｾﾙ", u"Cancel"));
    }
}

// A relative entry means the folder it names when it is tested, whatever the working folder at
// the next start.
TEST_F(OptionsTest, ARelativeFolderIsStoredAsTheFolderThatPassed) {
    start(false, 1);
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(inst.dir.path()));
    frmOption dialog(app, nullptr);
    dialog.show();
    control<QLineEdit>(dialog, "txtPanel")->setText(QStringLiteral("panel"));
    control<QLineEdit>(dialog, "txtBackup")
        ->setText(QStringLiteral("store") + platform::separator());
    QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    // Put back before the checks, so that a fatal one cannot leave the test with the folder still
    // changed, and so that the reload below runs from another folder than the one the entries were
    // typed in.
    QDir::setCurrent(working);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // "panel", typed while the installation was the working folder, is stored as the full path of
    // inst.panel.
    EXPECT_EQ(app.settings().PanelDir, QDir::toNativeSeparators(inst.panel));
    EXPECT_EQ(app.settings().BackupDir, QDir::toNativeSeparators(inst.store));
    // Reads the file again, to show that the full path was written and not just kept in memory.
    ASSERT_TRUE(app.loadSettings(nullptr));
    EXPECT_EQ(app.settings().PanelDir, QDir::toNativeSeparators(inst.panel));
}

// CP932 has no "é": written, the folder would come back as other characters.
TEST_F(OptionsTest, AFolderTheSettingsFileCannotHoldIsRefused) {
    for (bool english : {false, true}) {
        start(english, 1);
        const QByteArray before = inst.ini();
        const QString cafe = inst.path(QStringLiteral("café"));
        // The folder really exists, so the refusal is due to its name and not to a missing folder.
        // mkpath() also succeeds when the folder is already there, as it is on the second pass.
        ASSERT_TRUE(QDir().mkpath(cafe));
        frmOption dialog(app, nullptr);
        dialog.show();
        // A valid panel entry, so that the test of the entries gets as far as the backup folder.
        control<QLineEdit>(dialog, "txtPanel")->setText(inst.panel);
        control<QLineEdit>(dialog, "txtBackup")->setText(cafe);
        prompter.expect(english ? cafe + QStringLiteral(" contains a character that the settings "
                                                        "file cannot hold.\nCharacter: é")
                                : cafe + QStringLiteral(" は設定ﾌｧｲﾙに保存できない文字を含んでい"
                                                        "ます。\n文字: é"),
                        MsgExclamation);
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(dialog, "txtBackup"));
        EXPECT_EQ(control<QLineEdit>(dialog, "txtBackup")->selectedText(), cafe);
        EXPECT_EQ(app.settings().BackupDir, oldStore);
        EXPECT_EQ(inst.ini(), before);
    }
}

} // namespace
