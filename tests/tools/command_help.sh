#!/usr/bin/env bash
# Every command of the project answers --help with its usage on standard output and exit 0, and
# a bad option with its usage on standard error and exit 2, before it installs or builds anything.
# A bad option's message names it. Both programs' --version give their name, version and build.
# Usage: tests/tools/command_help.sh REPO_ROOT ANKH_RUNNER ANKH_SAVE [ANKH_DESKTOP_ICON ANKH_BAKE_FONT]
# Depends on: bash, node (for the web/ and tools/ scripts; their rows are skipped without it).
set -uo pipefail
root=$1 runner=$2 save=$3 icon=${4-} baker=${5-}
cd "$root"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# command | its help option | a bad option
rows=(
  "./play|--help|"
  "./test|--help|--no-such-option"
  "./play-web|--help|--no-such-option"
  "node web/serve.js|--help|--no-such-option"
  "tools/install-deps|--help|--no-such-option"
  "tools/web-compile-check|--help|--no-such-option"
  "tools/fuzz-nrbf|--help|--no-such-option"
  "tools/fuzz-replay|--help|--no-such-option"
  "tools/fuzz-challenge|--help|--no-such-option"
  "tools/fuzz-kept-files|--help|--no-such-option"
  "$runner|--help|--no-such-option"
  "$save|--help|--no-such-option"
  "node tools/page-start-figures.js|--help|--no-such-option"
  "node tools/page-floor-figures.js|--help|--no-such-option"
  "tools/native-start-floor|--help|--no-such-option"
)
# The build's own tools, where the build has a window.
[[ -z $icon ]] || rows+=("$icon|--help|--no-such-option")
[[ -z $baker ]] || rows+=("$baker|--help|--no-such-option")
failed=0
fail() { echo "FAILED: $*"; failed=1; }
for row in "${rows[@]}"; do
  IFS='|' read -r command help bad <<<"$row"
  if [[ $command == node* ]] && ! command -v node >/dev/null; then continue; fi
  # shellcheck disable=SC2086  # the command is words on purpose
  $command "$help" >"$out/stdout" 2>"$out/stderr"
  status=$?
  [[ $status -eq 0 ]] || fail "$command $help: exit $status"
  grep -qi 'usage' "$out/stdout" || fail "$command $help: no usage on standard output"
  [[ ! -s $out/stderr ]] || fail "$command $help: wrote to standard error: $(head -c 200 "$out/stderr")"
  # ./play hands every other argument to the game, which refuses it itself (the game's row).
  [[ -n $bad ]] || continue
  # shellcheck disable=SC2086
  $command "$bad" >"$out/stdout" 2>"$out/stderr"
  status=$?
  [[ $status -eq 2 ]] || fail "$command $bad: exit $status, not 2"
  grep -qi 'usage' "$out/stderr" || fail "$command $bad: no usage on standard error"
  grep -q -- "$bad" "$out/stderr" || fail "$command $bad: the message does not name it"
  # Nothing named after the option is left behind (a PNG, a folder, a log).
  [[ ! -e $bad && ! -e $help ]] || fail "$command: made a file named after an option"
done
# The game's help gives every way to start it first, then every option.
"$runner" --help | awk '/^  -/ { options = 1 } /^(usage:|       ankh-runner| +\[)/ && options { bad = 1 } END { exit bad }' ||
  fail "ankh-runner --help: a usage line after the options"
# The version: the program's name, the project's version and the build a replay records.
for program in "$runner" "$save"; do
  version=$("$program" --version) || fail "$program --version: exit $?"
  [[ $version =~ ^ankh-(runner|save)\ [0-9]+\.[0-9]+\.[0-9]+\ \(build\ [0-9a-z]+\)$ ]] ||
    fail "$program --version printed '$version'"
done
exit $failed
