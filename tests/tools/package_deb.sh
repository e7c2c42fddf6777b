#!/usr/bin/env bash
# `cpack -G DEB` makes the Debian package from a built folder, and what it holds is whole: the
# programs and their manual pages (which name every option their --help gives and render
# without a warning), the licences and the notices of what the game carries, and, in a window
# build, the desktop file, the metainfo (both valid) and the icons at 48, 128 and 256 pixels;
# no font the game never opens.
# Usage: tests/tools/package_deb.sh BUILD_DIR
# Depends on: cpack, dpkg-deb and dpkg-shlibdeps (dpkg-dev), groff, desktop-file-validate
# (desktop-file-utils), appstreamcli (appstream); tools/install-deps installs them.
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/ankh-runner_*.deb)
[[ -f ${debs[0]} ]] || { cat "$work/cpack.log"; echo "FAILED: no package made"; exit 1; }
root=$work/root
dpkg-deb -x "${debs[0]}" "$root"
[[ $(dpkg-deb -f "${debs[0]}" Package) == ankh-runner ]] || fail "the package is not named ankh-runner"
[[ $(dpkg-deb -f "${debs[0]}" Depends) == *libc6* ]] || fail "no shared libraries in Depends"

for file in bin/ankh-runner bin/ankh-save share/man/man6/ankh-runner.6 share/man/man1/ankh-save.1 \
            share/doc/ankh-runner/LICENSE share/doc/ankh-runner/THIRD-PARTY-NOTICES; do
  [[ -s $root/usr/$file ]] || fail "no /usr/$file in the package"
done
for package in nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core; do
  grep -q "^$package: " "$root/usr/share/doc/ankh-runner/THIRD-PARTY-NOTICES" || fail "no notice of $package"
done

# A manual page names every option of its program's --help, and renders without a warning.
for row in "ankh-runner|share/man/man6/ankh-runner.6" "ankh-save|share/man/man1/ankh-save.1"; do
  IFS='|' read -r program page <<<"$row"
  warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$root/usr/$page" 2>&1)
  [[ -z $warnings ]] || fail "$page: $warnings"
  rendered=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou "$root/usr/$page" 2>/dev/null)
  mapfile -t options < <("$root/usr/bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
  [[ ${#options[@]} -gt 1 ]] || fail "$program --help names no options"
  for option in "${options[@]}"; do
    grep -q -- "$option" <<<"$rendered" || fail "$page does not name $option"
  done
done

# The window's parts, where the build has a window.
desktop=$root/usr/share/applications/ankh-runner.desktop
if [[ -f $desktop ]]; then
  out=$(desktop-file-validate "$desktop" 2>&1)
  [[ $? -eq 0 && -z $out ]] || fail "desktop-file-validate: $out"
  out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $out"
  for size in 48 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/ankh-runner.png
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    dims=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
    [[ $dims == "${size}x${size}" ]] || fail "the ${size}px icon is ${dims:-missing}"
  done
  fonts=$(find "$root" -name '*.ttf' -o -name '*.otf')
  [[ -z $fonts ]] || fail "fonts the game never opens are packaged: $fonts"
fi
exit $failed
