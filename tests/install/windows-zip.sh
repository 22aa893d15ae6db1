#!/usr/bin/env bash
# Unpacks the Windows ZIP into an empty Wine prefix, with nothing else on the path, and checks that
# it holds what a Windows package must, that talmo-cli answers and that TALMO opens its window.
#   tests/install/windows-zip.sh ZIP WORKDIR
set -euo pipefail
zip=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM QT_QPA_FONTDIR QT_SCALE_FACTOR
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
# Japanese, as the tests run; the locale is made here, the machine needs none installed.
export LOCPATH=$work/locale
mkdir -p "$LOCPATH"
localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" 2>/dev/null || [ -f "$LOCPATH/ja_JP.UTF-8/LC_CTYPE" ]
# LC_ALL only for Wine: this shell knows no such locale.
run() { env LC_ALL=ja_JP.UTF-8 "$@"; }
run wineboot -i >/dev/null 2>&1
unzip -q "$zip" -d "$WINEPREFIX/drive_c"
folder=$(find "$WINEPREFIX/drive_c" -maxdepth 1 -name 'TALMO-*-Windows' -type d)
[ -n "$folder" ] || { echo "windows-zip: no TALMO folder in $zip" >&2; exit 1; }
source "$(dirname "$0")/windows-files.sh"
check_windows_files "$folder" || { echo "windows-zip: the ZIP is incomplete" >&2; exit 1; }

fail() { echo "windows-zip: $*" >&2; exit 1; }
cd "$folder"
# --version where talmo-cli has it, else --help.
option=--version
out=$(run wine talmo-cli.exe --version 2>&1 | tr -d '\r') || {
    grep -q 'unknown option' <<<"$out" || fail "talmo-cli.exe --version failed: $out"
    option=--help
    out=$(run wine talmo-cli.exe --help 2>&1 | tr -d '\r') || fail "talmo-cli.exe --help failed: $out"
}
grep -qi talmo <<<"$out" || fail "talmo-cli.exe $option said: $out"
echo "windows-zip: talmo-cli.exe $option: $(head -1 <<<"$out")"

# TALMO.exe on a screen of its own: it runs when one of its windows shows. Wine's desktop
# started without a screen ends first.
run wineserver -w
run xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
    wine TALMO.exe >/dev/null 2>&1 &
    for _ in $(seq 30); do
        sleep 2 # asked at once, the screen does not tell of the window even later
        if xwininfo -root -tree | grep -q "\"TALMO"; then
            shown=1
            break
        fi
    done
    wineserver -k || true
    [ -n "${shown:-}" ]' || fail "TALMO.exe showed no window"
echo "windows-zip: TALMO.exe showed its window"
