// Values as the catalogue holds them: cut in Unicode files as in the code page, written back byte
// for byte when unedited, merged whatever their bytes, and listed as JSON.
#include "core/Encoding.h"
#include "core/Files.h"
#include "settings/CatalogueJson.h"
#include "settings/Merge.h"
#include "settings/Profile.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "support/Fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

Settings readBytes(const QByteArray& held, FileEncoding encoding = FileEncoding::Ansi) {
    Settings s;
    readSettings(held, encoding, s);
    return s;
}

// The cut counts what the value takes in the code page: Japanese two bytes, half-width katakana
// one, a character the code page lacks one for each UTF-16 unit; no character is split.
TEST(UnicodeCut, CountsTheValueInTheCodePage) {
    struct Case {
        const char* what;
        QString value;
        qsizetype kept; // characters (UTF-16 units)
    };
    const QString a78(78, u'a');
    const Case cases[] = {
        {"79 ASCII", QString(79, u'a'), 79},
        {"80 ASCII", QString(80, u'a'), 79},
        {"39 Japanese and one ASCII", QString(39, u'羽') + u'a', 40},
        {"40 Japanese", QString(40, u'羽'), 39},
        {"ASCII then a Japanese that does not fit", a78 + u'羽', 78},
        {"79 half-width katakana", QString(79, u'ｱ') + u'ｲ', 79},
        {"a character outside the code page at the end", QString(77, u'a') + QStringLiteral("😀"),
         79},
        {"it is never split", a78 + QStringLiteral("😀"), 78},
        {"é outside the code page counts one", QString(78, u'a') + QStringLiteral("éé"), 79},
    };
    for (FileEncoding e : {FileEncoding::Utf8, FileEncoding::Utf16LE, FileEncoding::Utf16BE}) {
        for (const Case& c : cases) {
            Settings in;
            in.Encoding = e;
            const FileText held =
                fileText(settingsFileBytes(in, {{c.value, c.value, "", "", "", ""}}));
            ASSERT_EQ(held.encoding, e);
            const Settings s = readBytes(held.bytes, held.encoding);
            EXPECT_EQ(s.Plans.name(0), c.value.left(c.kept)) << c.what << " " << int(e);
            EXPECT_EQ(s.Plans.entry(0).Sid, c.value.left(c.kept)) << c.what << " " << int(e);
        }
    }
}

TEST(UnicodeCut, AnsiFilesAreCutInTheirOwnBytes) {
    const QByteArray value = QByteArray(78, 'a') + "\x88\x9f"; // 78 + one double-byte character
    const Settings s = readBytes("[COMMON]\r\nFLPCOUNT=1\r\n[FLP0001]\r\nFLP=" + value + "\r\n");
    EXPECT_EQ(s.Plans.heldValue(0, 0), QByteArray(78, 'a'));
}

// Bytes the code page does not decode, or that do not come back from their text, as plan values
// and folders: undefined pairs, a lone lead byte at the end, an invalid UTF-8 byte.
const QByteArray kAnsiOdd[] = {"\x85\x40", "x\x81", "\xa0\xfd", "\xff\x81"};

QByteArray oddAnsiFile() {
    QByteArray file = "[COMMON]\r\nPANEL=p\x81\r\nBACKUP=/b\r\nFLPCOUNT=3\r\n";
    for (int n = 1; n <= 3; ++n) {
        file += "[FLP000" + QByteArray::number(n) + "]\r\nFLP=" + kAnsiOdd[n - 1] +
                "\r\nSID=" + kAnsiOdd[3] + "\r\nSTAR=s\r\n";
    }
    return file;
}

TEST(HeldRewrite, UneditedValuesGoBackByteForByteWhereverThePlanMoved) {
    const Settings s = readBytes(oddAnsiFile());
    QList<FlightPlanEntry> plans = s.Plans.entries();
    plans.swapItemsAt(0, 2); // moved plans keep their bytes too
    plans[1].Star = QStringLiteral("edited");
    const QByteArray out = settingsFileBytes(s, plans);
    EXPECT_TRUE(out.contains("PANEL=p\x81\r\n"));
    EXPECT_TRUE(out.contains("[FLP0001]\r\nFLP=\xa0\xfd\r\nSID=\xff\x81\r\nSTAR=s\r\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("[FLP0002]\r\nFLP=x\x81\r\nSID=\xff\x81\r\nSTAR=edited\r\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("[FLP0003]\r\nFLP=\x85\x40\r\n")) << out.toStdString();
    // Read again, it is the same catalogue.
    const Settings back = readBytes(out);
    EXPECT_EQ(back.Plans.heldValue(0, 0), QByteArrayView("\xa0\xfd"));
    EXPECT_EQ(back.Plans.heldValue(2, 1), QByteArrayView("\xff\x81"));
}

TEST(HeldRewrite, InvalidUtf8GoesBackAsItWas) {
    const QByteArray held = "[COMMON]\r\nFLPCOUNT=1\r\n[FLP0001]\r\nFLP=a\xff"
                            "b\r\nSID=\xe7\xbe\r\n";
    Settings s = readBytes(held, FileEncoding::Utf8);
    const QByteArray out = fileText(settingsFileBytes(s, s.Plans.entries())).bytes;
    EXPECT_TRUE(out.contains("FLP=a\xff"
                             "b\r\nSID=\xe7\xbe\r\n"))
        << out.toStdString();
}

// A plan whose name is a lone lead byte is a plan, from a file of either kind, and its bytes are
// merged as they are.
TEST(HeldMerge, ALoneLeadByteNameIsMergedAsItIs) {
    struct Case {
        FileEncoding encoding;
        const char* name;
    };
    for (const Case& c : {Case{FileEncoding::Ansi, "\x81"}, Case{FileEncoding::Utf8, "\xe3"}}) {
        TestInstall install;
        const QByteArray mark = c.encoding == FileEncoding::Utf8 ? "\xef\xbb\xbf" : "";
        install.writeIni(mark + "[COMMON]\r\nFLPCOUNT=0\r\n");
        const QString mrg = install.dir.filePath(QStringLiteral("plans.mrg"));
        ASSERT_EQ(writeFileAtomic(mrg, mark + "[FLP0001]\r\nFLP=" + c.name +
                                           "\r\nSID=a.pix\r\n[FLP0002]\r\nFLP=B\r\n"),
                  WriteStatus::Ok);
        const MergeResult result = mergePlanFile(install.iniPath(), mrg, 0);
        ASSERT_EQ(result.status, SettingsFileStatus::Ok);
        EXPECT_EQ(result.outcome.merged, 2) << int(c.encoding);
        EXPECT_TRUE(install.ini().contains(QByteArray("[FLP0001]\r\nFLP=") + c.name + "\r\n"));
        Settings s;
        ASSERT_EQ(loadSettingsFile(install.iniPath(), s), SettingsFileStatus::Ok);
        EXPECT_EQ(s.PlanCount(), 2);
        EXPECT_EQ(s.Plans.heldValue(0, 0), QByteArrayView(c.name));
    }
}

TEST(CommonSettings, ReadsCommonWhereverItStandsAndNoPlan) {
    const Settings s = readBytes("[FLP0001]\r\nFLP=x\r\n[COMMON]\r\nPANEL=/p\r\nFLPCOUNT=1\r\n"
                                 "[common]\r\nBACKUP=second\r\n");
    Settings common;
    readCommonSettings("[FLP0001]\r\nFLP=x\r\n[COMMON]\r\nPANEL=/p\r\nFLPCOUNT=1\r\n"
                       "[common]\r\nBACKUP=second\r\n",
                       FileEncoding::Ansi, common);
    EXPECT_EQ(common.PanelDir, u"/p");
    EXPECT_EQ(common.BackupDir, s.BackupDir); // the first COMMON counts: empty
    EXPECT_TRUE(common.BackupDir.isEmpty());
    EXPECT_EQ(common.PlanCount(), 0);
    EXPECT_EQ(s.PlanCount(), 1);
}

// A plan read alone, past the sections it does not read, is the plan of the whole catalogue.
TEST(OnePlan, IsThePlanOfTheCatalogue) {
    const QByteArray file = "[FLP0002]\rFLP=early [FLP0001]\r  [flp0002]\nFLP=dup\r\n"
                            "[X]\r\nK=[FLP0002]\r\n [COMMON]\r\nFLPCOUNT=3\r\n"
                            "[FLP0003]\r\nFLP=three\r\nSID=s.pix\r\n[FLP0004]\r\nFLP=four\r\n";
    const Settings s = readBytes(file);
    ASSERT_EQ(s.PlanCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        const std::optional<FlightPlanEntry> one = readOnePlan(file, FileEncoding::Ansi, n);
        ASSERT_TRUE(one) << n;
        EXPECT_EQ(*one, s.Plans.entry(n - 1)) << n;
    }
    EXPECT_EQ(readOnePlan(file, FileEncoding::Ansi, 2)->Name, u"early [FLP0001]");
    EXPECT_EQ(readOnePlan(file, FileEncoding::Ansi, 3)->Sid, u"s.pix");
    EXPECT_FALSE(readOnePlan(file, FileEncoding::Ansi, 4)); // beyond FLPCOUNT
    EXPECT_FALSE(readOnePlan(file, FileEncoding::Ansi, 0));
}

TEST(CatalogueJson, WritesTheDocumentedForm) {
    Settings in;
    const Settings s = readBytes(settingsFileBytes(
        in, {{"RJTT 34R", "sid1.pix", "star1.pix", "ils1.pix", "fms1_1.pix", "fms2_1.pix"},
             {"", "", "", "", "", ""}}));
    EXPECT_EQ(catalogueJson(s.Plans),
              "{\"format\": 1, \"plans\": [\n"
              "{\"number\": 1, \"name\": \"RJTT 34R\", \"sid\": \"sid1.pix\", \"star\": "
              "\"star1.pix\", \"ils\": \"ils1.pix\", \"fms1\": \"fms1_1.pix\", \"fms2\": "
              "\"fms2_1.pix\"},\n"
              "{\"number\": 2, \"name\": \"\", \"sid\": \"\", \"star\": \"\", \"ils\": \"\", "
              "\"fms1\": \"\", \"fms2\": \"\"}\n"
              "]}\n");
    EXPECT_EQ(catalogueJson(readBytes({}).Plans), "{\"format\": 1, \"plans\": []}\n");
}

// Every kind of character parses back as it was: controls, quotes, backslash, the code page's
// characters, and in a Unicode file surrogate pairs.
TEST(CatalogueJson, ParsesBackToTheSameText) {
    QString controls;
    for (char16_t c = 1; c < 0x20; ++c)
        if (c != '\r' && c != '\n')
            controls += QChar(c);
    const QList<FlightPlanEntry> plans = {
        {controls, "\"quoted\"", "back\\slash/", "羽田 ｱｲｳ ①", "\x7f", "tab\tend"},
        {"😀 𠮷", "é ß", "\u2028", "", "a", "b"},
    };
    for (FileEncoding e : {FileEncoding::Ansi, FileEncoding::Utf8, FileEncoding::Utf16LE}) {
        Settings in;
        in.Encoding = e;
        const FileText held = fileText(settingsFileBytes(in, plans));
        const Settings s = readBytes(held.bytes, held.encoding);
        QJsonParseError error{};
        const QJsonDocument json = QJsonDocument::fromJson(catalogueJson(s.Plans), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_EQ(json.object().value("format").toInt(), 1);
        const QJsonArray listed = json.object().value("plans").toArray();
        ASSERT_EQ(listed.size(), s.PlanCount());
        const char* const fields[] = {"name", "sid", "star", "ils", "fms1", "fms2"};
        for (int i = 0; i < listed.size(); ++i) {
            const FlightPlanEntry entry = s.Plans.entry(i);
            EXPECT_EQ(listed[i].toObject().value("number").toInt(), i + 1);
            for (size_t k = 0; k < kPlanKeys.size(); ++k)
                EXPECT_EQ(listed[i].toObject().value(fields[k]).toString(), planField(entry, k))
                    << i << fields[k] << " " << int(e);
        }
    }
}

} // namespace
