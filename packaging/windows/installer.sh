#!/usr/bin/env bash
# Makes TALMO-VERSION-Setup.exe from a Windows build with NSIS: installs the build into a staging
# folder and packs what is there, TALMO.INI aside (the installer makes an empty one only where
# there is none). Prints the installer's path.
#   packaging/windows/installer.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "installer: no project version in $build" >&2; exit 1; }
command -v makensis >/dev/null ||
    { echo "installer: makensis is not installed (Debian's nsis)" >&2; exit 1; }

work=$build/installer
stage=$work/TALMO
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$stage" --strip >/dev/null
rm "$stage/TALMO.INI"

# What to install and, in the uninstaller, to remove: the staged files, one by one.
files=$work/files.nsh
remove=$work/remove.nsh
: >"$files"
: >"$remove"
(cd "$stage" && find . -type d | sort) | while read -r dir; do
    dir=${dir#./}
    win=${dir//\//\\}
    echo "SetOutPath \"\$INSTDIR${win:+\\$win}\"" >>"$files"
    (cd "$stage/$dir" && find . -maxdepth 1 -type f | sort) | while read -r f; do
        f=${f#./}
        echo "File \"$stage/${dir:+$dir/}$f\"" >>"$files"
        echo "Delete \"\$INSTDIR\\${win:+$win\\}$f\"" >>"$remove"
    done
done
# The folders, the deepest first, where nothing else is left in them.
(cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    dir=${dir#./}
    echo "RMDir \"\$INSTDIR\\${dir//\//\\}\"" >>"$remove"
done

out=$build/TALMO-$version-Setup.exe
rm -f "$out"
major_minor=$(echo "$version.0.0.0" | cut -d. -f1-4)
makensis -V2 -INPUTCHARSET UTF8 \
    "-DVERSION=$version" "-DVERSION4=$major_minor" "-DSTAGE=$stage" \
    "-DICON=$build/share/talmo.ico" "-DFILES=$files" "-DREMOVE=$remove" "-DOUTFILE=$out" \
    "$here/installer.nsi" >&2
echo "$out"
