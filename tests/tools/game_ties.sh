#!/usr/bin/env bash
# The game's folders include each other only through the ties docs/engine.md lists ("Ties between
# the game's folders"): every include from one folder of src/game into another is a row of that
# table (game/common, the foundation, excepted), no include climbs out of its folder with "..",
# and every row is still used. Prints each stray include and each unused row, and exits 1 if
# there is one.
# Usage: tests/tools/game_ties.sh REPO_ROOT
# Depends on: bash, grep, awk, sort.
set -uo pipefail
root=$1
cd "$root" || exit 1
doc=docs/engine.md

# The table's rows, as "FROM HEADER".
allowed=$(awk '/^## Ties between the game.s folders/ { on = 1; next } /^## / { on = 0 }
  on && /^\| `[a-z_]+` \| `game\/[^`]+` \|/ { split($0, cell, "`"); print cell[2], cell[4] }' "$doc" | sort -u)
if [[ -z $allowed ]]; then
  echo "game_ties: $doc lists no ties between the game's folders" >&2
  exit 1
fi

# Every include of a game header or a relative path in src/game, as "FROM HEADER FILE:LINE".
includes=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src/game --include='*.h' --include='*.cpp' |
  awk -F: '{ match($0, /"[^"]*"/); header = substr($0, RSTART + 1, RLENGTH - 2)
             split($1, part, "/"); print part[3], header, $1 ":" $2 }')

status=0
stray=$(awk '$2 ~ /\.\.\// { print; next }
             $2 ~ /^game\// { split($2, to, "/"); if (to[2] != $1 && to[2] != "common") print }' <<<"$includes" |
  awk -v allowed="$allowed" 'BEGIN { n = split(allowed, row, "\n"); for (i = 1; i <= n; i++) ok[row[i]] = 1 }
                             !(($1 " " $2) in ok) { print $3 ": " $1 " includes " $2 }')
if [[ -n $stray ]]; then
  echo "game_ties: includes between the game's folders that are not ties listed in $doc:" >&2
  echo "$stray" >&2
  status=1
fi
used=$(awk '{ print $1, $2 }' <<<"$includes" | sort -u)
unused=$(comm -23 <(echo "$allowed") <(echo "$used"))
if [[ -n $unused ]]; then
  echo "game_ties: ties listed in $doc that no include uses any more:" >&2
  echo "$unused" >&2
  status=1
fi
[[ $status -eq 0 ]] && echo "game_ties: $(wc -l <<<"$allowed") ties between the game's folders, all listed in $doc"
exit $status
