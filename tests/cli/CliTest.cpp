// The command line as a user runs it: the talmo-cli program, on a temporary installation.
#include "cli/CliRun.h"
#include "core/Encoding.h"
#include "core/InstanceLock.h"
#include "core/Progress.h"
#include "pages/PageImage.h"
#include "pix/BmpFile.h"
#include "pix/PixEncoder.h"
#include "pix/PixFile.h"
#include "settings/Install.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "support/BmpWriter.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Each test sets up a temporary installation, starts the command-line program as a process of its
// own and judges its exit status, both output streams and the files it leaves. The constructor
// fills the picture store, but a test must call catalogue() before a command that reads the plans.
// run() then names that settings file to the program and hands back what it said. Expected bytes
// mostly come from calling the library's encoder, page drawing or settings writer inside the test
// process, so the program is held to the same result as the code it is built on.
struct CliTest : ::testing::Test {
    CliTest() {
        // The members are initialised before this body runs, so install and plans can be used
        // here. The value written depends on the slot alone: Sid, whose number is 0, holds 10 in
        // every plan.
        for (const FlightPlanEntry& p : plans)
            for (PageSlot slot : kPageSlots)
                install.writeStorePix(p.slot(slot), std::uint8_t(10 + int(slot)));
    }

    // Writes the whole settings file anew, so a test may call it again to change the language
    // between runs. In ConvertMode 0 stands for the full set of colours and 1 for the reduced one.
    // Tests that compare English messages must pass ENGLISH.
    void catalogue(const QString& language = {}, int convertMode = 0) const {
        Settings s;
        s.PanelDir = install.panel;
        s.BackupDir = install.store;
        s.Language = language;
        s.ConvertMode = convertMode;
        install.writeIni(settingsFileBytes(s, plans));
    }

    // Runs talmo-cli on the test's settings file; outFile, when given, takes the standard
    // output. Every line on standard error must begin with the program's name, once: err holds
    // the lines without it.
    Ran run(QStringList args, const QString& outFile = {}) const {
        // The test's own --ini goes first, and the program takes the last one given, so a test can
        // still name another settings file in args.
        return runCli(QStringList{"--ini", install.iniPath()} + args, outFile);
    }

    // The name in the panel folder depends on the slot and not on the plan, so installing another
    // plan replaces these same files.
    QString target(PageSlot slot) const {
        return QDir(install.panel).filePath(slotTargetName(slot));
    }

    TestInstall install;
    // Three plans, so 4 is the first number without one. The second argument begins the picture
    // names ("b" gives b_sid.pix), and the Japanese name carries text beyond ASCII through the
    // settings file and the streams.
    QList<FlightPlanEntry> plans = {planOf("RJTT - RJCC", "a"), planOf("羽田 - 新千歳", "b"),
                                    planOf("12", "c")};
};

TEST_F(CliTest, ListPrintsTheCatalogueTabSeparatedOrAsJson) {
    catalogue();
    const Ran tabs = run({"list"});
    ASSERT_EQ(tabs.status, 0) << tabs.err.toStdString();
    // Lines end in LF alone, in a pipe and in a file alike.
    EXPECT_FALSE(tabs.out.contains('\r'));
    // The output goes straight to a file here and through a pipe above; the bytes must not depend
    // on which it is.
    const QString file = install.path(QStringLiteral("list.txt"));
    ASSERT_EQ(run({"list"}, file).status, 0);
    EXPECT_EQ(readAll(file), tabs.out);
    // The last line ends in LF too, so a plain split would give a fourth, empty piece for three
    // plans.
    const QStringList lines = QString::fromUtf8(tabs.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), plans.size());
    // lines[1] is plan 2, as plan numbers count from 1. The picture names follow in the order SID,
    // STAR, ILS, FMS1, FMS2.
    EXPECT_EQ(lines[1], QStringLiteral("2\t羽田 - 新千歳\tb_sid.pix\tb_star.pix\tb_ils.pix\t"
                                       "b_fms1.pix\tb_fms2.pix"));

    const Ran json = run({"list", "--json"});
    ASSERT_EQ(json.status, 0);
    const QJsonObject document = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(document["format"].toInt(), 1);
    const QJsonArray array = document["plans"].toArray();
    ASSERT_EQ(array.size(), plans.size());
    for (qsizetype i = 0; i < plans.size(); ++i) {
        const QJsonObject o = array[i].toObject();
        EXPECT_EQ(o["number"].toInt(), i + 1);
        // Building a whole entry lets one comparison cover every field. A key missing from the
        // JSON reads as an empty string, which differs from the plan's value and so fails.
        FlightPlanEntry back{o["name"].toString(), o["sid"].toString(),  o["star"].toString(),
                             o["ils"].toString(),  o["fms1"].toString(), o["fms2"].toString()};
        EXPECT_EQ(back, plans[i]);
    }

    // An output that takes nothing is told, not taken for done.
    if (QFileInfo::exists(QStringLiteral("/dev/full")))
        for (const QStringList& args : {QStringList{"list"}, QStringList{"list", "--json"}}) {
            // Every write to /dev/full fails for want of space. The listing itself is short enough
            // to sit in a buffer, so the failure may show only when the output is flushed.
            const Ran full = run(args, QStringLiteral("/dev/full"));
            EXPECT_EQ(full.status, 1) << args.join(u' ').toStdString();
            // catalogue() named no language here, and this text begins with the stream's name; the
            // English one reads "Can't write stdout".
            EXPECT_TRUE(full.err.startsWith("stdout ")) << full.err.toStdString();
        }
}

TEST_F(CliTest, ReadsArgumentsThatTheAnsiCodePageCannotHold) {
    catalogue();
    // The é and the Hangul are not both in any one of the code pages 1252, 932 and 949, so a path
    // that passed through one of them would come out changed.
    const QString folder = install.path(QStringLiteral("café 한글"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString ini = QDir(folder).filePath(QStringLiteral("TALMO.INI"));
    writeAll(ini, install.ini());
    // This --ini follows the one that run() adds and takes its place. Were the path mangled on the
    // way, no file would be found under it and the status would be 2.
    const Ran r = run({"--ini", ini, "list"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, run({"list"}).out);
}

TEST_F(CliTest, SetInstallsAPlanByNumberOrName) {
    catalogue();
    ASSERT_EQ(run({"set", "2"}).status, 0);
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(target(slot)),
                  readAll(QDir(install.store).filePath(plans[1].slot(slot))));
    // A number of the catalogue comes first; a name is taken whole.
    writeAll(target(PageSlot::Sid), "old");
    // The set before this already left the right bytes in the panel; with "old" written over them,
    // only a real install by name can bring them back.
    ASSERT_EQ(run({"set", "RJTT - RJCC"}).status, 0);
    EXPECT_EQ(readAll(target(PageSlot::Sid)), pixBytes(10));
}

// An install that was cut short (here plan 2, after its SID picture) is finished by the next
// one, which says so on standard error and goes on with its own.
TEST_F(CliTest, SetFinishesAnInstallCutShortAndSaysSo) {
    catalogue(QStringLiteral("ENGLISH"));
    // SID is left out: the cut came after its move, so the journal lists just the four moves still
    // to be made.
    std::vector<InstallJournalEntry> entries;
    for (PageSlot slot : {PageSlot::Star, PageSlot::Ils, PageSlot::Fms1, PageSlot::Fms2}) {
        // A staged copy stands in the panel folder itself, beside the target it is to replace. The
        // ending is arbitrary, but the start of the name must match the pattern searched for at
        // the end of the test.
        const QString staged = platform::joinPath(
            install.panel, QStringLiteral(".talmo-tmp-") + slotTargetName(slot) + ".q1w2e");
        writeAll(staged, readAll(QDir(install.store).filePath(plans[1].slot(slot))));
        entries.push_back({slot, platform::joinPath(install.panel, slotTargetName(slot)), staged});
    }
    // The journal holds the plan's number and name, which the message below repeats, and for each
    // slot the target and its staged file. The staged files it points to are already written by
    // now.
    writeAll(platform::joinPath(install.panel, ".talmo-journal"),
             installJournalBytes(2, plans[1].Name, entries));
    const Ran r = run({"set", "1"});
    // Finishing the earlier install is a notice and no failure, so the status stays 0 although
    // standard error is not empty.
    EXPECT_EQ(r.status, 0);
    // The notice takes two lines, the sentence and then the folder. Each carries the program's
    // name, which runCli checks and takes off.
    EXPECT_EQ(r.err.toStdString(),
              "An interrupted install of flight plan 2 (羽田 - 新千歳) was completed.\n" +
                  platform::displayPath(install.panel).toStdString() + "\n");
    for (PageSlot slot : kPageSlots)
        EXPECT_EQ(readAll(target(slot)),
                  readAll(QDir(install.store).filePath(plans[0].slot(slot))));
    // QDir::Hidden is needed because these names begin with a dot; without it the list would be
    // empty on Unix even with leftovers there.
    EXPECT_TRUE(QDir(install.panel)
                    .entryList({".talmo-journal", ".talmo-tmp-*"}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

TEST_F(CliTest, SetTellsEachProblemInTheLanguageAndEndsWithItsStatus) {
    // Only plan 1's STAR picture is gone, so exactly one slot can fail and exactly one message is
    // due.
    QFile::remove(QDir(install.store).filePath(plans[0].Star));
    for (const char* language : {"JAPANESE", "ENGLISH"}) {
        catalogue(QString::fromLatin1(language));
        const Ran r = run({"set", "1"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(QString::fromUtf8(r.err).trimmed(), language[0] == 'E'
                                                          ? u"Can't copy STAR file."
                                                          : u"ｺﾋﾟｰ元のﾌｧｲﾙがありません(STAR)");
        EXPECT_TRUE(QFile::exists(target(PageSlot::Fms2))) << "the other slots are installed";

        // A plan that does not exist is a wrong argument and ends with 2, while the missing
        // picture above, met during the install, ends with 1.
        const Ran none = run({"set", "no such plan"});
        EXPECT_EQ(none.status, 2);
        EXPECT_EQ(QString::fromUtf8(none.err).trimmed(),
                  language[0] == 'E' ? u"No flight plan no such plan."
                                     : u"ﾌﾗｲﾄﾌﾟﾗﾝ no such plan はありません");
        // One past the last of the three plans, and no plan has it as its name either.
        EXPECT_EQ(run({"set", "4"}).status, 2);
    }
}

TEST_F(CliTest, SetRefusesWhileTheWindowedProgramRunsOnTheFolder) {
    catalogue(QStringLiteral("ENGLISH"));
    // The message tells the windows from another command.
    const std::pair<LockHolder, const char*> holders[] = {
        {LockHolder::Windows, "TALMO is running on"},
        {LockHolder::CommandLine, "Another talmo-cli command is using"}};
    for (const auto& [holder, told] : holders) {
        // Declared inside the loop, so the lock is let go at the end of each round; otherwise the
        // second holder could not take it and the last set below would be refused.
        FileLock running;
        // The lock belongs to the settings file's path, so it must be taken on the same path that
        // run() passes. The test process holds it while the program, a process of its own, tries
        // for it.
        ASSERT_EQ(acquireInstanceLock(running, install.iniPath(), holder), InstanceLock::Acquired);
        const Ran r = run({"set", "1"});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.startsWith(told)) << r.err.toStdString();
        // Nothing has been installed yet in this test, so a SID picture here would mean that the
        // command started to copy before it looked at the lock.
        EXPECT_FALSE(QFile::exists(target(PageSlot::Sid)));
    }
    EXPECT_EQ(run({"set", "1"}).status, 0);
}

// What the program's own reader and encoder make of a bitmap.
QByteArray encoded(const QString& bmp, int mode) {
    BmpImage image;
    RecordingProgress progress;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with a
    // result does not allow.
    EXPECT_EQ(ReadBmpFile(bmp, image, progress), BmpRead::Complete);
    // An empty path stands for the built-in palette, the one the program uses too when the
    // settings name no palette file.
    const PaletteSet palette = InitPalette({}).set;
    const std::vector<std::uint8_t> indices =
        encodePixels(image, matchCandidates(palette, mode), progress);
    // A picture file is the palette's header followed by one index byte per pixel, row by row.
    QByteArray out(reinterpret_cast<const char*>(palette.header.data()), kPixHeaderBytes);
    out.append(reinterpret_cast<const char*>(indices.data()), qsizetype(indices.size()));
    return out;
}

TEST_F(CliTest, ConvertMatchesBitmapsOfAnyDepthAsTheConverterDoes) {
    BmpDraft draft;
    // Red alone already makes the 256 colours distinct. Entry 40, for example, is (40, 215, 24),
    // as 40 x 7 = 280 and 280 - 256 = 24.
    for (int i = 0; i < 256; ++i)
        draft.table.push_back(rgbColor(i, 255 - i, (i * 7) % 256));
    // Steps through the whole table along both axes: pixel (147, 154) gets 441 + 154 = 595, which
    // leaves index 83.
    draft.index = [](int x, int y) { return (x * 3 + y) % 256; };
    const QString bmp8 = install.path("eight.bmp");
    writeAll(bmp8, bmpBytes(draft).bytes);
    // The same picture as a 24-bit bitmap and as PNG, which Qt's reader reads.
    QImage rgb(kPixWidth, kPixHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPixHeight; ++y)
        for (int x = 0; x < kPixWidth; ++x) {
            // The colour comes from the draft itself, so the pictures saved below show the same
            // pixels as eight.bmp.
            const RgbColor c = draftColour(draft, x, y);
            rgb.setPixel(x, y, qRgb(redOf(c), greenOf(c), blueOf(c)));
        }
    ASSERT_TRUE(rgb.convertToFormat(QImage::Format_RGB888).save(install.path("deep.bmp"), "BMP"));
    ASSERT_TRUE(rgb.save(install.path("picture.png"), "PNG"));

    catalogue({}, 1); // the setting asks for the reduced set
    const QString out = install.path("out.pix");
    // All three are measured against the encoding of the 8-bit bitmap, so neither the depth nor
    // the reader that opened the file may change one index.
    for (const char* in : {"eight.bmp", "deep.bmp", "picture.png"}) {
        SCOPED_TRACE(in);
        ASSERT_EQ(run({"convert", install.path(in), out}).status, 0);
        EXPECT_EQ(readAll(out), encoded(bmp8, 1));
        // --full must win over the setting, which asks for the reduced set. The output already
        // exists from the run before and is replaced.
        ASSERT_EQ(run({"convert", install.path(in), out, "--full"}).status, 0);
        EXPECT_EQ(readAll(out), encoded(bmp8, 0));
    }
}

TEST_F(CliTest, ConvertRefusesWhatItCannotConvert) {
    catalogue(QStringLiteral("ENGLISH"));
    BmpDraft small;
    // One pixel too narrow; the height stays at the draft's own 155, as the message below shows.
    small.width = 147;
    writeAll(install.path("small.bmp"), bmpBytes(small).bytes);
    writeAll(install.path("text.bmp"), "not a picture at all");
    const QString out = install.path("out.pix");
    // An earlier output that each refused run must leave untouched, which shows that nothing is
    // opened for writing before the input is accepted.
    writeAll(out, "old");
    const struct {
        const char* in;
        const char* told;
    } cases[] = {
        {"small.bmp",
         "is 147x155. Only pictures of 148x155 can be converted (--fit fits any size)."},
        {"text.bmp", "isn't a picture that can be read."},
        {"missing.bmp", "Can't find"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const Ran r = run({"convert", install.path(c.in), out});
        // An input that is missing counts as wrongly given, like one of the wrong size or kind, so
        // all three end with 2.
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(c.told)) << r.err.toStdString();
        EXPECT_EQ(readAll(out), "old");
    }
    EXPECT_EQ(run({"convert", install.path("small.bmp"), out, "--full", "--reduced"}).status, 2);
}

// A picture of one palette colour (red, index 116) of the given size, as PNG.
void writeRedPng(const QString& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    // A fatal assertion leaves only this helper; the test that called it goes on, and then fails
    // on the missing picture.
    ASSERT_TRUE(image.save(path, "PNG"));
}

TEST_F(CliTest, ConvertFitsAnySizeOnlyWhenAsked) {
    catalogue(QStringLiteral("ENGLISH"));
    writeRedPng(install.path("wide.png"), 300, 100);
    const QString out = install.path("wide.pix");
    // Without --fit the size is refused, but the message names the option that would take it.
    const Ran refused = run({"convert", install.path("wide.png"), out});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.contains("is 300x100.")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--fit")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));

    ASSERT_EQ(run({"convert", install.path("wide.png"), out, "--fit", "--full"}).status, 0);
    // 148 x 49 (100 x 148 / 300, rounded), from row 53 down, on black.
    const QByteArray bytes = readAll(out);
    // Must be fatal, as the loop reads up to byte 12 + 154 x 148 + 147 = 22951 and would run past
    // the end of a shorter file.
    ASSERT_EQ(bytes.size(), kPixFileBytes);
    // The 155 - 49 = 106 rows left over are split evenly: 53 black ones above, red in rows 53 to
    // 101, and 53 black ones below. ASSERT stops at the first wrong pixel instead of telling up to
    // 22940 of them.
    for (int y = 0; y < kPixHeight; ++y)
        for (int x = 0; x < kPixWidth; ++x)
            ASSERT_EQ(int(std::uint8_t(bytes[12 + y * kPixWidth + x])),
                      y >= 53 && y < 102 ? 116 : 0)
                << x << ", " << y;
}

TEST_F(CliTest, ConvertIntoAFolderGoesOnPastWhatItRefuses) {
    catalogue(QStringLiteral("ENGLISH"));
    const QString folder = install.path("out");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeRedPng(install.path("sid.png"), kPixWidth, kPixHeight);
    writeAll(install.path("notes.png"), "not a picture");
    writeRedPng(install.path("star.png"), 20, 20);
    ASSERT_TRUE(QDir().mkpath(install.path("sub")));
    writeRedPng(install.path("sub/sid.png"), kPixWidth, kPixHeight); // the same name again
    // Only the first picture can be written: the second is no picture, the third has the wrong
    // size, and the fourth would become sid.pix again.
    const Ran r = run({"convert", install.path("sid.png"), install.path("notes.png"),
                       install.path("star.png"), install.path("sub/sid.png"), "--into", folder});
    // A single convert that is refused ends with 2. Here one picture of the four was written, and
    // the run as a whole ends with 1.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("notes.png isn't a picture")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("star.png is 20x20.")) << r.err.toStdString();
    // The later picture of the same name is refused and not written over the first.
    EXPECT_TRUE(r.err.contains(platform::displayPath("sub/sid.png would be").toUtf8()))
        << r.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"sid.pix"});
    EXPECT_EQ(readAll(QDir(folder).filePath("sid.pix")), pixBytes(116));

    // Without a folder, into the picture store; with --fit the small one too.
    const Ran store = run({"convert", install.path("star.png"), "--fit", "--into"});
    EXPECT_EQ(store.status, 0) << store.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(install.store).filePath("star.pix")));
    EXPECT_TRUE(store.out.contains("star.pix"));

    // The folder given is an existing file, so this is a wrong argument with status 2 and not a
    // failed write.
    const Ran noFolder =
        run({"convert", install.path("sid.png"), "--into", install.path("sid.png")});
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_TRUE(noFolder.err.contains("isn't a folder")) << noFolder.err.toStdString();
}

#ifndef _WIN32
// talmo-cli with arguments given as bytes, as a shell hands it names that are no UTF-8 (which
// QProcess would encode as UTF-8).
Ran runCliBytes(const QList<QByteArray>& args) {
    QTemporaryDir streams;
    const QByteArray outPath = QFile::encodeName(streams.filePath("out"));
    const QByteArray errPath = QFile::encodeName(streams.filePath("err"));
    // Owns the bytes that argv points to, with the program's path first as argv[0]. It must be
    // complete before the pointers are taken and stay unchanged until the child has started.
    std::vector<QByteArray> held = {QByteArray(TALMO_CLI)};
    held.insert(held.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // By reference: data() gives each element bytes of its own, and the pointers to them last as
    // long as held does. A copy per round would leave them dangling.
    for (QByteArray& a : held)
        argv.push_back(a.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // The paths and argv are ready before the fork. The child's streams go to files, so it cannot
    // block on a full pipe while the parent only waits. execv returns only when it fails;
    // _exit(127) then ends the child without running the exit handlers it shares with the test
    // process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(::open(outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        ::dup2(::open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        ::unsetenv("XDG_RUNTIME_DIR");
        ::execv(TALMO_CLI, argv.data());
        ::_exit(127);
    }
    int status = 0;
    Ran r;
    // The failed fork is tested first, because waitpid(-1) would wait for any child of the test
    // process.
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "talmo-cli did not run";
        return r;
    }
    // A program ended by a signal gives -1, as in runProgram, and so matches no status that a test
    // expects.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readAll(streams.filePath("out"));
    // Keeps the lines that carry the program's name, without its 11 bytes. Both files are read
    // only after the child has ended.
    for (const QByteArray& line : readAll(streams.filePath("err")).split('\n'))
        if (line.startsWith("talmo-cli: "))
            r.err += line.mid(11) + '\n';
    return r;
}

// Takes the name as bytes, because a QString could not hold these names and QFile would look for
// another one.
bool existsBytes(const QByteArray& path) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0;
}

// Names that are bytes, not UTF-8 (files unpacked from an archive made on Japanese Windows):
// each opens, and is written and printed, with exactly its bytes.
TEST_F(CliTest, NamesThatAreNoUtf8OpenAndAreWrittenAsTheirBytes) {
    catalogue(QStringLiteral("ENGLISH"));
    const QByteArray dir = QFile::encodeName(install.dir.path()) + '/';
    // The bytes FF and FE never occur in UTF-8. A hex escape takes in every hex digit after it, so
    // the character behind each one here must not be such a digit: "n" and "." are none.
    const QByteArray picture = dir + "bad\xff\xfename.png";
    const QByteArray ini = dir + "set\xfe.ini";
    const QByteArray plan = dir + "route\x82\xa0\xff.fms";
    const QByteArray into = dir + "into\xff";
    // Qt can only write names it can hold, so the files are made under plain names and then
    // renamed by system calls.
    writeRedPng(install.path("red.png"), kPixWidth, kPixHeight);
    ASSERT_EQ(::rename(QFile::encodeName(install.path("red.png")).constData(), picture.constData()),
              0);
    // A second link and not a rename: most cases still read the settings file under its usual
    // name.
    ASSERT_EQ(::link(QFile::encodeName(install.iniPath()).constData(), ini.constData()), 0);
    writeAll(install.path("route.fms"), "I\n3 version\n1\n1\n1 RJTT 0 35.55 139.78\n"
                                        "1 RJCC 0 42.77 141.69\n");
    ASSERT_EQ(::rename(QFile::encodeName(install.path("route.fms")).constData(), plan.constData()),
              0);
    ASSERT_EQ(::mkdir(into.constData(), 0700), 0);

    // An empty written means that no file is looked for, and an empty said matches any output, so
    // such a case rests on its other fields.
    const struct {
        const char* name;
        QList<QByteArray> args;
        int status;
        QByteArray written; // a file that must be there afterwards
        QByteArray said;    // on standard output, or standard error when the status is not 0
    } cases[] = {
        {"a picture in and out",
         {"convert", picture, dir + "out\xff.pix"},
         0,
         dir + "out\xff.pix",
         ""},
        {"into a folder",
         {"convert", picture, "--into", into},
         0,
         into + "/bad\xff\xfename.pix",
         into + "/bad\xff\xfename.pix\n"},
        {"a settings file", {"--ini", ini, "list"}, 0, {}, "RJTT - RJCC"},
        {"a plan", {"plan", plan, "--page", "1"}, 0, {}, "RJTT"},
        {"a plan's page",
         {"plan", plan, "--page", "1", "--pix", dir + "page\xfe.pix"},
         0,
         dir + "page\xfe.pix",
         ""},
        {"a missing picture",
         {"convert", dir + "gone\xff.png", dir + "x.pix"},
         2,
         {},
         "Can't find " + dir + "gone\xff.png"},
        // A name the catalogue would keep cannot be stored as its bytes: refused, never changed.
        {"a picture name for the catalogue",
         {"add", "P", "sid\xff.pix", "b.pix", "c.pix", "d.pix", "e.pix"},
         2,
         {},
         "sid\xff.pix contains a character that the settings file cannot hold."},
    };
    // The refused add is the case that could alter the settings file; its bytes are compared once
    // all the cases are through.
    const QByteArray catalogueBefore = install.ini();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case but the one that brings its own --ini runs on the test's settings file.
        QList<QByteArray> args = c.args;
        if (args.front() != "--ini")
            args = QList<QByteArray>{"--ini", QFile::encodeName(install.iniPath())} + args;
        const Ran r = runCliBytes(args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        if (!c.written.isEmpty()) {
            EXPECT_TRUE(existsBytes(c.written)) << c.written.toStdString();
        }
        EXPECT_TRUE((c.status == 0 ? r.out : r.err).contains(c.said))
            << r.out.toStdString() << r.err.toStdString();
    }
    EXPECT_EQ(install.ini(), catalogueBefore);
    // No name was written as another.
    for (const QString& name : QDir(install.dir.path()).entryList())
        EXPECT_FALSE(name.contains(QChar(0xFFFD))) << name.toStdString();
    // Qt's removal of the folder would not find these names.
    for (const QByteArray& name : {picture, ini, plan, dir + "out\xff.pix", dir + "page\xfe.pix",
                                   into + "/bad\xff\xfename.pix"})
        ::unlink(name.constData());
    ::rmdir(into.constData());
}
#endif

// Inputs that are not what a command reads: each is told in its own words, and ends with the
// status of one rule for every command (2 for what was given wrongly, 1 for what the system
// failed to do).
TEST_F(CliTest, OddInputsAreToldInTheirOwnWords) {
    catalogue(QStringLiteral("ENGLISH"));
    const QString folder = install.path("folder.png");
    ASSERT_TRUE(QDir().mkpath(folder));
    // 1048577 bytes, one more than the limit of 1 MiB.
    writeAll(install.path("big.txt"), QByteArray((1 << 20) + 1, 'x'));
    // A second installation, so that the oversized settings file does not replace the one that the
    // other cases need.
    TestInstall huge;
    {
        QFile f(huge.iniPath()); // sparse: costs nothing on the disk
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte past the limit. The block around it closes the file before the program looks at
        // it.
        ASSERT_TRUE(f.resize(kSettingsFileLimit + 1));
    }
    QList<QStringList> notFiles = {{"convert", folder, install.path("o.pix")},
                                   {"export", folder, install.path("o.png")},
                                   {"compose", folder, install.path("o.pix")},
                                   {"plan", folder}};
#ifndef _WIN32
    // Nobody writes to this pipe, so opening it to read would wait without end; the kind of file
    // has to be checked first. /dev/zero in the same way would never come to an end of data.
    const QString fifo = install.path("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    notFiles += QList<QStringList>{{"convert", fifo, install.path("o.pix")},
                                   {"export", "/dev/zero", install.path("o.png")},
                                   {"compose", "/dev/null", install.path("o.pix")},
                                   {"plan", fifo}};
#endif
    struct Case {
        QStringList args;
        int status;
        QString said;
    };
    std::vector<Case> cases;
    // args[1] is the input in each of these commands, and all of them share one text and the
    // status 2.
    for (const QStringList& args : notFiles)
        cases.push_back({args, 2, platform::displayPath(args[1]) + " is not a file."});
    cases.push_back(
        {{"compose", install.path("big.txt"), install.path("o.pix")},
         2,
         platform::displayPath(install.path("big.txt")) + " is too large (1 MiB at most)."});
    // A settings file that is not read tells no language: the texts are Japanese.
    for (const QStringList& command : {QStringList{"list"}, QStringList{"set", "1"}})
        cases.push_back({QStringList{"--ini", huge.iniPath()} + command, 2,
                         platform::displayPath(huge.iniPath()) +
                             QStringLiteral(" は大きすぎます (16 MiB まで)")});
#ifdef __linux__
    // A file there that the system fails to read: the process's own memory from address 0.
    cases.push_back(
        {{"convert", "/proc/self/mem", install.path("o.pix")}, 1, "Can't read /proc/self/mem"});
    // /proc/self/mem shows itself as a regular file and so passes the check on the kind of file.
    // Reading at address 0, where nothing is mapped, then fails, and that is the system's failure:
    // status 1.
    cases.push_back({{"plan", "/proc/self/mem"}, 1, "Can't read /proc/self/mem"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // A case with its own --ini goes to runCli directly, so the oversized file is the only
        // settings file named.
        const Ran r = c.args.front() == u"--ini" ? runCli(c.args) : run(c.args);
        EXPECT_EQ(r.status, c.status);
        // The whole of standard error is compared, so a second message, or one from Qt, would fail
        // as well.
        EXPECT_EQ(r.err.toStdString(), (c.said + u'\n').toStdString());
    }
    EXPECT_FALSE(QFile::exists(install.path("o.pix")));
    EXPECT_FALSE(QFile::exists(install.path("o.png")));
}

#ifndef _WIN32
// Standard output that cannot be written, after the pictures were: the message says that they
// were written.
TEST_F(CliTest, OutputThatCannotBeWrittenAfterTheFilesSaysTheyWere) {
    catalogue(QStringLiteral("ENGLISH"));
    writeRedPng(install.path("sid.png"), kPixWidth, kPixHeight);
    // --into lists the path of each picture after writing it, and this listing is what /dev/full
    // refuses.
    const Ran r = run({"convert", install.path("sid.png"), "--into"}, QStringLiteral("/dev/full"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Can't write stdout, but the files were written.\n");
    EXPECT_EQ(readAll(QDir(install.store).filePath("sid.pix")), pixBytes(116));
    // With nothing written, only the output is told.
    const Ran list = run({"list"}, QStringLiteral("/dev/full"));
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(list.err, "Can't write stdout\n");
}
#endif

// Every index back from an exported picture: its own, or the lowest index of the same colour.
TEST_F(CliTest, ExportedPicturesConvertBackIndexForIndex) {
    PixGrid grid;
    // The first 256 pixels hold each index once, and the pattern then repeats; both checks below
    // build on this.
    for (int i = 0; i < kPixPixels; ++i)
        grid.index[size_t(i)] = std::uint8_t(i % 256);
    const QString pix = install.path("all.pix");
    QByteArray palette(kPaletteFileBytes, '\0');
    for (int i = 0; i < palette.size(); ++i)
        palette[i] = char((i * 37) % 251); // a palette of its own, with colours repeated
    writeAll(install.path("mine.pal"), palette);
    // False leaves PaletteFile empty, which selects the built-in palette; true names the file
    // written above.
    for (bool own : {false, true}) {
        Settings s;
        s.PanelDir = install.panel;
        s.BackupDir = install.store;
        if (own)
            s.PaletteFile = install.path("mine.pal");
        install.writeIni(settingsFileBytes(s, {}));
        const PaletteSet colours = InitPalette(s.PaletteFile).set;
        // The picture must carry the header of the palette in use, the same one that readPixFile
        // is given for the converted file.
        writeAll(pix, pixFileBytes(colours.header, grid));
        for (const char* type : {"png", "bmp"}) {
            SCOPED_TRACE(std::string(type) + (own ? " own palette" : " built-in palette"));
            const QString picture = install.path(QStringLiteral("all.") + type);
            ASSERT_EQ(run({"export", pix, picture}).status, 0);
            const QString back = install.path("back.pix");
            // --full lets every index be a candidate; with the reduced set an exported colour
            // might have no exact match.
            ASSERT_EQ(run({"convert", picture, back, "--full"}).status, 0);
            PixGrid got;
            ASSERT_EQ(readPixFile(back, colours.header, got), PixRead::Picture);
            for (int i = 0; i < 256; ++i) {
                // Finds the lowest index with the colour of index i. The search ends at i at the
                // latest, as a colour equals itself.
                int first = 0;
                while (colours.palette[size_t(first)] != colours.palette[size_t(i)])
                    ++first;
                EXPECT_EQ(got.index[size_t(i)], first) << "index " << i;
            }
            // Carries the result for the first 256 pixels over to the whole picture. Pixel 300
            // held index 44, so it must now hold what pixel 44 came back as.
            EXPECT_EQ(got.index, [&] {
                PixGrid expected = grid;
                for (std::uint8_t& v : expected.index)
                    v = got.index[v];
                return expected.index;
            }());
        }
    }
    EXPECT_EQ(run({"export", pix, install.path("all.gif")}).status, 2);
}

#ifdef TALMO_FAULT_SHIM
// A picture whose folder cannot be synced after the move is in place but not confirmed: told,
// with status 1; the file holds what a run without the fault writes.
TEST_F(CliTest, PicturesWhoseFolderCannotBeSyncedAreToldNotDurable) {
    catalogue(QStringLiteral("ENGLISH"));
    const QString folder = install.path("into");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeRedPng(install.path("sid.png"), kPixWidth, kPixHeight);
    writeAll(install.path("page.txt"), "  RJTT-RJCC      1/2\r\nDEP RJTT 34R");
    // written is the file each command must leave. compose is given a name without an ending and
    // adds .pix itself.
    const struct {
        const char* command;
        QStringList args;
        QString written;
    } cases[] = {
        {"convert",
         {"convert", install.path("sid.png"), install.path("sid.pix")},
         install.path("sid.pix")},
        {"convert --into",
         {"convert", install.path("sid.png"), "--into", folder},
         QDir(folder).filePath("sid.pix")},
        {"compose",
         {"compose", install.path("page.txt"), install.path("page")},
         install.path("page.pix")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Old content in place of the picture, so that the new bytes prove that the move was made
        // in spite of the failed sync.
        writeAll(c.written, "old");
        const Ran r =
            runCli(QStringList{"--ini", install.iniPath()} + c.args, {}, failingFolderSync());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, kNotDurable.in(true, {platform::displayPath(c.written)}).toUtf8() + '\n');
        // --into lists what it wrote.
        EXPECT_EQ(r.out.contains("sid.pix"), c.args.contains("--into"));
        // Kept before the second run, which writes the same file again.
        const QByteArray written = readAll(c.written);
        EXPECT_EQ(written.size(), kPixFileBytes);
        // Run again, without the fault, it writes the same and succeeds.
        const Ran again = run(c.args);
        EXPECT_EQ(again.status, 0) << again.err.toStdString();
        EXPECT_EQ(readAll(c.written), written);
        // The failed sync must not leave a temporary file behind; such names begin with a dot and
        // are listed only with QDir::Hidden.
        EXPECT_EQ(QDir(QFileInfo(c.written).path())
                      .entryList({QStringLiteral(".talmo-tmp-*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

// --into syncs its folder once, after the last picture: a failing second sync is never asked for,
// and a failing first one is told for every picture, each still listed as written.
TEST_F(CliTest, ConvertIntoSyncsTheFolderOnceAfterTheLastPicture) {
    catalogue(QStringLiteral("ENGLISH"));
    const QString folder = install.path("into");
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList args{"--ini", install.iniPath(), "convert"};
    QStringList outputs;
    for (const char* name : {"a", "b", "c"}) {
        writeRedPng(install.path(QStringLiteral("%1.png").arg(name)), kPixWidth, kPixHeight);
        args << install.path(QStringLiteral("%1.png").arg(name));
        outputs << QDir(folder).filePath(QStringLiteral("%1.pix").arg(name));
    }
    args << "--into" << folder;
    // A copy of the usual fault settings in which only the count changes: the first folder sync
    // passes and the second would fail.
    auto second = failingFolderSync();
    for (auto& [name, value] : second)
        if (name == "TALMO_FAULT")
            value = QStringLiteral("syncdir:2:EIO");
    // Three pictures with one sync between them never reach the second. A sync after each picture
    // would meet the fault and end with 1.
    const Ran once = runCli(args, {}, second);
    EXPECT_EQ(once.status, 0) << once.err.toStdString();
    EXPECT_EQ(once.err, QByteArray());

    const Ran failed = runCli(args, {}, failingFolderSync());
    EXPECT_EQ(failed.status, 1);
    QByteArray told, listed;
    // The messages and the listing must both follow the order of the arguments, and every picture
    // must be there in full length.
    for (const QString& out : outputs) {
        told += kNotDurable.in(true, {platform::displayPath(out)}).toUtf8() + '\n';
        listed += platform::displayPath(out).toUtf8() + '\n';
        EXPECT_EQ(readAll(out).size(), kPixFileBytes);
    }
    EXPECT_EQ(failed.err, told);
    EXPECT_EQ(failed.out, listed);
}
#endif

TEST_F(CliTest, ComposeDrawsAPageFileWithAnyLineEnds) {
    catalogue();
    // Holds an empty line, Japanese text and a last line without a line end, the places where
    // splitting into lines could go wrong.
    const QString page =
        QStringLiteral("  RJTT-RJCC      1/2\r\n\r\nDEP RJTT 34R\r\n羽田 新千歳\r\nend");
    QImage image(kPixWidth, kPixHeight, QImage::Format_RGB32);
    DrawPageText(page, image);
    // Drawn and encoded inside the test process, once for all rounds: neither the line ends nor
    // the encoding may change the picture.
    const QByteArray expected = pixFileBytes(InitPalette({}).set.header, pageGrid(image));
    TextCodec codec;
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        // In the code page, and in UTF-8 without a mark, as editors save it.
        for (bool utf8 : {false, true}) {
            // In hex, as the line ends would not be visible in a failure message: 0d0a, 0a or 0d.
            SCOPED_TRACE(QByteArray(eol).toHex().toStdString() + (utf8 ? " UTF-8" : " CP932"));
            // Each round starts again from the CRLF text; replacing CRLF by itself in the first
            // rounds changes nothing.
            QString text = page;
            text.replace(QStringLiteral("\r\n"), QString::fromLatin1(eol));
            writeAll(install.path("page.txt"), utf8 ? text.toUtf8() : codec.encode(text));
            const Ran r = run({"compose", install.path("page.txt"), install.path("page")});
            ASSERT_EQ(r.status, 0);
            EXPECT_EQ(r.out + r.err, "") << "no word of Qt's or of its own";
            EXPECT_EQ(readAll(install.path("page.pix")), expected);
        }
    }
}

TEST_F(CliTest, HelpAndBadArguments) {
    catalogue();
    const Ran help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"list", "set", "convert", "export", "compose"})
        EXPECT_TRUE(help.out.contains(command)) << command;
    const Ran convertHelp = run({"convert", "--help"});
    EXPECT_EQ(convertHelp.status, 0);
    EXPECT_TRUE(convertHelp.out.startsWith("Usage: talmo-cli convert [options] in out"));
    EXPECT_TRUE(convertHelp.out.contains("--reduced"));
    // run() puts --ini and its path in front, so the empty list stands for a call without a
    // command, and the lone "--ini" for a second one that lacks its value.
    for (const QStringList& bad :
         {QStringList{"fly"}, QStringList{"set"}, QStringList{"list", "extra"},
          QStringList{"list", "--nope"}, QStringList{}, QStringList{"--ini"},
          QStringList{"list", "--ini"}}) {
        SCOPED_TRACE(bad.join(u' ').toStdString());
        const Ran r = run(bad);
        EXPECT_EQ(r.status, 2);
        // One message and no more: help text printed after the error would add lines.
        EXPECT_EQ(r.err.count('\n'), 1) << "one line: " << r.err.toStdString();
    }
}

TEST_F(CliTest, BothProgramsTellTheProjectVersionAndTalmoWhereItLooks) {
    // No catalogue is written in this test, and runCli passes no --ini.
    const Ran cli = runCli({"--version"});
    EXPECT_EQ(cli.status, 0);
    EXPECT_EQ(cli.out, "talmo-cli " TALMO_PROJECT_VERSION "\nLicense: MIT\n");
    // Answered without a window system.
    const QList<std::pair<QString, QString>> noDisplay = {{"QT_QPA_PLATFORM", "none"}};
    const Ran windows = runProgram(QStringLiteral(TALMO_EXE), {"--version"}, {}, noDisplay);
    EXPECT_EQ(windows.status, 0);
    EXPECT_EQ(windows.out, "TALMO " TALMO_PROJECT_VERSION "\nLicense: MIT\n");
    const Ran help = runProgram(QStringLiteral(TALMO_EXE), {"--help"}, {}, noDisplay);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: TALMO")) << help.out.toStdString();
    // Without --ini the windowed program looks for its settings file beside itself; the help shows
    // that path with the system's own separators.
    const QString ini = QFileInfo(QStringLiteral(TALMO_EXE)).absoluteDir().filePath("TALMO.INI");
    EXPECT_TRUE(help.out.contains(QDir::toNativeSeparators(ini).toUtf8()))
        << help.out.toStdString();
    EXPECT_EQ(windows.err + help.err, "");
}

TEST_F(CliTest, TheSettingsFileIsNamedBeforeOrAfterTheCommand) {
    catalogue();
    // runCli and not run(), which would add an --ini of its own and hide where the option stands.
    const Ran before = runCli({"--ini", install.iniPath(), "list"});
    EXPECT_EQ(before.status, 0);
    EXPECT_EQ(before.err, "");
    EXPECT_EQ(before.out.count('\n'), plans.size());
    // In the last of these the file named first does not exist; since the later --ini replaces it,
    // that is no error.
    for (const QStringList& after :
         {QStringList{"list", "--ini", install.iniPath()},
          QStringList{"list", "--ini=" + install.iniPath()},
          QStringList{"--ini", "elsewhere", "list", "--ini", install.iniPath()}}) {
        SCOPED_TRACE(after.join(u' ').toStdString());
        const Ran r = runCli(after);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, before.out);
    }
    for (const char* command : {"list", "set", "convert", "export", "compose", "language"}) {
        const Ran help = runCli({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_TRUE(help.out.contains("--ini <PATH>")) << command << ": " << help.out.toStdString();
    }
}

// Whatever the command, a settings file named that is not there, or a folder, ends it with
// status 2 before it does anything.
TEST_F(CliTest, ASettingsFileThatIsNotThereOrIsAFolderIsRefused) {
    catalogue();
    // Every input the commands name exists and can be read, so the settings file is the only thing
    // left to refuse.
    writeAll(install.path("in.bmp"), bmpBytes(BmpDraft{}).bytes);
    writeAll(install.path("in.pix"), pixBytes(3));
    writeAll(install.path("page.txt"), "page");
    const QList<QStringList> commands = {
        {"list"},
        {"set", "1"},
        {"convert", install.path("in.bmp"), install.path("out.pix")},
        {"export", install.path("in.pix"), install.path("out.png")},
        {"compose", install.path("page.txt"), install.path("out.pix")},
        {"language", "english"},
    };
    // The panel folder serves as the name that exists but is no file.
    for (const QString& ini : {install.path("nothing.ini"), install.panel}) {
        for (const QStringList& command : commands) {
            SCOPED_TRACE((ini + u' ' + command.join(u' ')).toStdString());
            const Ran r = runCli(QStringList{"--ini", ini} + command);
            EXPECT_EQ(r.status, 2);
            EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(ini).toUtf8()));
            EXPECT_EQ(r.out, "");
        }
    }
    // Looked for after all the rounds, so no command may have left an output in either of them.
    for (const char* out : {"out.pix", "out.png"})
        EXPECT_FALSE(QFile::exists(install.path(out))) << out;
    EXPECT_FALSE(QFile::exists(target(PageSlot::Sid)));
}

TEST_F(CliTest, LanguageIsSetInTheSettingsFileWhileTalmoIsNotRunning) {
    catalogue();
    // Reads the file again at each call, and checks on the way that the change of language kept
    // all the plans.
    const auto language = [&] {
        Settings s;
        EXPECT_EQ(loadSettingsFile(install.iniPath(), s), SettingsFileStatus::Ok);
        EXPECT_EQ(s.PlanCount(), plans.size()) << "the catalogue stays";
        return s.Language;
    };
    // The argument may be in any of these cases, lower or mixed; the settings file gets the name
    // in capitals.
    EXPECT_EQ(run({"language", "english"}).status, 0);
    EXPECT_EQ(language(), u"ENGLISH");
    // There is no plan 9, so this changes nothing and serves only to show the language that the
    // messages now use.
    EXPECT_TRUE(run({"set", "9"}).err.startsWith("No flight plan 9.")) << "in English now";
    EXPECT_EQ(run({"language", "Japanese"}).status, 0);
    EXPECT_EQ(language(), u"JAPANESE");

    const QByteArray before = install.ini();
    // An unknown language is a wrong argument and ends with 2; the lock held below ends the
    // command with 1. Neither may change the settings file.
    EXPECT_EQ(run({"language", "french"}).status, 2);
    FileLock running;
    ASSERT_EQ(acquireInstanceLock(running, install.iniPath(), LockHolder::Windows),
              InstanceLock::Acquired);
    const Ran refused = run({"language", "english"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("TALMO")) << refused.err.toStdString();
    EXPECT_EQ(install.ini(), before);
}

} // namespace
