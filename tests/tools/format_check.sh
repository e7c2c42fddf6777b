#!/usr/bin/env bash
# The project's C++ is formatted as .clang-format says: clang-format would change no line of any
# tracked source or header. Prints each file it would change and exits 1 if there is one.
# Usage: tests/tools/format_check.sh REPO_ROOT
# Depends on: clang-format (tools/install-deps), git where there is one.
set -uo pipefail
root=$1
cd "$root" || exit 1
if ! command -v clang-format >/dev/null; then
  echo "format_check: clang-format is missing (tools/install-deps installs it)" >&2
  exit 1
fi
# The tracked files where git can tell; otherwise (a copy of the tree without git) every source
# and header outside the build folders.
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench tools web \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
fi
[[ ${#files[@]} -gt 0 ]] || { echo "format_check: no sources found" >&2; exit 1; }
bad=$(clang-format --dry-run "${files[@]}" 2>&1 | grep -o '^[^:]*:[0-9]*:[0-9]*: warning' | cut -d: -f1 | sort -u)
if [[ -n $bad ]]; then
  echo "format_check: these files are not formatted as .clang-format says (clang-format -i FILE):" >&2
  echo "$bad" >&2
  exit 1
fi
echo "format_check: ${#files[@]} files formatted as .clang-format says"
