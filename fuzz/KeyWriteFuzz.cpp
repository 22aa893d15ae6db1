// PANEL set to arbitrary text in arbitrary file bytes, then read back: the value reads back as
// written (a value the file cannot hold is refused where it is entered), and every other section
// and key reads as before.
#include "Fuzz.h"

#include "core/Encoding.h"
#include "settings/Profile.h"

// Input: the text (UTF-8), then the file, as fuzzJoin puts them.
std::vector<QByteArray> fuzzSeeds() {
    return {fuzzJoin("/home/pilot/panel",
                     "[COMMON]\r\nPANEL=/old\r\nBACKUP=/b\r\n[FLP0001]\r\nFLP=x\r\n"),
            fuzzJoin(" 羽田 ", "[FLP0001]\nFLP=no common\n"),
            fuzzJoin("\"q\"", "[COMMON]\r\nOTHER=1\r\n\r\n\r\n[X]\r\nK=v"),
            fuzzJoin("a\r\nb", "[common]\nPANEL=1\nPANEL=2\n[COMMON]\nPANEL=3"),
            fuzzJoin(QByteArray(100, 'p'), "")};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [textBytes, file] = fuzzSplit(fuzzInput(data, size));
    const QString text = QString::fromUtf8(textBytes);
    TextCodec codec;
    if (codec.firstUnencodable(text))
        return 0; // refused where it is entered

    const ProfileDocument before(file);
    ProfileDocument doc(file);
    doc.setValue("COMMON", "PANEL", text, codec);
    const ProfileDocument after(doc.toBytes());

    // What the reader is to see: line breaks written as blanks, up to a NUL, cut to its length.
    QByteArray expected = codec.encode(text);
    expected.replace('\r', ' ').replace('\n', ' ');
    if (const qsizetype nul = expected.indexOf('\0'); nul >= 0)
        expected.truncate(nul);
    FUZZ_CHECK(after.cutValue(after.findSection("COMMON"), "PANEL") ==
               ansiCut(expected, kProfileValueMax));

    for (int s = 0; s < before.sectionCount(); ++s) {
        const QByteArrayView name = before.sectionName(s);
        const int was = before.findSection(name);
        const int is = after.findSection(name);
        FUZZ_CHECK(is >= 0);
        const bool common = before.sameName(name, "COMMON");
        before.forEachKey(was, [&](QByteArrayView key, QByteArrayView) {
            if (common && before.sameName(key, "PANEL"))
                return;
            FUZZ_CHECK(after.cutValue(is, key) == before.cutValue(was, key));
        });
    }
    return 0;
}
