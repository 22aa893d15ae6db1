#!/usr/bin/env bash
# Sets up, builds, runs and tests TALMO on Debian 12.
#   ./build.sh run     install what is missing, build, and start TALMO on a demo installation
#   ./build.sh test [--no-sanitize] [CTEST ARGUMENTS...]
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
#   ./build.sh --help  this text
# Options for test: --no-sanitize builds the tests without AddressSanitizer and
# UndefinedBehaviorSanitizer; what follows goes to ctest.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev qt6-translations-l10n
          fonts-ipafont-gothic fonts-liberation2 libpng-dev libgtest-dev libgmock-dev
          libbenchmark-dev desktop-file-utils appstream help2man libgeographiclib-dev valgrind)

# Commands that change the system run as root: through sudo for a user.
AS_ROOT=()
[ "$(id -u)" -eq 0 ] || AS_ROOT=(sudo)

install_missing() {
    local missing=() p
    for p in "${PACKAGES[@]}" "$@"; do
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

# build DIR [cmake options...]: configures once, then builds what changed.
build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja "$@"
    fi
    cmake --build "$dir" --parallel "${TALMO_JOBS:-$(nproc)}"
}

# run_tests DIR [ctest arguments...]: every test of the build, or those the arguments choose.
run_tests() {
    local dir=$1
    shift
    ctest --test-dir "$dir" --output-on-failure --parallel "${TALMO_JOBS:-$(nproc)}" "$@"
}

# ---- Windows: cross-built with MinGW-w64, tested under Wine ----------------------------------
# The libraries for Windows (Qt, GoogleTest, libpng, GeographicLib) are built once from
# Debian's source packages into a cache outside the checkout, in folders named after what they
# were built from, and reused by every later run.
WIN_PACKAGES=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine qt6-base-dev-tools
              qt6-tools-dev-tools fonts-ipafont-gothic dpkg-dev locales xvfb xauth x11-utils unzip
              nsis)
WIN_TRIPLE=x86_64-w64-mingw32
WIN_TOOLCHAIN=$PWD/cmake/windows/mingw-w64.cmake
if [ -n "${TALMO_WINDOWS_CACHE:-}" ]; then
    WIN_CACHE=$TALMO_WINDOWS_CACHE
elif [ "$(id -u)" -eq 0 ]; then
    WIN_CACHE=/var/cache/talmo-windows
else
    WIN_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/talmo-windows
fi
# Qt: shared; Core, Gui, Widgets and Test; its own PNG, JPEG, GIF, zlib, FreeType, HarfBuzz and
# PCRE2. Debian's source has no wintab; without dynamic OpenGL and DirectWrite 3 the windows
# plugin links.
WIN_QT_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF
    -DFEATURE_tabletevent=OFF -DINPUT_opengl=no -DFEATURE_dynamicgl=OFF
    -DFEATURE_opengl_dynamic=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_png=ON -DFEATURE_jpeg=ON -DFEATURE_gif=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
WIN_DEP_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF)

win_log() { echo "windows: $*" >&2; }

# win_key WORDS...: a short digest of the words and the compiler.
win_key() {
    { printf '%s\n' "$@"
      dpkg-query -W -f='${Version}\n' g++-mingw-w64-x86-64-posix
      "$WIN_TRIPLE-g++-posix" -dumpfullversion
    } | sha256sum | cut -c1-12
}

win_source_version() {
    apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1
}

# win_source PKG: unpacks Debian's source of PKG once and prints its folder.
win_source() {
    local pkg=$1 version dir
    version=$(win_source_version "$pkg")
    [ -n "$version" ] || { win_log "no source package $pkg"; return 1; }
    dir=$WIN_CACHE/src/${pkg}_$version
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir" && mkdir -p "$dir"
        (cd "$dir" && apt-get source -qq "$pkg=$version" >&2)
        touch "$dir/.unpacked"
    fi
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

win_install_missing() {
    install_missing "${WIN_PACKAGES[@]}"
    if [ -z "$(apt-cache showsrc qt6-base 2>/dev/null | head -1)" ]; then
        win_log "adding the Debian source packages to the apt sources"
        local suites
        suites=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
            "$suites" "$suites" | "${AS_ROOT[@]}" tee /etc/apt/sources.list.d/talmo-deb-src.sources >/dev/null
        "${AS_ROOT[@]}" apt-get update -qq
    fi
}

# Compile jobs: one a core, as far as the free memory holds one per GiB and a half.
win_jobs() {
    local avail
    avail=$(awk '/^MemAvailable:/ {print int($2 / 1572864)}' /proc/meminfo)
    ((avail < 2)) && avail=2
    ((avail > $(nproc))) && avail=$(nproc)
    echo "${TALMO_JOBS:-$avail}"
}

# win_cmake_build NAME SOURCE PREFIX [cmake options...]: builds and installs one source tree; a
# build that was cut short goes on where it stopped.
win_cmake_build() {
    local name=$1 src=$2 prefix=$3
    shift 3
    local dir=$WIN_CACHE/build/$name log=$WIN_CACHE/build/$name.log
    win_log "building $name (log in $log)"
    { [ -f "$dir/build.ninja" ] ||
        cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
            -DCMAKE_INSTALL_PREFIX="$prefix" "$@"; } >"$log" 2>&1 &&
        cmake --build "$dir" --parallel "$(win_jobs)" >>"$log" 2>&1 &&
        cmake --install "$dir" >>"$log" 2>&1 ||
        { tail -40 "$log" >&2; win_log "$name failed: $log"; return 1; }
    rm -rf "$dir"
}

# Qt for Windows; sets WIN_QT.
win_qt() {
    local src version key
    src=$(win_source qt6-base)
    version=$(win_source_version qt6-base)
    key=$(win_key "$version" "${WIN_QT_OPTIONS[@]}")
    WIN_QT=$WIN_CACHE/qt-${version//[^A-Za-z0-9.]/_}-$key
    if [ ! -f "$WIN_QT/.complete" ]; then
        win_cmake_build "qt-$key" "$src" "$WIN_QT" "${WIN_QT_OPTIONS[@]}"
        touch "$WIN_QT/.complete"
    fi
    # Qt's Japanese texts (qt6-translations-l10n), where the tests' Qt looks for them.
    mkdir -p "$WIN_QT/translations"
    cp -u /usr/share/qt6/translations/qtbase_ja.qm "$WIN_QT/translations/"
}

# GoogleTest, libpng and GeographicLib for Windows, static (zlib is Debian's MinGW-w64 build);
# sets WIN_DEPS.
win_deps() {
    local pkgs=(googletest libpng1.6 geographiclib) versions=() p key
    for p in "${pkgs[@]}"; do versions+=("$p=$(win_source_version "$p")"); done
    versions+=("zlib=$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)")
    key=$(win_key "${versions[@]}" "${WIN_DEP_OPTIONS[@]}")
    WIN_DEPS=$WIN_CACHE/deps-$key
    [ -f "$WIN_DEPS/.complete" ] && return 0
    local opts=("${WIN_DEP_OPTIONS[@]}" -DTALMO_WINDOWS_PREFIXES="$WIN_DEPS")
    win_cmake_build "deps-$key-googletest" "$(win_source googletest)" "$WIN_DEPS" "${opts[@]}" \
        -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
    win_cmake_build "deps-$key-libpng" "$(win_source libpng1.6)" "$WIN_DEPS" "${opts[@]}" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    win_cmake_build "deps-$key-geographiclib" "$(win_source geographiclib)" "$WIN_DEPS" \
        "${opts[@]}" -DBUILD_DOCUMENTATION=OFF -DBUILD_MANPAGES=OFF
    touch "$WIN_DEPS/.complete"
}

# Everything TALMO's Windows build needs, under a lock so that two runs build it once.
win_prepare() {
    win_install_missing
    mkdir -p "$WIN_CACHE/build"
    exec 9>"$WIN_CACHE/lock"
    flock 9
    local start=$SECONDS
    win_qt
    win_deps
    flock -u 9
    win_log "libraries ready in $((SECONDS - start)) s: $WIN_QT $WIN_DEPS"
}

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
    win_prepare
    local dir=build-windows start=$SECONDS
    # GCC 12 takes some inlined std::vector copies for null arguments at -O3: told, not fatal.
    cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
        -DTALMO_WINDOWS_PREFIXES="$WIN_QT;$WIN_DEPS" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS=-Wno-error=nonnull \
        -DTALMO_WERROR=ON -DTALMO_BENCH=OFF >/dev/null
    cmake --build "$dir" --parallel "$(win_jobs)"
    win_log "built in $((SECONDS - start)) s"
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
        win_log "$zip: $(du -k "$zip" | cut -f1) KiB"
        setup=$(packaging/windows/installer.sh "$dir")
        tests/install/windows-installer.sh "$setup" "$dir/installer-test"
        ;;
    esac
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
    run_tests "$dir" "$@"
    ;;
bench)
    install_missing imagemagick netpbm # what the conversion is measured beside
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
windows)
    shift
    windows_main "$@"
    ;;
-h | --help | help)
    usage
    ;;
*)
    usage >&2
    exit 2
    ;;
esac
