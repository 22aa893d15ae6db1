// NAV's text output with its nav.ini: every field within its limit, whatever the files hold.
#include "Fuzz.h"
#include "ScratchFile.h"

#include "core/Encoding.h"
#include "fms/Import.h"

namespace {

// Input: nav.ini, then the text output, as fuzzJoin puts them.
QByteArray at(std::initializer_list<std::pair<int, const char*>> parts) {
    QByteArray line;
    for (const auto& [column, text] : parts) {
        // Columns count from 1: after "Checkpoint", 10 characters, column 22 needs 21 - 10 = 11
        // blanks. Text that already reaches the column gets no blank, and the next part follows
        // directly.
        if (line.size() < column - 1)
            line += QByteArray(column - 1 - line.size(), ' ');
        line += text;
    }
    return line + "\r\n";
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    QByteArray text = at({{1, "Checkpoint"},
                          {22, "ID"},
                          {32, "To"},
                          {53, "ID"},
                          {60, "Course"},
                          {75, "Dist"},
                          {84, "Time"}}) +
                      QByteArray(90, '=') + "\r\n\r\n";
    const char* points[] = {"RJTT", "top of climb", "SNE", "beginning of descent", "RJCC"};
    // Five points make four legs, each starting where the last one ended; a leg is two table lines
    // and a wind line.
    for (int i = 0; i + 1 < 5; ++i) {
        text += at({{1, points[i]},
                    {22, "ID1"},
                    {32, points[i + 1]},
                    {53, "ID2"},
                    {60, "034"},
                    {75, "123.4"}});
        text += at({{22, "112.5"}, {53, "116.9"}, {75, "1234.5"}, {84, "02:05"}});
        text += "   wind 270/45\r\n";
    }
    const QByteArray ini = "[Plan]\r\ncraftnumber=1\r\ncraft1=B767\r\n[B767]\r\n"
                           "cruisealtitude=35000\r\ncruisespeed=480\r\n";
    // The whole pair, then a craft number without its entry, an empty nav.ini and a cut text. The
    // heading takes 89 + 94 = 183 bytes, so the cut at 200 falls 17 bytes into the first leg,
    // before its ID1.
    return {fuzzJoin(ini, text), fuzzJoin("[Plan]\r\ncraftnumber=99999\r\n", text),
            fuzzJoin({}, text), fuzzJoin(ini, text.left(200))};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The two files are made once and get new contents for each input.
    static const ScratchFile ini("nav.ini");
    static const ScratchFile text("nav.txt");
    const QByteArray input = fuzzInput(data, size);
    const auto [iniBytes, textBytes] = fuzzSplit(input);
    ini.write(iniBytes);
    text.write(textBytes);
    const ImportResult r = ReadNavPlan(text.path(), ini.path());
    FmsData limited = r.fields;
    // The limits are applied to a copy: if that changes nothing, each field was within them
    // already.
    limitFields(limited);
    FUZZ_CHECK(limited == r.fields); // no field beyond what it holds
    // Both files were written just above, so a notice that one can't be read would be wrong
    // whatever the bytes are.
    for (const ImportNotice& notice : r.notices)
        FUZZ_CHECK(notice.kind != ImportNotice::CantRead);
    return 0;
}
