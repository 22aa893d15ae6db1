#!/usr/bin/env bash
# Sets up, builds, runs and tests TALMO on Debian 12.
#   ./build.sh run     install what is missing, build, and start TALMO on a demo installation
#   ./build.sh test [--no-sanitize] [--target TARGET]... [CTEST ARGUMENTS...]
#                      install what is missing, build, and run every test, or those that the
#                      further arguments choose (./build.sh test -R Convert)
#   ./build.sh bench   install what is missing, build, and run the benchmarks
#   ./build.sh windows [test|package]
#                      cross-build for Windows into build-windows/ (Qt and the libraries are
#                      built once from Debian's sources into a cache); test runs the tests
#                      under Wine, package lays out TALMO-VERSION-Windows.zip and
#                      TALMO-VERSION-Setup.exe and tries both in a new Wine prefix
#   ./build.sh fuzz [SECONDS [JOBS [RUNS]]]
#                      build the fuzz harnesses with clang and run each for SECONDS (default 60)
#                      in JOBS processes (default 1), all harnesses at once, each harness ending
#                      early once it made RUNS executions; findings go to build-fuzz/findings, a
#                      table of executions, coverage and findings to stdout
#   ./build.sh packages
#                      install what any of the commands above needs (CI does this first)
#   ./build.sh --help  this text
# Options for test: --no-sanitize builds the tests without AddressSanitizer and
# UndefinedBehaviorSanitizer; --target builds only that target and what it needs, instead of
# everything (for a run of the tests that need no more); what follows goes to ctest.
# TALMO_JOBS sets how many jobs a build and its tests run (default: one a core, as far as the
# free memory holds one per GiB and a half). The Windows libraries are built by
# cmake/windows/deps.sh, the fuzz campaign is fuzz/run.sh.
set -euo pipefail
cd "$(dirname "$0")"

# What building and running TALMO needs; the tests and benchmarks need TEST_PACKAGES too.
PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev qt6-translations-l10n
          fonts-ipafont-gothic fonts-liberation2 libpng-dev libgeographiclib-dev help2man
          libjpeg62-turbo-dev libgif-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream valgrind
               xvfb xauth openbox) # xvfb to openbox: the window tests under a window manager
# The Windows cross-build: the compiler, Wine, Qt's host tools, the installer's maker, and what
# the dependency builder unpacks sources with.
WIN_PACKAGES=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine qt6-base-dev-tools
              qt6-tools-dev-tools fonts-ipafont-gothic dpkg-dev locales xvfb xauth x11-utils unzip
              nsis)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Commands that change the system run as root: through sudo for a user.
AS_ROOT=()
[ "$(id -u)" -eq 0 ] || AS_ROOT=(sudo)

# install_missing PACKAGES...: installs those of PACKAGES that are not installed.
install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}"
    "${AS_ROOT[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${AS_ROOT[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

usage() { sed -n '2,/^[^#]/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; }

# Jobs of a build and of its tests: TALMO_JOBS, or one a core as far as the free memory holds
# one per GiB and a half.
jobs() {
    local n
    n=$(awk '/^MemAvailable:/ {print int($2 / 1572864)}' /proc/meminfo)
    ((n < 2)) && n=2
    ((n > $(nproc))) && n=$(nproc)
    echo "${TALMO_JOBS:-$n}"
}

# configure DIR [cmake options...]: configures DIR with the options. Every run configures again,
# so that what changed in the build files or in these options reaches the folder; options that
# differ from the last run's start the cache afresh (what they do not change is not rebuilt).
configure() {
    local dir=$1
    shift
    local stamp=$dir/.talmo-options options
    options=$(printf '%s\n' "$@")
    if [ -f "$dir/CMakeCache.txt" ] && [ "$(cat "$stamp" 2>/dev/null)" != "$options" ]; then
        echo "$dir: the options changed, configuring afresh"
        rm -f "$dir/CMakeCache.txt"
    fi
    cmake -S . -B "$dir" -G Ninja "$@" >"$dir/talmo-configure.log" 2>&1 ||
        { cat "$dir/talmo-configure.log" >&2; return 1; }
    echo "$options" >"$stamp"
}

# build DIR TARGETS [cmake options...]: configures DIR and builds TARGETS (a comma-separated list;
# empty: everything).
build() {
    local dir=$1 targets=$2
    shift 2
    mkdir -p "$dir"
    configure "$dir" "$@"
    local args=() list
    if [ -n "$targets" ]; then
        IFS=, read -ra list <<<"$targets"
        args=(--target "${list[@]}")
    fi
    cmake --build "$dir" --parallel "$(jobs)" "${args[@]}"
}

# run_tests DIR [ctest arguments...]: every test of the build, or those the arguments choose.
run_tests() {
    local dir=$1
    shift
    ctest --test-dir "$dir" --output-on-failure --parallel "$(jobs)" "$@"
}

# ---- Windows: cross-built with MinGW-w64, tested under Wine ----------------------------------
WIN_TOOLCHAIN=$PWD/cmake/windows/mingw-w64.cmake

# Tests that do not pass under Wine yet, each with its reason; ctest leaves them out there.
WIN_LINUX_ONLY=(
    # At twice the scale on the small screen, Qt's file dialog drawn in the IPA fonts of the
    # offscreen platform under Wine is 7 pixels wider than the screen.
    '^Scale2\.PlacementTest\.EveryWindowLiesWithinTheScreen$'
)

# ./build.sh windows [test|package]: builds in build-windows/; test runs every test under Wine;
# test and package lay out the ZIP and the installer and check that they run in an empty
# Wine prefix.
windows_main() {
    local what=${1:-build}
    case "$what" in
    build|test|package) ;;
    *) echo "usage: ./build.sh windows [test|package]" >&2; exit 2 ;;
    esac
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WIN_PACKAGES[@]}"
    local prefixes dir=build-windows start
    prefixes=$(TALMO_JOBS=$(jobs) cmake/windows/deps.sh)
    start=$SECONDS
    # GCC 12 takes some inlined std::vector copies for null arguments at -O3: told, not fatal.
    mkdir -p "$dir"
    configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" -DTALMO_WINDOWS_PREFIXES="$prefixes" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Wno-error=nonnull \
        -DTALMO_WERROR=ON -DTALMO_BENCH=OFF
    cmake --build "$dir" --parallel "$(jobs)"
    echo "windows: built in $((SECONDS - start)) s" >&2
    if [ "$what" = test ]; then
        local skip
        skip=$(IFS='|'; echo "${WIN_LINUX_ONLY[*]}")
        run_tests "$dir" ${skip:+-E "$skip"}
    fi
    # The ZIP and the installer, and whether they run in an empty prefix.
    case "$what" in
    test|package)
        rm -f "$dir"/TALMO-*-Windows.zip
        (cd "$dir" && cpack -G ZIP >/dev/null)
        local zip setup
        zip=$(ls "$dir"/TALMO-*-Windows.zip)
        tests/install/windows-zip.sh "$zip" "$dir/zip-test"
        echo "windows: $zip: $(du -k "$zip" | cut -f1) KiB" >&2
        setup=$(packaging/windows/installer.sh "$dir")
        tests/install/windows-installer.sh "$setup" "$dir/installer-test"
        ;;
    esac
}

# The commands in braces, with exit inside: the whole script is read before it runs, so that a
# checkout that changes it while it builds does not change what the running copy does.
{
case "${1:-}" in
run)
    install_missing "${PACKAGES[@]}"
    build build "" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALMO_TESTS=OFF -DTALMO_BENCH=OFF
    build/talmo-demo build
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "No display: start TALMO from a desktop session (build/TALMO)." >&2
        exit 1
    fi
    exec build/TALMO
    ;;
test)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    shift
    sanitize=ON
    targets=""
    while (($#)); do
        case "$1" in
        --no-sanitize) sanitize=OFF ;;
        --target) targets+=${targets:+,}${2:?--target needs a target}; shift ;;
        --) shift; break ;;
        *) break ;;
        esac
        shift
    done
    dir=build-test
    [ "$sanitize" = ON ] || dir=build-test-plain
    build "$dir" "$targets" -DCMAKE_BUILD_TYPE=Debug -DTALMO_SANITIZE=$sanitize \
        -DTALMO_WERROR=ON -DTALMO_BENCH=ON
    export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1
    run_tests "$dir" "$@"
    ;;
bench)
    # and the peers of the measures
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" imagemagick netpbm python3-geographiclib
    build build-bench "" -DCMAKE_BUILD_TYPE=Release -DTALMO_TESTS=OFF -DTALMO_BENCH=ON
    export QT_QPA_PLATFORM=offscreen
    for b in build-bench/bench/*_bench; do "$b"; done
    bench/startup.sh build-bench
    bench/cli_set.sh build-bench
    bench/cli_peers.sh build-bench
    ;;
fuzz)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    build build-fuzz fuzzers -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTALMO_FUZZ=ON -DTALMO_SANITIZE=ON -DTALMO_BENCH=OFF
    fuzz/run.sh build-fuzz "${@:2}"
    ;;
windows)
    shift
    windows_main "$@"
    ;;
packages)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WIN_PACKAGES[@]}" \
        "${FUZZ_PACKAGES[@]}"
    ;;
-h | --help | help)
    usage
    ;;
*)
    usage >&2
    exit 2
    ;;
esac
exit
}
