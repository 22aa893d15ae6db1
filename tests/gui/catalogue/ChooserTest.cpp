/*
 * Drives the dialog that picks a picture file for one slot of a plan, from the editor's slot
 * button to the stored file name. choose selects the row, clicks the button and runs the test's
 * steps inside the open dialog; control comes back to the test when those steps have closed it.
 * The tests then look at the editor's working plans, the slot's text box and cmdUpdate, which is
 * enabled once a file is stored, even the same one. Messages are announced to the prompter before
 * the step that raises them.
 */
#include "gui/catalogue/EditorFixture.h"
#include "gui/catalogue/PlanListModel.h"

#include "core/Platform.h"
#include "gui/catalogue/frmNDChange.h"
#include "support/FindControl.h"
#include "support/Pictures.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Adds three files to the plans' pictures, which the base constructor has already put in the
// store. Z.PIX must be listed despite its capitals, notes.txt must not be listed, and bad.pix is
// listed by its name although it holds no picture.
struct ChooserTest : EditorTest {
    ChooserTest() {
        install.writeStorePix(QStringLiteral("Z.PIX"), 121);
        writeAll(QDir(install.store).filePath(QStringLiteral("bad.pix")), "not a picture");
        writeAll(QDir(install.store).filePath(QStringLiteral("notes.txt")), "x");
    }

    // The colour of plan p's picture for slot.
    static QRgb colour(int p, PageSlot slot) { return builtInColour(100 + 5 * p + int(slot)); }

    // Opens the chooser for slot of the editor's row and runs act on it; act is to close it.
    void choose(frmFLPN& ed, int row, PageSlot slot, const std::function<void(frmNDChange&)>& act) {
        // The slot buttons are disabled while no row is selected, so the row is clicked first.
        clickRow(control<QListView>(ed, "lstFLPN"), row);
        onDialog(slotButton(ed, slot), [&](QWidget* w) {
            auto* chooser = qobject_cast<frmNDChange*>(w);
            // A failed assertion leaves this lambda only, not the test; act is then not run.
            ASSERT_NE(chooser, nullptr);
            act(*chooser);
        });
    }

    void expectUnchanged(const frmFLPN& ed) {
        // Equal plans alone would not prove that nothing was stored, since storing the file a slot
        // already has leaves them equal too. cmdUpdate shows the difference.
        EXPECT_EQ(ed.editPlans(), plans);
        EXPECT_FALSE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
    }
};

TEST_F(ChooserTest, PreselectsAndPreviewsTheSlotsFileAndOkStoresIt) {
    auto ed = open();
    choose(*ed, 1, PageSlot::Ils, [&](frmNDChange& c) {
        EXPECT_EQ(c.windowTitle(), u"画面変更(ILS)");
        EXPECT_EQ(control<QPushButton>(c, "cmdCancel")->text(), u"ｷｬﾝｾﾙ");
        // Builds the expected list from the slots of the three plans plus the two extra pictures.
        // The plan's name does not matter here, so it is left empty. The sort ignores case, which
        // puts bad.pix among the lower-case names of plan b.
        QStringList listed;
        for (const char* p : {"a", "b", "c"})
            for (PageSlot slot : kPageSlots)
                listed.append(planOf({}, QString::fromLatin1(p)).slot(slot));
        listed.append({"bad.pix", "Z.PIX"});
        listed.sort(Qt::CaseInsensitive);
        EXPECT_EQ(rows(control<QListWidget>(c, "filPIX")), listed);
        EXPECT_EQ(c.selectedFile(), u"b_ils.pix");
        // The preselected file counts as picked although nothing was clicked, so OK is accepted at
        // once.
        EXPECT_TRUE(c.filePicked());
        EXPECT_EQ(pictureMismatch(*control<PictureBox>(c, "picND"), colour(1, PageSlot::Ils)), "");
        // Return goes to the dialog itself and has to act as OK.
        QTest::keyClick(&c, Qt::Key_Return);
    });
    EXPECT_EQ(control<QLineEdit>(ed, "txtILS")->text(), u"b_ils.pix");
    // The slot gets back the name it had, so the plans compare equal while cmdUpdate is enabled
    // all the same.
    EXPECT_EQ(ed->editPlans(), plans);
    EXPECT_TRUE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
}

TEST_F(ChooserTest, ChosenFileIsStoredByNameAlone) {
    auto ed = open();
    choose(*ed, 0, PageSlot::Fms2, [&](frmNDChange& c) {
        // Looks the row up by name, as its number depends on the sorting. If the name were
        // missing, indexOf would give -1 and clickRow would fail on it.
        clickRow(control<QListWidget>(c, "filPIX"),
                 int(rows(control<QListWidget>(c, "filPIX")).indexOf(u"Z.PIX")));
        EXPECT_EQ(pictureMismatch(*control<PictureBox>(c, "picND"), builtInColour(121)), "");
        control<QPushButton>(c, "cmdOK")->click();
    });
    // The name is stored as listed, in capitals and without the store's folder.
    EXPECT_EQ(ed->editPlans()[0].Fms2, u"Z.PIX");
    EXPECT_EQ(control<QLineEdit>(ed, "txtFMS2")->text(), u"Z.PIX");
    EXPECT_EQ(ed->selectedRow(), 0);
    EXPECT_TRUE(control<QPushButton>(ed, "cmdUpdate")->isEnabled());
}

TEST_F(ChooserTest, AnEmptySlotShowsBlankAndOkWithNothingSelectedIsRefused) {
    // The slot must be emptied before useCatalogue writes the plans and reads them back, since the
    // editor copies the catalogue when it opens.
    plans[2].Star.clear();
    useCatalogue(plans, QStringLiteral("ENGLISH"));
    auto ed = open();
    choose(*ed, 2, PageSlot::Star, [&](frmNDChange& c) {
        EXPECT_EQ(c.windowTitle(), u"Change File(STAR)");
        EXPECT_EQ(control<QPushButton>(c, "cmdCancel")->text(), u"Cancel");
        EXPECT_TRUE(control<QListWidget>(c, "filPIX")->selectedItems().isEmpty());
        EXPECT_FALSE(c.filePicked());
        EXPECT_EQ(pictureMismatch(*control<PictureBox>(c, "picND"), builtInColour(kBlankIndex)),
                  "");
        // OK with nothing selected tells this and leaves the dialog open, so the steps go on and
        // close it themselves.
        prompter.expect(QStringLiteral("Not selected."), MsgExclamation);
        control<QPushButton>(c, "cmdOK")->click();
        EXPECT_TRUE(prompter.allAnswered());
        EXPECT_TRUE(c.isVisible());
        c.close(); // nothing picked: no question
    });
    expectUnchanged(*ed);

    // From the keyboard, the first arrow key picks the first file.
    choose(*ed, 2, PageSlot::Star, [&](frmNDChange& c) {
        // With no current row the arrow key goes to the top of the list. Ignoring case, a_fms1.pix
        // sorts first, and moving there also draws its preview.
        QTest::keyClick(control<QListWidget>(c, "filPIX"), Qt::Key_Down);
        EXPECT_EQ(c.selectedFile(), u"a_fms1.pix");
        EXPECT_EQ(pictureMismatch(*control<PictureBox>(c, "picND"), colour(0, PageSlot::Fms1)), "");
        // Return in the list stores the file too, without the focus being on cmdOK.
        QTest::keyClick(control<QListWidget>(c, "filPIX"), Qt::Key_Return);
    });
    EXPECT_EQ(control<QLineEdit>(ed, "txtSTAR")->text(), u"a_fms1.pix");
}

TEST_F(ChooserTest, AFileGoneFromTheStoreSelectsNothingAndTellsNothing) {
    // Removed before the dialog opens. The plan still names the file, so the dialog has a name to
    // preselect but no row for it.
    ASSERT_TRUE(QFile::remove(QDir(install.store).filePath(plans[1].Star)));
    auto ed = open();
    choose(*ed, 1, PageSlot::Star, [&](frmNDChange& c) {
        EXPECT_TRUE(control<QListWidget>(c, "filPIX")->selectedItems().isEmpty());
        EXPECT_FALSE(c.filePicked());
        EXPECT_EQ(pictureMismatch(*control<PictureBox>(c, "picND"), builtInColour(kBlankIndex)),
                  "");
        // Escape leaves without a question, as nothing was picked.
        QTest::keyClick(&c, Qt::Key_Escape);
    });
    expectUnchanged(*ed);
}

TEST_F(ChooserTest, TheCloseBoxAsksWhenAFileWasPicked) {
    // stored is the file the slot should end up with, or null where the answer No must leave the
    // plan alone.
    const struct {
        bool pickAnother;
        Answer answer;
        const char* stored;
    } cases[] = {
        {true, Answer::Yes, "c_fms1.pix"},
        {true, Answer::No, nullptr},
        {false, Answer::Yes, "a_fms1.pix"}, // the preselection counts as picked
        {false, Answer::No, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pickAnother << " " << int(c.answer));
        auto ed = open();
        choose(*ed, 0, PageSlot::Fms1, [&](frmNDChange& chooser) {
            if (c.pickAnother)
                clickRow(control<QListWidget>(chooser, "filPIX"),
                         int(rows(control<QListWidget>(chooser, "filPIX")).indexOf(u"c_fms1.pix")));
            // Announced before close, because the question comes up while close is running.
            prompter.expect(QStringLiteral("更新しますか？"), MsgQuestion | MsgYesNo, c.answer);
            chooser.close();
        });
        EXPECT_TRUE(prompter.allAnswered());
        EXPECT_EQ(control<QLineEdit>(ed, "txtFMS1")->text(),
                  c.stored ? QString::fromLatin1(c.stored) : plans[0].Fms1);
        // With the preselection kept, Yes and No both leave a_fms1.pix in the text box. Here they
        // differ: Yes enables cmdUpdate, No does not.
        EXPECT_EQ(control<QPushButton>(ed, "cmdUpdate")->isEnabled(), c.stored != nullptr);
    }
}

TEST_F(ChooserTest, CancelAfterPickingStoresNothingAndAsksNothing) {
    auto ed = open();
    choose(*ed, 0, PageSlot::Sid, [&](frmNDChange& c) {
        // Moves from a_sid.pix to the next row. The check after it makes sure that something else
        // was really picked, or the cancel would prove nothing.
        QTest::keyClick(control<QListWidget>(c, "filPIX"), Qt::Key_Down);
        EXPECT_NE(c.selectedFile(), plans[0].Sid);
        control<QPushButton>(c, "cmdCancel")->click();
    });
    expectUnchanged(*ed);
    EXPECT_EQ(control<QLineEdit>(ed, "txtSID")->text(), plans[0].Sid);
}

TEST_F(ChooserTest, AForeignFileIsToldShownBlankAndCanBeStored) {
    useCatalogue(plans, QStringLiteral("ENGLISH"));
    auto ed = open();
    choose(*ed, 2, PageSlot::Sid, [&](frmNDChange& c) {
        // A good picture is shown first, so the blank one later must come from drawing bad.pix.
        EXPECT_EQ(pictureMismatch(*control<PictureBox>(c, "picND"), colour(2, PageSlot::Sid)), "");
        // The message carries the path as displayed, not the bare name that the list shows.
        prompter.expect(platform::displayPath(QDir(install.store).filePath("bad.pix")) +
                            QStringLiteral(" isn't ND file."),
                        MsgExclamation);
        clickRow(control<QListWidget>(c, "filPIX"),
                 int(rows(control<QListWidget>(c, "filPIX")).indexOf(u"bad.pix")));
        EXPECT_TRUE(prompter.allAnswered());
        EXPECT_EQ(pictureMismatch(*control<PictureBox>(c, "picND"), builtInColour(kBlankIndex)),
                  "");
        // Being told about the file does not stop it from being stored.
        control<QPushButton>(c, "cmdOK")->click();
    });
    EXPECT_EQ(ed->editPlans()[2].Sid, u"bad.pix");
}

TEST_F(ChooserTest, APictureNameTheSettingsFileCannotHoldIsNotStored) {
    // The file is a proper picture and previews as one, so it is refused for its name alone.
    writeAll(QDir(install.store).filePath(QStringLiteral("café.pix")), pixBytes(120));
    auto ed = open();
    // The last line of the message names the character that cannot be saved.
    const QString told = QStringLiteral("café.pix は設定ﾌｧｲﾙに保存できない文字を含んでいます。"
                                        "\n文字: é");
    choose(*ed, 0, PageSlot::Ils, [&](frmNDChange& c) {
        clickRow(control<QListWidget>(c, "filPIX"),
                 int(rows(control<QListWidget>(c, "filPIX")).indexOf(u"café.pix")));
        EXPECT_EQ(pictureMismatch(*control<PictureBox>(c, "picND"), builtInColour(120)), "");
        prompter.expect(told, MsgExclamation);
        // Refused: the dialog stays open and the file stays selected, which is why closing it next
        // asks the question.
        control<QPushButton>(c, "cmdOK")->click();
        EXPECT_TRUE(c.isVisible());
        // The close box asks, and Yes is refused the same way; the dialog closes all the same.
        prompter.expect(QStringLiteral("更新しますか？"), MsgQuestion | MsgYesNo, Answer::Yes);
        prompter.expect(told, MsgExclamation);
        c.close();
    });
    // Neither OK nor Yes may have let the name through to the editor.
    expectUnchanged(*ed);
}

} // namespace
