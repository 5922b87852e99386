# Memory that runs out while edges are being typed (operator new, not the
# arrays sized from the count): one line on standard error and status 1, no
# abort. An address-space limit makes it happen, so the test is left out of
# sanitizer builds.
source "$(dirname "$0")/lib.sh"

# One vertex and ids out of range: every edge is kept, and each costs a
# little memory and prints little. The input never ends.
{
  echo 1
  yes '5 5 1'
} | (
  ulimit -v 20000
  exec timeout 60 "$PROGRAM"
) > /dev/null 2> "$scratch/err"
expect_eq "status" "${PIPESTATUS[1]}" 1
expect_eq "standard error" "$(cat "$scratch/err")" \
  "kruskal: out of memory allocating edge records and working storage"

finish
