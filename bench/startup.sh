#!/usr/bin/env bash
# Start-up of TALMO from process start to its main window being exposed, on catalogues of 3 and
# 9999 plans, next to a plain Qt main window with one label. Prints the median of RUNS starts
# (default 40) of each, in milliseconds, and the ratios.
#   bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-40}
probe="$build/bench/startup_probe"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/startup_catalogue" "$work/small" 3
"$build/bench/startup_catalogue" "$work/full" 9999

# Milliseconds from the fork to the first exposure, the median of $runs.
measure() {
    local times=() i start end
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        end=$("$probe" "$@" 2>/dev/null)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'
}

label=$(measure label)
small=$(measure talmo "$work/small")
full=$(measure talmo "$work/full")
printf 'start-up to the main window, median of %d (%s):\n' "$runs" "${QT_QPA_PLATFORM:-display}"
printf '  Qt main window with one label  %8s ms\n' "$label"
printf '  TALMO, 3 plans                 %8s ms  %s x the label\n' "$small" \
    "$(awk -v a="$small" -v b="$label" 'BEGIN {printf "%.2f", a/b}')"
printf '  TALMO, 9999 plans              %8s ms  %s x the label, %s x 3 plans\n' "$full" \
    "$(awk -v a="$full" -v b="$label" 'BEGIN {printf "%.2f", a/b}')" \
    "$(awk -v a="$full" -v b="$small" 'BEGIN {printf "%.2f", a/b}')"
