#!/usr/bin/env bash
# Remakes src/core/Cp932Table.cpp and tests/core/cp932-reference.bin from the conversion of code
# page 932 that Windows does, here through Wine (Debian: wine, wine64, g++-mingw-w64-x86-64-posix).
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
x86_64-w64-mingw32-gcc -O2 -o "$work/cp932_dump.exe" tools/cp932/cp932_dump.c
WINEPREFIX="$work/prefix" WINEDEBUG=-all wine "$work/cp932_dump.exe" | tr -d '\r' >"$work/dump"
python3 tools/cp932/cp932_tables.py "$work/dump" src/core/Cp932Table.cpp \
    tests/core/cp932-reference.bin
