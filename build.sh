#!/usr/bin/env bash
# Sets up, builds, runs and tests TALMO on Debian 12.
#   ./build.sh run     install what is missing, build, and start TALMO on a demo installation
#   ./build.sh test [--no-sanitize] [CTEST ARGUMENTS...]
#                      install what is missing, build, and run every test, or those that the
#                      further arguments choose (./build.sh test -R Convert)
#   ./build.sh bench   install what is missing, build, and run the benchmarks
#   ./build.sh fuzz [SECONDS [JOBS [RUNS]]]
#                      build the fuzz harnesses with clang and run each for SECONDS (default 60)
#                      in JOBS processes (default 1), all harnesses at once, each harness ending
#                      early once it made RUNS executions; findings go to build-fuzz/findings, a
#                      table of executions, coverage and findings to stdout
#   ./build.sh --help  this text
# Options for test: --no-sanitize builds the tests without AddressSanitizer and
# UndefinedBehaviorSanitizer; what follows goes to ctest.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev qt6-translations-l10n
          fonts-ipafont-gothic fonts-liberation2 libpng-dev libgtest-dev libgmock-dev
          libbenchmark-dev desktop-file-utils appstream help2man libgeographiclib-dev)

install_missing() {
    local missing=() p
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

usage() { sed -n '2,/^[^#]/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; }

# build DIR [cmake options...]: configures once, then builds what changed.
build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja "$@"
    fi
    cmake --build "$dir" --parallel
}

case "${1:-}" in
run)
    install_missing
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALMO_TESTS=OFF
    build/talmo-demo build
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "No display: start TALMO from a desktop session (build/TALMO)." >&2
        exit 1
    fi
    exec build/TALMO
    ;;
test)
    install_missing
    shift
    sanitize=ON
    if [ "${1:-}" = "--no-sanitize" ]; then
        sanitize=OFF
        shift
    fi
    [ "${1:-}" = "--" ] && shift
    dir=build-test
    [ "$sanitize" = ON ] || dir=build-test-plain
    build "$dir" -DCMAKE_BUILD_TYPE=Debug -DTALMO_SANITIZE=$sanitize -DTALMO_WERROR=ON \
        -DTALMO_BENCH=ON
    export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1
    ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" "$@"
    ;;
bench)
    install_missing
    build build-bench -DCMAKE_BUILD_TYPE=Release -DTALMO_TESTS=OFF -DTALMO_BENCH=ON
    export QT_QPA_PLATFORM=offscreen
    for b in build-bench/bench/*_bench; do "$b"; done
    bench/startup.sh build-bench
    bench/cli_set.sh build-bench
    ;;
fuzz)
    install_missing clang libclang-rt-14-dev
    seconds=${2:-60}
    jobs=${3:-1}
    runs=${4:-}
    per_job=()
    [ -n "$runs" ] && per_job=(-runs=$(((runs + jobs - 1) / jobs)))
    dir=build-fuzz
    [ -f "$dir/build.ninja" ] ||
        CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DTALMO_FUZZ=ON -DTALMO_SANITIZE=ON -DTALMO_BENCH=OFF
    cmake --build "$dir" --parallel --target fuzzers
    mkdir -p "$dir/findings" "$dir/logs"
    export ASAN_OPTIONS=detect_leaks=1 QT_QPA_PLATFORM=offscreen
    names=()
    for harness in "$dir"/fuzz/*_fuzz; do
        name=$(basename "$harness" _fuzz)
        names+=("$name")
        corpus="$PWD/$dir/corpus/$name"
        "$dir/fuzz/${name}_replay" --write-seeds "$corpus"
        [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
        # JOBS fuzzers on one corpus, each with a log of its own in logs/NAME. A header may make
        # a reader allocate: none beyond the 64 MiB of the largest bitmap read.
        rm -rf "$dir/logs/$name" && mkdir -p "$dir/logs/$name"
        (cd "$dir/logs/$name" &&
            "$OLDPWD/$harness" "$corpus" -jobs="$jobs" -workers="$jobs" \
                -max_total_time="$seconds" "${per_job[@]}" -print_final_stats=1 -malloc_limit_mb=80 \
                -artifact_prefix="$OLDPWD/$dir/findings/$name-" >/dev/null 2>&1) &
    done
    wait
    printf '%-10s %14s %8s %9s\n' harness executions coverage findings
    for name in "${names[@]}"; do
        logs=("$dir/logs/$name"/fuzz-*.log)
        executed=$(cat "${logs[@]}" | sed -n 's/^stat::number_of_executed_units: *//p' |
            awk '{n += $1} END {print n}')
        cov=$(grep -ho 'cov: [0-9]*' "${logs[@]}" | cut -d' ' -f2 | sort -n | tail -1)
        found=$(find "$dir/findings" -name "$name-*" | wc -l)
        printf '%-10s %14s %8s %9s\n' "$name" "${executed:-?}" "${cov:-?}" "$found"
    done
    ! find "$dir/findings" -type f | grep -q .
    ;;
-h | --help | help)
    usage
    ;;
*)
    usage >&2
    exit 2
    ;;
esac
