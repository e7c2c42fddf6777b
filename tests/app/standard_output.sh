#!/usr/bin/env bash
# standard_output.sh: what a command prints on standard output is part of its result, so output
# that cannot be written (a full disk, a closed descriptor) ends in exit 1 and one line on
# standard error, for the headless summary, a replay's, the help and version texts, the
# measuring modes and ankh-save; the same commands with somewhere to write exit 0.
# Usage: standard_output.sh ANKH_RUNNER ANKH_SAVE
# Depends on: the two binaries, /dev/full (the test is skipped without it), xvfb-run for the
# screenshot's row (left out without it).
set -uo pipefail
game=$1 save=$2
[[ -w /dev/full ]] || { echo "no /dev/full here: skipped"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

mkdir "$tmp/data"
"$game" --headless --seconds 1 --data-dir "$tmp/data" >/dev/null || fail "could not make a save to show"
printf 'ankh-replay 1\nbuild x\nseed 1\nseconds 1\nframe-seconds 0.1\nsave -\nend\n' >"$tmp/run.replay"

rows=(
  "$game --headless --seconds 1"
  "$game --replay $tmp/run.replay"
  "$game --help"
  "$game --version"
  "$game --measure-view --seconds 1"
  "$save --help"
  "$save show $tmp/data/DataManagement.data"
)
if command -v xvfb-run >/dev/null && "$game" --help | grep -q -- --screenshot; then
  # The GL driver keeps some of its allocations to the end: a sanitizer build's leak check would
  # count those as the game's and turn the exit status into its own.
  rows+=("env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a $game --screenshot $tmp/shot.png --scene menu --size 64x64")
fi
for command in "${rows[@]}"; do
  rc=0
  # shellcheck disable=SC2086  # the command is words on purpose
  timeout 60 $command >/dev/null 2>"$tmp/err" || rc=$?
  [[ $rc -eq 0 ]] || fail "$command >/dev/null: exit $rc: $(head -1 "$tmp/err")"
  for sink in /dev/full closed; do
    rc=0
    # shellcheck disable=SC2086
    if [[ $sink == closed ]]; then
      timeout 60 $command >&- 2>"$tmp/err" || rc=$?
    else
      timeout 60 $command >"$sink" 2>"$tmp/err" || rc=$?
    fi
    if [[ $rc -ne 1 ]]; then
      fail "$command to $sink: exit $rc, not 1"
    elif [[ $(grep -c 'cannot write to standard output' "$tmp/err") -ne 1 ]]; then
      fail "$command to $sink: standard error does not say it once: $(head -2 "$tmp/err")"
    fi
  done
done

[[ $failures -eq 0 ]] && echo "standard output: every lost output ends in exit 1"
exit $((failures > 0))
