// PLN flight plans: every field within its limit, whatever the XML holds.
#include "PlanFuzz.h"

// Runs PLN XML through checkPlanImport, which aborts on a broken rule. The seeds vary the
// encoding, the byte order mark and how much of the plan is there.
std::vector<QByteArray> fuzzSeeds() {
    // Degree signs come as °, * and Â° (the UTF-8 bytes of ° read as Latin-1). Altitudes come with
    // a sign, a leading blank or no fraction, and the last waypoint has no position.
    const QString plan = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SimBase.Document Type=\"AceXML\">\r\n"
        "<FlightPlan.FlightPlan><CruisingAlt>35000</CruisingAlt><DepartureID>RJTT</DepartureID>"
        "<DestinationID>RJCC</DestinationID><DepartureName>東京</DepartureName>"
        "<ATCWaypoint id=\"RJTT\"><WorldPosition>N35° 33' 12.50\",E139° 46' 52.25\",+000021.00"
        "</WorldPosition><ICAO><ICAOIdent>RJTT</ICAOIdent></ICAO></ATCWaypoint>"
        "<ATCWaypoint id=\"Sendai\"><WorldPosition>N38* 8' 30.00\",E140* 55' 1.00\", 035000.00"
        "</WorldPosition><ICAO><ICAOIdent>SNE</ICAOIdent></ICAO></ATCWaypoint>"
        "<ATCWaypoint id=\"RJCC\"><WorldPosition>S42Â° 46' 30.00\",W141Â° 41' 30.00\",-000010"
        "</WorldPosition></ATCWaypoint><ATCWaypoint id=\"X\"></ATCWaypoint>"
        "</FlightPlan.FlightPlan>\r\n</SimBase.Document>\r\n");
    const QByteArray bytes = plan.toUtf8();
    // 300 bytes end within the first waypoint.
    return {bytes, "\xEF\xBB\xBF" + bytes, utf16Document(plan), bytes.left(300),
            "<SimBase.Document><FlightPlan.FlightPlan/></SimBase.Document>"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkPlanImport(fuzzInput(data, size));
    return 0;
}
