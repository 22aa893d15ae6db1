/*
 * Appends the plans of a merge file to those of the settings file. mergePlanFile reads the merge
 * file first, then does the rest inside the callback of editSettingsFile, where the settings
 * file's encoding is known: values are transcoded if the two held forms differ, then appendPlans
 * writes them. Plans are passed around as views, so the catalogue or storage that owns their bytes
 * must outlive them.
 */
#include "settings/Merge.h"

#include "settings/Profile.h"

#include <algorithm>

QList<MergePlan> readMergePlans(const PlanCatalogue& sections) {
    QList<MergePlan> plans;
    // The first plan whose first value is empty ends the list: if plan 3 has none, plan 4 is not
    // read either.
    for (int i = 0; i < sections.size() && !sections.heldValue(i, 0).isEmpty(); ++i) {
        MergePlan& plan = plans.emplace_back();
        for (size_t k = 0; k < kPlanKeys.size(); ++k)
            plan[k] = sections.heldValue(i, k);
    }
    return plans;
}

MergeOutcome appendPlans(ProfileDocument& doc, int count, const QList<MergePlan>& plans) {
    count = std::clamp(count, 0, kMaxPlans);
    MergeOutcome outcome;
    // Only the free places are filled, in order: with room for 2, a file of 5 plans gives merged 2
    // and leftOut 3.
    outcome.merged = int(std::min<qsizetype>(plans.size(), kMaxPlans - count));
    outcome.leftOut = int(plans.size()) - outcome.merged;
    for (int i = 0; i < outcome.merged; ++i) {
        char buf[8];
        const int section = doc.ensureSection(planSectionKey(count + i + 1, buf));
        // Empty values are written too, so a section that already exists past count does not keep
        // its old ones.
        for (size_t k = 0; k < kPlanKeys.size(); ++k)
            doc.setRawValue(section, kPlanKeys[k], plans[i][k]);
    }
    doc.setRawValue(kCommonSection, commonKey(CommonKey::PlanCount),
                    QByteArray::number(count + outcome.merged));
    return outcome;
}

namespace {

// The plans in the held text of the settings file, whose held form differs from the merge file's:
// each value decoded and encoded again into storage. False, with the value and the character
// told, when the settings file's encoding cannot hold one of them.
bool transcode(QList<MergePlan>& plans, TextCodec& from, TextCodec& to,
               std::vector<QByteArray>& storage, MergeResult& result) {
    storage.reserve(size_t(plans.size()) * kPlanKeys.size());
    for (MergePlan& plan : plans) {
        for (QByteArrayView& value : plan) {
            const QString text = from.decode(value);
            if (const std::optional<QString> bad = to.firstUnencodable(text)) {
                result.unstorableValue = text;
                result.unstorableCharacter = *bad;
                // Plans before this value already point into storage, so after false the list
                // mixes both encodings and must not be written.
                return false;
            }
            storage.push_back(to.encode(text));
            value = storage.back();
        }
    }
    return true;
}

bool sameHeldEncoding(FileEncoding a, FileEncoding b) {
    // Only ANSI against another encoding counts as different; two encodings that are both not ANSI
    // share a held form, and their bytes are taken over unchanged.
    return (a == FileEncoding::Ansi) == (b == FileEncoding::Ansi);
}

} // namespace

MergeResult mergePlanFile(const QString& iniPath, const QString& mergePath, int count) {
    MergeResult result;
    FileRead file = readFile(mergePath, kSettingsFileLimit);
    if (!file.ok()) {
        // Tells the caller that status is about the merge file; otherwise it is the result of
        // editing the settings file.
        result.mergeFileFailed = true;
        result.status = file.status == ReadStatus::NoFile ? SettingsFileStatus::NoFile
                                                          : SettingsFileStatus::Unreadable;
        return result;
    }
    FileText text = fileText(std::move(file.bytes));
    const PlanCatalogue source = readPlanSections(std::move(text.bytes), text.encoding);
    QList<MergePlan> plans = readMergePlans(source);
    std::vector<QByteArray> transcoded;
    result.status = editSettingsFile(iniPath, [&](ProfileDocument& doc, TextCodec& to) {
        if (!sameHeldEncoding(doc.encoding(), source.encoding())) {
            TextCodec from(source.encoding());
            if (!transcode(plans, from, to, transcoded, result))
                return false;
        }
        result.outcome = appendPlans(doc, count, plans);
        return true;
    });
    return result;
}
