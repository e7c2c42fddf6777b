#!/bin/bash
# measure_pixels.sh: the measuring mode's "is the runner hidden" against the pixels of real
# frames. Plays the perfect autopilot for ten minutes (the fast headless frames), draws windows
# of samples early in the run, at 300 s and at 600 s, upright and landscape, each with and
# without the runner, and wants the measure to agree with the pixels in at least 98% of them.
#   measure_pixels.sh RUNNER XVFB_RUN
set -u
runner=$1 xvfb=$2
at=""
for start in 5 296 596; do
  for i in $(seq 0 19); do at+="${at:+,}$(awk -v s="$start" -v i="$i" 'BEGIN { print s + 0.25 * i }')"; done
done
out=$(mktemp) && trap 'rm -f "$out"' EXIT
for attempt in 1 2 3; do
  "$xvfb" -a -s "-screen 0 640x480x24" "$runner" --measure-view --pixels --seconds 601 --at "$at" \
    --size 390x844 --size 844x390 >"$out" && break
  [[ $attempt == 3 ]] && { echo "measure_pixels.sh: could not draw the samples" >&2; exit 1; }
  sleep 1
done
cat "$out"
status=0
lines=0
while read -r line; do
  lines=$((lines + 1))
  size=$(sed -n 's/^{"size":"\([0-9x]*\)".*/\1/p' <<<"$line")
  samples=$(sed -n 's/^[^}]*"samples":\([0-9]*\).*/\1/p' <<<"$line")
  agreement=$(sed -n 's/.*"hiddenAgreement":\([0-9.e-]*\).*/\1/p' <<<"$line")
  if ! awk -v n="$samples" 'BEGIN { exit !(n >= 50) }'; then
    echo "$size: only ${samples:-no} samples drawn" >&2
    status=1
  elif ! awk -v a="$agreement" 'BEGIN { exit !(a >= 0.98) }'; then
    echo "$size: the measure says hidden or not as the pixels do in only $agreement of the samples" >&2
    status=1
  fi
done <"$out"
[[ $lines == 2 ]] || { echo "measure_pixels.sh: expected a line per size, got $lines" >&2; exit 1; }
exit $status
