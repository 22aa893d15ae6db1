#!/bin/sh
# Writes a menu entry for TALMO in this folder, wherever the folder now is: into the user's
# applications (or the file given), pointing at this folder's program and icon.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
target=${1:-"${XDG_DATA_HOME:-$HOME/.local/share}/applications/talmo.desktop"}
mkdir -p "$(dirname "$target")"
cat >"$target" <<ENTRY
[Desktop Entry]
Type=Application
Name=TALMO
GenericName=ND page tool
Comment=Install, edit and make the pictures of the navigation display
Exec="$here/TALMO"
Path=$here
Icon=$here/talmo.svg
Terminal=false
Categories=Utility;
ENTRY
echo "$target"
