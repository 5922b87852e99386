# Standard input closed or unreadable: handled as an end of input (the whole
# report is printed), then a read error on standard error and status 1.
source "$(dirname "$0")/lib.sh"

"$PROGRAM" < /dev/null > "$scratch/ended" 2> /dev/null
ends_with_report "$scratch/ended" || fail "empty input: no tree report"

timeout 10 "$PROGRAM" <&- > "$scratch/out" 2> "$scratch/err"
expect_eq "closed standard input: status" "$?" 1
expect_eq "closed standard input: standard error" "$(cat "$scratch/err")" \
  "kruskal: read error: Bad file descriptor"
expect_same_file "closed standard input: transcript" "$scratch/out" "$scratch/ended"

timeout 10 "$PROGRAM" < "$scratch" > "$scratch/out" 2> "$scratch/err"
expect_eq "directory as standard input: status" "$?" 1
expect_eq "directory as standard input: standard error" "$(cat "$scratch/err")" \
  "kruskal: read error: Is a directory"
expect_same_file "directory as standard input: transcript" "$scratch/out" "$scratch/ended"

finish
