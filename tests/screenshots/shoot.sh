#!/bin/bash
# shoot.sh: renders one scene (and, for a panel, the picture beneath it) under a virtual X
# server, then checks it.
#   shoot.sh RUNNER CHECKER XVFB_RUN SCENE WxH [BASE_SCENE]
# Keeps the pictures in $ANKH_SHOT_DIR when that is set (to look at them), else in a
# temporary directory that goes at the end.
set -u
runner=$1 checker=$2 xvfb=$3 scene=$4 size=$5 base=${6:-}
if [[ -n ${ANKH_SHOT_DIR:-} ]]; then
  dir=$ANKH_SHOT_DIR
  mkdir -p "$dir"
else
  dir=$(mktemp -d) && trap 'rm -rf "$dir"' EXIT
fi
shot=$dir/$scene-$size.png
commands="\"$runner\" --screenshot \"$shot\" --scene $scene --size $size"
if [[ -n $base ]]; then
  commands+=" && \"$runner\" --screenshot \"$dir/$base-$size.png\" --scene $base --size $size"
fi
# Two servers started at once may pick the same display number; the loser tries again.
for attempt in 1 2 3; do
  "$xvfb" -a -s "-screen 0 640x480x24" bash -c "$commands" && break
  [[ $attempt == 3 ]] && { echo "shoot.sh: could not render $scene at $size" >&2; exit 1; }
  sleep 1
done
# Not exec'd: the temporary folder's trap must still run when the check ends.
"$checker" "$scene" "$shot" ${base:+"$dir/$base-$size.png"}
