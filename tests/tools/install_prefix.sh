#!/usr/bin/env bash
# cmake --install into a fresh prefix puts the game, the save tool, the glyph atlas (and no font
# the game never opens), the desktop file with its icons and the licences there, and the installed game plays headless and its save tool
# reads what it saved.
# Usage: tests/tools/install_prefix.sh BUILD_DIR
# Depends on: cmake, a built BUILD_DIR.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
for file in bin/ankh-runner bin/ankh-save share/doc/ankh-runner/LICENSE; do
  [[ -f $prefix/$file ]] || { echo "FAILED: no $file under the prefix"; failed=1; }
done
# The window's parts, where the build has a window.
if [[ -f $prefix/share/applications/ankh-runner.desktop ]]; then
  for file in share/ankh-runner/ankh-runner.glyphs share/icons/hicolor/{48x48,128x128,256x256}/apps/ankh-runner.png \
              share/doc/ankh-runner/DejaVu-fonts-copyright; do
    [[ -s $prefix/$file ]] || { echo "FAILED: no $file under the prefix"; failed=1; }
  done
  fonts=$(find "$prefix" -name '*.ttf')
  [[ -z $fonts ]] || { echo "FAILED: fonts the game never opens are installed: $fonts"; failed=1; }
  grep -qx 'Exec=ankh-runner' "$prefix/share/applications/ankh-runner.desktop" || { echo "FAILED: Exec"; failed=1; }
  grep -qx 'Icon=ankh-runner' "$prefix/share/applications/ankh-runner.desktop" || { echo "FAILED: Icon"; failed=1; }
fi

mkdir "$prefix/data"
summary=$("$prefix/bin/ankh-runner" --headless --bot --seconds 2 --data-dir "$prefix/data")
[[ $summary == *'"frames":120,'*'"saved":true'* ]] || { echo "FAILED: the installed game printed $summary"; failed=1; }
"$prefix/bin/ankh-save" show "$prefix/data/DataManagement.data" | grep -q '"players"' ||
  { echo "FAILED: the installed save tool cannot show the save"; failed=1; }
exit $failed
