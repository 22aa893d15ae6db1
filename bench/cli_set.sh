#!/usr/bin/env bash
# talmo-cli as whole processes on catalogues of 3 and 9999 plans, each next to its floor: set 1
# next to a hand-written durable copy of the five pictures (bench/settings/durable_copy.cpp),
# list --json next to cat of the settings file, and convert, export and compose on 9999 plans
# next to 3. Each pair runs alternately (A B A B ...); prints the medians of RUNS (default 40) in
# milliseconds and their ratios.
#   bench/cli_set.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-40}
cli="$build/talmo-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 3 9999; do
    "$build/bench/startup_catalogue" "$work/$n" "$n"
    sources=()
    for slot in sid star ils fms1 fms2; do
        name=$([ "$slot" = sid ] || [ "$slot" = star ] || [ "$slot" = ils ] && echo "${slot}1.pix" ||
            echo "${slot}_1.pix")
        head -c 22952 /dev/urandom >"$work/$n/store/$name"
        sources+=("$work/$n/store/$name")
    done
done
mkdir -p "$work/copy"
printf 'RJTT 34R\r\nSID  LAXAS\r\n' >"$work/page.txt"
"$cli" --ini "$work/3/TALMO.INI" compose "$work/page.txt" "$work/page.pix" >/dev/null
"$cli" --ini "$work/3/TALMO.INI" export "$work/page.pix" "$work/page.bmp" >/dev/null

source "$(dirname "$0")/pair.sh"

printf 'talmo-cli as a whole process, medians of %d, A B A B:\n' "$runs"
printf '  %-44s %11s %11s %9s\n' "A next to B" A B ratio
big=(--ini "$work/9999/TALMO.INI")
small=(--ini "$work/3/TALMO.INI")
pair "set 1, 9999 plans / durable copy of five" "$cli" "${big[@]}" set 1 -- \
    "$build/bench/durable_copy" "$work/copy" "${sources[@]}"
ls "$work/9999/panel/wj_sid.pix" >/dev/null # the plan was installed
pair "set 1, 9999 plans / 3 plans" "$cli" "${big[@]}" set 1 -- "$cli" "${small[@]}" set 1
pair "list --json, 9999 plans / cat of the file" "$cli" "${big[@]}" list --json -- \
    cat "$work/9999/TALMO.INI"
pair "convert, 9999 plans / 3 plans" "$cli" "${big[@]}" convert "$work/page.bmp" "$work/c.pix" -- \
    "$cli" "${small[@]}" convert "$work/page.bmp" "$work/c.pix"
pair "export, 9999 plans / 3 plans" "$cli" "${big[@]}" export "$work/page.pix" "$work/e.png" -- \
    "$cli" "${small[@]}" export "$work/page.pix" "$work/e.png"
pair "compose, 9999 plans / 3 plans" "$cli" "${big[@]}" compose "$work/page.txt" "$work/p.pix" -- \
    "$cli" "${small[@]}" compose "$work/page.txt" "$work/p.pix"
