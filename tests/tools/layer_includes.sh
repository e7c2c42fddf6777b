#!/usr/bin/env bash
# The layers include only downward: each folder of src may include the headers of the folders
# listed for it here and no others, so the renderer and the sound never reach into the game or
# its levels, and the engine knows nothing above it. Prints each stray include and exits 1 if
# there is one.
# Usage: tests/tools/layer_includes.sh REPO_ROOT
# Depends on: bash, grep, awk.
set -uo pipefail
cd "$1" || exit 1

declare -A may=(
  [engine]="engine"
  [physics]="engine physics"
  [game]="engine physics game"
  [content]="engine physics game content"
  [render]="engine physics render"
  [audio]="engine audio"
  [app]="engine physics game content render audio app"
)

status=0
for layer in "${!may[@]}"; do
  stray=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "src/$layer" \
            --include='*.h' --include='*.cpp' |
    awk -F: -v may=" ${may[$layer]} " '{ match($0, /"[a-z_]+\//); top = substr($0, RSTART + 1, RLENGTH - 2)
                                         if (index(may, " " top " ") == 0) print $1 ":" $2 ": includes " top "/" }')
  if [[ -n $stray ]]; then
    echo "layer_includes: src/$layer may include only ${may[$layer]}:" >&2
    echo "$stray" >&2
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "layer_includes: every layer includes only the layers under it"
exit $status
