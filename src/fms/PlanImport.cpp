/*
 * Turns what a plan reader found into an ImportResult. A refusal gives one notice and leaves the
 * fields empty. Otherwise the head's values are taken, the legs stand in for idents it lacks, and
 * the fields are cut to their limits last.
 */
#include "fms/PlanRoute.h"

namespace plan {

ImportResult importOf(const Route& route, const Refusal& refusal, const QString& path) {
    ImportResult result;
    if (refusal.kind != Refusal::None) {
        result.notices.push_back({refusal.kind == Refusal::NotPlan ? ImportNotice::NotPlan
                                                                   : ImportNotice::BrokenPlan,
                                  path, refusal.detail});
        return result;
    }
    FmsData& d = result.fields;
    const QString dep = route.dep.isEmpty() ? route.legs.firstIdent() : route.dep;
    const QString des = route.des.isEmpty() ? route.legs.lastIdent() : route.des;
    d.DEP = dep;
    d.DES = des;
    if (route.cruise) {
        const QString feet = wholeFeet(*route.cruise);
        // CRSALT holds four characters, so 35000 feet becomes "350" while 4500 stays "4500".
        d.CRSALT = feet.size() > 4 ? feet.chopped(2) : feet;
    }
    route.legs.fill(d);
    d.MEMO = QStringLiteral("FROM:") + (route.depName.isEmpty() ? dep : route.depName) +
             QStringLiteral("\r\nTO  :") + (route.desName.isEmpty() ? des : route.desName) +
             QStringLiteral("\r\n");
    limitFields(d);
    // Waypoints less one are the legs: 18 waypoints just fill the 17 rows, 19 raise the notice.
    if (route.legs.waypoints() - 1 > kLegRows)
        result.notices.push_back({ImportNotice::NotAllRead, path});
    return result;
}

} // namespace plan
