#!/usr/bin/env bash
# talmo-cli as whole processes next to the small tools beside it, each pair run alternately
# (A B A B ...): --version, list, set 1 and language next to a QtCore program that prints a line
# (bench/cli/core_hello.cpp); convert of an 8-bit and a 24-bit bitmap and of a PNG next to
# netpbm's bmptopnm | pnmremap | ppmtobmp (pngtopnm for the PNG) onto the same palette; plan
# --json of a 17-leg PLN next to a Python script that does the same geodesics with GeographicLib
# (bench/cli/plan_geodesics.py). Prints the medians of RUNS (default 40) in milliseconds and
# their ratios. build.sh bench installs the peers.
#   bench/cli_peers.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-40}
here=$(cd "$(dirname "$0")" && pwd)
cli="$build/talmo-cli"
hello="$build/bench/core_hello"
python=${PYTHON:-/usr/bin/python3} # Debian's, with python3-geographiclib
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/startup_catalogue" "$work/3" 3
for slot in sid star ils fms1 fms2; do
    name=$([ "$slot" = sid ] || [ "$slot" = star ] || [ "$slot" = ils ] && echo "${slot}1.pix" ||
        echo "${slot}_1.pix")
    head -c 22952 /dev/urandom >"$work/3/store/$name"
done
ini=(--ini "$work/3/TALMO.INI")

# The pictures: an 8-bit bitmap of 256 colours, the same as 24 bits and as a PNG, 148 x 155; the
# palette (the colour table of an exported PIX) as netpbm's map.
printf 'RJTT 34R\r\n' >"$work/page.txt"
"$cli" "${ini[@]}" compose "$work/page.txt" "$work/page.pix" >/dev/null
"$cli" "${ini[@]}" export "$work/page.pix" "$work/palette.bmp" >/dev/null
"$python" - "$work" <<'PY'
import struct, sys
work = sys.argv[1]
w, h = 148, 155
table = open(f"{work}/palette.bmp", "rb").read()[54:54 + 1024]
with open(f"{work}/map.ppm", "wb") as f:
    f.write(b"P6 16 16 255\n" + b"".join(table[i + 2:i + 3] + table[i + 1:i + 2] + table[i:i + 1]
                                         for i in range(0, 1024, 4)))
colours = [((i * 37) % 256, (i * 91) % 256, (255 - i) % 256) for i in range(256)]
rows = [[(x * 3 + y * 5 + (x * y) // 7) % 256 for x in range(w)] for y in range(h)]
def bmp(bits, body, table=b""):
    offset = 54 + len(table)
    return (b"BM" + struct.pack("<IHHI", offset + len(body), 0, 0, offset) +
            struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, len(body), 2835, 2835,
                        len(table) // 4, 0) + table + body)
pad8, pad24 = (-w) % 4, (-3 * w) % 4
body8 = b"".join(bytes(r) + bytes(pad8) for r in reversed(rows))
body24 = b"".join(b"".join(bytes(colours[i][::-1]) for i in r) + bytes(pad24) for r in reversed(rows))
open(f"{work}/p8.bmp", "wb").write(bmp(8, body8, b"".join(bytes(c[::-1]) + b"\0" for c in colours)))
open(f"{work}/p24.bmp", "wb").write(bmp(24, body24))
PY
pnmtopng <(bmptopnm "$work/p24.bmp" 2>/dev/null) >"$work/p.png"

# A plan of 17 legs, from Tokyo northwards, in the form planners write.
{
    printf '\xEF\xBB\xBF<?xml version="1.0" encoding="UTF-8"?>\n'
    printf '<SimBase.Document Type="AceXML" version="1,0">\n<FlightPlan.FlightPlan>\n'
    printf '  <Title>RJTT to RJCC</Title>\n  <CruisingAlt>35000</CruisingAlt>\n'
    printf '  <DepartureID>RJTT</DepartureID>\n  <DestinationID>RJCC</DestinationID>\n'
    for i in $(seq 0 17); do
        printf '  <ATCWaypoint id="W%02d">\n    <ATCWaypointType>Intersection</ATCWaypointType>\n' "$i"
        printf '    <WorldPosition>N%d° %d'"'"' %d.00",E%d° %d'"'"' 0.00",+035000.00</WorldPosition>\n' \
            $((35 + i / 3)) $((i * 7 % 60)) $((i * 13 % 60)) $((139 + i / 6)) $((i * 11 % 60))
        printf '  </ATCWaypoint>\n'
    done
    printf '</FlightPlan.FlightPlan>\n</SimBase.Document>\n'
} >"$work/r17.pln"

source "$here/pair.sh"
netpbm() { sh -c "$1 '$2' | pnmremap -nofloyd -mapfile='$work/map.ppm' | ppmtobmp >'$work/n.bmp'"; }

printf 'talmo-cli next to its peers, medians of %d, A B A B:\n' "$runs"
printf '  %-44s %11s %11s %9s\n' "A next to B" A B ratio
pair "--version / QtCore program" "$cli" --version -- "$hello"
pair "list, 3 plans / QtCore program" "$cli" "${ini[@]}" list -- "$hello"
pair "set 1 / QtCore program" "$cli" "${ini[@]}" set 1 -- "$hello"
pair "language english / QtCore program" "$cli" "${ini[@]}" language english -- "$hello"
pair "convert 8-bit BMP / netpbm" "$cli" "${ini[@]}" convert "$work/p8.bmp" "$work/c.pix" -- \
    netpbm bmptopnm "$work/p8.bmp"
pair "convert 24-bit BMP / netpbm" "$cli" "${ini[@]}" convert "$work/p24.bmp" "$work/c.pix" -- \
    netpbm bmptopnm "$work/p24.bmp"
pair "convert PNG / netpbm" "$cli" "${ini[@]}" convert "$work/p.png" "$work/c.pix" -- \
    netpbm pngtopnm "$work/p.png"
pair "plan r17.pln --json / Python GeographicLib" "$cli" plan "$work/r17.pln" --json -- \
    "$python" "$here/cli/plan_geodesics.py" "$work/r17.pln"
