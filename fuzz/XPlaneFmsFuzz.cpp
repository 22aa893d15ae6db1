// X-Plane FMS files of both versions: every field within its limit, whatever the lines hold.
#include "PlanFuzz.h"

// Version 1100 lines have one more column, such as ADEP or DRCT, between the name and the
// altitude; version 3 lines don't. N90 sits at the limits, latitude 90 and longitude -180.
std::vector<QByteArray> fuzzSeeds() {
    const QByteArray v1100 = "I\n1100 Version\nCYCLE 2401\nADEP RJTT\nDEP \nADES RJCC\n"
                             "DEPRWY RW34R\nNUMENR 4\n"
                             "1 RJTT ADEP 21.000000 35.553472 139.781181\n"
                             "3 SNE DRCT 35000.000000 38.141667 140.916944\n"
                             "28 N90 DRCT 0 90 -180\n"
                             "1 RJCC ADES 0.4 42.775 141.691667\n";
    const QByteArray v3 = "I\r\n3 version\r\n1\r\n3\r\n1 RJTT 21 35.553472 139.781181\r\n"
                          "28 WP_1  4900 35.553472 139.781181\r\n"
                          "3 SNE 35000.000000 -38.141667 -179.916944\r\n"
                          "1 RJCC 0 42.775 141.691667\r\n";
    // The cut at 120 bytes leaves "3 SN" of the second waypoint, while NUMENR still announces 4.
    return {v1100, v3, v1100.left(120), "A\n3 VERSION\n1\n0\n1 X 0 0 0\n"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkPlanImport(fuzzInput(data, size));
    return 0;
}
