#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and gives each a short run from
# the seed corpus: about a minute in all, with a fixed seed. Every input that
# once made a target fail, in fuzz/regressions/, is run first.
# A longer run is described in fuzz/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
bash .ci/install-tools.sh

build=build-fuzz
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 4
mkdir -p "$build/corpus/dialogue" "$build/corpus/scanner" "$build/artifacts"

common=(-dict=fuzz/dialogue.dict -seed=1 -timeout=20 -print_final_stats=1
  "-artifact_prefix=$build/artifacts/")

run_regressions() { # <fuzzer> <folder of inputs>
  local inputs=("$2"/*)
  [ -e "${inputs[0]}" ] || return 0
  "$1" "${common[@]}" "${inputs[@]}"
}
run_regressions "$build/dialogue_fuzzer" fuzz/regressions/dialogue
run_regressions "$build/number_scanner_fuzzer" fuzz/regressions/scanner

"$build/dialogue_fuzzer" "${common[@]}" -max_total_time=45 \
  "$build/corpus/dialogue" "$build/seeds"
"$build/number_scanner_fuzzer" "${common[@]}" -max_total_time=15 "$build/corpus/scanner"
