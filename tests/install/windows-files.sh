# What every Windows package of TALMO holds (the ZIP and the installed folder): the programs, what
# they need to start, the README for Windows, TALMO's licence, and the notice with the licence
# text of each part of others' code it ships. The parts of Qt that its build options may leave
# out (its JPEG reader, its Markdown reader) are checked through the notice, which names what
# the build holds. Sourced by the tests of the packages.
WINDOWS_FILES=(
    TALMO.exe talmo-cli.exe TALMO.INI README.txt qt.conf platforms/qwindows.dll
    translations/qtbase_ja.qm LICENSE.txt NOTICE.txt
    licenses/LGPL-3.0.txt licenses/GPL-3.0.txt licenses/Qt-debian-copyright.txt
    licenses/Qt-FreeType.txt licenses/Qt-HarfBuzz.txt licenses/Qt-PCRE2.txt
    licenses/Qt-libpng.txt licenses/Qt-zlib.txt licenses/Qt-double-conversion.txt
    licenses/GCC-runtime.txt licenses/winpthreads.txt
    licenses/libpng.txt licenses/GeographicLib.txt licenses/zlib.txt
    licenses/libjpeg-turbo.txt licenses/giflib.txt
)

# check_windows_files FOLDER: fails with the first file missing, and with any licence text that
# the notice names and the folder lacks.
check_windows_files() {
    local folder=$1 f
    for f in "${WINDOWS_FILES[@]}"; do
        [ -e "$folder/$f" ] || { echo "$f is missing in $folder" >&2; return 1; }
    done
    for f in $(grep -o 'licenses\\[^ ,]*\.txt' "$folder/NOTICE.txt" | tr '\\' /); do
        [ -e "$folder/$f" ] || { echo "NOTICE.txt names $f, which is missing in $folder" >&2; return 1; }
    done
    grep -q '^MIT License' "$folder/LICENSE.txt" || { echo "LICENSE.txt is not the MIT licence" >&2; return 1; }
    # The README for Notepad: UTF-8 with a byte-order mark, CRLF line ends only.
    [ "$(head -c3 "$folder/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
        { echo "README.txt starts without a byte-order mark" >&2; return 1; }
    if [ "$(grep -c $'\r$' "$folder/README.txt")" != "$(wc -l <"$folder/README.txt")" ] ||
        [ "$(tr -cd '\r' <"$folder/README.txt" | wc -c)" != "$(wc -l <"$folder/README.txt")" ]; then
        echo "README.txt has line ends other than CRLF" >&2
        return 1
    fi
}
