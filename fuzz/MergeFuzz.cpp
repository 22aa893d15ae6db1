// Arbitrary merge-file bytes appended to a small catalogue and read back: the old plans stay as
// they were, FLPCOUNT is the plan count, and every merged value reads back as it was merged.
#include "Fuzz.h"

#include "core/Encoding.h"
#include "settings/Merge.h"
#include "settings/Profile.h"
#include "settings/Settings.h"

namespace {

// Merges the plans found in the input into a fixed catalogue in memory and reads the result back
// as settings. The input goes through readPlanSections and readMergePlans to appendPlans, which
// changes the target document; what readSettings makes of its bytes is compared with kCatalogue
// and the merged plans. The empty third entry counts as a plan and must come back too.
const QList<FlightPlanEntry> kCatalogue = {
    {"RJTT - RJCC", "a.pix", "b.pix", "c.pix", "d.pix", "e.pix"},
    {"伊丹 - 新千歳", "f.pix", "g.pix", "h.pix", "i.pix", "j.pix"},
    {"", "", "", "", "", ""},
};

QByteArray catalogueFile() {
    Settings s;
    s.PanelDir = QStringLiteral("/panel");
    s.BackupDir = QStringLiteral("/store");
    return settingsFileBytes(s, kCatalogue);
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    QList<FlightPlanEntry> plans = kCatalogue;
    plans.append({"\"quoted\"", "'s'", " blanks ", "x\ty", QString(90, u'羽'), "z"});
    std::vector<QByteArray> seeds = {settingsFileBytes(Settings{}, plans), catalogueFile()};
    // Section 0002 has no FLP key here; the next seed skips number 0004.
    seeds.push_back("[FLP0001]\r\nFLP=One\r\n[FLP0002]\r\nSID=no name\r\n[FLP0003]\r\nFLP=x\r\n");
    seeds.push_back("[FLP0001]\nFLP=a\n[FLP0002]\nFLP=b\n[FLP0003]\nFLP=c\n[FLP0005]\nFLP=e\n");
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once; each run changes its own document, so no input sees plans merged by another.
    static const QByteArray catalogue = catalogueFile();
    const PlanCatalogue source = readPlanSections(fuzzInput(data, size), FileEncoding::Ansi);
    const QList<MergePlan> plans = readMergePlans(source);
    ProfileDocument target(catalogue);
    const MergeOutcome outcome = appendPlans(target, int(kCatalogue.size()), plans);

    Settings back;
    readSettings(target.toBytes(), FileEncoding::Ansi, back);
    TextCodec codec;
    FUZZ_CHECK(outcome.merged + outcome.leftOut == plans.size());
    FUZZ_CHECK(back.PlanCount() == kCatalogue.size() + outcome.merged);
    FUZZ_CHECK(back.Plans.first(kCatalogue.size()) == kCatalogue);
    for (int i = 0; i < outcome.merged; ++i) {
        // Entry 3 + i must be plans[i], so appendPlans has to keep the order and leave out plans
        // only from the end.
        const FlightPlanEntry& e = back.Plans.entry(int(kCatalogue.size()) + i);
        FUZZ_CHECK(e.Name == codec.decode(plans[i][0]));
        for (PageSlot slot : kPageSlots)
            FUZZ_CHECK(e.slot(slot) == codec.decode(plans[i][size_t(slot) + 1]));
    }
    return 0;
}
