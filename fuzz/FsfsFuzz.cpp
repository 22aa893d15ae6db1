// FSFS reports: every field within its limit, whatever the report holds; the table never has
// more rows than the window.
#include "Fuzz.h"
#include "ScratchFile.h"

#include "fms/Import.h"

std::vector<QByteArray> fuzzSeeds() {
    QByteArray report = "#FMS  RJTT     RJCC      B767-300        350  480\r\n"
                        "#FMS  FIX   FREQ  ALT  HDG DIST\r\n";
    for (int i = 0; i < 20; ++i)
        report += "#FMS  SNE   116.9 35000 034  123\r\n";
    return {report, report.left(120), "#FMS\r\n#FMS\r\n", "no fms lines\n"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile report("report.rpt");
    report.write(fuzzInput(data, size));
    const ImportResult r = ReadFsfsReport(report.path());
    FmsData limited = r.fields;
    limitFields(limited);
    FUZZ_CHECK(limited == r.fields);
    for (const ImportNotice& notice : r.notices)
        FUZZ_CHECK(notice.kind != ImportNotice::CantRead &&
                   notice.kind != ImportNotice::NotNavOutput);
    return 0;
}
