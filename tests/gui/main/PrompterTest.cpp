/*
 * Exercises the real message boxes and file dialogs of QtPrompter, and the way the options window
 * hands a folder to the picker. The calls that open a box block until it closes, so each test
 * first registers with whenModal() a handler that inspects the box and dismisses it. The last test
 * runs the whole program on the test prompter instead, which records what the dialog was asked
 * for.
 */
#include "gui/main/ProgramFixture.h"
#include "support/FindControl.h"
#include "settings/FolderEntry.h"
#include "support/Modal.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

struct PrompterTest : ::testing::Test {
    PrompterTest() { owner.setObjectName(QStringLiteral("owner")); }

    TestInstall install;
    QWidget owner;
    QtPrompter prompter;
};

TEST_F(PrompterTest, AShortMessageLeavesRoomForTheWholeTitle) {
    for (MsgStyle style : {MsgInformation, MsgQuestion | MsgYesNo}) {
        whenModal<QMessageBox>([](QMessageBox* box) {
            // Measured in the title bar's own font, not the box's. The allowance is 4 * 32 = 128
            // pixels on top of the text, since a text as short as "?" would otherwise make the box
            // narrower than its title.
            const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
            // The title and, beside it, the icon and three buttons of a title bar.
            EXPECT_GE(box->width(), title.horizontalAdvance(box->windowTitle()) + 4 * 32);
            // A handler must close its box, or message() would not return.
            box->reject();
        });
        prompter.message(&owner, QStringLiteral("?"), style);
    }
}

// The four buttons of the question that may answer for all, in the program's language, and
// Escape for No.
TEST_F(PrompterTest, YesToAllAndNoToAllAreAnswersOfTheirOwn) {
    // NoButton marks the case in which Escape is pressed instead of a button. It must give plain
    // No, not NoToAll, so that it answers a single question only.
    const struct {
        bool english;
        QMessageBox::StandardButton press;
        Answer answer;
    } cases[] = {
        {true, QMessageBox::Yes, Answer::Yes},
        {true, QMessageBox::YesToAll, Answer::YesToAll},
        {false, QMessageBox::NoToAll, Answer::NoToAll},
        {false, QMessageBox::NoButton, Answer::No}, // Escape
    };
    for (const auto& c : cases) {
        prompter.setEnglish(c.english);
        whenModal<QMessageBox>([&](QMessageBox* box) {
            EXPECT_EQ(box->button(QMessageBox::YesToAll)->text(),
                      c.english ? u"Yes to all" : u"すべてはい");
            EXPECT_EQ(box->button(QMessageBox::NoToAll)->text(),
                      c.english ? u"No to all" : u"すべていいえ");
            if (c.press == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.press)->click();
        });
        EXPECT_EQ(prompter.message(&owner, QStringLiteral("?"), MsgQuestion | MsgYesNoToAll),
                  c.answer);
    }
}

TEST_F(PrompterTest, TheFolderPickerStartsAtTheFolderGiven) {
    // Neither gone nor deeper exists, so the picker has to climb two levels to reach the store.
    const QString deep = platform::joinPath(install.store, QStringLiteral("gone/deeper"));
    const struct {
        QString given;
        QString opened;
    } cases[] = {
        {install.store, install.store},
        {deep, install.store}, // the nearest folder that exists
        {{}, QDir::homePath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        whenModal<QFileDialog>([&](QFileDialog* d) {
            // Canonical paths resolve symbolic links, so a temporary folder reached through a link
            // still compares equal.
            EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(c.opened).canonicalPath());
            d->reject();
        });
        prompter.BrowseForFolder(&owner, c.given);
    }
}

// The rows of the file dialog's list once it has read its folder: name, kind and date.
QList<QStringList> listed(QFileDialog* d, int expected) {
    // Only Qt's own dialog has this view. Without it the result is empty and the caller's check of
    // the row count fails.
    auto* view = d->findChild<QTreeView*>();
    QList<QStringList> rows;
    if (!view)
        return rows;
    // The dialog's model reads the folder in the background, so rows turn up some time after it
    // opens. Each poll builds the list anew, as earlier rows may have been incomplete.
    waitFor([&] {
        const QAbstractItemModel* m = view->model();
        rows.clear();
        for (int r = 0; r < m->rowCount(view->rootIndex()); ++r) {
            QStringList row;
            // Column 1, the size, is left out.
            for (int c : {0, 2, 3})
                row.append(m->index(r, c, view->rootIndex()).data().toString());
            rows.append(row);
        }
        // More rows than expected also end the wait, and the caller's exact count then reports
        // them.
        return rows.size() >= expected;
    });
    // Puts the rows in a fixed order whatever the view's sorting. Comparison is by character code,
    // so the capital R of the picture comes before the small o of "old pictures".
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST_F(PrompterTest, FileListsSpeakTheProgramsLanguageInColumnsWideEnough) {
    ASSERT_TRUE(QDir(install.store).mkdir(QStringLiteral("old pictures")));
    install.writeStorePix(QStringLiteral("RJTT_SID_RWY34R_LONG_NAME.pix"), 57);
    QFile file(platform::joinPath(install.store, QStringLiteral("RJTT_SID_RWY34R_LONG_NAME.pix")));
    // A fixed time with one-digit month, day and hour, so that the short formats of the two
    // locales, padding included, can be compared exactly.
    const QDateTime when(QDate(2024, 3, 9), QTime(7, 5));
    // Qt sets a file's time only through an open file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) &&
                file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();
    const struct {
        bool english;
        const char16_t *folder, *pix;
        QLocale locale;
    } cases[] = {
        {false, u"フォルダ", u"PIX ファイル", QLocale(QLocale::Japanese, QLocale::Japan)},
        {true, u"Folder", u"PIX File", QLocale(QLocale::English, QLocale::UnitedStates)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        prompter.setEnglish(c.english);
        whenModal<QFileDialog>([&](QFileDialog* d) {
            // Replaces the *.pix filter given to the dialog, so the list is not narrowed to
            // pictures.
            d->setNameFilter(QStringLiteral("*"));
            const QList<QStringList> rows = listed(d, 2);
            ASSERT_EQ(rows.size(), 2);
            EXPECT_EQ(rows[0][0], u"RJTT_SID_RWY34R_LONG_NAME.pix");
            EXPECT_EQ(rows[0][1], QString::fromUtf16(c.pix));
            EXPECT_EQ(rows[0][2], c.locale.toString(when, QLocale::ShortFormat));
            EXPECT_EQ(rows[1][1], QString::fromUtf16(c.folder));
            auto* view = d->findChild<QTreeView*>();
            // sizeHintForColumn() is protected in QTreeView but public in its base class, hence
            // the second pointer.
            const QAbstractItemView* items = view;
            for (int column = 0; column < 4; ++column)
                EXPECT_GE(view->header()->sectionSize(column), items->sizeHintForColumn(column))
                    << column;
            d->reject();
        });
        prompter.ShowOpenDialog(&owner, QStringLiteral("t"),
                                {QStringLiteral("PIX File(*.PIX)"), QStringLiteral("*.pix")},
                                install.store);
    }
}

// The options hand the folder of the entry to the picker.
using OptionsPickerTest = ProgramTest;

TEST_F(OptionsPickerTest, RefStartsAtTheEntrysFolder) {
    start();
    onModal([&] { menu("MenuOption")->trigger(); },
            [&](QWidget* w) {
                auto* panel = control<QLineEdit>(w, "txtPanel");
                // Two trailing spaces, as a user might leave them in the entry. The picker must
                // get the folder without them.
                panel->setText(install.store + QStringLiteral("  "));
                // The empty answer cancels the picker, so the entry must keep its text, spaces
                // included.
                prompter.expectDialog(TestPrompter::Dialog::Folder, {});
                control<QPushButton>(w, "cmdRefPanel")->click();
                // Reading the last call of an empty list would be undefined, so the test stops
                // here if no dialog came up.
                ASSERT_FALSE(prompter.dialogs().empty());
                EXPECT_EQ(prompter.dialogs().back().initialFolder, install.store);
                EXPECT_EQ(panel->text(), install.store + QStringLiteral("  ")) << "cancelled";
                qobject_cast<QDialog*>(w)->reject();
            });
}

} // namespace
