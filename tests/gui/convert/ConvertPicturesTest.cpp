/*
 * Drives the window that converts many pictures to PIX files in one go, through its own buttons,
 * list and check boxes. A test makes pictures in a temporary installation, adds them through the
 * file dialog or a drop, converts them, and then looks at the results column, the files written
 * and the preview. The expected bytes mostly come from running talmo-cli on the same picture with
 * the same settings file, which holds the window and the command line to one result. Dialogs and
 * messages are answered by a prompter, whose answers must be queued before the click that needs
 * them.
 */
#include "gui/convert/frmConvertPictures.h"

#include "core/Platform.h"
#include "pages/Colour.h"
#include "gui/TalmoApp.h"
#include "gui/main/frmMain.h"
#include "pix/PictureSamples.h"
#include "support/AppFixture.h"
#include "support/BmpWriter.h"
#include "support/FindControl.h"
#include "support/Fixtures.h"
#include "support/Modal.h"
#include "support/Pictures.h"
#include "support/TestPrompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// The %1 is filled with the display form of the path, not with the path as the file functions take
// it.
constexpr char16_t kReplaceText[] = u"%1 already exists. Do you want to replace it?";

struct ConvertPicturesTest : ::testing::Test {
    ConvertPicturesTest() : app(prompter, install.dir.path()) { use(QStringLiteral("ENGLISH")); }

    // Loads fresh settings into the running application. Mode 0 leaves the full colour set as the
    // default and 1 makes it the reduced one; a test that needs other values calls this before it
    // opens the window.
    void use(const QString& language, int convertMode = 0) {
        Settings s = settingsOf(install, language);
        s.ConvertMode = convertMode;
        loadApp(app, s);
    }

    // Sources go into the program folder and are found with path(); PIX files go to the store by
    // default and are found with stored().
    QString path(const QString& name) const { return platform::joinPath(install.dir.path(), name); }
    QString stored(const QString& name) const { return platform::joinPath(install.store, name); }

    // A picture of width x height in colours that change across it, saved in format.
    QString picture(const QString& name, int width, int height, const char* format) const {
        // Red grows with x and green with y, while blue follows the diagonal and wraps at 256. A
        // mirrored, turned or shifted result therefore has other colours than the right one.
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb((x * 255) / width, (y * 255) / height, (x + y) % 256));
        const QString at = path(name);
        // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(image.save(at, format)) << name.toStdString();
        return at;
    }

    // A JPEG of width x height, written by libjpeg: Qt may have no writer for it.
    QString jpeg(const QString& name, int width, int height) const {
        JpegDraft d;
        d.width = width;
        d.height = height;
        d.components = 3;
        d.quality = 90;
        // Called for one channel of one pixel at a time: 0 is red, 1 green and 2 blue, with the
        // same gradients as picture() draws.
        d.sample = [=](int x, int y, int channel) {
            return channel == 0   ? (x * 255) / width
                   : channel == 1 ? (y * 255) / height
                                  : (x + y) % 256;
        };
        const QString at = path(name);
        writeAll(at, jpegBytes(d));
        return at;
    }

    // A 24-bit bitmap of width x height.
    QString bitmap24(const QString& name, int width, int height) const {
        BmpDraft d;
        d.width = width;
        d.height = height;
        d.bitCount = 24;
        // Packs red, green and blue into one number, red highest. At x = 2, y = 3 it is 10 << 16 |
        // 9 << 8 | 0x40 = 0x0A0940.
        d.value = [](int x, int y) { return std::uint32_t((x * 5) << 16 | (y * 3) << 8 | 0x40); };
        const QString at = path(name);
        writeAll(at, bmpBytes(d).bytes);
        return at;
    }

    std::unique_ptr<frmConvertPictures> open() {
        auto w = std::make_unique<frmConvertPictures>(app, nullptr);
        w->show();
        // Waits until the window is really on the screen, so that the clicks and the preview
        // comparisons that follow act on a window that is laid out.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    void add(frmConvertPictures& w, const QStringList& files) {
        // One dialog hands over the whole list of files. The check afterwards proves that the
        // button did ask for them.
        prompter.expectFiles(files);
        QTest::mouseClick(control<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        EXPECT_TRUE(prompter.allAnswered());
    }

    // Messages that the conversion will raise must be queued by the caller first; the last check
    // fails if one of them was not asked.
    void convert(frmConvertPictures& w) {
        QTest::mouseClick(control<QPushButton>(w, "cmdConvert"), Qt::LeftButton);
        EXPECT_TRUE(prompter.allAnswered());
    }

    // The results column, row by row.
    static QStringList results(frmConvertPictures& w) {
        QStringList out;
        auto* list = control<QTreeWidget>(w, "lstPictures");
        // Column 1 holds the name of the PIX to be written and column 2 the outcome.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out.append(list->topLevelItem(i)->text(2));
        return out;
    }

    // What talmo-cli convert writes of in.
    QByteArray cliConvert(const QString& in, const QStringList& options) const {
        const QString out = path(QStringLiteral("cli.pix"));
        // The same output name serves every call, so an old file is removed first. Otherwise a run
        // that wrote nothing would hand back the bytes of the run before.
        QFile::remove(out);
        QProcess cli;
        // The command line gets the installation's own settings file, so both sides work from the
        // same settings.
        cli.start(QStringLiteral(TALMO_CLI),
                  QStringList{"--ini", install.iniPath(), "convert", in, out} + options);
        EXPECT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        return readAll(out);
    }

    // app is built from prompter and install, so they must be declared before it; they are also
    // destroyed after it.
    TestPrompter prompter;
    TestInstall install;
    TalmoApp app;
};

TEST_F(ConvertPicturesTest, OpensFromTheToolMenuAfterTheBitmapConverterInEitherLanguage) {
    for (const char* language : {"JAPANESE", "ENGLISH"}) {
        SCOPED_TRACE(language);
        const bool en = language[0] == 'E';
        use(QString::fromLatin1(language));
        frmMain main(app);
        main.applyLanguage();
        auto* entry = control<QAction>(main, "MenuConvertPictures");
        EXPECT_EQ(entry->text(), en ? u"Convert Pictures(&P)..." : u"画像の変換(&P)...");
        const QList<QAction*> tool = control<QMenu>(main, "MenuTool")->actions();
        // Greater than 0 covers two cases, an entry that is not in the menu (-1) and one with
        // nothing before it. Both would make the index on the next line invalid.
        ASSERT_GT(tool.indexOf(entry), 0);
        EXPECT_EQ(tool[tool.indexOf(entry) - 1]->objectName(), u"MenuConvert");
        bool seen = false;
        // Set up before the trigger, which blocks while the dialog is open. Closing the dialog at
        // the end lets the trigger return, and seen proves that this ran at all.
        whenModal([&](QWidget* w) {
            seen = w->objectName() == u"frmConvertPictures";
            EXPECT_EQ(w->windowTitle(), en ? u"Convert Pictures" : u"画像の変換");
            EXPECT_EQ(control<QPushButton>(w, "cmdConvert")->text(),
                      en ? u"Convert(&C)" : u"変換(&C)");
            EXPECT_FALSE(control<QPushButton>(w, "cmdConvert")->isEnabled()) << "nothing to do";
            w->close();
        });
        entry->trigger();
        EXPECT_TRUE(seen);
    }
}

// A PNG, a JPEG and a 24-bit bitmap of other sizes, a picture of the gauge's size and a file
// that is no picture, in one go: each written as talmo-cli convert writes it, the refusal told
// in the list; the preview is the PIX written.
TEST_F(ConvertPicturesTest, ConvertsManyPicturesAsTheCommandLineDoes) {
    // The last file is only named here; its text is written below. The fourth has the gauge's own
    // size, which the loop treats apart.
    const QStringList files = {
        picture(QStringLiteral("wide.png"), 300, 100, "PNG"),
        jpeg(QStringLiteral("photo.jpg"), 200, 320),
        bitmap24(QStringLiteral("deep.bmp"), 90, 40),
        picture(QStringLiteral("exact.png"), kPixWidth, kPixHeight, "PNG"),
        path(QStringLiteral("notes.png")),
    };
    writeAll(files.back(), "not a picture");
    auto w = open();
    add(*w, files);
    auto* list = control<QTreeWidget>(w, "lstPictures");
    ASSERT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->topLevelItem(1)->text(1), u"photo.pix");
    // The refusal shows before anything is converted, and converting leaves it in place.
    EXPECT_EQ(results(*w)[4], u"Not a picture that can be read") << "told when added";
    convert(*w);
    EXPECT_EQ(results(*w), (QStringList{"Written", "Written", "Written", "Written",
                                        "Not a picture that can be read"}));
    EXPECT_FALSE(QFile::exists(stored(QStringLiteral("notes.pix"))));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(files[i].toStdString());
        const QString pix = stored(list->topLevelItem(i)->text(1));
        // The window fits the first three pictures by itself, so the command line must be told to.
        // The fourth needs no fitting.
        const QStringList options = i == 3 ? QStringList{"--full"} : QStringList{"--full", "--fit"};
        const QByteArray written = readAll(pix);
        EXPECT_EQ(written, cliConvert(files[i], options));
        // The preview of the chosen picture is the file's indices in the palette's colours.
        list->setCurrentItem(list->topLevelItem(i));
        // A header of 12 bytes and one byte for each of the 148 x 155 = 22940 pixels make 22952.
        // This is an ASSERT because the comparison below indexes into these bytes.
        ASSERT_EQ(written.size(), 12 + kPixPixels);
        EXPECT_EQ(pictureMismatch(*control<PictureBox>(w, "picPix"),
                                  [&](int x, int y) {
                                      // Pixels lie row by row after the header: x = 2, y = 1 is
                                      // byte 12 + 148 + 2 = 162. The cast matters where char is
                                      // signed, as an index of 200 would otherwise become -56.
                                      const auto index =
                                          std::uint8_t(written[12 + y * kPixWidth + x]);
                                      return qrgbOf(app.palette().palette[index]);
                                  }),
                  "");
    }
}

TEST_F(ConvertPicturesTest, FitIsOnForAnotherSizeAndNeverScalesTheGaugesSize) {
    const QString wide = picture(QStringLiteral("wide.png"), 300, 100, "PNG");
    const QString exact = bitmap24(QStringLiteral("exact.bmp"), kPixWidth, kPixHeight);
    auto w = open();
    add(*w, {wide, exact});
    auto* list = control<QTreeWidget>(w, "lstPictures");
    auto* fit = control<QCheckBox>(w, "chkFit");
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_TRUE(fit->isEnabled());
    EXPECT_TRUE(fit->isChecked());
    // A check box reacts to clicks on its mark and text, which may not reach the middle of the
    // widget, so the click goes near the left edge.
    QTest::mouseClick(fit, Qt::LeftButton, {}, QPoint(4, fit->height() / 2)); // no fit
    EXPECT_FALSE(fit->isChecked());
    list->setCurrentItem(list->topLevelItem(1));
    // The box follows the chosen picture: for one of the gauge's size it is off and can't be
    // turned on.
    EXPECT_FALSE(fit->isEnabled());
    EXPECT_FALSE(fit->isChecked());
    // The reduced set, chosen in the window.
    QTest::mouseClick(control<QRadioButton>(w, "optReduced"), Qt::LeftButton);
    convert(*w);
    // With fitting turned off, the picture of another size is refused by name of its size, and the
    // other one is converted all the same.
    EXPECT_EQ(results(*w), (QStringList{"300x100: fit it into 148x155", "Written"}));
    EXPECT_FALSE(QFile::exists(stored(QStringLiteral("wide.pix"))));
    const QByteArray written = readAll(stored(QStringLiteral("exact.pix")));
    EXPECT_EQ(written, cliConvert(exact, {"--reduced"}));
    std::set<int> indices;
    // Starts behind the 12 header bytes, which are not palette indices.
    for (qsizetype i = 12; i < written.size(); ++i)
        indices.insert(std::uint8_t(written[i]));
    // The reduced set allows 13 indices: 57 and the twelve from 116 to 127.
    for (int index : indices)
        EXPECT_TRUE(index == 57 || (index >= 116 && index <= 127)) << index;
}

TEST_F(ConvertPicturesTest, TheSettingsColourSetIsTheDefault) {
    // The settings are loaded before the window is built, which is when it picks its radio button.
    use(QStringLiteral("ENGLISH"), 1);
    auto w = open();
    EXPECT_TRUE(control<QRadioButton>(w, "optReduced")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(w, "optFull")->isChecked());
}

// Four pictures whose PIX files are there: Yes, No, then Yes to all; then, again, No to all.
TEST_F(ConvertPicturesTest, ReplacingAsksWithYesAndNoToAll) {
    QStringList files;
    for (const char* name : {"a", "b", "c", "d"}) {
        files.append(picture(QString::fromLatin1(name) + ".png", kPixWidth, kPixHeight, "PNG"));
        writeAll(stored(QString::fromLatin1(name) + ".pix"), "old");
    }
    auto w = open();
    add(*w, files);
    // Queues one question about a PIX file in the store together with its answer.
    const auto ask = [&](const char* name, Answer a) {
        prompter.expect(QString::fromUtf16(kReplaceText)
                            .arg(platform::displayPath(stored(QString::fromLatin1(name)))),
                        MsgQuestion | MsgYesNoToAll, a);
    };
    ask("a.pix", Answer::Yes);
    ask("b.pix", Answer::No);
    // Four files are in the way but three questions are queued. Yes to all at c must also cover d,
    // or d would raise a question that nothing answers.
    ask("c.pix", Answer::YesToAll);
    convert(*w);
    EXPECT_EQ(results(*w), (QStringList{"Written", "Not replaced", "Written", "Written"}));
    EXPECT_EQ(readAll(stored(QStringLiteral("b.pix"))), "old");
    EXPECT_EQ(readAll(stored(QStringLiteral("d.pix"))), cliConvert(files[3], {"--full"}));

    // Put back to the old content, so that the check at the end can tell a file left alone from
    // one written again.
    writeAll(stored(QStringLiteral("a.pix")), "old");
    // Yes to all held for the earlier run only: this run asks again from the first file, and No to
    // all there covers all four rows.
    ask("a.pix", Answer::NoToAll);
    convert(*w);
    EXPECT_EQ(results(*w), (QStringList(4, QStringLiteral("Not replaced"))));
    EXPECT_EQ(readAll(stored(QStringLiteral("a.pix"))), "old");
}

TEST_F(ConvertPicturesTest, IntoAnotherFolderAndEachNameOnce) {
    const QString other = path(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    const QString first = picture(QStringLiteral("sid.png"), kPixWidth, kPixHeight, "PNG");
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("sub"))));
    // Holds PNG data under a .gif name. What matters is the base name: sid.png and sid.gif would
    // both become sid.pix.
    const QString second = picture(QStringLiteral("sub/sid.gif"), kPixWidth, kPixHeight, "PNG");
    auto w = open();
    // The first file is given twice and listed once. The second is another file, so it gets a row
    // although its PIX name is taken.
    add(*w, {first, second, first});
    EXPECT_EQ(control<QTreeWidget>(w, "lstPictures")->topLevelItemCount(), 2) << "each once";
    prompter.expectDialog(TestPrompter::Dialog::Folder, other);
    QTest::mouseClick(control<QPushButton>(w, "cmdFolder"), Qt::LeftButton);
    // Until a folder is chosen the store is the target, and the dialog starts there.
    EXPECT_EQ(prompter.dialogs().back().initialFolder, install.store);
    convert(*w);
    // The first of the two rows keeps the name. The second is refused rather than written over it.
    EXPECT_EQ(results(*w), (QStringList{"Written", "Would be the same PIX as sid.png"}));
    EXPECT_TRUE(QFile::exists(platform::joinPath(other, QStringLiteral("sid.pix"))));
    EXPECT_FALSE(QFile::exists(stored(QStringLiteral("sid.pix"))));
}

TEST_F(ConvertPicturesTest, AWriteThatFailsIsToldAndListed) {
    const QString in = picture(QStringLiteral("sid.png"), kPixWidth, kPixHeight, "PNG");
    auto w = open();
    add(*w, {in});
    const QString out = stored(QStringLiteral("sid.pix"));
    // Makes the move of the finished file to its final name fail until the end of the test. The
    // picture is made before this, so its own writing is not affected.
    FailFileOp fail(platform::FileOp::Rename);
    prompter.expect(QStringLiteral("Can't write %1").arg(platform::displayPath(out)),
                    MsgExclamation);
    convert(*w);
    EXPECT_EQ(results(*w), QStringList{"Can't write"});
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(ConvertPicturesTest, DroppedFilesJoinTheList) {
    const QString png = picture(QStringLiteral("drop.png"), 60, 60, "PNG");
    auto w = open();
    QMimeData data;
    // One local file and one web address in the same drop: the address is skipped without spoiling
    // the drop.
    data.setUrls({QUrl::fromLocalFile(png), QUrl(QStringLiteral("https://example.invalid/x.png"))});
    // The events keep a pointer to data and don't copy it, so data must outlive them.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &drop);
    auto* list = control<QTreeWidget>(w, "lstPictures");
    ASSERT_EQ(list->topLevelItemCount(), 1) << "the local file only";
    EXPECT_EQ(list->topLevelItem(0)->text(1), u"drop.pix");
    // 60 x 60 is not the gauge's size, so a dropped picture gets the same default for fitting as
    // one added by the button.
    EXPECT_TRUE(control<QCheckBox>(w, "chkFit")->isChecked());

    QMimeData text;
    text.setText(QStringLiteral("words"));
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that acceptance could come from the window alone.
    refused.setAccepted(false);
    QApplication::sendEvent(w.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

} // namespace
