# Shared by the fault scripts, which are run as: bash <script> <program>
# Gives a scratch folder outside the source tree, checks that count failures,
# and `finish`, which ends the script with the verdict.
set -u

PROGRAM=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kruskal-faults.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

SAMPLE='4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1'
NOT_AN_INTEGER="That's not an integer - please try again: "

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect_eq <what> <actual> <expected>
expect_eq() {
  [[ "$2" == "$3" ]] || fail "$1: got [$2], expected [$3]"
}

# expect_same_file <what> <actual file> <expected file>
expect_same_file() {
  cmp -s "$2" "$3" || fail "$1: $(cmp "$2" "$3" 2>&1 | head -n 1)"
}

# True when the file ends with the tree report: the total weight line, then
# the tree link as the last line, newline included.
ends_with_report() {
  [[ $(tail -c 1 "$1" | od -An -c | tr -d ' ') == '\n' ]] &&
    tail -n 2 "$1" | head -n 1 | grep -q '^Total weight = ' &&
    tail -n 1 "$1" | grep -q '?u&w&graph='
}

# count_of <text> <file>: how many times the text occurs in the file.
count_of() {
  grep -o -F -- "$1" "$2" | wc -l
}

# Memory limits do not work under AddressSanitizer, which reserves a huge
# address space up front.
sanitized() {
  [[ ${KRUSKAL_SANITIZE:-OFF} == ON ]]
}

finish() {
  if ((failures > 0)); then
    echo "$failures failure(s)" >&2
    exit 1
  fi
  echo "all cases passed"
}
