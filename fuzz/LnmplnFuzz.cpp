// LNMPLN files: every field within its limit, whatever the XML holds.
#include "PlanFuzz.h"

// Starts from LNMPLN XML that is whole, cut short or without waypoints, and hands every input to
// checkPlanImport, which aborts on a broken rule. An input taken for NAV or FSFS text returns from
// there unchecked.
std::vector<QByteArray> fuzzSeeds() {
    // Lon and Lat come in either order, and one point lies at 90, -180, the edge of both ranges.
    const QByteArray plan =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<LittleNavmap><Flightplan>"
        "<Header><FlightplanType>IFR</FlightplanType><CruisingAlt>32000</CruisingAlt>"
        "<CruisingAltF>32000.00000000</CruisingAltF></Header><Departure><Pos Lon=\"-118.4\" "
        "Lat=\"33.9\" Alt=\"126.00\"/><Start>24R</Start></Departure><Procedures><SID><Name>DOTSS2"
        "</Name></SID></Procedures><Waypoints><Waypoint><Name>Los Angeles</Name><Ident>KLAX"
        "</Ident><Type>AIRPORT</Type><Pos Lon=\"-118.408051\" Lat=\"33.942535\" Alt=\"126.00\"/>"
        "</Waypoint><Waypoint><Ident>*Start+379</Ident><Airway>J5</Airway><Pos Lat=\"90\" "
        "Lon=\"-180\" Alt=\"31266.96\"/></Waypoint><Waypoint><Ident>CYYR</Ident><Pos "
        "Lon=\"-60.42\" Lat=\"53.32\" Alt=\"160\"/><Comment>line\r\nline</Comment></Waypoint>"
        "</Waypoints></Flightplan></LittleNavmap>\r\n";
    // 300 bytes end before the first waypoint, with elements still open.
    return {plan, plan.left(300),
            "<LittleNavmap><Flightplan><Waypoints/></Flightplan></LittleNavmap>"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkPlanImport(fuzzInput(data, size));
    return 0;
}
