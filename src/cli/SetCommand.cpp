// set: installs a plan into the panel folder.
#include "cli/Cli.h"

#include "core/Platform.h"
#include "settings/Catalogue.h"
#include "settings/Install.h"

#include <optional>

namespace {

// The plan a NAME or NUMBER means: a number of the catalogue (only that plan is read), else the
// first plan of that name (names are compared; only the chosen plan's pictures are decoded).
std::optional<FlightPlanEntry> planNamed(Context& c, const QString& what) {
    bool number = false;
    const int n = what.toInt(&number);
    if (number)
        if (std::optional<FlightPlanEntry> plan =
                readOnePlan(c.settings.Plans.fileText(), c.settings.Plans.encoding(), n))
            return plan;
    if (!c.loadedWithPlans())
        return std::nullopt;
    const PlanCatalogue& plans = c.settings.Plans;
    TextCodec codec(plans.encoding());
    for (int i = 0; i < plans.size(); ++i)
        if (plans.name(i, codec) == what)
            return plans.entry(i, codec);
    return std::nullopt;
}

int set(Context& c, const QCommandLineParser& args) {
    if (!c.loaded())
        return c.notLoaded();
    const QString what = args.positionalArguments().value(0);
    const std::optional<FlightPlanEntry> plan = planNamed(c, what);
    if (!plan) {
        c.tell(kNoSuchPlan, {what});
        return Refused;
    }
    const FolderLock lock(c);
    if (lock.heldElsewhere())
        return Failed;
    if (const FolderState folders = folderState(c.settings); folders != FolderState::Ready) {
        c.tell(folderStateText(folders));
        return Failed;
    }
    bool clean = true;
    installPlan(
        *plan, c.settings.PanelDir, c.settings.BackupDir,
        [&](PageSlot slot, InstallProblem problem, const QString& path) {
            c.tell(installProblemText(problem), {platform::displayPath(path), slotName(slot)});
            clean = false;
        });
    return clean ? Done : Failed;
}

} // namespace

Command setCommand() {
    return {"set",
            "Installs a plan into the panel folder, as Set does.",
            {QStringLiteral("plan:The plan's number in the catalogue, or its name.")},
            {},
            set};
}
