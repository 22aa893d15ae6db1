#include "Merge.h"

#include "Profile.h"
#include "TalmoApp.h"
#include "ui/Files.h"
#include "ui/Platform.h"
#include "ui/Prompter.h"

#include <algorithm>

namespace {

const std::array<QByteArray, 6>& planKeys() {
    static const std::array<QByteArray, 6> keys = {
        "FLP",
        slotName(PageSlot::Sid).toLatin1(),
        slotName(PageSlot::Star).toLatin1(),
        slotName(PageSlot::Ils).toLatin1(),
        slotName(PageSlot::Fms1).toLatin1(),
        slotName(PageSlot::Fms2).toLatin1(),
    };
    return keys;
}

} // namespace

QList<MergePlan> readMergePlans(const ProfileDocument& doc) {
    const auto& keys = planKeys();
    QList<MergePlan> plans;
    for (int n = 1; n <= kMaxPlans; ++n) {
        const QByteArray section = PlanSectionName(n).toLatin1();
        MergePlan plan;
        for (size_t k = 0; k < keys.size(); ++k) {
            const auto value = doc.rawValue(section, keys[k]);
            plan[k] = value ? platform::ansiCut(*value, kProfileValueMax) : QByteArrayView();
        }
        if (plan[0].isEmpty())
            break;
        plans.append(plan);
    }
    return plans;
}

MergeOutcome appendPlans(ProfileDocument& doc, int count, const QList<MergePlan>& plans) {
    const auto& keys = planKeys();
    count = std::clamp(count, 0, kMaxPlans);
    MergeOutcome outcome;
    outcome.merged = int(std::min<qsizetype>(plans.size(), kMaxPlans - count));
    outcome.leftOut = int(plans.size()) - outcome.merged;
    for (int i = 0; i < outcome.merged; ++i) {
        const QByteArray section = PlanSectionName(count + i + 1).toLatin1();
        for (size_t k = 0; k < keys.size(); ++k)
            doc.setRawValue(section, keys[k], plans[i][k]);
    }
    doc.setRawValue("COMMON", "FLPCOUNT", QByteArray::number(count + outcome.merged));
    return outcome;
}

bool mergePlanFile(TalmoApp& app, const QString& path, QWidget* owner) {
    auto bytes = isOrdinaryFile(path) ? readFileBytes(path) : std::nullopt;
    if (!bytes) {
        const QString shown = platform::displayPath(path);
        app.message(owner,
                    app.english() ? QStringLiteral("Can't read ") + shown
                                  : shown + QStringLiteral(" を読み込めません"),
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
    if (!written || !app.loadSettings(owner))
        return false;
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
