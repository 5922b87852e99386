#!/usr/bin/env bash
# Times the whole program against the floor of its own output: for each graph
# of the ladder it makes the transcript once, then runs the program and
# floor_writer (the same transcript, one write() per line) in turns, to
# /dev/null and through a pipe, and prints the size, the medians, the ratio
# and the program's peak resident memory.
#
#   bench/run.sh [--runs N] [--reference OTHER_KRUSKAL] [--ladder "V E; V E; ..."] [--cpu N]
#
# --reference: another build of the program (say, one from before a change);
# its transcripts must equal this build's byte for byte, and it is timed too.
# --cpu: every timed process, both ends of a pipe included, runs on this one
# CPU (default: the last one this shell may use). Through a pipe, the time
# otherwise depends on where the scheduler happens to wake the reader, and
# varies by a factor of two from run to run.
# Builds into build-bench/ (RelWithDebInfo, as the default preset builds).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=7
reference=""
cpu=""
ladder="100 300; 300 1000; 1000 3000; 300 3000"
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --reference) reference="$(realpath "$2")"; shift 2 ;;
    --ladder) ladder="$2"; shift 2 ;;
    --cpu) cpu="$2"; shift 2 ;;
    *) echo "usage: bench/run.sh [--runs N] [--reference PROGRAM] [--ladder \"V E; ...\"] [--cpu N]" >&2; exit 2 ;;
  esac
done

# ---- Tools ----------------------------------------------------------------------
bash .ci/install-tools.sh

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRUSKAL_BUILD_BENCHMARKS=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j 4 --target kruskal gen_input floor_writer >/dev/null
program="$PWD/$build/bin/kruskal"
floor="$PWD/$build/bench/floor_writer"
work="$PWD/$build/ladder"
mkdir -p "$work"

if [ -z "$cpu" ]; then
  cpu=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | tail -1 | sed 's/.*-//')
fi
pin="taskset -c $cpu"

# ---- Timing -----------------------------------------------------------------------
# Seconds taken by the command line "$@" (run by this shell, so redirections
# and pipes are part of it).
elapsed() {
  local start=$EPOCHREALTIME
  eval "$@"
  local end=$EPOCHREALTIME
  echo "$start $end" | awk '{ printf "%.6f\n", $2 - $1 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

peakKiB() { /usr/bin/time -f %M "$1" <"$2" 2>&1 >/dev/null | tail -1; }

# Start-up alone: the program with one vertex and no edge, the floor with an
# empty file.
printf '1 -1 -1 -1\n' >"$work/empty.in"
: >"$work/empty.out"
: >"$work/t.start.prog"; : >"$work/t.start.floor"
for ((i = 0; i < 21; i++)); do
  elapsed '$pin "$program" <"$work/empty.in" >/dev/null' >>"$work/t.start.prog"
  elapsed '$pin "$floor" "$work/empty.out" >/dev/null' >>"$work/t.start.floor"
done
echo "program: $program"
echo "start-up (median of 21): program $(median <"$work/t.start.prog") s, floor $(median <"$work/t.start.floor") s"
echo "peak RSS of a run with one vertex and no edge: $(peakKiB "$program" "$work/empty.in") KiB"
echo "runs per figure: $runs (median), program and floor alternating, all on CPU $cpu"
echo
header="%-12s %11s %9s | %9s %9s %6s | %9s %9s %6s | %8s"
printf "$header\n" "graph" "bytes" "lines" "/dev/null" "floor" "ratio" "pipe" "floor" "ratio" "peak RSS"
printf "$header\n" "" "" "" "s" "s" "" "s" "s" "" "KiB"

IFS=';' read -ra rungs <<<"$ladder"
for rung in "${rungs[@]}"; do
  read -r V E <<<"$rung"
  name="V${V}_E${E}"
  input="$work/$name.in"
  transcript="$work/$name.out"
  "$build/bench/gen_input" "$V" "$E" 1 >"$input"
  "$program" <"$input" >"$transcript"
  if grep -q '0x[0-9a-f]' "$transcript"; then
    echo "$name: the transcript holds record addresses; it would differ between runs" >&2
    exit 1
  fi
  if [ -n "$reference" ]; then
    "$reference" <"$input" | cmp - "$transcript" ||
      { echo "$name: $reference writes a different transcript" >&2; exit 1; }
  fi
  bytes=$(wc -c <"$transcript")
  lines=$(wc -l <"$transcript")

  : >"$work/t.null.prog"; : >"$work/t.null.floor"; : >"$work/t.pipe.prog"; : >"$work/t.pipe.floor"
  : >"$work/t.null.ref"; : >"$work/t.pipe.ref"
  for ((i = 0; i < runs; i++)); do
    elapsed '$pin "$program" <"$input" >/dev/null' >>"$work/t.null.prog"
    elapsed '$pin "$floor" "$transcript" >/dev/null' >>"$work/t.null.floor"
    elapsed '$pin "$program" <"$input" | $pin cat >/dev/null' >>"$work/t.pipe.prog"
    elapsed '$pin "$floor" "$transcript" | $pin cat >/dev/null' >>"$work/t.pipe.floor"
    if [ -n "$reference" ]; then
      elapsed '$pin "$reference" <"$input" >/dev/null' >>"$work/t.null.ref"
      elapsed '$pin "$reference" <"$input" | $pin cat >/dev/null' >>"$work/t.pipe.ref"
    fi
  done
  nullProg=$(median <"$work/t.null.prog")
  nullFloor=$(median <"$work/t.null.floor")
  pipeProg=$(median <"$work/t.pipe.prog")
  pipeFloor=$(median <"$work/t.pipe.floor")
  ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
  printf "%-12s %11d %9d | %9.4f %9.4f %6s | %9.4f %9.4f %6s | %8d\n" "$name" "$bytes" "$lines" \
    "$nullProg" "$nullFloor" "$(ratio "$nullProg" "$nullFloor")" \
    "$pipeProg" "$pipeFloor" "$(ratio "$pipeProg" "$pipeFloor")" \
    "$(peakKiB "$program" "$input")"
  if [ -n "$reference" ]; then
    nullRef=$(median <"$work/t.null.ref")
    pipeRef=$(median <"$work/t.pipe.ref")
    printf "%-12s %11s %9s | %9.4f %9s %6s | %9.4f %9s %6s | %8d\n" "  reference" "" "" \
      "$nullRef" "" "$(ratio "$nullRef" "$nullFloor")" \
      "$pipeRef" "" "$(ratio "$pipeRef" "$pipeFloor")" "$(peakKiB "$reference" "$input")"
  fi
done
