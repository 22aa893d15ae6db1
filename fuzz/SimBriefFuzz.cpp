// SimBrief OFPs, as XML and as JSON: every field within its limit, whatever the file holds.
#include "PlanFuzz.h"

std::vector<QByteArray> fuzzSeeds() {
    // This OFP also has a fix under tracks and a second navlog, holding only "1", under
    // api_params. A reader that took elements by bare name, wherever they stand, would pick up
    // both. The TOC fix has no track_mag or altitude_feet, so absent fields are covered too.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OFP><general><initial_altitude>34000"
        "</initial_altitude></general><origin><icao_code>EYVI</icao_code><pos_lat>54.636944"
        "</pos_lat><pos_long>25.287778</pos_long><name>VILNIUS</name></origin><destination>"
        "<icao_code>EKCH</icao_code></destination><tracks><track><fixes><fix><ident>X</ident>"
        "</fix></fixes></track></tracks><navlog><fix><ident>VI101</ident><type>wpt</type>"
        "<pos_lat>54.776861</pos_lat><pos_long>25.384972</pos_long><track_mag>014</track_mag>"
        "<altitude_feet>12600</altitude_feet></fix><fix><ident>TOC</ident><name>TOP OF CLIMB"
        "</name><type>ltlg</type><pos_lat>55</pos_lat><pos_long>24</pos_long></fix><fix><ident>"
        "EKCH</ident><type>apt</type><pos_lat>55.618</pos_lat><pos_long>12.656</pos_long>"
        "<track_mag>360</track_mag></fix></navlog><api_params><navlog>1</navlog></api_params>"
        "</OFP>\n";
    // Begins with the UTF-8 byte order mark and mixes quoted numbers with bare ones: pos_lat is 25
    // in the first fix and "25.79" in the second.
    const QByteArray json =
        "\xEF\xBB\xBF{\"general\": {\"initial_altitude\": \"25000\"}, \"origin\": {\"icao_code\": "
        "\"KEYW\", \"pos_lat\": \"24.556119\", \"pos_long\": \"-81.759956\"}, \"destination\": "
        "{\"icao_code\": \"KMIA\"}, \"navlog\": [{\"ident\": \"TOD\", "
        "\"name\": \"TOP OF DESCENT\", \"type\": \"ltlg\", \"pos_lat\": 25, \"pos_long\": -81}, "
        "{\"ident\": \"KMIA\", \"pos_lat\": \"25.79\", \"pos_long\": \"-80.29\", \"track_mag\": 38, "
        "\"altitude_feet\": \"8\"}]}";
    // The two cut copies end in mid-document. The last seed has an empty origin and a navlog that
    // is an object with a single fix, where the JSON above has an array.
    return {xml, json, xml.left(400), json.left(200),
            "{\"origin\": {}, \"navlog\": {\"fix\": {\"ident\": \"A\"}}}"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkPlanImport(fuzzInput(data, size));
    return 0;
}
