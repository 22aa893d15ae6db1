/*
 * Checks the merging of flight plans from a file into the catalogue, from the menu entry down to
 * the bytes of the settings file. start() writes and loads a settings file of generated plans,
 * mergeFile() writes the input, and mergeFromMenu() queues the answers before it triggers the
 * menu. expectCatalogue() then compares memory, file and window with the expected list. The tests
 * of a failed write and of malformed input call mergePlanFile() directly, and one test runs
 * appendPlans() on a document without any window.
 */
#include "settings/Merge.h"
#include "core/Encoding.h"
#include "core/Platform.h"
#include "gui/TalmoApp.h"
#include "gui/main/frmMain.h"
#include "settings/Profile.h"
#include "support/FindControl.h"
#include "support/Fixtures.h"
#include "support/TestPrompter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Dialog = TestPrompter::Dialog;

constexpr int kAskStyle = MsgInformation | MsgYesNo;

// Plans named by prefix and a running number, with picture names made from the lower-case name:
// numbered("M", 3) gives M1, M2 and M3. A count of 0 gives an empty list, which the limit test
// relies on when nothing fits.
QList<FlightPlanEntry> numbered(const char* prefix, int count, int first = 1) {
    QList<FlightPlanEntry> plans;
    for (int n = first; n < first + count; ++n) {
        const QString name = QLatin1String(prefix) + QString::number(n);
        plans.append(planOf(name, name.toLower()));
    }
    return plans;
}

// A merge file holding plans in the sections FLP0001 onwards.
QByteArray mergeFileOf(const QList<FlightPlanEntry>& plans) {
    QByteArray out;
    // Sections count from 1 while the list counts from 0, so plans[0] goes into section 1. Each
    // slot key is written even when its value is empty.
    for (qsizetype i = 0; i < plans.size(); ++i) {
        const FlightPlanEntry& e = plans[i];
        out +=
            "[" + PlanSectionName(int(i) + 1).toLatin1() + "]\r\nFLP=" + e.Name.toUtf8() + "\r\n";
        for (PageSlot slot : kPageSlots)
            out += slotName(slot).toLatin1() + "=" + e.slot(slot).toUtf8() + "\r\n";
    }
    return out;
}

// Every file and folder under dir but the settings file, with the files' bytes.
QMap<QString, QByteArray> otherFiles(const QString& dir) {
    QMap<QString, QByteArray> files;
    // Hidden entries are included, so that a stray file left beside the settings file shows up in
    // the comparison. Folders get a fixed marker instead of bytes, so one that is added or removed
    // is noticed too.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName() != u"TALMO.INI")
            files.insert(path, it.fileInfo().isFile() ? readAll(path) : QByteArray("<dir>"));
    }
    return files;
}

class MergeTest : public ::testing::Test {
protected:
    // Can be called again within a test: the settings file and the expected catalogue are both
    // replaced. The plans are P1, P2 and so on, so start(3) leaves FLP0004 as the next section to
    // fill.
    void start(int plans, bool english = false) {
        Settings s;
        s.PanelDir = inst.panel;
        s.BackupDir = inst.store;
        s.Language = english ? QStringLiteral("ENGLISH") : QStringLiteral("JAPANESE");
        catalogue = numbered("P", plans);
        inst.writeIni(settingsFileBytes(s, catalogue));
        ASSERT_TRUE(app.loadSettings(nullptr));
    }

    // The name is fixed, so a second call in the same test overwrites the earlier merge file.
    QString mergeFile(const QByteArray& bytes) const {
        const QString path = inst.path(QStringLiteral("plans.mrg"));
        writeAll(path, bytes);
        return path;
    }

    // Merges through the menu, answering the dialog with path and the question with answer.
    void mergeFromMenu(const QString& path, Answer answer = Answer::Yes) {
        // Both answers must be queued before trigger(), because the dialog and the question come
        // up while it runs. They are queued in the order in which they are asked.
        prompter.expectDialog(Dialog::Open, path);
        prompter.expect(app.english() ? QStringLiteral("Are you realy want to merge?")
                                      : QStringLiteral("結合してもよろしいですか？"),
                        kAskStyle, answer);
        control<QAction>(main, "MenuMerge")->trigger();
    }

    // Reads the count from the file itself rather than from the app, so it proves what was written
    // and not just what is held in memory.
    int fileCount() const {
        TextCodec codec;
        return readNumber(ProfileDocument(inst.ini()).value("COMMON", "FLPCOUNT", codec), 0,
                          kMaxPlans);
    }

    // The catalogue, the file's FLPCOUNT and the main window's list all hold expected.
    void expectCatalogue(const QList<FlightPlanEntry>& expected) const {
        EXPECT_EQ(app.settings().Plans, expected);
        EXPECT_EQ(fileCount(), expected.size());
        EXPECT_EQ(control<QComboBox>(main, "cboFLPN")->count(), expected.size());
        // With an empty list there is no last item to look up, so only the three sizes are
        // compared.
        if (!expected.isEmpty()) {
            EXPECT_EQ(control<QComboBox>(main, "cboFLPN")->currentIndex(), 0);
            EXPECT_EQ(control<QComboBox>(main, "cboFLPN")->itemText(int(expected.size()) - 1),
                      expected.back().Name);
            EXPECT_TRUE(control<QPushButton>(main, "cmdSet")->isEnabled());
        }
    }

    // The order of these members matters: app is built from prompter and inst, and main from app,
    // so each is constructed after what it uses and destroyed before it. The window exists before
    // start() loads the settings, so its list has to follow later changes.
    TestInstall inst;
    TestPrompter prompter;
    TalmoApp app{prompter, inst.dir.path()};
    frmMain main{app};
    QList<FlightPlanEntry> catalogue;
};

struct MergeCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    QByteArray file;
    // What is expected behind the three plans of start(), in order; empty when the file yields
    // nothing.
    QList<FlightPlanEntry> appended;
};

// Cases show by name in the list of tests.
void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

class MergeCaseTest : public MergeTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeCaseTest, AppendsThePlansAfterTheCatalogue) {
    start(3);
    mergeFromMenu(mergeFile(GetParam().file));
    expectCatalogue(catalogue + GetParam().appended);
}

const FlightPlanEntry kA = planOf(QStringLiteral("A"), QStringLiteral("a"));
// Only a name and five empty slots: what a section that holds nothing but FLP=B must be read as.
const FlightPlanEntry kB{QStringLiteral("B"), {}, {}, {}, {}, {}};

// Reading ends at the first missing number: with FLP0001 to FLP0003 and FLP0005, M5 is not taken.
// A section without FLP gives no plan. The FLPCOUNT of a merge file has no say: 7 beside one
// section still gives one plan, and 2 beside none gives none.
INSTANTIATE_TEST_SUITE_P(
    Files, MergeCaseTest,
    ::testing::Values(
        MergeCase{"ThreePlusTwo", mergeFileOf({kA}) + crlf({"[FLP0002]", "FLP=B"}), {kA, kB}},
        MergeCase{"GapAtFLP0004", mergeFileOf(numbered("M", 3)) + crlf({"[FLP0005]", "FLP=M5"}),
                  numbered("M", 3)},
        MergeCase{"FLP0002WithoutName", mergeFileOf({kA}) + crlf({"[FLP0002]", "SID=x.pix"}), {kA}},
        MergeCase{"EmptySid",
                  crlf({"[FLP0001]", "FLP=A", "SID=", "STAR=s.pix"}),
                  {{QStringLiteral("A"), {}, QStringLiteral("s.pix"), {}, {}, {}}}},
        MergeCase{"CommonAndOtherSectionsIgnored",
                  crlf({"[COMMON]", "FLPCOUNT=7", "PANEL=/elsewhere", "[FLP0001]", "FLP=B",
                        "OTHER=x", "[EXTRA]", "FLP=C"}),
                  {kB}},
        MergeCase{"NoPlans", crlf({"[COMMON]", "FLPCOUNT=2"}), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeTest, EmptyValueIsWrittenAsTheKeyAlone) {
    start(3);
    mergeFromMenu(mergeFile(crlf({"[FLP0001]", "FLP=A", "SID=", "STAR=s.pix"})));
    // Three plans exist, so the new one lands in FLP0004. The source section has no ILS, FMS1 or
    // FMS2, yet their keys are written too, with nothing after the equals sign.
    EXPECT_TRUE(inst.ini().contains(
        crlf({"[FLP0004]", "FLP=A", "SID=", "STAR=s.pix", "ILS=", "FMS1=", "FMS2="})));
}

TEST_F(MergeTest, DialogAndQuestionFollowTheLanguageAndCancelChangesNothing) {
    for (bool english : {false, true}) {
        start(3, english);
        const QByteArray before = inst.ini();
        // An empty path stands for a cancelled dialog. No question is queued, since none is due
        // without a file.
        prompter.expectDialog(Dialog::Open, QString());
        control<QAction>(main, "MenuMerge")->trigger();
        expectDialogCall(prompter.dialogs().back(),
                         {Dialog::Open,
                          english ? "Open Merge File" : "結合ﾌｧｲﾙを開く",
                          {english ? "Merge File(*.MRG)" : "結合ﾌｧｲﾙ(*.MRG)", "*.mrg"},
                          inst.dir.path(),
                          "",
                          "frmMain"});
        EXPECT_EQ(inst.ini(), before);

        // The second way out: a file is chosen but the question is answered with No. File, memory
        // and window must stay as they were.
        mergeFromMenu(mergeFile(mergeFileOf({kA})), Answer::No);
        EXPECT_EQ(inst.ini(), before);
        expectCatalogue(catalogue);
    }
}

// Plans are not matched by name, so a repeated merge adds them again: 3 + 2 + 2 = 7 entries.
TEST_F(MergeTest, MergedTwiceIsThereTwice) {
    start(3);
    const QString path = mergeFile(mergeFileOf({kA, kB}));
    mergeFromMenu(path);
    mergeFromMenu(path);
    expectCatalogue(catalogue + QList{kA, kB, kA, kB});
}

TEST_F(MergeTest, SettingsFileMergedIntoItselfDoublesTheCatalogue) {
    start(3);
    // Source and target are the same file here. Ending with six plans shows that the three to copy
    // are fixed before the added ones could count as input.
    mergeFromMenu(inst.iniPath());
    expectCatalogue(catalogue + catalogue);
}

TEST_F(MergeTest, BeyondTheLimitMergesWhatFitsAndTellsTheRest) {
    struct Case {
        int plans;
        bool english;
        const char16_t* told;
    };
    // Three plans are merged each time. With 9998 present one fits and 2 are reported; with 9999
    // present none fits and all 3 are reported.
    const Case cases[] = {
        {kMaxPlans - 1, false, u"ﾌﾗｲﾄﾌﾟﾗﾝは9999件までです。結合ﾌｧｲﾙの2件は結合されませんでした"},
        {kMaxPlans, true,
         u"The catalogue holds at most 9999 flight plans. 3 plans of the merge file were not "
         u"merged."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plans);
        start(c.plans, c.english);
        // mergeFromMenu() can't be used here, because the closing message must also be queued
        // before the trigger. The question is asked even when no plan will fit.
        prompter.expectDialog(Dialog::Open, mergeFile(mergeFileOf(numbered("M", 3))));
        prompter.expect(c.english ? QStringLiteral("Are you realy want to merge?")
                                  : QStringLiteral("結合してもよろしいですか？"),
                        kAskStyle, Answer::Yes);
        prompter.expect(QString::fromUtf16(c.told), MsgInformation);
        control<QAction>(main, "MenuMerge")->trigger();
        // The plans that fit are the first ones of the file: M1 alone in the first case, an empty
        // list in the second.
        expectCatalogue(catalogue + numbered("M", kMaxPlans - c.plans));
    }
}

TEST_F(MergeTest, FailedWriteIsToldAndTheCatalogueStays) {
    start(3, true);
    const QString path = mergeFile(mergeFileOf({kA}));
    const QByteArray before = inst.ini();
    prompter.expect(QStringLiteral("Can't write ") + platform::displayPath(app.settings().IniPath) +
                        QStringLiteral(". The settings were not saved."),
                    MsgExclamation);
    // Set up only after the settings and merge files have been written, and in force until the
    // test ends, so it covers the merge.
    const FailFileOp noRename(platform::FileOp::Rename);
    EXPECT_FALSE(app.mergePlanFile(path, nullptr));
    // The catalogue in memory must not run ahead of the file: when the write fails, both keep the
    // old three plans.
    EXPECT_EQ(app.settings().Plans, catalogue);
    EXPECT_EQ(inst.ini(), before);
}

TEST(AppendPlans, ReplacesTheKeysOfAStaleSectionAndKeepsItsOtherLines) {
    // FLPCOUNT=1 makes FLP0002 a leftover that is no plan, yet it occupies the section that the
    // next plan needs.
    ProfileDocument doc(crlf({"[COMMON]", "FLPCOUNT=1", "[FLP0001]", "FLP=One", "[FLP0002]",
                              "; note", "FLP=stale", "OTHER=kept", "SID=old.pix"}));
    const PlanCatalogue source = readPlanSections(mergeFileOf({kA}), FileEncoding::Ansi);
    // The 1 is the number of plans already there, so the merged one goes to FLP0002. Keys found
    // there (FLP, SID) get new values in their place, the missing ones are added at the end, and
    // the note and the unknown key stay.
    const MergeOutcome out = appendPlans(doc, 1, readMergePlans(source));
    EXPECT_EQ(out.merged, 1);
    EXPECT_EQ(out.leftOut, 0);
    EXPECT_EQ(doc.toBytes(),
              crlf({"[COMMON]", "FLPCOUNT=2", "[FLP0001]", "FLP=One", "[FLP0002]", "; note",
                    "FLP=A", "OTHER=kept", "SID=a_sid.pix", "STAR=a_star.pix", "ILS=a_ils.pix",
                    "FMS1=a_fms1.pix", "FMS2=a_fms2.pix"}));
}

// Merge files that no planner would write. None may crash, hang, or touch any file but the
// settings file.
struct BadInput {
    const char* name;
    std::function<QByteArray()> bytes; // null: the merge file is a folder
    int merged;                        // -1: refused
    // Called with the first merged plan; null when there is nothing to look at. Set it only where
    // merged is at least 1, since the entry behind the catalogue is read for it.
    std::function<void(const FlightPlanEntry& first)> check;
    int leftOut = 0;
    const char* copied = nullptr; // bytes the settings file is to hold afterwards
};

// Cases show by name in the list of tests.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

// Goes past the four-digit section numbers at both ends. Padding to 4 does not shorten 10000, so
// the last section is FLP10000. Neither it nor FLP0000 may count: the 9999 plans between them meet
// 3 existing ones, so 9996 are merged and 3 left out. Counting FLP10000 would leave out 4.
QByteArray tenThousandPlans() {
    QByteArray out = crlf({"[FLP0000]", "FLP=wrapped"});
    for (int n = 1; n <= 10000; ++n)
        out += "[FLP" + QByteArray::number(n).rightJustified(4, '0') + "]\r\nFLP=M" +
               QByteArray::number(n) + "\r\n";
    return out;
}

// The binary case passes its length, 30, because the text holds zero bytes at which a plain C
// string would end; its name is read only up to the first of them. The last case holds bytes that
// do not form valid CP932, so it also checks that they arrive in FLP0004 unchanged.
const BadInput kBadInputs[] = {
    {"Empty", [] { return QByteArray(); }, 0, nullptr},
    {"PixPicture", [] { return pixBytes(7); }, 0, nullptr},
    {"BinaryInsidePlan",
     [] { return QByteArray("[FLP0001]\r\nFLP=A\0B\r\nSID=\xff\xfe\x00\x01\r\n", 30); }, 1,
     [](const FlightPlanEntry& e) { EXPECT_EQ(e.Name, QStringLiteral("A")); }},
    {"Folder", nullptr, -1, nullptr},
    {"TenThousandPlans", tenThousandPlans, kMaxPlans - 3,
     [](const FlightPlanEntry& e) { EXPECT_EQ(e.Name, QStringLiteral("M1")); }, 3},
    {"NamesWithSeparators",
     [] {
         // Values that look like paths are plain text to a merge: they are kept as written, and
         // nothing may be created or changed at the places they name.
         return crlf({"[FLP0001]", "FLP=../../evil", "SID=../../../TALMO.INI",
                      "STAR=C:\\Windows\\x.pix", "ILS=/etc/passwd", "FMS1=..", "FMS2=."});
     },
     1,
     [](const FlightPlanEntry& e) {
         EXPECT_EQ(e.Name, QStringLiteral("../../evil"));
         EXPECT_EQ(e.Star, QStringLiteral("C:\\Windows\\x.pix"));
     }},
    {"TwoHundredByteValues",
     [] {
         QByteArray kana;
         for (int i = 0; i < 100; ++i)
             kana += "\x83\x41"; // "ア" in CP932
         return "[FLP0001]\r\nFLP=" + QByteArray(200, 'N') + "\r\nSID=" + kana + "\r\n";
     },
     1,
     [](const FlightPlanEntry& e) {
         // A value is read up to 79 bytes. The 200 letters give 79 characters; the 100 two-byte
         // kana give 39, as 78 bytes hold 39 whole ones and the single byte left over is dropped
         // rather than read as half a character.
         EXPECT_EQ(e.Name, QString(79, u'N'));
         EXPECT_EQ(e.Sid, QString(39, u'ア'));
     }},
    {"InvalidCp932",
     [] { return QByteArray("[FLP0001]\r\nFLP=\x81\x20x\xfd\xff\x81\r\nSID=\x80\xa0\r\n"); }, 1,
     [](const FlightPlanEntry& e) { EXPECT_FALSE(e.Name.isEmpty()); }, 0,
     "[FLP0004]\r\nFLP=\x81\x20x\xfd\xff\x81\r\nSID=\x80\xa0\r\n"},
};

class MergeBadInputTest : public MergeTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(MergeBadInputTest, MergesWhatItCanAndTouchesNothingElse) {
    const BadInput& c = GetParam();
    start(3);
    QString path = inst.path(QStringLiteral("input.mrg"));
    if (c.bytes)
        writeAll(path, c.bytes());
    else
        ASSERT_TRUE(QDir().mkdir(path));
    // Taken after the input is in place, so the merge file or folder itself must also come through
    // unchanged.
    const auto others = otherFiles(inst.dir.path());
    if (c.merged < 0)
        prompter.expect(platform::displayPath(path) + QStringLiteral(" を読み込めません。"),
                        MsgExclamation);
    if (c.leftOut > 0)
        prompter.expect(
            QStringLiteral("ﾌﾗｲﾄﾌﾟﾗﾝは9999件までです。結合ﾌｧｲﾙの%1件は結合されませんでした")
                .arg(c.leftOut),
            MsgInformation);

    // A file without any plan still counts as a success; only a refused one, marked -1, returns
    // false.
    EXPECT_EQ(app.mergePlanFile(path, nullptr), c.merged >= 0);

    EXPECT_EQ(otherFiles(inst.dir.path()), others);
    const int merged = std::max(c.merged, 0);
    // Stops the test on a wrong count, because the lines below read entries by position.
    ASSERT_EQ(app.settings().PlanCount(), 3 + merged);
    EXPECT_EQ(app.settings().Plans.first(3), catalogue);
    if (c.check)
        c.check(app.settings().Plans.entry(3));
    if (c.copied) {
        EXPECT_TRUE(inst.ini().contains(c.copied)) << "values are copied byte for byte";
    }
    // What was merged reads back the same.
    Settings again;
    // Parses the written file from scratch, so a difference between what the app holds and what
    // the next start would load is caught.
    readSettings(inst.ini(), FileEncoding::Ansi, again);
    EXPECT_EQ(again.Plans, app.settings().Plans);
}

INSTANTIATE_TEST_SUITE_P(Files, MergeBadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
