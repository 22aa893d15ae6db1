// PANEL set to arbitrary text in arbitrary file bytes, then read back: the value reads back as
// written (a value the file cannot hold is refused where it is entered), and every other section
// and key reads as before.
#include "Fuzz.h"

#include "core/Encoding.h"
#include "settings/Profile.h"

namespace {

// Input: two bytes telling the length of the text (UTF-8), the text, then the file.
void split(const QByteArray& input, QString& text, QByteArray& file) {
    const qsizetype n =
        input.size() < 2 ? 0 : (std::uint8_t(input[0]) | std::uint8_t(input[1]) << 8);
    const qsizetype textBytes = std::min(n, std::max<qsizetype>(input.size() - 2, 0));
    text = QString::fromUtf8(input.mid(2, textBytes));
    file = input.mid(2 + textBytes);
}

QByteArray join(const QByteArray& text, const QByteArray& file) {
    const qsizetype n = text.size();
    return QByteArray(1, char(n & 0xFF)) + char(n >> 8) + text + file;
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    return {
        join("/home/pilot/panel", "[COMMON]\r\nPANEL=/old\r\nBACKUP=/b\r\n[FLP0001]\r\nFLP=x\r\n"),
        join(" 羽田 ", "[FLP0001]\nFLP=no common\n"),
        join("\"q\"", "[COMMON]\r\nOTHER=1\r\n\r\n\r\n[X]\r\nK=v"),
        join("a\r\nb", "[common]\nPANEL=1\nPANEL=2\n[COMMON]\nPANEL=3"),
        join(QByteArray(100, 'p'), "")};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString text;
    QByteArray file;
    split(fuzzInput(data, size), text, file);
    platform::AnsiCodec codec;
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
               platform::ansiCut(expected, kProfileValueMax));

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
