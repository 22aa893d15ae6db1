/*
 * Draws picture files into a PictureBox and compares what the box shows, pixel by pixel, with the
 * colours of the built-in palette. Each drawing test writes a file or names one that can't be
 * drawn, passes it to DrawPixFile and lets pictureMismatch describe the first difference as text,
 * empty if there is none. The box, the palette and the picture in memory are shared by the draws
 * within a test, so a second draw also shows whether anything of the first is left.
 */
#include "gui/PictureBox.h"

#include "gui/Prompter.h"
#include "support/Fixtures.h"
#include "support/Pictures.h"
#include "support/TestPrompter.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Device pixels per picture pixel that this test executable runs at.
#ifndef TALMO_TEST_SCALE
#define TALMO_TEST_SCALE 1
#else
// Set before the application starts, by the executable itself: an emulator that starts it need
// not pass its environment on.
[[maybe_unused]] const bool scaled =
    qputenv("QT_SCALE_FACTOR", QByteArray::number(TALMO_TEST_SCALE));
#endif

// A palette index. Its colour has to differ from that of kBlankIndex, or the corner test couldn't
// tell the marked pixel from the rest.
constexpr int kRed = 116;

// A struct, so its members are public and the functions that make the failing files can use them
// from outside the tests.
struct PictureBoxTest : ::testing::Test {
    PictureBoxTest() : picture(builtInPalette()) {
        window.setObjectName(QStringLiteral("owner"));
        // The window owns the box and deletes it. The window is declared after picture and so is
        // destroyed first, which means that the box is gone before the picture it was given.
        box = new PictureBox(picture, &window);
        box->setGeometry(0, 0, PictureBox::kOuterWidth, PictureBox::kOuterHeight);
        window.resize(200, 200);
        window.show();
    }

    QString writePix(const QString& name, const QByteArray& bytes) const {
        const QString path = install.path(name);
        writeAll(path, bytes);
        return path;
    }

    TestPrompter prompter;
    TestInstall install;
    bool english = false;
    // The expected colours come from builtInColour, so this palette has to hold the built-in
    // colours too.
    PaletteSet palette = InitPalette({}).set;
    MemoryPicture picture;
    QWidget window;
    PictureBox* box = nullptr;
};

TEST_F(PictureBoxTest, RunsAtTheScaleOfTheScreen) {
    // Makes sure that the requested scale took effect; otherwise a build for another scale would
    // pass the other tests at the ordinary one.
    EXPECT_EQ(box->grab().devicePixelRatio(), TALMO_TEST_SCALE);
}

TEST_F(PictureBoxTest, CornerPixelLandsInItsCorner) {
    const struct {
        const char* corner;
        int x, y;
    } corners[] = {{"top left", 0, 0},
                   {"top right", kPixWidth - 1, 0},
                   {"bottom left", 0, kPixHeight - 1},
                   {"bottom right", kPixWidth - 1, kPixHeight - 1}};
    for (const auto& c : corners) {
        SCOPED_TRACE(c.corner);
        QByteArray bytes = pixBytes(kBlankIndex);
        // One byte per pixel, row after row from the top, after the header. The bottom right
        // corner is thus the last byte, at kPixHeaderBytes + kPixWidth * kPixHeight - 1. Marking a
        // single corner at a time reveals a picture that is mirrored, turned or shifted by one.
        bytes[kPixHeaderBytes + kPixWidth * c.y + c.x] = char(kRed);
        DrawPixFile(prompter, english, palette, writePix(QStringLiteral("corner.pix"), bytes), *box,
                    picture);
        EXPECT_EQ(pictureMismatch(*box,
                                  [&](int x, int y) {
                                      return builtInColour(x == c.x && y == c.y ? kRed
                                                                                : kBlankIndex);
                                  }),
                  "");
    }
}

TEST_F(PictureBoxTest, WholePictureAndShortFile) {
    DrawPixFile(prompter, english, palette, writePix(QStringLiteral("green.pix"), pixBytes(117)),
                *box, picture);
    EXPECT_EQ(pictureMismatch(*box, qRgb(64, 255, 64)), "");

    // 100 bytes: the first 88 pixels of the top row, index 0 for all others, and no message.
    DrawPixFile(prompter, english, palette,
                writePix(QStringLiteral("short.pix"), pixBytes(117).left(100)), *box, picture);
    // 100 bytes less a header of 12 leave 88 pixels. The missing ones get index 0 rather than
    // kBlankIndex, and the green of the draw before must not show through.
    EXPECT_EQ(pictureMismatch(
                  *box, [](int x, int y) { return builtInColour(y == 0 && x < 88 ? 117 : 0); }),
              "");
}

TEST_F(PictureBoxTest, EmptyPathIsBlankWithoutMessage) {
    // Drawn first so that the blank picture afterwards is the work of the empty path and not just
    // the state the box started in.
    DrawPixFile(prompter, english, palette, writePix(QStringLiteral("green.pix"), pixBytes(117)),
                *box, picture);
    DrawPixFile(prompter, english, palette, QString(), *box, picture);
    EXPECT_EQ(pictureMismatch(*box, builtInColour(kBlankIndex)), "");
}

struct FailCase {
    const char* name;
    bool english;
    // Gives the path to draw. It takes the fixture because the folder for the files exists only
    // once the test runs.
    std::function<QString(PictureBoxTest&)> make;
    // The message for path (as shown).
    std::function<QString(const QString&)> text;
    MsgStyle style;
};

QString foreignFile(PictureBoxTest& t) {
    QByteArray bytes = pixBytes(117);
    // Offset 4 lies within the 12 bytes of the header. Length and pixels stay those of a good
    // file, so the header alone has to cause the refusal.
    bytes[4] = char(149);
    return t.writePix(QStringLiteral("wide.pix"), bytes);
}

QString missingFile(PictureBoxTest& t) {
    return t.install.path(QStringLiteral("none.pix"));
}

TEST_F(PictureBoxTest, FailingFileIsToldBeforeTheBlankPictureIsDrawn) {
    // A folder is told in the same way as a missing file. For the unreadable rows, /proc/self/mem
    // exists and can be opened, but reading from its start fails, which is a different message; it
    // is there only on Linux.
    const FailCase cases[] = {
        {"missing", false, missingFile,
         [](const QString& p) { return p + QStringLiteral(" が見つかりません。"); }, MsgCritical},
        {"missing, English", true, missingFile,
         [](const QString& p) { return QStringLiteral("Can't find ") + p; }, MsgCritical},
        {"folder", true, [](PictureBoxTest& t) { return t.install.panel; },
         [](const QString& p) { return QStringLiteral("Can't find ") + p; }, MsgCritical},
        {"foreign", false, foreignFile,
         [](const QString& p) { return p + QStringLiteral(" はND画面ﾌｧｲﾙではありません"); },
         MsgExclamation},
        {"foreign, English", true, foreignFile,
         [](const QString& p) { return p + QStringLiteral(" isn't ND file."); }, MsgExclamation},
#ifdef __linux__
        {"unreadable", false, [](PictureBoxTest&) { return QStringLiteral("/proc/self/mem"); },
         [](const QString& p) { return p + QStringLiteral(" を読み込めません。"); }, MsgCritical},
        {"unreadable, English", true,
         [](PictureBoxTest&) { return QStringLiteral("/proc/self/mem"); },
         [](const QString& p) { return QStringLiteral("Can't read ") + p; }, MsgCritical},
#endif
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        english = c.english;
        // Each row starts from a green picture, so that the old picture and the blank one can be
        // told apart.
        DrawPixFile(prompter, english, palette,
                    writePix(QStringLiteral("green.pix"), pixBytes(117)), *box, picture);
        const QString path = c.make(*this);
        prompter.expect(c.text(QDir::toNativeSeparators(path)), c.style);
        bool shownBefore = false;
        // Runs while the message is being shown, in the middle of DrawPixFile. The box still has
        // to be green at that point, which proves that the user is told before the picture
        // changes.
        prompter.onMessage = [&](const TestPrompter::Call& call) {
            EXPECT_EQ(call.owner, QStringLiteral("owner"));
            shownBefore = pictureMismatch(*box, qRgb(64, 255, 64)).empty();
        };
        DrawPixFile(prompter, english, palette, path, *box, picture);
        // The function refers to shownBefore, a variable of this row, so it must not stay set
        // beyond it.
        prompter.onMessage = nullptr;
        EXPECT_TRUE(shownBefore) << "the picture changed before the message";
        EXPECT_EQ(pictureMismatch(*box, builtInColour(kBlankIndex)), "");
    }
    EXPECT_TRUE(prompter.allAnswered());
}

} // namespace
