#!/usr/bin/env bash
# Runs the Windows installer silently in an empty Wine prefix: it installs for the user, with the
# Start menu entries and the entry in Apps and Features, and the installed talmo-cli answers;
# installing again keeps the user's TALMO.INI; a silent uninstall removes everything but
# TALMO.INI, and told /REMOVESETTINGS, the folder too.
#   tests/install/windows-installer.sh SETUP.EXE WORKDIR
set -euo pipefail
setup=$(realpath "$1")
work=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/windows-files.sh"
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM QT_QPA_FONTDIR QT_SCALE_FACTOR
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='

fail() { echo "windows-installer: $*" >&2; exit 1; }
# Each run waits for the processes it started: the uninstaller goes on in a copy of itself.
wine_run() { wine "$@"; local status=$?; wineserver -w; return $status; }
wine_path() { winepath -u "$(wine cmd /c echo "$1" | tr -d '\r')" 2>/dev/null; }

wineboot -i >/dev/null 2>&1
wineserver -w
version=$(basename "$setup" | sed -n 's/^TALMO-\(.*\)-Setup\.exe$/\1/p')
[ -n "$version" ] || fail "no version in the name $setup"

wine_run "$setup" /S || fail "the installer failed"
folder=$(wine_path '%LOCALAPPDATA%')/Programs/TALMO
menu=$(wine_path '%APPDATA%')/Microsoft/Windows/Start\ Menu/Programs/TALMO
[ -d "$folder" ] || fail "nothing is installed in $folder"
check_windows_files "$folder" || fail "the installed folder is incomplete"
[ -e "$folder/Uninstall.exe" ] || fail "no uninstaller"
for link in TALMO.lnk README.lnk; do
    [ -e "$menu/$link" ] || fail "no Start menu entry $link"
done

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\TALMO'
entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r') || fail "no entry in Apps and Features"
for value in "DisplayName +REG_SZ +TALMO$" "DisplayVersion +REG_SZ +$version$" \
             "Publisher +REG_SZ +the TALMO developers$" "DisplayIcon +REG_SZ +.*\\\\TALMO\.exe,0$" \
             "UninstallString +REG_SZ +\".*\\\\Uninstall\.exe\"$"; do
    grep -Eq "^ +$value" <<<"$entry" || fail "the entry lacks $value:"$'\n'"$entry"
done

out=$(cd "$folder" && wine talmo-cli.exe --version 2>&1 | tr -d '\r') ||
    fail "the installed talmo-cli.exe --version failed: $out"
[ "$out" = "talmo-cli $version"$'\n'"License: MIT" ] || fail "talmo-cli.exe --version said: $out"
wineserver -w

# Installed again over the same version, as over an older one: the settings stay.
printf '[COMMON]\r\nFLPCOUNT=0\r\nLANGUAGE=ENGLISH\r\n' >"$folder/TALMO.INI"
cp "$folder/TALMO.INI" "$work/settings"
rm "$folder/NOTICE.txt"
wine_run "$setup" /S || fail "the second install failed"
cmp -s "$folder/TALMO.INI" "$work/settings" || fail "installing again changed TALMO.INI"
[ -e "$folder/NOTICE.txt" ] || fail "installing again does not restore the programs' files"

# A silent uninstall keeps the settings file, and only that.
wine_run "$folder/Uninstall.exe" /S || fail "the uninstaller failed"
left=$(cd "$folder" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./TALMO.INI " ] || fail "the uninstaller left $left"
cmp -s "$folder/TALMO.INI" "$work/settings" || fail "the uninstaller changed TALMO.INI"
[ ! -e "$menu" ] || fail "the uninstaller left the Start menu entries"
! wine reg query "$key" >/dev/null 2>&1 ||
    fail "the uninstaller left the entry in Apps and Features"

# Told to, it removes the settings, with what a write cut short left, and the folder.
wine_run "$setup" /S || fail "the third install failed"
: >"$folder/.talmo-tmp-TALMO.INI.AbCdE"
wine_run "$folder/Uninstall.exe" /S /REMOVESETTINGS || fail "the uninstaller failed"
[ ! -e "$folder" ] || fail "the folder is left after /REMOVESETTINGS: $(ls -A "$folder")"
echo "windows-installer: $(basename "$setup") installs, upgrades keeping TALMO.INI, and uninstalls"
