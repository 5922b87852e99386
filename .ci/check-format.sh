#!/usr/bin/env bash
# Checks that every C++ file in git, as the work tree has it, is formatted as
# .clang-format says; reads only, so uncommitted work is neither failed for
# being uncommitted nor touched.
#   .ci/check-format.sh          report the files that differ, fail if any
#   .ci/check-format.sh --fix    format them in place
set -euo pipefail
cd "$(dirname "$0")/.."

files=()
while IFS= read -r -d '' file; do
  [[ -f $file ]] && files+=("$file")  # a deletion not yet committed
done < <(git ls-files -z '*.cpp' '*.h')
((${#files[@]})) || exit 0

if [[ ${1:-} == --fix ]]; then
  clang-format -i "${files[@]}"
elif ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "not formatted: run .ci/check-format.sh --fix" >&2
  exit 1
else
  echo "clang-format: ${#files[@]} files formatted"
fi
