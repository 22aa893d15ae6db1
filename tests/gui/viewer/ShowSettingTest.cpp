/*
 * Opens the settings viewer on an install whose panel folder the tests fill with one-colour
 * pictures, and compares each picture box with the colour expected for its slot. Most of the work
 * goes through openViewer, which triggers the main window's menu action and examines the modal
 * viewer from a callback. Messages have to be announced to the prompter before the viewer opens,
 * since they are told while it is opening. The language and the folders come from the settings
 * last given to loadApp.
 */
#include "gui/viewer/frmShowSetting.h"

#include "gui/TalmoApp.h"
#include "gui/main/frmMain.h"
#include "support/AppFixture.h"
#include "support/FindControl.h"
#include "support/Fixtures.h"
#include "support/Modal.h"
#include "support/Pictures.h"
#include "support/TestPrompter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The viewer's picture box of slot (picSID, ...).
PictureBox* viewerBox(const frmShowSetting& viewer, PageSlot slot) {
    return control<PictureBox>(viewer, QStringLiteral("pic") + slotName(slot));
}

// Each slot's picture is one colour of its own.
int slotIndex(PageSlot slot) {
    // Neighbouring slots get neighbouring indexes, so a picture in the wrong box shows as a
    // mismatch. The result has to fit the std::uint8_t that installAll casts it to.
    return 117 + int(slot);
}

// Members are built in the order they are declared, so prompter and install must stay above app,
// whose constructor takes both.
struct ShowSettingTest : ::testing::Test {
    ShowSettingTest() : app(prompter, install.dir.path()) {
        // Japanese is the starting language, which expectMissing relies on; a test that wants
        // other settings calls loadApp again.
        loadApp(app, settingsOf(install, QStringLiteral("JAPANESE")));
    }

    QString installed(PageSlot slot) const {
        return QDir(install.panel).filePath(slotTargetName(slot));
    }

    void installAll() const {
        for (PageSlot slot : kPageSlots)
            writeAll(installed(slot), pixBytes(std::uint8_t(slotIndex(slot))));
    }

    // Announces the Japanese message for one missing picture. Call it once for each file that will
    // be missing, before openViewer.
    void expectMissing(PageSlot slot) {
        prompter.expect(QDir::toNativeSeparators(installed(slot)) +
                            QStringLiteral(" が見つかりません。"),
                        MsgCritical);
    }

    // Opens the viewer from the main window's menu and runs look on it, then closes it.
    void openViewer(const std::function<void(frmShowSetting&)>& look) {
        frmMain main(app);
        main.show();
        ASSERT_TRUE(control<QAction>(main, "MenuShow")->isEnabled());
        bool looked = false;
        // Set up before the trigger below, because that call does not return until the modal
        // viewer is closed.
        whenModal([&](QWidget* w) {
            auto* viewer = qobject_cast<frmShowSetting*>(w);
            EXPECT_NE(viewer, nullptr);
            if (viewer) {
                look(*viewer);
                looked = true;
            }
            // Looked for on w and not on viewer, so that a dialog of another type with the same
            // button is closed too and the trigger can return.
            QPushButton* close = w->findChild<QPushButton*>(QStringLiteral("cmdClose"));
            ASSERT_NE(close, nullptr);
            close->click();
        });
        control<QAction>(main, "MenuShow")->trigger();
        // Without this check a menu action that opened nothing would pass, as none of the
        // expectations in look would have run.
        EXPECT_TRUE(looked);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    TestPrompter prompter;
    TestInstall install;
    TalmoApp app;
};

TEST_F(ShowSettingTest, ShowsTheFiveInstalledPictures) {
    installAll();
    openViewer([&](frmShowSetting& v) {
        for (PageSlot slot : kPageSlots) {
            SCOPED_TRACE(slotName(slot).toStdString());
            EXPECT_EQ(pictureMismatch(*viewerBox(v, slot), builtInColour(slotIndex(slot))), "");
        }
    });
}

TEST_F(ShowSettingTest, MissingFileIsToldOnceAndShowsBlank) {
    installAll();
    QFile::remove(installed(PageSlot::Ils));
    expectMissing(PageSlot::Ils);
    prompter.onMessage = [](const TestPrompter::Call& call) {
        // Told over the viewer, once it is on screen.
        EXPECT_EQ(call.owner, QStringLiteral("frmShowSetting"));
        QWidget* w = QApplication::activeModalWidget();
        EXPECT_TRUE(w && w->isVisible());
    };
    openViewer([&](frmShowSetting& v) {
        for (PageSlot slot : kPageSlots) {
            SCOPED_TRACE(slotName(slot).toStdString());
            // Only the slot whose file was removed turns blank; the other four must keep their own
            // colours.
            const int index = slot == PageSlot::Ils ? kBlankIndex : slotIndex(slot);
            EXPECT_EQ(pictureMismatch(*viewerBox(v, slot), builtInColour(index)), "");
        }
    });
    EXPECT_EQ(prompter.calls().size(), 1u);
}

TEST_F(ShowSettingTest, NoFilesGiveFiveMessagesInSlotOrder) {
    // Replaces the Japanese settings of the fixture, so the messages expected here are the English
    // ones.
    loadApp(app, settingsOf(install, QStringLiteral("ENGLISH")));
    for (PageSlot slot : kPageSlots)
        prompter.expect(QStringLiteral("Can't find ") + QDir::toNativeSeparators(installed(slot)),
                        MsgCritical);
    openViewer([&](frmShowSetting& v) {
        for (PageSlot slot : kPageSlots)
            EXPECT_EQ(pictureMismatch(*viewerBox(v, slot), builtInColour(kBlankIndex)), "");
    });
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(ShowSettingTest, RepaintsFromMemoryAndReadsAfreshWhenOpenedAgain) {
    installAll();
    openViewer([&](frmShowSetting& v) {
        // The files go while the viewer is open, so a repaint that went back to the disk would
        // have no picture to show.
        for (PageSlot slot : kPageSlots)
            ASSERT_TRUE(QFile::remove(installed(slot)));
        v.repaint();
        for (PageSlot slot : kPageSlots) {
            viewerBox(v, slot)->repaint();
            EXPECT_EQ(pictureMismatch(*viewerBox(v, slot), builtInColour(slotIndex(slot))), "");
        }
    });
    EXPECT_TRUE(prompter.calls().empty());

    for (PageSlot slot : kPageSlots)
        expectMissing(slot);
    // The second viewer has to read the files again and miss all five; nothing may be left over
    // from the first one.
    openViewer([&](frmShowSetting&) {});
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(ShowSettingTest, OpensOnlyWhenTheFoldersExist) {
    Settings gone = settingsOf(install);
    // A path inside the install that the test never creates. The other folders stay as settingsOf
    // gives them.
    gone.PanelDir = install.path(QStringLiteral("gone"));
    loadApp(app, gone);
    frmMain main(app);
    prompter.expect(
        QStringLiteral(
            "ﾌｫﾙﾀﾞが見つかりません。\n[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの設定を行ってください"),
        MsgExclamation);
    // Declared before the trigger, so that it is already in place when the menu action runs.
    NoModal noViewer;
    control<QAction>(main, "MenuShow")->trigger();
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(ShowSettingTest, CaptionsFollowTheLanguage) {
    // The row "english" expects the Japanese captions: the language name is compared with its
    // case, and only "ENGLISH" switches.
    const struct {
        const char* language;
        const char16_t* caption;
        const char16_t* close;
    } cases[] = {{"ENGLISH", u"Show Setting", u"Close"},
                 {"english", u"現在の設定", u"閉じる"},
                 {"JAPANESE", u"現在の設定", u"閉じる"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        loadApp(app, settingsOf(install, QString::fromLatin1(c.language)));
        // Built without a parent and never shown, so captions and positions must be in place once
        // the constructor is done.
        frmShowSetting v(app, nullptr);
        EXPECT_EQ(v.objectName(), QStringLiteral("frmShowSetting"));
        EXPECT_EQ(v.windowTitle(), QString::fromUtf16(c.caption));
        EXPECT_EQ(control<QPushButton>(v, "cmdClose")->text(), QString::fromUtf16(c.close));
        for (PageSlot slot : kPageSlots) {
            const QString name = slotName(slot);
            auto* label = v.findChild<QLabel*>(QStringLiteral("lbl") + name);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), name);
            // Each box stands under its own label.
            EXPECT_EQ(viewerBox(v, slot)->pos(), label->pos() + QPoint(0, 16));
        }
    }
}

} // namespace
