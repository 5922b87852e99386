# Very long lines and very many bad tokens: read in time linear in the input
# and in memory that does not grow with it. Outside sanitizer builds the
# program runs under an address-space limit far below the size of the
# longest line. Each case is also run at a tenth of its size, and both times
# are printed, to show how the time grows; no time is asserted.
source "$(dirname "$0")/lib.sh"

MEMORY_LIMIT_KB=40000

# run_case <name> <size> <generator function>: feeds what the generator
# writes for <size> to the program; leaves the transcript in $scratch/out.
run_case() {
  local start end
  start=$(date +%s%N)
  "$3" "$2" | (
    sanitized || ulimit -v "$MEMORY_LIMIT_KB"
    exec timeout 200 "$PROGRAM"
  ) > "$scratch/out" 2> "$scratch/err"
  local status=${PIPESTATUS[1]}
  end=$(date +%s%N)
  printf '%-26s %11d bytes or tokens: %6.2f s\n' "$1" "$2" "$(((end - start) / 1000000))e-3"
  expect_eq "$1 ($2): status" "$status" 0
  expect_eq "$1 ($2): standard error" "$(cat "$scratch/err")" ""
  ends_with_report "$scratch/out" || fail "$1 ($2): no tree report at the end"
}

repeat_byte() { # <count> <byte>
  head -c "$1" /dev/zero | tr '\0' "$2"
}

junk_line() {
  printf '4\n'
  repeat_byte "$1" x
  printf '\n0 1 5\n-1 -1 -1\n'
}

digits_as_id() {
  printf '2\n'
  repeat_byte "$1" 7
  printf ' 1 5\n0 1 5 -1 -1 -1\n'
}

digits_as_weight() {
  printf '2\n0 1 0.'
  repeat_byte "$1" 3
  printf ' -1 -1 -1\n'
}

zeros_then_weight() {
  printf '2\n0 1 '
  repeat_byte "$1" 0
  printf '2.5 -1 -1 -1\n'
}

bad_token_lines() {
  printf '2\n'
  yes x | head -n "$1"
  printf -- '-1 -1 -1\n'
}

bad_tokens_on_one_line() {
  printf '2\n'
  yes x | head -n "$1" | tr '\n' ' '
  printf '\n-1 -1 -1\n'
}

for scale in 10 1; do
  size=$((100000000 / scale))
  run_case "junk line" "$size" junk_line
  expect_eq "junk line: retries" "$(count_of "$NOT_AN_INTEGER" "$scratch/out")" 1
  grep -q -F '0->(0,1:5)' "$scratch/out" || fail "junk line: the edge after it is missing"

  run_case "digits as an id" "$size" digits_as_id
  expect_eq "digits as an id: retries" "$(count_of "$NOT_AN_INTEGER" "$scratch/out")" 1
  grep -q -F '0->(0,1:5)' "$scratch/out" || fail "digits as an id: the edge after it is missing"

  run_case "digits as a weight" "$size" digits_as_weight
  grep -q -F '0->(0,1:0.333333)' "$scratch/out" || fail "digits as a weight: wrong weight"

  run_case "zeros ahead of a weight" "$size" zeros_then_weight
  grep -q -F '0->(0,1:2.5)' "$scratch/out" || fail "zeros ahead of a weight: wrong weight"

  count=$((1000000 / scale))
  run_case "bad tokens, one a line" "$count" bad_token_lines
  expect_eq "bad tokens, one a line: retries" "$(count_of "$NOT_AN_INTEGER" "$scratch/out")" "$count"

  run_case "bad tokens on one line" "$count" bad_tokens_on_one_line
  expect_eq "bad tokens on one line: retries" "$(count_of "$NOT_AN_INTEGER" "$scratch/out")" 1
done

finish
