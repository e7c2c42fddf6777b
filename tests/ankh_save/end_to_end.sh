#!/usr/bin/env bash
# end_to_end.sh: ankh-save run as a player would: write, show and write again give the same
# bytes; saves laid out by other programs come back in the game's layout; unusable input (a
# pipe, a folder, an oversized file or input, a save too large for the game) ends in exit 1
# with one line on stderr and nothing written; a write over a pipe, a socket, a device or a
# folder ends in exit 1 and leaves it as it was; bad usage in exit 2.
# Usage: end_to_end.sh ANKH_SAVE CORPUS_DIR
# Depends on: the ankh-save binary, the nrbf seed corpus (tests/fuzz/corpus/nrbf), perl.
set -euo pipefail
tool=$1 corpus=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect_exit CODE WHAT TEXT COMMAND...: the command exits CODE with one stderr line holding
# TEXT and prints nothing on stdout.
expect_exit() {
  local code=$1 what=$2 text=$3 rc=0
  shift 3
  "$@" >"$tmp/out" 2>"$tmp/err" || rc=$?
  [[ $rc -eq $code ]] || fail "$what: exit $rc, not $code"
  [[ $(wc -l <"$tmp/err") -eq 1 ]] || fail "$what: stderr is not one line: $(cat "$tmp/err")"
  grep -qF -- "$text" "$tmp/err" || fail "$what: stderr lacks '$text': $(cat "$tmp/err")"
  [[ ! -s $tmp/out ]] || fail "$what: printed on stdout"
}

# A NaN payload, a null array, an odd length and the integer extremes.
cat >"$tmp/in.json" <<'JSON'
{"isGameStartedFromFirstTime": false, "isGameStartedFromMenu": true,
 "players": [true, false, true, true, false, false, true], "selectedPlayers": 2,
 "coinScore": 2147483647, "ankhKey": -2147483648, "playerScore": null,
 "playerScoreBits": "0x7fc0beef", "dances": null, "selectedDances": -1}
JSON
"$tool" write "$tmp/a.data" <"$tmp/in.json"
"$tool" show "$tmp/a.data" >"$tmp/a.json"
"$tool" write "$tmp/b.data" <"$tmp/a.json"
cmp -s "$tmp/a.data" "$tmp/b.data" || fail "write, show, write changed the bytes"
grep -qF '"playerScoreBits": "0x7fc0beef"' "$tmp/a.json" || fail "the NaN payload was lost"
# Over an existing save: same length (rewritten in place), then another length.
sed 's/"players": \[true, false/"players": [false, false/' "$tmp/a.json" | "$tool" write "$tmp/b.data"
"$tool" show "$tmp/b.data" | grep -qF '"players": [false, false, true' || fail "in-place rewrite lost"
"$tool" write "$tmp/b.data" <"$tmp/a.json"
cmp -s "$tmp/a.data" "$tmp/b.data" || fail "rewriting a save of another length"

# Every readable seed comes back as the game saves it; the seeds holding the game's progress
# record in other layouts come back as the game's own save of it.
for seed in "$corpus"/*.nrbf; do
  name=$(basename "$seed" .nrbf)
  case $name in
    null-root) expect_exit 1 "$name" "ankh-save: $seed: holds a null record" "$tool" show "$seed" ;;
    other-class) expect_exit 1 "$name" "ankh-save: $seed: not a GameDataManager" "$tool" show "$seed" ;;
    bad-*) expect_exit 1 "$name" "ankh-save: $seed: " "$tool" show "$seed" ;;
    *)
      "$tool" show "$seed" >"$tmp/seed.json" || { fail "$name: show failed"; continue; }
      "$tool" write "$tmp/seed.data" <"$tmp/seed.json" || { fail "$name: write failed"; continue; }
      "$tool" show "$tmp/seed.data" | cmp -s - "$tmp/seed.json" || fail "$name: JSON changed"
      case $name in
        game-*) cmp -s "$tmp/seed.data" "$seed" || fail "$name: the game's own save changed" ;;
        shared-array) ;;
        *) cmp -s "$tmp/seed.data" "$corpus/game-progress.nrbf" || fail "$name: not in the game's layout" ;;
      esac
      ;;
  esac
done

printf 'not a save file at all' >"$tmp/garbage"
expect_exit 1 "garbage" "ankh-save: $tmp/garbage: " "$tool" show "$tmp/garbage"
expect_exit 1 "missing file" "ankh-save: $tmp/none: no such file" "$tool" show "$tmp/none"
# Nothing but a regular file is opened: a pipe would wait for a writer for ever.
mkfifo "$tmp/pipe"
expect_exit 1 "a pipe" "ankh-save: $tmp/pipe: is not a regular file" "$tool" show "$tmp/pipe"
mkdir "$tmp/folder"
expect_exit 1 "a folder" "ankh-save: $tmp/folder: is a directory" "$tool" show "$tmp/folder"
# Nor is anything but a regular file, a link to one, or nothing ever replaced by a write: a
# pipe, a socket, a device node or a folder stays what it was, with nothing beside it.
mkdir "$tmp/kinds"
mkfifo "$tmp/kinds/pipe"
perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Local => $ARGV[0], Listen => 1) or die "$!"' "$tmp/kinds/socket"
mkdir "$tmp/kinds/folder"
ln -s pipe "$tmp/kinds/link-to-pipe"
# The null device's own numbers, in a folder of the test's: what a write over /dev/null did.
[[ $(id -u) -ne 0 ]] || mknod "$tmp/kinds/null" c 1 3 2>/dev/null || true
for pair in pipe:FIFO socket:socket folder:directory link-to-pipe:"link to a FIFO" null:"character device"; do
  name=${pair%%:*} said=${pair#*:}
  [[ -e $tmp/kinds/$name ]] || continue  # the device node, which only root may make
  before=$(stat -c '%i %F' "$tmp/kinds/$name")
  expect_exit 1 "write over a $name" "ankh-save: $tmp/kinds/$name: is " "$tool" write "$tmp/kinds/$name" <"$tmp/in.json"
  grep -qF "$said" "$tmp/err" || fail "write over a $name: does not say what is there: $(cat "$tmp/err")"
  [[ $(stat -c '%i %F' "$tmp/kinds/$name") == "$before" ]] || fail "write over a $name replaced it"
done
[[ $(ls -A "$tmp/kinds" | wc -l) -eq $(ls -A "$tmp/kinds" | grep -cv '\.tmp$') ]] || fail "a write left a temporary"
cp "$tmp/a.data" "$tmp/kinds/aim"
ln -s aim "$tmp/kinds/link-to-file"
"$tool" write "$tmp/kinds/link-to-file" <"$tmp/in.json" || fail "a write over a link to a save failed"
[[ -f $tmp/kinds/link-to-file && ! -L $tmp/kinds/link-to-file ]] || fail "the link to a save was not replaced by a file"

# A record followed by trailing bytes past what the game reads.
{ cat "$tmp/a.data"; head -c 1048576 /dev/zero; } >"$tmp/oversized"
expect_exit 1 "oversized save" "is larger than 1048576 bytes" "$tool" show "$tmp/oversized"
# A class name with a line break in it still makes one line.
perl -0777 -pe 's/\x08Settings\x01/\x08Sett\x0angs\x01/' "$corpus/other-class.nrbf" >"$tmp/newline"
expect_exit 1 "line break in a class name" "not a GameDataManager" "$tool" show "$tmp/newline"

sed 's/"coinScore"/"coins"/' "$tmp/in.json" >"$tmp/bad.json"
expect_exit 1 "bad JSON" "missing member coinScore; unknown member \"coins\"" \
  "$tool" write "$tmp/new.data" <"$tmp/bad.json"
[[ ! -e $tmp/new.data ]] || fail "bad JSON still made a file"
cp "$tmp/a.data" "$tmp/kept.data"
expect_exit 1 "bad JSON over a save" "not JSON" "$tool" write "$tmp/kept.data" <<<'{'
cmp -s "$tmp/a.data" "$tmp/kept.data" || fail "bad JSON changed an existing save"

# Input past its bound, and a save too large for the game to read, are refused.
head -c $((16 * 1024 * 1024 + 1)) /dev/zero >"$tmp/huge"
expect_exit 1 "huge input" "standard input is larger than 16777216 bytes" \
  "$tool" write "$tmp/huge.data" <"$tmp/huge"
[[ ! -e $tmp/huge.data ]] || fail "huge input still made a file"
perl -e 'print q({"isGameStartedFromFirstTime": false, "isGameStartedFromMenu": false, "players": [),
  join(",", ("true") x 1100000), q(], "selectedPlayers": 0, "coinScore": 0, "ankhKey": 0,
  "playerScore": 0, "dances": null, "selectedDances": 0})' >"$tmp/long.json"
expect_exit 1 "save too large for the game" "larger than the 1048576 the game reads" \
  "$tool" write "$tmp/long.data" <"$tmp/long.json"
[[ ! -e $tmp/long.data ]] || fail "a save too large for the game was still made"

# Bad usage says what was wrong, then the usage, on one line.
expect_exit 2 "no arguments" "ankh-save: no command given (show or write); usage: ankh-save" "$tool"
expect_exit 2 "unknown command" "ankh-save: unknown command frob; usage: ankh-save" "$tool" frob "$tmp/a.data"
expect_exit 2 "unknown option" "ankh-save: unknown option --bogus; usage: ankh-save" "$tool" --bogus
expect_exit 2 "missing FILE" "ankh-save: show needs the save FILE; usage: ankh-save" "$tool" show
expect_exit 2 "a second FILE" "ankh-save: write takes one FILE, not also b; usage: ankh-save" "$tool" write a b
"$tool" --help | grep -q "game's layout" || fail "--help does not explain the layout"

if [[ $failures -ne 0 ]]; then
  echo "ankh-save end to end: $failures failed" >&2
  exit 1
fi
echo "ankh-save end to end: all passed"
