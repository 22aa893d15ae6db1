/*
 * Drives the modal dialogs of QtPrompter as a user would and checks what they show and what the
 * calls return. Such a call doesn't come back until its dialog is closed, so every test first
 * hands whenModal an action and then makes the call. The action inspects the open dialog and
 * closes it, or for a refused replacement leaves it open for a further action. Parts of the file
 * dialog are found by the object names of Qt's own widgets, which a native dialog of the system
 * doesn't have.
 */
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "support/AppFixture.h"
#include "support/Fixtures.h"
#include "support/Modal.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Names the dialog lists in its current folder, once it has read them.
QStringList listedNames(QFileDialog* d, int expected) {
    auto* view = d->findChild<QListView*>(QStringLiteral("listView"));
    if (!view)
        return {};
    QStringList names;
    // The dialog reads a folder in the background, so the list fills some time after it opens. The
    // condition is tried repeatedly and therefore starts from an empty list each time. Accepting
    // more names than expected ends the wait on a wrong filter too, and the comparison in the test
    // then shows the surplus.
    waitFor([&] {
        names.clear();
        const QAbstractItemModel* m = view->model();
        for (int r = 0; r < m->rowCount(view->rootIndex()); ++r)
            names.append(m->index(r, 0, view->rootIndex()).data().toString());
        return names.size() >= expected;
    });
    // The order in the view isn't under test. This sort goes by character code, capitals first,
    // and the expected lists have to be written in that order.
    names.sort();
    return names;
}

// Types name into the dialog's name field. Typing there also drops the selection of the file
// list, which the dialog does only while the field has the focus.
void typeName(QFileDialog* d, const QString& name) {
    d->findChild<QListView*>(QStringLiteral("listView"))->clearSelection();
    d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
}

// What the dialog's Open or Save button does.
void choose(QFileDialog* d) {
    // QFileDialog makes accept() protected, while QDialog has it public. The call is virtual, so
    // it still runs the file dialog's own version, with its checks of the name and the question
    // before replacing.
    static_cast<QDialog*>(d)->accept();
}

class DialogsTest : public ::testing::Test {
protected:
    DialogsTest() { owner.setObjectName(QStringLiteral("owner")); }
    // The prompter returns paths with the separators of the platform, so expected paths are
    // brought into the same form.
    QString path(const QString& name) const { return QDir::toNativeSeparators(dir.filePath(name)); }

    QTemporaryDir dir;
    QWidget owner;
    QtPrompter prompter;
};

TEST_F(DialogsTest, OpenDialogAppliesThePatternWithoutRegardToCaseAndGivesTheWholePath) {
    // A folder path longer than any fixed buffer.
    const QString deep = QString(150, u'd') + u'/' + QString(150, u'e');
    // The two folder names and the slash between them make 301 characters, more than the 260 of
    // the classic Windows path limit, while each name alone stays within the 255 that file systems
    // commonly allow.
    ASSERT_TRUE(QDir(dir.path()).mkpath(deep));
    for (const char* name : {"A.BMP", "b.bmp", "c.Bmp", "d.txt", "e.bmp.txt"})
        writeAll(dir.filePath(deep + u'/' + QLatin1String(name)), "x");

    // The expectations inside the action count for nothing if no dialog opens, so the test also
    // checks that the action ran.
    bool seen = false;
    whenModal<QFileDialog>([&](QFileDialog* d) {
        seen = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Open BMP File"));
        EXPECT_EQ(d->parentWidget(), &owner);
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText(),
                  QStringLiteral("BMP File(*.BMP)"));
        // The pattern is *.bmp in small letters, yet all three spellings are listed. The file
        // e.bmp.txt stays out because the pattern has to match the end of the name.
        EXPECT_EQ(listedNames(d, 3), (QStringList{"A.BMP", "b.bmp", "c.Bmp"}));
        typeName(d, QStringLiteral("A.BMP"));
        choose(d);
    });
    const QString chosen = prompter.ShowOpenDialog(
        &owner, QStringLiteral("Open BMP File"),
        {QStringLiteral("BMP File(*.BMP)"), QStringLiteral("*.bmp")}, dir.filePath(deep));
    EXPECT_TRUE(seen);
    EXPECT_EQ(chosen, path(deep + QStringLiteral("/A.BMP")));
}

TEST_F(DialogsTest, EveryDialogGivesNothingWhenCancelled) {
    const FileFilter pix{QStringLiteral("PIX File(*.PIX)"), QStringLiteral("*.pix")};
    const std::function<QString()> runs[] = {
        [&] { return prompter.ShowOpenDialog(&owner, QStringLiteral("t"), pix, dir.path()); },
        [&] {
            return prompter.ShowSaveDialog(&owner, QStringLiteral("t"), pix, dir.path(),
                                           QStringLiteral("AB12.pix"));
        },
        [&] { return prompter.BrowseForFolder(&owner, dir.path()); },
    };
    // The counter starts anew for each dialog, so a value of 1 means that this call showed one
    // dialog and didn't ask again after the refusal.
    for (const auto& run : runs) {
        int shown = 0;
        whenModal<QFileDialog>([&](QFileDialog* d) {
            ++shown;
            d->reject();
        });
        EXPECT_EQ(run(), QString());
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(DialogsTest, SaveDialogShowsTheInitialNameAndAsksBeforeReplacing) {
    writeAll(dir.filePath(QStringLiteral("AB12.pix")), "old");
    const FileFilter pix{QStringLiteral("PIXﾌｧｲﾙ(*.PIX)"), QStringLiteral("*.pix")};

    // The existing name: the dialog asks; No keeps it open.
    bool asked = false;
    whenModal<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
                  QStringLiteral("AB12.pix"));
        // The question opens inside choose(d) below, which doesn't return until it is answered.
        // Its action therefore has to be set up before that call.
        whenModal<QMessageBox>([&, d](QMessageBox* box) {
            asked = true;
            box->button(QMessageBox::No)->click();
            // Set up after No was clicked, for the moment when the file dialog is the modal window
            // again. It has to be the same dialog, and a name that isn't taken ends it without
            // another question.
            whenModal<QFileDialog>([d](QFileDialog* again) {
                EXPECT_EQ(again, d);
                typeName(again, QStringLiteral("CD34.pix"));
                choose(again);
            });
        });
        choose(d);
    });
    EXPECT_EQ(prompter.ShowSaveDialog(&owner, QStringLiteral("PIXﾌｧｲﾙの保存"), pix, dir.path(),
                                      QStringLiteral("AB12.pix")),
              path(QStringLiteral("CD34.pix")));
    EXPECT_TRUE(asked);
    // The prompter only picks a name. The old file keeps its content whatever was answered.
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("AB12.pix"))), QByteArray("old"));

    // No initial name: the field is empty, and no extension is added.
    whenModal<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QString());
        // The name is returned as typed: plain doesn't become plain.pix although the filter is
        // *.pix.
        typeName(d, QStringLiteral("plain"));
        choose(d);
    });
    EXPECT_EQ(prompter.ShowSaveDialog(&owner, QStringLiteral("t"), pix, dir.path(), {}),
              path(QStringLiteral("plain")));
}

TEST_F(DialogsTest, FolderPickerHasItsFixedTitleAndGivesTheFolder) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("store")));
    whenModal<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("フォルダを選択してください"));
        EXPECT_EQ(d->parentWidget(), &owner);
        // The whole path is typed because the picker is opened without a starting folder, so a
        // bare name would depend on where it happens to start.
        typeName(d, dir.filePath(QStringLiteral("store")));
        choose(d);
    });
    EXPECT_EQ(prompter.BrowseForFolder(&owner, {}), path(QStringLiteral("store")));
}

// One style with the icon and the buttons it has to produce; yesNo false stands for a single Ok
// button.
struct BoxCase {
    MsgStyle style;
    QMessageBox::Icon icon;
    bool yesNo;
};

TEST_F(DialogsTest, MessageBoxIsTitledTalmoWithTheIconOfItsStyle) {
    // Icon and buttons are separate parts of a style. The last row shows it: adding MsgYesNo to
    // MsgInformation changes the buttons but leaves the icon, and doesn't turn it into a question.
    const BoxCase cases[] = {
        {MsgCritical, QMessageBox::Critical, false},
        {MsgExclamation, QMessageBox::Warning, false},
        {MsgInformation, QMessageBox::Information, false},
        {MsgQuestion | MsgYesNo, QMessageBox::Question, true},
        {MsgInformation | MsgYesNo, QMessageBox::Information, true},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.style);
        bool shown = false;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            shown = true;
            EXPECT_EQ(box->windowTitle(), u"TALMO");
            EXPECT_EQ(box->text(), u"a text\nof two lines");
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->parentWidget(), &owner);
            const auto buttons = c.yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
            EXPECT_EQ(box->standardButtons(), buttons);
            // Ends the box and with it the blocked message call below, whose answer has to match
            // the button clicked here.
            box->button(c.yesNo ? QMessageBox::Yes : QMessageBox::Ok)->click();
        });
        EXPECT_EQ(prompter.message(&owner, QStringLiteral("a text\nof two lines"), c.style),
                  c.yesNo ? Answer::Yes : Answer::Ok);
        EXPECT_TRUE(shown);
    }
}

TEST_F(DialogsTest, EscapeAnswersNo) {
    // Leaving a question with the keyboard has to count as a refusal, whichever icon it carries.
    for (MsgStyle style : {MsgQuestion | MsgYesNo, MsgInformation | MsgYesNo}) {
        whenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
        EXPECT_EQ(prompter.message(&owner, QStringLiteral("?"), style), Answer::No);
    }
}

// Qt's own texts (the buttons of a message box, the labels of the file dialogs) are in the
// language of the settings, whatever the system's.
TEST_F(DialogsTest, QtsOwnTextsFollowTheLanguage) {
    // The language name is compared with regard to case: ENGLISH gives English buttons, while
    // english isn't recognised and ends up as Japanese.
    const struct {
        const char* language;
        const char16_t *yes, *no;
    } cases[] = {{"JAPANESE", u"はい(&Y)", u"いいえ(&N)"},
                 {"ENGLISH", u"&Yes", u"&No"},
                 {"english", u"はい(&Y)", u"いいえ(&N)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TestInstall install;
        // Made anew in each row and destroyed at its end. It has to be alive while the message box
        // is shown, as Qt's texts follow the settings only as long as the application object
        // exists.
        TalmoApp app(prompter, install.dir.path());
        loadApp(app, settingsOf(install, QString::fromLatin1(c.language)));
        // Has to follow the load, since it works on the language just read from the settings.
        app.normaliseLanguage();
        whenModal<QMessageBox>([&](QMessageBox* box) {
            EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QString::fromUtf16(c.yes));
            EXPECT_EQ(box->button(QMessageBox::No)->text(), QString::fromUtf16(c.no));
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(prompter.message(&owner, QStringLiteral("?"), MsgQuestion | MsgYesNo),
                  Answer::No);
    }
    // The application that set them is gone: Qt's texts are its own again.
    whenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->button(QMessageBox::Yes)->text(), u"&Yes");
        box->button(QMessageBox::Yes)->click();
    });
    prompter.message(&owner, QStringLiteral("?"), MsgQuestion | MsgYesNo);
}

} // namespace
