// Arbitrary plans written as a whole settings file and read back: every value the file can hold
// reads back as it was (line breaks as blanks, cut as the reader cuts), in every encoding.
#include "Fuzz.h"

#include "core/Encoding.h"
#include "settings/Profile.h"
#include "settings/Settings.h"

namespace {

// Input: one byte choosing the encoding, then fields (UTF-8) apart by 0x1F: the folders, then
// six fields a plan.
void build(const QByteArray& input, Settings& s, QList<FlightPlanEntry>& plans) {
    const FileEncoding encodings[] = {FileEncoding::Ansi, FileEncoding::Utf8, FileEncoding::Utf16LE,
                                      FileEncoding::Utf16BE};
    s.Encoding = input.isEmpty() ? FileEncoding::Ansi : encodings[std::uint8_t(input[0]) % 4];
    const QList<QByteArray> fields = input.mid(1).split('\x1F');
    const auto field = [&](qsizetype i) {
        return i < fields.size() ? QString::fromUtf8(fields[i]) : QString();
    };
    s.PanelDir = field(0);
    s.BackupDir = field(1);
    s.Language = field(2);
    s.PaletteFile = field(3);
    for (qsizetype i = 4; i < fields.size() && plans.size() < 40; i += 6)
        plans.append(
            {field(i), field(i + 1), field(i + 2), field(i + 3), field(i + 4), field(i + 5)});
}

// Whether value read back as back, when the file can hold it at all.
bool readsBack(TextCodec& codec, const QString& value, const QString& back) {
    if (codec.firstUnencodable(value))
        return true; // refused where it is entered
    QByteArray held = codec.encode(value);
    held.replace('\r', ' ').replace('\n', ' ');
    if (const qsizetype nul = held.indexOf('\0'); nul >= 0)
        held.truncate(nul);
    return back == codec.decode(profileCut(held, codec.encoding()));
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    const char* const fields[] = {"/panel", " /store ", "ENGLISH", "",       "羽田 34R", "sid.pix",
                                  "'q'",    "\"d\"",    "é",       "x\r\ny", "😀"};
    std::vector<QByteArray> seeds;
    for (char e = 0; e < 4; ++e) {
        QByteArray seed(1, e);
        for (const char* f : fields)
            seed += QByteArray(f) + '\x1F';
        seeds.push_back(seed);
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Settings s;
    QList<FlightPlanEntry> plans;
    build(fuzzInput(data, size), s, plans);
    const FileText text = fileText(settingsFileBytes(s, plans));
    FUZZ_CHECK(text.encoding == s.Encoding);
    Settings back;
    readSettings(text.bytes, text.encoding, back);
    TextCodec codec(s.Encoding);
    FUZZ_CHECK(readsBack(codec, s.PanelDir, back.PanelDir));
    FUZZ_CHECK(readsBack(codec, s.BackupDir, back.BackupDir));
    FUZZ_CHECK(readsBack(codec, s.Language, back.Language));
    FUZZ_CHECK(readsBack(codec, s.PaletteFile, back.PaletteFile));
    FUZZ_CHECK(back.PlanCount() == plans.size());
    for (qsizetype i = 0; i < plans.size(); ++i) {
        FUZZ_CHECK(readsBack(codec, plans[i].Name, back.Plans.entry(int(i)).Name));
        for (PageSlot slot : kPageSlots)
            FUZZ_CHECK(readsBack(codec, plans[i].slot(slot), back.Plans.entry(int(i)).slot(slot)));
    }
    return 0;
}
