# Bytes that keyboards, editors and other systems slip into the input.
# White space of every kind (CRLF line ends, tabs, form feeds, vertical tabs)
# separates numbers like a space; a NUL byte or a UTF-8 byte-order mark is a
# bad token like any letter, discarded with the rest of its line.
source "$(dirname "$0")/lib.sh"

run() { # <input file> <transcript file>
  timeout 10 "$PROGRAM" < "$1" > "$2" 2> "$scratch/err"
  expect_eq "$1: status" "$?" 0
  expect_eq "$1: standard error" "$(cat "$scratch/err")" ""
}

# The sample typed a triple per line, as the reference transcript.
printf '4\n0 1 10\n1 2 12\n2 3 8\n0 3 13\n3 1 11\n-1 -1 -1\n' > "$scratch/lf"
run "$scratch/lf" "$scratch/lf.out"

sed 's/$/\r/' "$scratch/lf" > "$scratch/crlf"
tr ' ' '\t' < "$scratch/lf" > "$scratch/tabs"
tr ' ' '\f' < "$scratch/lf" > "$scratch/formfeeds"
tr ' \n' '\v\f' < "$scratch/lf" > "$scratch/vtabs"
printf ' \t\r\n\f4\r\n\r\n0\t1 \f10\v\r\n1 2 12 2 3 8\n\n0 3 13 3 1 11 -1 -1 -1' > "$scratch/mixed"
for form in crlf tabs formfeeds vtabs mixed; do
  run "$scratch/$form" "$scratch/$form.out"
  expect_same_file "$form" "$scratch/$form.out" "$scratch/lf.out"
done

# A byte that cannot start a number gives the same transcript as a letter in
# its place. The letter versions show that the retry really happens.
bad_token_case() { # <name> <printf format, %s where the odd bytes go> <odd bytes>
  printf "$2" "$3" > "$scratch/$1"
  printf "$2" x > "$scratch/$1.letter"
  run "$scratch/$1" "$scratch/$1.out"
  run "$scratch/$1.letter" "$scratch/$1.letter.out"
  expect_same_file "$1" "$scratch/$1.out" "$scratch/$1.letter.out"
  (($(count_of "try again" "$scratch/$1.letter.out") > 0)) || fail "$1: no retry message"
}
bad_token_case nul_as_id '4\n0 1 10\n%s 2 3\n1 2 12\n-1 -1 -1\n' '\0'
bad_token_case nul_in_number '4\n0 1 10\n1 2%s2 2 3 5\n1 2 12\n-1 -1 -1\n' '\0'
bad_token_case nul_as_weight '4\n0 1 %s\n1 2 12\n-1 -1 -1\n' '\0\0\0'
bad_token_case bom_first '%s4 0 1 10\n2\n0 1 10\n-1 -1 -1\n' '\xef\xbb\xbf'
bad_token_case bom_on_a_line '4\n%s0 1 10\n1 2 12\n-1 -1 -1\n' '\xef\xbb\xbf'

# A byte-order mark ahead of the count: the count reads as 0, as any token
# that is not a number does.
grep -q -F 'NOTE: All vertex IDs must be from zero to -1 (inclusive)' "$scratch/bom_first.out" ||
  fail "bom_first: the count is not 0"

finish
