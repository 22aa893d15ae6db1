// set: installs a plan into the panel folder.
#include "cli/Cli.h"

#include "core/Platform.h"
#include "settings/Catalogue.h"
#include "settings/Install.h"

#include <optional>

namespace {

// The plan a NAME or NUMBER means, with its number: a number of the catalogue (only that plan is
// read), else the first plan of that name (names are compared; only the chosen plan's pictures
// are decoded).
std::optional<std::pair<int, FlightPlanEntry>> planNamed(Context& c, const QString& what) {
    bool number = false;
    const int n = what.toInt(&number);
    if (number)
        if (std::optional<FlightPlanEntry> plan =
                readOnePlan(c.settings.Plans.fileText(), c.settings.Plans.encoding(), n))
            return std::pair{n, *plan};
    if (!c.loadedWithPlans())
        return std::nullopt;
    const PlanCatalogue& plans = c.settings.Plans;
    TextCodec codec(plans.encoding());
    for (int i = 0; i < plans.size(); ++i)
        if (plans.name(i, codec) == what)
            return std::pair{i + 1, plans.entry(i, codec)};
    return std::nullopt;
}

int set(Context& c, const QCommandLineParser& args) {
    if (!c.loaded())
        return c.notLoaded();
    const QString what = args.positionalArguments().value(0);
    const auto plan = planNamed(c, what);
    if (!plan) {
        c.tell(kNoSuchPlan, {what});
        return Refused;
    }
    const FolderLock lock(c);
    if (lock.heldElsewhere())
        return Failed;
    return installTold(c, plan->first, plan->second);
}

} // namespace

Command setCommand() {
    return {"set",
            "Installs a plan into the panel folder, as Set does.",
            {QStringLiteral("plan:The plan's number in the catalogue, or its name.")},
            {},
            set};
}
