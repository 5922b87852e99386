# Output piped into a reader that quits early: the default SIGPIPE ending,
# or, with SIGPIPE ignored, the write error. Never work on into a dead pipe.
source "$(dirname "$0")/lib.sh"

# Far more output than a pipe holds, so that the program is still writing
# when the reader has gone.
input="$scratch/in"
{
  echo 60
  for ((i = 0; i < 3000; i++)); do echo "$((i % 60)) $(((i * 7 + 1) % 60)) $i"; done
  echo '-1 -1 -1'
} > "$input"

env --default-signal=PIPE "$PROGRAM" < "$input" 2> "$scratch/err" | head -c 100 > /dev/null
expect_eq "SIGPIPE by default: status" "${PIPESTATUS[0]}" 141
expect_eq "SIGPIPE by default: standard error" "$(cat "$scratch/err")" ""

env --ignore-signal=PIPE "$PROGRAM" < "$input" 2> "$scratch/err" | head -c 100 > /dev/null
expect_eq "SIGPIPE ignored: status" "${PIPESTATUS[0]}" 1
expect_eq "SIGPIPE ignored: standard error" "$(cat "$scratch/err")" \
  "kruskal: write error: Broken pipe"

finish
