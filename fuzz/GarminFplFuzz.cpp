// Garmin FlightPlan files: every field within its limit, whatever the XML holds.
#include "PlanFuzz.h"

// Feeds Garmin flight plan XML to checkPlanImport, the check the route harnesses share, which
// aborts the run when a rule is broken. The seeds are one plan in two encodings and a cut copy of
// it, and no state is kept from one input to the next.
std::vector<QByteArray> fuzzSeeds() {
    // The table holds RJTT twice with different positions, and the route ends at RJCC, which the
    // table lacks: a duplicate and a point without an entry in one seed.
    const QString plan = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">"
        "<created>20211230T22:07:20Z</created><waypoint-table>"
        "<waypoint><identifier>RJTT</identifier><type>AIRPORT</type><country-code>RJ"
        "</country-code><lat>35.553472</lat><lon>139.781181</lon><comment /></waypoint>"
        "<waypoint><identifier>Lake Ōno</identifier><type>USER WAYPOINT</type><country-code />"
        "<lat>-38</lat><lon>180</lon><altitude-ft></altitude-ft></waypoint>"
        "<waypoint><identifier>RJTT</identifier><type>AIRPORT</type><country-code>RJ"
        "</country-code><lat>0</lat><lon>0</lon></waypoint></waypoint-table>"
        "<route><route-name>RJTT RJCC</route-name><flight-plan-index>1</flight-plan-index>"
        "<route-point><waypoint-identifier>RJTT</waypoint-identifier><waypoint-type>AIRPORT"
        "</waypoint-type><waypoint-country-code>RJ</waypoint-country-code></route-point>"
        "<route-point><waypoint-identifier>Lake Ōno</waypoint-identifier><waypoint-type>USER "
        "WAYPOINT</waypoint-type></route-point><route-point><waypoint-identifier>RJCC"
        "</waypoint-identifier><waypoint-type>AIRPORT</waypoint-type></route-point></route>"
        "<flight-data><altitude-ft>11000</altitude-ft></flight-data></flight-plan>\r\n");
    const QByteArray bytes = plan.toUtf8();
    // The 400-byte cut ends inside the waypoint table, before any route.
    return {bytes, utf16Document(plan), bytes.left(400)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkPlanImport(fuzzInput(data, size));
    return 0;
}
