// The settings file as start-up reads it: every COMMON key and every plan within FLPCOUNT read
// the same through the fast path as through the plain one, and no value is longer than the
// reader keeps.
#include "Fuzz.h"

#include "core/Encoding.h"
#include "settings/Profile.h"
#include "settings/Settings.h"

std::vector<QByteArray> fuzzSeeds() {
    Settings s;
    s.PanelDir = QStringLiteral("C:\\Panels\\ND");
    s.BackupDir = QStringLiteral(" /store with blanks ");
    s.Language = QStringLiteral("ENGLISH");
    s.PaletteFile = QStringLiteral("\"quoted\".pal");
    s.ConvertMode = 1;
    const QList<FlightPlanEntry> plans = {
        {"羽田 34R - 新千歳 01R", "sid.pix", "star.pix", "ils.pix", "fms1.pix", "fms2.pix"},
        {"", "only a picture", "", "", "", ""},
        {QString(100, u'x'), QString(50, u'羽'), "'a'", " b", "c ", "d"},
    };
    std::vector<QByteArray> seeds;
    for (FileEncoding e :
         {FileEncoding::Ansi, FileEncoding::Utf8, FileEncoding::Utf16LE, FileEncoding::Utf16BE}) {
        s.Encoding = e;
        seeds.push_back(settingsFileBytes(s, plans));
    }
    seeds.push_back("[COMMON]\nFLPCOUNT=2.5\n[flp0001]\nflp=lower\nFLP=second\n[FLP0001]\nFLP=dup\n"
                    "; comment\nSID\n[FLP0002\nsid = x\0y\n");
    seeds.push_back({});
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HeldText text = heldText(fuzzInput(data, size));
    const ProfileDocument doc(text.bytes, text.encoding);
    Settings s;
    readSettings(doc, s);
    TextCodec codec(text.encoding);

    FUZZ_CHECK(s.Encoding == text.encoding);
    FUZZ_CHECK(s.PanelDir == doc.value("COMMON", "PANEL", codec));
    FUZZ_CHECK(s.BackupDir == doc.value("COMMON", "BACKUP", codec));
    FUZZ_CHECK(s.Language == doc.value("COMMON", "LANGUAGE", codec));
    FUZZ_CHECK(s.PaletteFile == doc.value("COMMON", "PALETTE", codec));
    FUZZ_CHECK(s.ConvertMode == (readNumber(doc.value("COMMON", "CONVERT", codec), -1, 2) == 1));
    FUZZ_CHECK(s.PlanCount() == readNumber(doc.value("COMMON", "FLPCOUNT", codec), 0, kMaxPlans));
    for (int n = 1; n <= s.PlanCount(); ++n) {
        char name[8];
        const int section = doc.findSection(planSectionKey(n, name));
        const FlightPlanEntry& e = s.Plans[n - 1];
        FUZZ_CHECK(e.Name == codec.decode(doc.cutValue(section, "FLP")));
        for (PageSlot slot : kPageSlots) {
            const QByteArrayView value = doc.cutValue(section, kPlanKeys[size_t(slot) + 1]);
            FUZZ_CHECK(e.slot(slot) == codec.decode(value));
            // Never longer than the reader keeps, in the file's own encoding.
            FUZZ_CHECK(heldCut(text.encoding, value, kProfileValueMax) == value);
        }
    }
    return 0;
}
