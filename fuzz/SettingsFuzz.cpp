// The settings file as start-up reads it, next to a plain reader written here from the line
// rules: every COMMON key and every plan within FLPCOUNT, decoded when asked, reads the same; no
// value is longer than the reader keeps; the COMMON-only reading and a plan read alone agree;
// and the catalogue's
// JSON parses back to the same plans.
#include "Fuzz.h"

#include "core/Encoding.h"
#include "settings/CatalogueJson.h"
#include "settings/Profile.h"
#include "settings/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <utility>
#include <vector>

namespace {

// The profile form read the plain way: a line at a time, every rule spelled out.
class PlainProfile {
public:
    // Cuts the text at CR, LF or CR LF. A last line without a break still counts, since the end of
    // the text also ends a line.
    PlainProfile(const QByteArray& text, bool ansi) : ansi_(ansi) {
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype end = start;
            while (end < text.size() && text[end] != '\r' && text[end] != '\n')
                ++end;
            line(text.mid(start, end - start));
            // CR LF is a single break, while a CR followed by anything else ends a line by itself.
            if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
                ++end;
            start = end + 1;
        }
    }

    // The value of the first key of that name in the first section of that name, uncut.
    std::optional<QByteArray> value(const QByteArray& section, const QByteArray& key) const {
        // Section names and keys are stored folded, so the names asked for must be folded the same
        // way or lower-case ones would never match.
        const QByteArray s = fold(section), k = fold(key);
        for (const auto& [name, keys] : sections_) {
            if (name != s)
                continue;
            for (const auto& [n, v] : keys)
                if (n == k)
                    return v;
            // The search ends with the first section of that name even if it lacks the key. With
            // [flp0001] holding flp=lower and FLP=second, and a later [FLP0001] holding FLP=dup,
            // the answer for FLP is "lower".
            return std::nullopt;
        }
        return std::nullopt;
    }

private:
    static QByteArray trim(QByteArray s) {
        while (!s.isEmpty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove(0, 1);
        while (!s.isEmpty() && (s.back() == ' ' || s.back() == '\t'))
            s.chop(1);
        return s;
    }

    // ASCII letters in capitals, but not the second byte of a double-byte character.
    QByteArray fold(QByteArray s) const {
        // After a double-byte lead the index moves one further, because the second byte may have
        // the value of a small letter, such as 0x61, and changing it would make another character.
        for (qsizetype i = 0; i < s.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 'a' && c <= 'z')
                s[i] = char(c - 'a' + 'A');
            else if (ansi_ && ansiCharBytes(c) == 2)
                ++i;
        }
        return s;
    }

    // Takes one line without its break and adds a section, adds a key to the latest section, or
    // drops the line.
    void line(const QByteArray& raw) {
        const QByteArray t = trim(raw);
        if (t.isEmpty())
            return;
        if (t.front() == '[') {
            // A missing closing bracket is accepted: "[FLP0002" opens FLP0002. Whatever follows a
            // closing bracket is ignored.
            QByteArray name = t.mid(1);
            if (const qsizetype close = name.indexOf(']'); close >= 0)
                name.truncate(close);
            sections_.push_back({fold(trim(name)), {}}); // names are kept folded
            return;
        }
        // The first equals sign divides key from value, so later ones belong to the value. Lines
        // without one, and keys before the first section, are dropped.
        const qsizetype eq = t.indexOf('=');
        if (sections_.empty() || eq < 0)
            return;
        // Blanks go before the quotes do, so blanks inside quotes survive.
        QByteArray value = trim(t.mid(eq + 1));
        // Just one pair is removed, and both ends must be the same quote. The size check keeps a
        // lone quote from counting as both its own opening and closing.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        // Cutting at the NUL comes after the quotes are removed; the other way round, a quoted
        // value with a NUL inside would lose its closing quote and keep the opening one.
        if (const qsizetype nul = value.indexOf('\0'); nul >= 0)
            value.truncate(nul);
        sections_.back().second.push_back({fold(trim(t.left(eq))), value});
    }

    bool ansi_;
    // Sections and keys stay in file order with duplicates kept, which is what lets value() pick
    // the first.
    std::vector<std::pair<QByteArray, std::vector<std::pair<QByteArray, QByteArray>>>> sections_;
};

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    Settings s;
    s.PanelDir = QStringLiteral("C:\\Panels\\ND");
    s.BackupDir = QStringLiteral(" /store with blanks ");
    s.Language = QStringLiteral("ENGLISH");
    s.PaletteFile = QStringLiteral("\"quoted\".pal");
    s.ConvertMode = 1;
    // Plans with an empty name, names and values long enough to test the cut, quotes and outer
    // blanks that writing must preserve, and characters beyond the Japanese code page.
    const QList<FlightPlanEntry> plans = {
        {"羽田 34R - 新千歳 01R", "sid.pix", "star.pix", "ils.pix", "fms1.pix", "fms2.pix"},
        {"", "only a picture", "", "", "", ""},
        {QString(100, u'x'), QString(50, u'羽'), "'a'", " b", "c ", "d"},
        {QString(30, u'a') + QStringLiteral("😀").repeated(30), "tab\there", "back\\slash", "\"q\"",
         "é", "ｱｲｳ"},
    };
    std::vector<QByteArray> seeds;
    for (FileEncoding e :
         {FileEncoding::Ansi, FileEncoding::Utf8, FileEncoding::Utf16LE, FileEncoding::Utf16BE}) {
        s.Encoding = e;
        seeds.push_back(settingsFileBytes(s, plans));
    }
    // A count with a fraction, the same key and section in both cases, lines without an equals
    // sign, and a section name left open.
    seeds.push_back("[COMMON]\nFLPCOUNT=2.5\n[flp0001]\nflp=lower\nFLP=second\n[FLP0001]\nFLP=dup\n"
                    "; comment\nSID\n[FLP0002\nsid = x\0y\n");
    // Breaks of CR alone, a key before any section, a byte 0x81 directly before a break, and
    // control characters, which JSON must escape.
    seeds.push_back("FLP=before\r[COMMON]\rFLPCOUNT=1\r[FLP0001]\rFLP=\x81\rSID=\x01\x1f\r");
    seeds.push_back({});
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FileText text = fileText(fuzzInput(data, size));
    Settings s;
    readSettings(text.bytes, text.encoding, s);
    const PlainProfile plain(text.bytes, text.encoding == FileEncoding::Ansi);
    TextCodec codec(text.encoding);
    // The expected value: cut as bytes first, then decoded. A missing section or key reads as an
    // empty value.
    const auto read = [&](const QByteArray& section, const QByteArray& key) {
        return codec.decode(
            profileCut(plain.value(section, key).value_or(QByteArray()), text.encoding));
    };

    FUZZ_CHECK(s.Encoding == text.encoding);
    FUZZ_CHECK(s.PanelDir == read("COMMON", "PANEL"));
    FUZZ_CHECK(s.BackupDir == read("COMMON", "BACKUP"));
    FUZZ_CHECK(s.Language == read("COMMON", "LANGUAGE"));
    FUZZ_CHECK(s.PaletteFile == read("COMMON", "PALETTE"));
    // ConvertMode is on just when the number read is exactly 1; the limits -1 and 2 lie on either
    // side of it, so a number brought to a limit doesn't switch it on.
    FUZZ_CHECK(s.ConvertMode == (readNumber(read("COMMON", "CONVERT"), -1, 2) == 1));
    FUZZ_CHECK(s.PlanCount() == readNumber(read("COMMON", "FLPCOUNT"), 0, kMaxPlans));
    // Plans are numbered from 1 in section names but from 0 in Plans, hence n - 1 below.
    for (int n = 1; n <= s.PlanCount(); ++n) {
        const QByteArray section = PlanSectionName(n).toLatin1();
        const FlightPlanEntry e = s.Plans.entry(n - 1, codec);
        FUZZ_CHECK(s.Plans.name(n - 1, codec) == e.Name);
        for (size_t k = 0; k < kPlanKeys.size(); ++k) {
            FUZZ_CHECK(planField(e, k) == read(section, kPlanKeys[k].toByteArray()));
            // Never longer than the reader keeps, in the code page.
            const QByteArrayView held = s.Plans.heldValue(n - 1, k);
            // Cutting a held value again must change nothing, which shows it was already cut where
            // the reader cuts.
            FUZZ_CHECK(profileCut(held, text.encoding) == held);
            FUZZ_CHECK(text.encoding != FileEncoding::Ansi || held.size() <= kProfileValueMax);
        }
    }

    // One plan read alone is the plan of the whole catalogue.
    for (int n : {1, s.PlanCount() / 2, s.PlanCount(), s.PlanCount() + 1}) {
        const std::optional<FlightPlanEntry> one = readOnePlan(text.bytes, text.encoding, n);
        FUZZ_CHECK(one.has_value() == (n >= 1 && n <= s.PlanCount()));
        FUZZ_CHECK(!one || *one == s.Plans.entry(n - 1));
    }

    Settings common;
    // A count of 0 shows that this reading leaves the plans out, even when the file has some.
    readCommonSettings(text.bytes, text.encoding, common);
    FUZZ_CHECK(common.PanelDir == s.PanelDir && common.BackupDir == s.BackupDir &&
               common.Language == s.Language && common.PaletteFile == s.PaletteFile &&
               common.ConvertMode == s.ConvertMode && common.PlanCount() == 0);

    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(catalogueJson(s.Plans), &error);
    FUZZ_CHECK(error.error == QJsonParseError::NoError);
    FUZZ_CHECK(json.object().value(QStringLiteral("format")).toInt() == 1);
    const QJsonArray listed = json.object().value(QStringLiteral("plans")).toArray();
    FUZZ_CHECK(listed.size() == s.PlanCount());
    // In the order of kPlanKeys, as both are indexed by the same k below.
    constexpr const char* kFields[] = {"name", "sid", "star", "ils", "fms1", "fms2"};
    for (int i = 0; i < listed.size(); ++i) {
        const QJsonObject plan = listed[i].toObject();
        const FlightPlanEntry e = s.Plans.entry(i, codec);
        // A missing number reads as 0, which is never i + 1, so it fails here. A missing text
        // field reads as empty and passes only if the plan's field is empty too.
        FUZZ_CHECK(plan.value(QStringLiteral("number")).toInt() == i + 1);
        for (size_t k = 0; k < kPlanKeys.size(); ++k)
            FUZZ_CHECK(plan.value(QLatin1String(kFields[k])).toString() == planField(e, k));
    }
    return 0;
}
