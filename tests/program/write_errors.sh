# Standard output that cannot be written: one line on standard error, status 1,
# no more input read, and never status 0 for a transcript that is incomplete.
source "$(dirname "$0")/lib.sh"

# The input never ends and never types a negative id: a program that went on
# reading after its output failed would run into the timeout (status 124).
endless_input() {
  echo 4
  yes '0 1 5'
}

endless_input | timeout 20 "$PROGRAM" > /dev/full 2> "$scratch/err"
expect_eq "/dev/full: status" "${PIPESTATUS[1]}" 1
expect_eq "/dev/full: standard error" "$(cat "$scratch/err")" \
  "kruskal: write error: No space left on device"

endless_input | timeout 20 "$PROGRAM" >&- 2> "$scratch/err"
expect_eq "closed standard output: status" "${PIPESTATUS[1]}" 1
expect_eq "closed standard output: standard error" "$(cat "$scratch/err")" \
  "kruskal: write error: Bad file descriptor"

# Output that fails part way: a file size limit stops every write beyond it.
# Whatever the limit, the file holds exactly the start of the transcript, and
# the status is 0 only when the whole transcript fitted.
input="$scratch/in"
{
  echo 6
  for i in 0 1 2 3 4; do echo "$i $((i + 1)) $((10 - i))"; done
  echo '2 7 1 x'
  echo '3 0 2.5'
  echo '-1 -1 -1'
} > "$input"
"$PROGRAM" < "$input" > "$scratch/complete" 2> /dev/null
size=$(stat -c %s "$scratch/complete")
for ((blocks = 1; blocks * 1024 <= size + 1024; blocks++)); do
  limit=$((blocks * 1024))
  (
    ulimit -f "$blocks"
    exec env --ignore-signal=XFSZ "$PROGRAM"
  ) < "$input" > "$scratch/part" 2> "$scratch/err"
  status=$?
  if ((size > limit)); then
    expect_eq "limit $limit: status" "$status" 1
    expect_eq "limit $limit: standard error" "$(cat "$scratch/err")" \
      "kruskal: write error: File too large"
    head -c "$limit" "$scratch/complete" > "$scratch/expected"
  else
    expect_eq "limit $limit: status" "$status" 0
    expect_eq "limit $limit: standard error" "$(cat "$scratch/err")" ""
    cp "$scratch/complete" "$scratch/expected"
  fi
  expect_same_file "limit $limit: what was written" "$scratch/part" "$scratch/expected"
done

finish
