#!/usr/bin/env bash
# Runs every fuzz harness of a build on its corpus, all harnesses at once.
#   fuzz/run.sh DIR [SECONDS [JOBS [RUNS]]]
# DIR is a build with TALMO_FUZZ (./build.sh fuzz makes build-fuzz). Each harness runs SECONDS
# (default 60) in JOBS processes (default 1), ending early once it made RUNS executions. The
# corpus of a harness is the seeds its replay program writes and fuzz/corpus/NAME; findings go
# to DIR/findings, logs to DIR/logs/NAME, a table of executions, coverage and findings to
# stdout. Ends with status 1 when a harness found something or did not run to its end.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
seconds=${2:-60}
jobs=${3:-1}
runs=${4:-}
per_job=()
[ -n "$runs" ] && per_job=(-runs=$(((runs + jobs - 1) / jobs)))
dir=$(realpath "$dir")
mkdir -p "$dir/findings" "$dir/logs"
export ASAN_OPTIONS=detect_leaks=1 QT_QPA_PLATFORM=offscreen
names=() pids=()
for harness in "$dir"/fuzz/*_fuzz; do
    name=$(basename "$harness" _fuzz)
    names+=("$name")
    corpus=$dir/corpus/$name
    "$dir/fuzz/${name}_replay" --write-seeds "$corpus"
    if [ -d "fuzz/corpus/$name" ]; then
        cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    fi
    # JOBS fuzzers on one corpus, each with a log of its own in logs/NAME. A header may make a
    # reader allocate: none beyond the 64 MiB of the largest bitmap read.
    rm -rf "$dir/logs/$name" && mkdir -p "$dir/logs/$name"
    (cd "$dir/logs/$name" &&
        exec "$harness" "$corpus" -jobs="$jobs" -workers="$jobs" \
            -max_total_time="$seconds" "${per_job[@]}" -print_final_stats=1 -malloc_limit_mb=80 \
            -artifact_prefix="$dir/findings/$name-" >/dev/null 2>&1) &
    pids+=($!)
done
failed=()
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed+=("${names[$i]}")
done
printf '%-10s %14s %8s %9s\n' harness executions coverage findings
for name in "${names[@]}"; do
    executed=? cov=?
    logs=("$dir/logs/$name"/fuzz-*.log)
    if [ -f "${logs[0]}" ]; then
        executed=$(cat "${logs[@]}" | sed -n 's/^stat::number_of_executed_units: *//p' |
            awk '{n += $1} END {print n}')
        cov=$(grep -ho 'cov: [0-9]*' "${logs[@]}" | cut -d' ' -f2 | sort -n | tail -1 || true)
    fi
    found=$(find "$dir/findings" -name "$name-*" | wc -l)
    printf '%-10s %14s %8s %9s\n' "$name" "${executed:-?}" "${cov:-?}" "$found"
done
if ((${#failed[@]})); then
    echo "fuzz: ended with a failure: ${failed[*]} (logs in $dir/logs)" >&2
    exit 1
fi
! find "$dir/findings" -type f | grep -q .
