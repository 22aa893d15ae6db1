/*
 * Drives the window that turns one 4 or 8-bit bitmap of 148 x 155 pixels into a PIX file, from
 * opening and preview to saving and the question asked on closing. Most tests write a bitmap from
 * a draft, open it through the dialog, and compare the preview with the draft's colours and the
 * saved file with one computed from them. The state they follow is the window's unsaved mark,
 * which opening sets, a successful save clears and closing consults. Answers to dialogs and
 * messages must be queued before the click or close that brings them up.
 */
#include "gui/convert/frmConvert.h"

#include "core/Platform.h"
#include "gui/ImageBox.h"
#include "gui/TalmoApp.h"
#include "gui/main/frmMain.h"
#include "pix/PixEncoder.h"
#include "support/AppFixture.h"
#include "support/BmpWriter.h"
#include "support/FindControl.h"
#include "support/Fixtures.h"
#include "support/Modal.h"
#include "support/Pictures.h"
#include "support/TestPrompter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <random>
#include <set>

namespace {

using Dialog = TestPrompter::Dialog;

// Counts the paints of a widget.
// A 148 x 155 bitmap of 256 random colours.
BmpDraft randomBitmap(unsigned seed = 1) {
    // The generator's sequence is fixed by the C++ standard, so a seed gives the same colours on
    // each platform and run. Another seed gives another picture, which tells two bitmaps apart.
    std::mt19937 random(seed);
    BmpDraft s;
    for (int i = 0; i < 256; ++i)
        s.table.push_back(RgbColor(random() & 0xFFFFFF));
    // The x * y term makes each row step through the table differently, so swapped or shifted rows
    // show up. At x = 2, y = 3 the index is 14 + 39 + 6 = 59.
    s.index = [](int x, int y) { return (x * 7 + y * 13 + x * y) % 256; };
    return s;
}

// The installation, the application on it and the steps shared by the tests. The helpers that look
// at the window check its picture, its Save button and its unsaved mark together, since these must
// change together.
struct ConvertTest : ::testing::Test {
    ConvertTest() : app(prompter, install.dir.path()) { use(); }

    // Loads new settings into the application. It can also be called while a window is open, as a
    // user might change the options. Without a language the window speaks Japanese.
    void use(const QString& language = {}, int convertMode = 0) {
        Settings s = settingsOf(install, language);
        s.ConvertMode = convertMode;
        loadApp(app, s);
    }

    // A bitmap in the program folder.
    QString bitmap(const QString& name, const BmpDraft& draft) const {
        // Writes over a file of the same name, so a loop may call this again with one name.
        const QString path = platform::joinPath(install.dir.path(), name);
        writeAll(path, bmpBytes(draft).bytes);
        return path;
    }

    QString stored(const QString& name) const { return platform::joinPath(install.store, name); }

    std::unique_ptr<frmConvert> open() {
        auto w = std::make_unique<frmConvert>(app, nullptr);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // Opens path through the open dialog.
    void openFile(frmConvert& w, const QString& path) {
        // An empty path stands for a cancelled dialog. A message that the opening should raise
        // must be queued before this is called, and the last check then covers it too.
        prompter.expectDialog(Dialog::Open, path);
        QTest::mouseClick(control<QPushButton>(w, "cmdOpen"), Qt::LeftButton);
        EXPECT_TRUE(prompter.allAnswered());
    }

    // Empty means more than a blank picture: the box shows the plain window colour, nothing can be
    // saved, nothing counts as unsaved, and both the pixels and the colour table are gone.
    void expectEmpty(frmConvert& w) {
        EXPECT_EQ(pictureMismatch(
                      *control<PictureBox>(w, "picND"),
                      control<PictureBox>(w, "picND")->palette().color(QPalette::Window).rgb()),
                  "");
        EXPECT_FALSE(control<QPushButton>(w, "cmdSave")->isEnabled());
        EXPECT_FALSE(w.unsavedImage());
        EXPECT_TRUE(w.bitmap().Pixels.empty());
        EXPECT_TRUE(w.bitmap().ColorTable.empty());
    }

    void expectShows(frmConvert& w, const BmpDraft& draft) {
        // The preview has the bitmap's own colours, not the palette colours it will be saved in.
        EXPECT_EQ(pictureMismatch(*control<PictureBox>(w, "picND"),
                                  [&](int x, int y) { return qrgbOf(draftColour(draft, x, y)); }),
                  "");
        EXPECT_TRUE(control<QPushButton>(w, "cmdSave")->isEnabled());
        EXPECT_TRUE(w.unsavedImage());
    }

    // The PIX file that the matching rule makes of draft's picture.
    QByteArray pixOf(const BmpDraft& draft, int mode) const {
        // Matches each pixel with the program's own rule for the mode, so what is tested is the
        // window's part: the colours it passes on, the order of the pixels and the header.
        const std::vector<MatchCandidate> candidates = matchCandidates(app.palette(), mode);
        QByteArray bytes(reinterpret_cast<const char*>(app.palette().header.data()), 12);
        // Row by row from the top, whatever the order of the rows in the bitmap file.
        for (int y = 0; y < kPixHeight; ++y)
            for (int x = 0; x < kPixWidth; ++x)
                bytes.append(char(matchColor(draftColour(draft, x, y), candidates)));
        return bytes;
    }

    // app is built from the two members above it, so this order must stay.
    TestPrompter prompter;
    TestInstall install;
    TalmoApp app;
};

TEST_F(ConvertTest, OpensFromTheMenuOnceTheFoldersExist) {
    frmMain main(app);
    EXPECT_TRUE(control<QAction>(main, "MenuConvert")->isEnabled());
    EXPECT_TRUE(control<QAction>(main, "MenuFMS")->isEnabled());
    bool seen = false;
    // Must be set before the trigger, which blocks until the dialog is closed.
    whenModal([&](QWidget* w) {
        seen = qobject_cast<frmConvert*>(w) != nullptr;
        w->close();
    });
    control<QAction>(main, "MenuConvert")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The folder vanishes while the main window is open. Its entry can still be triggered, so the
    // check has to be made at that moment and not just when the menu is built.
    QDir(install.store).removeRecursively();
    prompter.expect(
        QStringLiteral(
            "ﾌｫﾙﾀﾞが見つかりません。\n[ﾌｧｲﾙ(F)]→[ｵﾌﾟｼｮﾝ(O)]でﾌｫﾙﾀﾞの設定を行ってください"),
        MsgExclamation);
    // From here on a modal window would be a failure: the message takes the converter's place.
    NoModal noConverter;
    control<QAction>(main, "MenuConvert")->trigger();
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(ConvertTest, LaidOutInEitherLanguage) {
    // The last row shows that the language is matched exactly: "english" in small letters is not
    // ENGLISH and gives the Japanese texts.
    const struct {
        const char* language;
        const char16_t *caption, *open, *save, *close;
    } cases[] = {
        {"JAPANESE", u"BMP→PIX変換", u"開く", u"保存", u"閉じる"},
        {"ENGLISH", u"Convert BMP to PIX", u"Open", u"Save", u"Close"},
        {"english", u"BMP→PIX変換", u"開く", u"保存", u"閉じる"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        use(QString::fromLatin1(c.language));
        auto w = open();
        EXPECT_EQ(w->objectName(), u"frmConvert");
        EXPECT_EQ(w->windowTitle(), QString::fromUtf16(c.caption));
        EXPECT_EQ(control<QPushButton>(w, "cmdOpen")->text(), QString::fromUtf16(c.open));
        EXPECT_EQ(control<QPushButton>(w, "cmdSave")->text(), QString::fromUtf16(c.save));
        EXPECT_EQ(control<QPushButton>(w, "cmdClose")->text(), QString::fromUtf16(c.close));
        EXPECT_EQ(w->size(), QSize(247, 198));
        // Positions and sizes in pixels within the window.
        const std::pair<QWidget*, QRect> places[] = {
            {control<PictureBox>(w, "picND"), {9, 8, 152, 159}},
            {control<QPushButton>(w, "cmdOpen"), {176, 8, 65, 25}},
            {control<QPushButton>(w, "cmdSave"), {176, 40, 65, 25}},
            {control<QPushButton>(w, "cmdClose"), {176, 168, 65, 25}},
            {control<ImageBox>(w, "picPBar"), {8, 176, 153, 17}},
        };
        for (const auto& [widget, rect] : places)
            EXPECT_EQ(widget->geometry(), rect) << widget->objectName().toStdString();
        // The box is 152 x 159 with a frame of 2 pixels on each side, which leaves 148 x 155 for
        // the picture, so it is shown without scaling.
        EXPECT_EQ(control<PictureBox>(w, "picND")->contentsRect().size(),
                  QSize(kPixWidth, kPixHeight));
        expectEmpty(*w);
        EXPECT_EQ(w->progressBar().Target(), control<ImageBox>(w, "picPBar"));
        // The bar counts pixels, so a full picture is 100 %.
        EXPECT_EQ(w->progressBar().Max(), kPixPixels);
        EXPECT_EQ(w->progressBar().Value(), 0);
        EXPECT_EQ(w->progressBar().ForeColor(), 16711680);
        w->close();
    }
}

TEST_F(ConvertTest, OpensPreviewsAndSavesUnderTheBitmapsName) {
    const BmpDraft draft = randomBitmap();
    const QString bmp = bitmap(QStringLiteral("sid01.bmp"), draft);
    auto w = open();
    // Attached before the file is opened, so that it sees the paints of the reading as well.
    PaintCounter bar(control<ImageBox>(w, "picPBar"));
    openFile(*w, bmp);
    // Title, filter, starting folder, proposed name and owner. Opening starts in the program
    // folder without a name; saving starts in the store with the bitmap's name and the new ending.
    expectDialogCall(prompter.dialogs().back(), {Dialog::Open,
                                                 "BMPﾌｧｲﾙを開く",
                                                 {"BMPﾌｧｲﾙ(*.BMP)", "*.bmp"},
                                                 app.programFolder(),
                                                 "",
                                                 "frmConvert"});
    EXPECT_EQ(w->bmpPath(), bmp);
    expectShows(*w, draft);
    // One step a row, shown as it came, and back to 0 %.
    EXPECT_GE(bar.paints, kPixHeight + 1);
    EXPECT_EQ(w->progressBar().Value(), 0);

    const QString pix = stored(QStringLiteral("sid01.pix"));
    prompter.expectDialog(Dialog::Save, pix);
    // Reset, or the paints counted while opening would already satisfy the check on saving.
    bar.paints = 0;
    QTest::mouseClick(control<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    expectDialogCall(prompter.dialogs().back(), {Dialog::Save,
                                                 "PIXﾌｧｲﾙの保存",
                                                 {"PIXﾌｧｲﾙ(*.PIX)", "*.pix"},
                                                 install.store,
                                                 "sid01.pix",
                                                 "frmConvert"});
    // Mode 0, the default of the fixture, matches against the full colour set.
    EXPECT_EQ(readAll(pix), pixOf(draft, 0));
    EXPECT_GE(bar.paints, kPixHeight + 1);
    EXPECT_EQ(w->progressBar().Value(), 0);
    EXPECT_FALSE(w->unsavedImage());
    EXPECT_TRUE(
        control<QPushButton>(w, "cmdSave")->isEnabled()); // to save it again under another name

    // Saved: closing asks nothing (the test prompter fails on any message).
    QTest::mouseClick(control<QPushButton>(w, "cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ConvertTest, RefusedBitmapsAreToldAndEmptyTheWindow) {
    use(QStringLiteral("ENGLISH"));
    const BmpDraft good = randomBitmap();
    // Makes a copy of the good bitmap and changes it in one respect, so that a refusal can be
    // traced to that change.
    const auto variant = [&](const std::function<void(BmpDraft&)>& change) {
        BmpDraft s = good;
        change(s);
        return s;
    };
    // A folder with a bitmap's name exists but is no file, and is reported like a missing one.
    const QString folder = platform::joinPath(install.dir.path(), QStringLiteral("folder.bmp"));
    QDir().mkdir(folder);
    const QString none = platform::joinPath(install.dir.path(), QStringLiteral("none.bmp"));
    QByteArray huge = bmpBytes(good).bytes;
    // A bitmap file holds its width at byte 18 and its height at byte 22, lowest byte first, so 21
    // and 25 are their highest bytes. The width 148 turns into 0x7F000094, and a size computed
    // from such numbers would overflow 32 bits.
    huge[21] = char(0x7F); // a width and a height of more than 2^30 each
    huge[25] = char(0x7F);
    writeAll(platform::joinPath(install.dir.path(), QStringLiteral("huge.bmp")), huge);

    // The depth, the compression and the size each have a message of their own. A negative height
    // marks a bitmap stored from the top row down; it is refused as a wrong size although it has
    // 155 rows.
    const struct {
        QString path;
        QString message;
        MsgStyle style;
    } cases[] = {
        {bitmap("24.bmp", variant([](BmpDraft& s) { s.bitCount = 24; })),
         "Different color mode. 4/8bit color only.", MsgExclamation},
        {bitmap("rle.bmp", variant([](BmpDraft& s) { s.compression = 1; })),
         "RLE type not supported.", MsgExclamation},
        {bitmap("wide.bmp", variant([](BmpDraft& s) {
                    s.bitCount = 4;
                    s.width = 150;
                })),
         "Different Size! 148x155pixel Only supported.", MsgExclamation},
        {bitmap("topdown.bmp", variant([](BmpDraft& s) { s.height = -155; })),
         "Different Size! 148x155pixel Only supported.", MsgExclamation},
        {platform::joinPath(install.dir.path(), QStringLiteral("huge.bmp")),
         "Different Size! 148x155pixel Only supported.", MsgExclamation},
        {none, "Can't find file.", MsgCritical},
        {folder, "Can't find file.", MsgCritical},
    };
    auto w = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A good picture goes in first. Without it, the window would be empty anyway and the check
        // after the refusal would prove nothing.
        openFile(*w, bitmap(QStringLiteral("good.bmp"), good));
        expectShows(*w, good);
        prompter.expect(c.message, c.style);
        openFile(*w, c.path);
        expectEmpty(*w);
    }
}

TEST_F(ConvertTest, AWrongSizeIsReadWholeBeforeItIsRefused) {
    BmpDraft wide = randomBitmap();
    wide.bitCount = 4;
    // Four bits address 16 colours, so the table is cut to match.
    wide.table.resize(16);
    wide.width = 150;
    auto w = open();
    PaintCounter bar(control<ImageBox>(w, "picPBar"));
    prompter.expect(QStringLiteral("148x155pixel以外のｻｲｽﾞは読み込めません。"), MsgExclamation);
    // Runs at the moment the message comes up, which is the one way to check that the bar was
    // finished and reset before it. The gauge's 22940 pixels fill 152 rows of 150 and 140 pixels
    // of one more, hence 153 steps.
    prompter.onMessage = [&](const TestPrompter::Call&) {
        // Up to 100 % (153 rows of 150 pixels) and back to 0, before the message.
        EXPECT_GE(bar.paints, 153 + 1);
        EXPECT_EQ(w->progressBar().Value(), 0);
    };
    openFile(*w, bitmap(QStringLiteral("wide.bmp"), wide));
    expectEmpty(*w);
}

TEST_F(ConvertTest, AFileThatCannotBeReadIsTold) {
    const QString bmp = bitmap(QStringLiteral("locked.bmp"), randomBitmap());
    auto w = open();
    // Loaded so that the failure has a picture to clear away.
    openFile(*w, bitmap(QStringLiteral("good.bmp"), randomBitmap(2)));
    prompter.expect(platform::displayPath(bmp) + QStringLiteral(" を読み込めません。"),
                    MsgCritical);
    prompter.expectDialog(Dialog::Open, bmp);
    {
        // Reading fails within this scope only, and the bitmaps are written before it. The file
        // exists, so the message is the one for a file that can't be read, not the one for a
        // missing file.
        FailFileOp fail(platform::FileOp::Read, EACCES);
        QTest::mouseClick(control<QPushButton>(w, "cmdOpen"), Qt::LeftButton);
    }
    EXPECT_TRUE(prompter.allAnswered());
    expectEmpty(*w);
}

TEST_F(ConvertTest, ACancelledOpenChangesNothing) {
    const BmpDraft draft = randomBitmap();
    const QString bmp = bitmap(QStringLiteral("a.bmp"), draft);
    auto w = open();
    openFile(*w, bmp);
    // An empty path is the cancelled dialog: picture, path and unsaved mark all stay.
    openFile(*w, QString());
    expectShows(*w, draft);
    EXPECT_EQ(w->bmpPath(), bmp);

    // Saved, then opened again: unsaved again, without a question.
    prompter.expectDialog(Dialog::Save, stored(QStringLiteral("a.pix")));
    control<QPushButton>(w, "cmdSave")->click();
    EXPECT_FALSE(w->unsavedImage());
    // Opening the file again marks the picture unsaved even though its PIX was just written.
    // Nothing is asked, as the one being replaced had been saved.
    openFile(*w, bmp);
    EXPECT_TRUE(w->unsavedImage());
    prompter.expect(QStringLiteral("保存しますか？"), MsgQuestion | MsgYesNo, Answer::No);
    w->close();
}

TEST_F(ConvertTest, OsTwoAndFourBitBitmapsPreviewInTheirOwnColours) {
    // Bits per pixel and size of the header. A header of 12 bytes is the OS/2 form, whose colour
    // table has three bytes per colour; the one of 40 bytes has four, so reading one as the other
    // would shift the colours.
    const std::pair<int, std::uint32_t> kinds[] = {{4, 12}, {8, 12}, {4, 40}};
    for (const auto& [bits, header] : kinds) {
        SCOPED_TRACE(testing::Message() << bits << " bits, header " << header);
        BmpDraft draft = randomBitmap(bits);
        draft.bitCount = bits;
        draft.headerSize = header;
        // 2 to the power of the depth: 16 colours for 4 bits, 256 for 8.
        draft.table.resize(size_t(1) << bits);
        auto w = open();
        openFile(*w, bitmap(QStringLiteral("b.bmp"), draft));
        expectShows(*w, draft);
        // The picture was never saved, so closing has to ask, and No lets the window go.
        prompter.expect(QStringLiteral("保存しますか？"), MsgQuestion | MsgYesNo, Answer::No);
        w->close();
    }
}

TEST_F(ConvertTest, ConvertModeIsReadWhenSaving) {
    const BmpDraft draft = randomBitmap(5);
    auto w = open();
    openFile(*w, bitmap(QStringLiteral("mode.bmp"), draft));
    // A mode remembered from the opening of the window would give the full set here and fail the
    // comparison.
    use({}, 1); // the settings change while the window is open
    const QString pix = stored(QStringLiteral("reduced.pix"));
    prompter.expectDialog(Dialog::Save, pix);
    control<QPushButton>(w, "cmdSave")->click();
    const QByteArray bytes = readAll(pix);
    EXPECT_EQ(bytes, pixOf(draft, 1));
    std::set<int> used;
    for (qsizetype i = kPixHeaderBytes; i < bytes.size(); ++i)
        used.insert(std::uint8_t(bytes[i]));
    // In reduced mode a pixel may hold index 57 or one from 116 to 127.
    for (int index : used)
        EXPECT_TRUE(index == 57 || (index >= 116 && index <= 127)) << index;
    // Guards against a file that passes the check above because it holds just one or two colours.
    EXPECT_GT(used.size(), 5u);
}

TEST_F(ConvertTest, ClosingWithAnUnsavedPictureAsks) {
    // What follows the answer to the question: nothing more, a save dialog that is cancelled, a
    // save that works, or one that fails and is followed by a second close answered with No.
    enum class Then { Nothing, CancelSave, Save, FailThenNo };
    // The cases also vary the way of closing, by the button, by close() and by Escape, because all
    // three must come to the same question.
    const struct {
        const char* what;
        Answer answer;
        Then then;
        std::function<void(frmConvert&)> close;
    } cases[] = {
        {"no", Answer::No, Then::Nothing,
         [](frmConvert& w) { control<QPushButton>(w, "cmdClose")->click(); }},
        {"yes, cancel", Answer::Yes, Then::CancelSave, [](frmConvert& w) { w.close(); }},
        {"yes, save", Answer::Yes, Then::Save,
         [](frmConvert& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"yes, fail", Answer::Yes, Then::FailThenNo,
         [](frmConvert& w) { control<QPushButton>(w, "cmdClose")->click(); }},
    };
    const BmpDraft draft = randomBitmap(7);
    const QString bmp = bitmap(QStringLiteral("star.bmp"), draft);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pix = stored(QStringLiteral("star.pix"));
        // Removes the file that an earlier case may have saved, so that its presence below speaks
        // for this case alone.
        QFile::remove(pix);
        auto w = open();
        openFile(*w, bmp);
        prompter.expect(QStringLiteral("保存しますか？"), MsgQuestion | MsgYesNo, c.answer);
        const QString folder = stored(QStringLiteral("folder.pix"));
        switch (c.then) {
        case Then::Nothing:
            break;
        case Then::CancelSave:
            // Cancelling the save dialog does not cancel the closing: the window is expected to be
            // gone and no file written.
            prompter.expectDialog(Dialog::Save, QString());
            break;
        case Then::Save:
            prompter.expectDialog(Dialog::Save, pix);
            break;
        case Then::FailThenNo:
            // A folder in the place of the file makes the write fail without any injected error.
            QDir().mkdir(folder);
            prompter.expectDialog(Dialog::Save, folder);
            prompter.expect(platform::displayPath(folder) + QStringLiteral(" に書き込めません。"),
                            MsgExclamation);
            break;
        }
        c.close(*w);
        EXPECT_TRUE(prompter.allAnswered());
        // Of the four cases, one may leave a PIX file behind.
        EXPECT_EQ(QFileInfo::exists(pix), c.then == Then::Save);
        if (c.then == Then::Save) {
            EXPECT_EQ(readAll(pix), pixOf(draft, 0));
        }
        // Only a failed write keeps the window open, since closing it would lose a picture that
        // the user asked to keep.
        if (c.then == Then::FailThenNo) {
            // The picture stays, unsaved, and closing asks again.
            EXPECT_TRUE(w->isVisible());
            expectShows(*w, draft);
            prompter.expect(QStringLiteral("保存しますか？"), MsgQuestion | MsgYesNo, Answer::No);
            c.close(*w);
        }
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(ConvertTest, AFailedSaveKeepsTheOldFile) {
    use(QStringLiteral("ENGLISH"));
    auto w = open();
    openFile(*w, bitmap(QStringLiteral("ils.bmp"), randomBitmap(9)));
    const QString pix = stored(QStringLiteral("ils.pix"));
    // Stands for an earlier PIX with other content than the picture about to be saved.
    writeAll(pix, pixBytes(117));
    prompter.expectDialog(Dialog::Save, pix);
    prompter.expect(QStringLiteral("Can't write ") + platform::displayPath(pix), MsgExclamation);
    {
        // The write fails as on a full disk. The old file must come through unchanged, so new
        // bytes may not go straight into it.
        FailFileOp fail(platform::FileOp::Write, ENOSPC);
        control<QPushButton>(w, "cmdSave")->click();
    }
    EXPECT_EQ(readAll(pix), pixBytes(117));
    // A failed save leaves the picture unsaved, which is why closing asks below, and the bar
    // returns to 0 as after a successful one.
    EXPECT_TRUE(w->unsavedImage());
    EXPECT_EQ(w->progressBar().Value(), 0);
    prompter.expect(QStringLiteral("Do you want to save?"), MsgQuestion | MsgYesNo, Answer::No);
    w->close();
}

// The folder could not be synced after the move: the file holds the picture, so it counts as
// saved, and the user is told that the system could not confirm it.
TEST_F(ConvertTest, AFolderThatCannotBeSyncedSavesThePictureAndSaysSo) {
    use(QStringLiteral("ENGLISH"));
    const BmpDraft draft = randomBitmap(11);
    const QString bmp = bitmap(QStringLiteral("vor.bmp"), draft);
    const QString pix = stored(QStringLiteral("vor.pix"));
    const QString told = kNotDurable.in(true, {platform::displayPath(pix)});
    // Both ways to save are run, since the window has to go on differently: it closes in the one
    // case and stays open in the other.
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "saved on closing" : "saved by the button");
        // Put back to other content on both rounds, so that the comparison below proves a new
        // write.
        writeAll(pix, pixBytes(117));
        auto w = open();
        openFile(*w, bmp);
        if (closing)
            prompter.expect(QStringLiteral("Do you want to save?"), MsgQuestion | MsgYesNo,
                            Answer::Yes);
        // On closing, three things come in turn: the question, the save dialog and the notice. By
        // the button it is the last two.
        prompter.expectDialog(Dialog::Save, pix);
        prompter.expect(told, MsgExclamation);
        {
            FailFileOp fail(platform::FileOp::SyncFolder);
            if (closing)
                w->close();
            else
                control<QPushButton>(w, "cmdSave")->click();
            // The failure was met exactly once, so the notice does come from the sync of the
            // folder and the save was not tried again.
            EXPECT_EQ(fail.seen(), 1);
        }
        EXPECT_TRUE(prompter.allAnswered());
        EXPECT_EQ(readAll(pix), pixOf(draft, 0));
        // Unlike after a failed write, the picture counts as saved, and on closing the window goes
        // without another question.
        EXPECT_FALSE(w->unsavedImage());
        EXPECT_EQ(w->isVisible(), !closing);
        // The injected failure ended with its scope, so this second save runs without trouble.
        if (!closing) {
            // Saved again, nothing is told and the file is the same; closing asks nothing.
            prompter.expectDialog(Dialog::Save, pix);
            control<QPushButton>(w, "cmdSave")->click();
            EXPECT_TRUE(prompter.allAnswered());
            EXPECT_EQ(readAll(pix), pixOf(draft, 0));
            w->close();
            EXPECT_FALSE(w->isVisible());
        }
        // Nothing but the PIX itself may remain in the store, no leftover of the writing under a
        // similar name. Hidden files are listed too, as such a leftover could be one. The bitmap
        // lies in the program folder and does not count.
        EXPECT_EQ(
            QDir(install.store).entryList({QStringLiteral("*vor*")}, QDir::Files | QDir::Hidden),
            QStringList{"vor.pix"});
    }
}

} // namespace
