#!/bin/sh
# Puts TALMO of this folder, wherever the folder now is, into the desktop menu: writes the menu
# entry into the user's applications and the icons into the user's hicolor icon theme.
#   talmo-desktop-entry.sh         the entry and the icons, under ${XDG_DATA_HOME:-~/.local/share}
#   talmo-desktop-entry.sh FILE    only the entry, written as FILE
set -eu
here=$(cd "$(dirname "$0")" && pwd)
data=${XDG_DATA_HOME:-"$HOME/.local/share"}
target=${1:-"$data/applications/talmo.desktop"}

if [ $# -eq 0 ]; then
    for icon in "$here"/share/icons/hicolor/*/apps/talmo.*; do
        size=$(basename "$(dirname "$(dirname "$icon")")")
        mkdir -p "$data/icons/hicolor/$size/apps"
        cp "$icon" "$data/icons/hicolor/$size/apps/"
    done
    # Menus look for new icons once the theme folder changes.
    touch "$data/icons/hicolor"
fi

mkdir -p "$(dirname "$target")"
cat >"$target.new" <<ENTRY
[Desktop Entry]
Type=Application
Name=TALMO
Name[ja]=TALMO
GenericName=ND Picture Tool
GenericName[ja]=ND 画像ツール
Comment=Install, edit and make the pictures of the navigation display gauge
Comment[ja]=ナビゲーションディスプレイ (ND) の画像を取り付け、編集し、作ります
Keywords=flight plan;cockpit;panel;navigation display;ND;FMS;PIX;
Keywords[ja]=フライトプラン;コックピット;パネル;ナビゲーションディスプレイ;ND;FMS;
Exec="$here/TALMO"
TryExec=$here/TALMO
Path=$here
Icon=talmo
Terminal=false
StartupNotify=true
StartupWMClass=TALMO
Categories=Game;Simulation;
ENTRY
mv "$target.new" "$target"
echo "$target"
