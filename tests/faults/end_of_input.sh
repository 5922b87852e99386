# The input may end anywhere: at any prompt, inside a triple, inside a token,
# right after a bad token. Every cut gives the tree report, status 0, nothing
# on standard error, and never a loop (the timeout).
source "$(dirname "$0")/lib.sh"

input=$'3\n0 1 2.5\n1 x 2\n1 2 1e1 2 0 -4\n0 1e 3\n2 1 .5\n5 1 1\n+1 -1 7\n'
for ((n = 0; n <= ${#input}; n++)); do
  cut=${input:0:n}
  printf '%s' "$cut" | timeout 10 "$PROGRAM" > "$scratch/out" 2> "$scratch/err"
  status=${PIPESTATUS[1]}
  shown=$(printf '%q' "$cut")
  expect_eq "input $shown: status" "$status" 0
  expect_eq "input $shown: standard error" "$(cat "$scratch/err")" ""
  ends_with_report "$scratch/out" || fail "input $shown: no tree report at the end"
done

finish
