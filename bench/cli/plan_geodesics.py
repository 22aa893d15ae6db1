#!/usr/bin/env python3
"""The peer of `talmo-cli plan FILE --json` for a PLN: its waypoints read, one geodesic a leg on
the WGS 84 ellipsoid (GeographicLib), and a JSON record of the legs and their total.
    plan_geodesics.py FILE.pln"""
import json
import re
import sys
import xml.etree.ElementTree as ET

from geographiclib.geodesic import Geodesic

ANGLE = re.compile(r"\s*([NSEW])\s*(\d+)\D+(\d+)'\s*([\d.]+)\"")


def degrees(text):
    hemisphere, deg, minutes, sec = ANGLE.match(text).groups()
    value = int(deg) + int(minutes) / 60 + float(sec) / 3600
    return -value if hemisphere in "SW" else value


def main(path):
    plan = ET.parse(path).getroot().find("FlightPlan.FlightPlan")
    points = []
    for waypoint in plan.findall("ATCWaypoint"):
        lat, lon, alt = waypoint.findtext("WorldPosition").split(",")
        points.append((waypoint.get("id"), degrees(lat), degrees(lon), float(alt)))
    legs, total = [], 0.0
    for (_, lat1, lon1, _), (ident, lat2, lon2, alt) in zip(points, points[1:]):
        g = Geodesic.WGS84.Inverse(lat1, lon1, lat2, lon2)
        nm = g["s12"] / 1852
        total += nm
        legs.append({"idfreq": ident, "altit": str(round(alt)),
                     "hdg": "%03d" % (round(g["azi1"]) % 360), "dis": "%.1f" % nm})
    print(json.dumps({"dep": plan.findtext("DepartureID"), "des": plan.findtext("DestinationID"),
                      "distance": "%.1f" % total, "crsalt": plan.findtext("CruisingAlt"),
                      "legs": legs}, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
