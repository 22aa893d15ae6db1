#!/usr/bin/env bash
# Builds the libraries of TALMO's Windows build from Debian's source packages, once, into a cache
# outside the checkout, in folders named after what they were built from: Qt (shared), and
# GoogleTest, libpng, libjpeg-turbo, giflib and GeographicLib (static; zlib is Debian's
# MinGW-w64 build). Later runs reuse them; two runs at once build them once, under a lock.
#   cmake/windows/deps.sh   prints the prefixes for TALMO_WINDOWS_PREFIXES ("QT;DEPS")
# The cache is TALMO_WINDOWS_CACHE, or /var/cache/talmo-windows for root and
# ~/.cache/talmo-windows for a user. TALMO_JOBS sets the compile jobs (default: one a core).
# The packages of ./build.sh windows must be installed.
set -euo pipefail
cd "$(dirname "$0")/../.."

AS_ROOT=()
[ "$(id -u)" -eq 0 ] || AS_ROOT=(sudo)

TRIPLE=x86_64-w64-mingw32
TOOLCHAIN=$PWD/cmake/windows/mingw-w64.cmake
if [ -n "${TALMO_WINDOWS_CACHE:-}" ]; then
    CACHE=$TALMO_WINDOWS_CACHE
elif [ "$(id -u)" -eq 0 ]; then
    CACHE=/var/cache/talmo-windows
else
    CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/talmo-windows
fi

# Qt: shared; Core, Gui, Widgets and Test; the windows and offscreen platforms (and the minimal
# one, which Qt always builds) and the windowsvista style; its own PNG (the page module and the
# icon write PNG through Qt), zlib, FreeType, HarfBuzz and PCRE2 (the file dialog's filters).
# Debian's source has no wintab; without dynamic OpenGL and DirectWrite 3 the windows plugin
# links. What TALMO never uses is left out: JPEG and GIF (libjpeg-turbo and giflib read them),
# the Direct2D platform, the ICO, PPM and XBM formats, PDF, ODF and Markdown, undo, session
# management, the tray icon, animated pictures, and the widgets and dialogs that no window shows.
QT_IMAGE_PLUGINS=(-DFEATURE_jpeg=OFF -DFEATURE_gif=OFF)
QT_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF
    -DFEATURE_tabletevent=OFF -DINPUT_opengl=no -DFEATURE_dynamicgl=OFF
    -DFEATURE_opengl_dynamic=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_png=ON "${QT_IMAGE_PLUGINS[@]}"
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_ico=OFF -DFEATURE_imageformat_ppm=OFF
    -DFEATURE_imageformat_xbm=OFF -DFEATURE_movie=OFF -DFEATURE_pdf=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF
    -DFEATURE_undoview=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_wizard=OFF
    -DFEATURE_errormessage=OFF -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF
    -DFEATURE_mdiarea=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF
    -DFEATURE_splashscreen=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_fontcombobox=OFF
    -DFEATURE_syntaxhighlighter=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
DEP_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF)

log() { echo "windows: $*" >&2; }

# key WORDS...: a short digest of the words and the compiler.
key() {
    { printf '%s\n' "$@"
      dpkg-query -W -f='${Version}\n' g++-mingw-w64-x86-64-posix
      "$TRIPLE-g++-posix" -dumpfullversion
    } | sha256sum | cut -c1-12
}

source_version() {
    apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1
}

# source PKG: unpacks Debian's source of PKG once and prints its folder.
source_of() {
    local pkg=$1 version dir
    version=$(source_version "$pkg")
    [ -n "$version" ] || { log "no source package $pkg"; return 1; }
    dir=$CACHE/src/${pkg}_$version
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir" && mkdir -p "$dir"
        (cd "$dir" && apt-get source -qq "$pkg=$version" >&2)
        touch "$dir/.unpacked"
    fi
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# The machine's own apt entries of binary packages, as entries of source packages: deb822
# stanzas (.sources) and one-line entries (.list). Disabled stanzas are left out.
deb_src_stanzas() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
             {
                 types = ""; enabled = 1; out = ""
                 for (i = 1; i <= NF; i++) {
                     if ($i ~ /^#/) continue
                     if ($i ~ /^Types:/) { types = $i; continue }
                     if (tolower($i) ~ /^enabled: *no/) enabled = 0
                     out = out $i "\n"
                 }
                 if (enabled && types ~ /[: ]deb( |$)/) printf "Types: deb-src\n%s\n", out
             }' "$f"
    done
}
deb_src_lines() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\{1,\}/deb-src /p' "$f"
    done
}

add_deb_src() {
    [ -n "$(apt-cache showsrc qt6-base 2>/dev/null | head -1)" ] && return 0
    log "adding the source packages of the machine's apt entries"
    local stanzas lines to=/etc/apt/sources.list.d/talmo-deb-src
    stanzas=$(deb_src_stanzas)
    lines=$(deb_src_lines)
    if [ -z "$stanzas$lines" ]; then
        log "no apt entries of packages to take the sources from"
        return 1
    fi
    [ -z "$stanzas" ] || printf '%s\n' "$stanzas" | "${AS_ROOT[@]}" tee "$to.sources" >/dev/null
    [ -z "$lines" ] || printf '%s\n' "$lines" | "${AS_ROOT[@]}" tee "$to.list" >/dev/null
    "${AS_ROOT[@]}" apt-get update -qq
}

JOBS=${TALMO_JOBS:-$(nproc)}

# cmake_build NAME SOURCE PREFIX [cmake options...]: builds and installs one source tree; a build
# that was cut short goes on where it stopped.
cmake_build() {
    local name=$1 src=$2 prefix=$3
    shift 3
    local dir=$CACHE/build/$name log=$CACHE/build/$name.log start=$SECONDS
    log "building $name (log in $log)"
    { [ -f "$dir/build.ninja" ] ||
        cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
            -DCMAKE_INSTALL_PREFIX="$prefix" "$@"; } >"$log" 2>&1 &&
        cmake --build "$dir" --parallel "$JOBS" >>"$log" 2>&1 &&
        cmake --install "$dir" >>"$log" 2>&1 ||
        { tail -40 "$log" >&2; log "$name failed: $log"; return 1; }
    rm -rf "$dir"
    log "built $name in $((SECONDS - start)) s"
}

# Qt for Windows; sets QT.
build_qt() {
    local src version k
    src=$(source_of qt6-base)
    version=$(source_version qt6-base)
    k=$(key "$version" "${QT_OPTIONS[@]}")
    QT=$CACHE/qt-${version//[^A-Za-z0-9.]/_}-$k
    if [ ! -f "$QT/.complete" ]; then
        cmake_build "qt-$k" "$src" "$QT" "${QT_OPTIONS[@]}"
        touch "$QT/.complete"
    fi
    # Qt's Japanese texts (qt6-translations-l10n), where the tests' Qt looks for them.
    mkdir -p "$QT/translations"
    cp -u /usr/share/qt6/translations/qtbase_ja.qm "$QT/translations/"
}

# The static libraries; sets DEPS.
build_deps() {
    local pkgs=(googletest libpng1.6 libjpeg-turbo giflib geographiclib) versions=() p k
    for p in "${pkgs[@]}"; do versions+=("$p=$(source_version "$p")"); done
    versions+=("zlib=$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)")
    k=$(key "${versions[@]}" "${DEP_OPTIONS[@]}" "$(cat cmake/windows/giflib/CMakeLists.txt)")
    DEPS=$CACHE/deps-$k
    [ -f "$DEPS/.complete" ] && return 0
    local opts=("${DEP_OPTIONS[@]}" -DTALMO_WINDOWS_PREFIXES="$DEPS")
    cmake_build "deps-$k-googletest" "$(source_of googletest)" "$DEPS" "${opts[@]}" \
        -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
    cmake_build "deps-$k-libpng" "$(source_of libpng1.6)" "$DEPS" "${opts[@]}" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    # Without SIMD: no assembler to install, and a gauge's pictures are small.
    cmake_build "deps-$k-libjpeg-turbo" "$(source_of libjpeg-turbo)" "$DEPS" "${opts[@]}" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    cmake_build "deps-$k-giflib" "$PWD/cmake/windows/giflib" "$DEPS" "${opts[@]}" \
        -DGIFLIB_SOURCE="$(source_of giflib)"
    cmake_build "deps-$k-geographiclib" "$(source_of geographiclib)" "$DEPS" "${opts[@]}" \
        -DBUILD_DOCUMENTATION=OFF -DBUILD_MANPAGES=OFF
    touch "$DEPS/.complete"
}

# The whole script is read before it runs (main, then exit), so that a checkout that changes it
# while it builds does not change what the running copy does.
main() {
    add_deb_src
    mkdir -p "$CACHE/build"
    exec 9>"$CACHE/lock"
    flock 9
    local start=$SECONDS
    build_qt
    build_deps
    flock -u 9
    log "libraries ready in $((SECONDS - start)) s: $QT $DEPS"
    echo "$QT;$DEPS"
}
main "$@"; exit
