#include "settings/Merge.h"

#include "settings/Profile.h"

#include <algorithm>

QList<MergePlan> readMergePlans(const ProfileDocument& doc) {
    QList<MergePlan> plans;
    for (int n = 1, section = -1; n <= kMaxPlans; ++n) {
        char buf[8];
        section = doc.findSection(planSectionKey(n, buf), section + 1);
        const MergePlan plan = readPlanValues(doc, section);
        if (plan[0].isEmpty())
            break;
        plans.append(plan);
    }
    return plans;
}

MergeOutcome appendPlans(ProfileDocument& doc, int count, const QList<MergePlan>& plans) {
    count = std::clamp(count, 0, kMaxPlans);
    MergeOutcome outcome;
    outcome.merged = int(std::min<qsizetype>(plans.size(), kMaxPlans - count));
    outcome.leftOut = int(plans.size()) - outcome.merged;
    for (int i = 0; i < outcome.merged; ++i) {
        char buf[8];
        const int section = doc.ensureSection(planSectionKey(count + i + 1, buf));
        for (size_t k = 0; k < kPlanKeys.size(); ++k)
            doc.setRawValue(section, kPlanKeys[k], plans[i][k]);
    }
    doc.setRawValue("COMMON", "FLPCOUNT", QByteArray::number(count + outcome.merged));
    return outcome;
}

MergeResult mergePlanFile(const QString& iniPath, const QString& mergePath, int count) {
    MergeResult result;
    FileRead file = readFile(mergePath, kSettingsFileLimit);
    if (!file.ok()) {
        result.mergeFileFailed = true;
        result.status = file.status == ReadStatus::NoFile ? SettingsFileStatus::NoFile
                                                          : SettingsFileStatus::Unreadable;
        return result;
    }
    const ProfileDocument source(std::move(file.bytes));
    const QList<MergePlan> plans = readMergePlans(source);
    result.status = editSettingsFile(iniPath, [&](ProfileDocument& doc, platform::AnsiCodec&) {
        result.outcome = appendPlans(doc, count, plans);
    });
    return result;
}
