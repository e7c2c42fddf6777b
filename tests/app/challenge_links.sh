#!/usr/bin/env bash
# challenge_links.sh: a headless run's summary holds its challenge's code, and --challenge
# plays it; a code too long, malformed or made up is refused at once, with exit 2 and one line,
# and leaves the data folder's save as it was.
# Usage: challenge_links.sh ANKH_RUNNER
# Depends on: the ankh-runner binary, python3 (to read the summary).
set -euo pipefail
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

"$game" --headless --bot perfect --seconds 20 --seed 5 >"$tmp/sent.json"
code=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["challenge"])' "$tmp/sent.json")
[[ $code =~ ^[A-Za-z0-9_-]+$ ]] || fail "the summary's challenge is not a code: $code"

# The challenge plays; its summary's own challenge is the same course's.
"$game" --headless --bot perfect --seconds 20 --challenge "$code" >"$tmp/raced.json" 2>"$tmp/err" || fail "a good code was refused: $(cat "$tmp/err")"
cmp -s <(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d["score"], d["gold"])' "$tmp/sent.json") \
  <(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d["score"], d["gold"])' "$tmp/raced.json") ||
  fail "the same player on the challenge's course made another run"

# A folder with progress in it, which no refused code may touch.
mkdir "$tmp/data"
"$game" --headless --bot perfect --seconds 5 --data-dir "$tmp/data" >/dev/null
cp "$tmp/data/DataManagement.data" "$tmp/before.data"
long=$(head -c 100000 /dev/zero | tr '\0' A)
damaged=${code:0:10}${code:11:1}${code:10:1}${code:12}
for bad in "$long" "" "not a code!" "${code}%20" "$damaged" "${code:0:${#code}-2}" "QUJDREVGR0hJSktMTU5PUA"; do
  rc=0
  timeout 5 "$game" --headless --seconds 5 --data-dir "$tmp/data" --challenge "$bad" >"$tmp/out" 2>"$tmp/err" || rc=$?
  [[ $rc -eq 2 ]] || fail "${bad:0:30}: exit $rc, not 2"
  [[ $(wc -l <"$tmp/err") -eq 1 ]] && grep -q '^ankh-runner: cannot open the challenge: ' "$tmp/err" ||
    fail "${bad:0:30}: not one line: $(head -c 300 "$tmp/err")"
  [[ ! -s $tmp/out ]] || fail "${bad:0:30}: printed on stdout"
done
cmp -s "$tmp/before.data" "$tmp/data/DataManagement.data" || fail "a refused code changed the save"
[[ $failures -eq 0 ]] && echo "challenge links: all checks passed"
exit $((failures > 0))
