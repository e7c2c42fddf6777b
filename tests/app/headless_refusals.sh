#!/usr/bin/env bash
# headless_refusals.sh: ankh-runner refuses, at once and with exit 2, every length or frame time
# that would never end or that is a number only in part, on the command line and in a replay;
# a sound replay at slow frames plays its own frame time; a replay is never played over a
# folder's save, and a place a recording cannot be written to is refused before the run.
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
refused "broken event line at line 7: 3 mouse-down 1 2 junk" --replay "$tmp/run.replay"

replay 1 0.1 $'-5 key-down 4\n'
refused "has a negative frame at line 7: -5 key-down 4" --replay "$tmp/run.replay"

# Each value is checked as the game keeps it: a position past a float's range would play as an
# infinity, a carriage return ending a name would not survive the next recording of the replay.
replay 1 0.1 $'3 mouse-down 1e39 2\n'
refused "has a screen position beyond 1000000 pixels at line 7: 3 mouse-down 1e39 2" --replay "$tmp/run.replay"
replay 1 0.1 $'3 key-down 12\n'
refused "has a key the game does not have at line 7: 3 key-down 12" --replay "$tmp/run.replay"
replay 1 0.1 $'3 click Menu/Play\r\r\n'
refused "has a control character in a widget's name at line 7: 3 click Menu/Play?" --replay "$tmp/run.replay"
# A starting save larger than the game reads is refused, read only as far as the limit: a
# bug report's save is the player's own file, never larger.
for bytes in 1048577 4000000; do
  { printf 'ankh-replay 1\nbuild x\nseed 1\nseconds 1\nframe-seconds 0.1\nsave '
    head -c $((2 * bytes)) /dev/zero | tr '\0' a
    printf '\nend\n'; } >"$tmp/run.replay"
  refused "has a starting save larger than the 1048576 bytes the game reads" --replay "$tmp/run.replay"
done

# Slow frames: two seconds at 0.1 s are 20 frames.
replay 2 0.1 ''
line=$("$game" --replay "$tmp/run.replay" 2>/dev/null)
[[ $line == '{"frames":20,"seconds":2.0,'* ]] || fail "a 0.1 s replay played: $line"

# A replay never plays in a folder that holds progress: its starting save would go over it.
mkdir "$tmp/data"
"$game" --headless --bot --seconds 20 --data-dir "$tmp/data" >/dev/null  # gold to lose
cp "$tmp/data/DataManagement.data" "$tmp/kept.data"
# A recording that starts from a save of its own, a first start's, with none of that gold.
mkdir "$tmp/recorded"
"$game" --headless --seconds 1 --data-dir "$tmp/recorded" >/dev/null
"$game" --headless --bot --seconds 3 --data-dir "$tmp/recorded" --record "$tmp/own.replay" >/dev/null
for order in before after; do
  if [[ $order == before ]]; then
    refused "--data-dir cannot go with it" --data-dir "$tmp/data" --replay "$tmp/own.replay"
  else
    refused "--data-dir cannot go with it" --replay "$tmp/own.replay" --data-dir "$tmp/data"
  fi
  cmp -s "$tmp/data/DataManagement.data" "$tmp/kept.data" || fail "a replay ($order) changed the folder's save"
done

# A place a recording cannot go is found at the start, not after the day the run would last.
mkdir "$tmp/folder"
for place in "$tmp/missing/run.replay" "$tmp/folder"; do
  rc=0
  timeout 5 "$game" --headless --bot --seconds 86400 --record "$place" >"$tmp/out" 2>"$tmp/err" || rc=$?
  [[ $rc -eq 1 ]] || fail "--record $place: exit $rc, not 1"
  grep -qF "cannot write $place" "$tmp/err" || fail "--record $place: $(head -1 "$tmp/err")"
done

[[ $failures -eq 0 ]] && echo "headless refusals: all refused"
exit $((failures > 0))
