#!/usr/bin/env bash
# headless_refusals.sh: ankh-runner refuses, at once and with exit 2, every length or frame time
# that would never end or that is a number only in part, on the command line and in a replay;
# a sound replay at slow frames plays its own frame time.
# Usage: headless_refusals.sh ANKH_RUNNER
# Depends on: the ankh-runner binary.
set -euo pipefail
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# refused TEXT ARGS...: exit 2, stderr's first line holds TEXT, nothing on stdout.
refused() {
  local text=$1 rc=0
  shift
  timeout 5 "$game" "$@" >"$tmp/out" 2>"$tmp/err" || rc=$?
  [[ $rc -eq 2 ]] || fail "$*: exit $rc, not 2"
  head -1 "$tmp/err" | grep -qF -- "$text" || fail "$*: stderr lacks '$text': $(head -1 "$tmp/err")"
  [[ ! -s $tmp/out ]] || fail "$*: printed on stdout"
}

for seconds in nan inf -inf -1 1e300 86401 4x ''; do
  refused "--seconds takes" --headless --seconds "$seconds"
done
for frame in 0 0.004 0.3 nan 0.1s; do
  refused "--frame-seconds takes" --headless --frame-seconds "$frame"
done
refused "--seed takes" --headless --seed 7junk

# replay SECONDS FRAME-SECONDS EVENTS: a replay file of those values.
replay() {
  printf 'ankh-replay 1\nbuild x\nseed 1\nseconds %s\nframe-seconds %s\nsave -\n%send\n' "$1" "$2" "$3" >"$tmp/run.replay"
}
for seconds in nan inf -1 1e300; do
  replay "$seconds" 0.1 ''
  refused "lasts $seconds seconds" --replay "$tmp/run.replay"
done
replay 4x 0.1 ''
refused "has a broken header" --replay "$tmp/run.replay"
for frame in 0 1 nan; do
  replay 1 "$frame" ''
  refused "has frames of $frame seconds" --replay "$tmp/run.replay"
done
replay 1 0.1 $'3 mouse-down 1 2 junk\n'
refused "broken event line: 3 mouse-down 1 2 junk" --replay "$tmp/run.replay"

# Slow frames: two seconds at 0.1 s are 20 frames.
replay 2 0.1 ''
mkdir "$tmp/data"
line=$("$game" --replay "$tmp/run.replay" --data-dir "$tmp/data" 2>/dev/null)
[[ $line == '{"frames":20,"seconds":2.0,'* ]] || fail "a 0.1 s replay played: $line"

[[ $failures -eq 0 ]] && echo "headless refusals: all refused"
exit $((failures > 0))
