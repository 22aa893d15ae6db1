#!/usr/bin/env bash
# talmo-cli set of a plan of a 9999-plan catalogue, as a whole process, next to cp of the same
# five pictures into the panel folder. Prints the medians of RUNS (default 40) in milliseconds.
#   bench/cli_set.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/startup_catalogue" "$work" 9999
sources=()
for slot in sid star ils fms1 fms2; do
    name=$([ "$slot" = sid ] || [ "$slot" = star ] || [ "$slot" = ils ] && echo "${slot}1.pix" ||
        echo "${slot}_1.pix")
    head -c 22952 /dev/urandom >"$work/store/$name"
    sources+=("$work/store/$name")
done

median() {
    local times=() i start end
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'
}

cli=$(median "$build/talmo-cli" --ini "$work/TALMO.INI" set 1)
ls "$work/panel/wj_sid.pix" >/dev/null # the plan was installed
copy=$(median cp "${sources[@]}" "$work/panel/")
printf 'talmo-cli set on 9999 plans, median of %d:\n' "$runs"
printf '  talmo-cli set 1   %8s ms\n  cp of the five    %8s ms\n  ratio             %8s\n' \
    "$cli" "$copy" "$(awk -v a="$cli" -v b="$copy" 'BEGIN {printf "%.2f", a/b}')"
