// list: the catalogue, as text or JSON.
#include "cli/Cli.h"

#include "settings/CatalogueJson.h"

namespace {

// Loads the settings with the catalogue, then prints it to stdout as JSON or as one tab-separated
// line per plan. Both forms end in printed(), so output that didn't reach stdout gives Failed.
int list(Context& c, const QCommandLineParser& args) {
    if (!c.loadedWithPlans())
        return c.notLoaded();
    const PlanCatalogue& plans = c.settings.Plans;
    if (args.isSet(QStringLiteral("json"))) {
        printUtf8(catalogueJson(plans));
        return printed(c);
    }
    TextCodec codec(plans.encoding());
    for (int i = 0; i < plans.size(); ++i) {
        const FlightPlanEntry e = plans.entry(i, codec);
        // Index 0 is shown as plan 1, the numbering that the move command's messages also use.
        QStringList fields = {QString::number(i + 1), e.Name};
        for (PageSlot slot : kPageSlots)
            fields.append(e.slot(slot));
        print(stdout, fields.join(u'\t'));
    }
    return printed(c);
}

} // namespace

Command listCommand() {
    return {"list",
            "Prints the catalogue: number, name and the five pictures of each plan.",
            {},
            {{QStringLiteral("json"), QStringLiteral("Prints it as JSON.")}},
            list};
}
