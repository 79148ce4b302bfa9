#!/bin/sh
# Installs the build into a fresh prefix and checks from there that the
# platform library finds the DXF library.
set -e
BUILD="$1"
PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT
cmake --install "$BUILD" --prefix "$PREFIX" > /dev/null
cmake --install "$BUILD" --prefix "$PREFIX" --component dxfprobe > /dev/null
test -f "$PREFIX/lib/libVorlane.so"
test -f "$PREFIX/lib/libKWDxf.so"
"$PREFIX/bin/kwdxf_probe"
