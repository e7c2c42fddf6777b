#!/usr/bin/env bash
# build_info.h names the commit the sources are at when the build runs, follows a new commit,
# is left untouched when nothing changed (so nothing recompiles), and says "unknown" for a
# source folder inside another repository rather than taking that repository's commit.
# Usage: tests/tools/build_info.sh REPO_ROOT
# Depends on: cmake, git.
set -uo pipefail
script=$1/cmake/build_info.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }
command -v git >/dev/null || { echo "no git: skipped"; exit 77; }

repo=$work/repo
mkdir -p "$repo/sources"
git -C "$repo" init -q
commit() { git -C "$repo" -c user.name=t -c user.email=t@t commit -q --allow-empty -m "$1"; }
commit first
header=$work/build_info.h
id_of() {  # SOURCE_DIR: the build id the header names
  cmake -DSOURCE_DIR="$1" -DOUTPUT="$header" -DVERSION=1.2.3 -P "$script" || fail "cmake -P $script failed"
  sed -n 's/^#define ANKH_BUILD_ID "\(.*\)"$/\1/p' "$header"
}

[[ $(id_of "$repo") == $(git -C "$repo" rev-parse --short HEAD) ]] || fail "the header does not name the commit"
grep -qx '#define ANKH_VERSION "1.2.3"' "$header" || fail "the header does not give the version"
touch -d '2000-01-01' "$header"
id_of "$repo" >/dev/null
[[ $(stat -c %Y "$header") -eq $(date -d '2000-01-01' +%s) ]] || fail "an unchanged header was written again"
commit second
[[ $(id_of "$repo") == $(git -C "$repo" rev-parse --short HEAD) ]] || fail "the header did not follow the new commit"
[[ $(id_of "$repo/sources") == unknown ]] || fail "a folder inside another repository took its commit"
exit $failed
