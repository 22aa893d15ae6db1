/*
 * Appends the plans of another settings file to the program's own. The plans are read as raw
 * values, written into sections numbered after the existing ones, and counted in FLPCOUNT, all
 * within one edit of the settings file. The settings are then loaded again, so that the running
 * program has the merged plans too.
 */
#include "Merge.h"

#include "Profile.h"
#include "TalmoApp.h"
#include "ui/Files.h"
#include "ui/Platform.h"
#include "ui/Prompter.h"
#include "ui/Texts.h"

#include <algorithm>

QList<MergePlan> readMergePlans(const ProfileDocument& doc) {
    QList<MergePlan> plans;
    // Starting section at -1 makes the first search begin at 0; each later one begins just after
    // the section found before.
    for (int n = 1, section = -1; n <= kMaxPlans; ++n) {
        char buf[8];
        section = doc.findSection(planSectionKey(n, buf), section + 1);
        const MergePlan plan = readPlanValues(doc, section);
        // The first plan with an empty first value ends the list, whatever FLPCOUNT says, and
        // plans after the gap are not read.
        if (plan[0].isEmpty())
            break;
        plans.append(plan);
    }
    return plans;
}

MergeOutcome appendPlans(ProfileDocument& doc, int count, const QList<MergePlan>& plans) {
    // Keeps the room left, kMaxPlans - count, from being negative. With room for one and three
    // plans given, merged is 1 and leftOut is 2.
    count = std::clamp(count, 0, kMaxPlans);
    MergeOutcome outcome;
    outcome.merged = int(std::min<qsizetype>(plans.size(), kMaxPlans - count));
    outcome.leftOut = int(plans.size()) - outcome.merged;
    for (int i = 0; i < outcome.merged; ++i) {
        char buf[8];
        // Numbers go on after the last plan: with a count of 4, the first merged plan becomes plan
        // 5.
        const int section = doc.ensureSection(planSectionKey(count + i + 1, buf));
        for (size_t k = 0; k < kPlanKeys.size(); ++k)
            doc.setRawValue(section, kPlanKeys[k], plans[i][k]);
    }
    doc.setRawValue("COMMON", "FLPCOUNT", QByteArray::number(count + outcome.merged));
    return outcome;
}

bool mergePlanFile(TalmoApp& app, const QString& path, QWidget* owner) {
    auto bytes = isOrdinaryFile(path) ? readFileBytes(path) : std::nullopt;
    if (!bytes) {
        app.message(owner, kCantRead.in(app.english()).arg(platform::displayPath(path)),
                    MsgExclamation);
        return false;
    }
    // All plans are read before anything is written, so that merging the settings file into
    // itself ends.
    const ProfileDocument source(std::move(*bytes));
    const QList<MergePlan> plans = readMergePlans(source);
    const int count = app.settings.PlanCount();
    MergeOutcome outcome;
    const bool written = app.editSettingsFile(
        [&](ProfileDocument& doc, platform::AnsiCodec&) {
            outcome = appendPlans(doc, count, plans);
        },
        owner);
    // Once this passes, outcome has been filled in by the edit above.
    if (!written || !app.loadSettings(owner))
        return false;
    // Plans left out for lack of room are only reported; the merge still counts as done.
    if (outcome.leftOut > 0) {
        const QString n = QString::number(outcome.leftOut);
        app.message(
            owner,
            app.english()
                ? QStringLiteral("The catalogue holds at most %1 flight plans. %2 plans of "
                                 "the merge file were not merged.")
                      .arg(kMaxPlans)
                      .arg(n)
                : QStringLiteral("ﾌﾗｲﾄﾌﾟﾗﾝは%1件までです。結合ﾌｧｲﾙの%2件は結合されませんでした")
                      .arg(kMaxPlans)
                      .arg(n),
            MsgInformation);
    }
    return true;
}
