#!/usr/bin/env bash
# Runs every benchmark program of a bench build, then prints one table of
# every benchmark's ratio beside its aim (bench/aims.txt), rows over their
# aim marked. Each program's figures go to DIR/bench/results/<program>.json.
#   BENCH_ARGS     more arguments for every program, for example
#                  "--benchmark_repetitions=5" (the table takes the median)
#   BENCH_PROGRAMS only these programs (space-separated names)
#   BENCH_PIN      a CPU list to pin the programs to with taskset ("13,14")
#   IDLE_MEMORY=0  leaves out the idle-memory measurement of the app
#   BENCH_COMPARE  results folders of earlier runs (space-separated, for
#                  example a copy of DIR/bench/results): the table shows their
#                  figures beside this run's, a column each
set -uo pipefail
dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
results="$dir/bench/results"
mkdir -p "$results"
read -r -a extra <<<"${BENCH_ARGS:-}"
pin=()
[ -n "${BENCH_PIN:-}" ] && pin=(taskset -c "$BENCH_PIN")
status=0
for b in "$dir"/bench/*_bench; do
  [ -x "$b" ] || continue
  name="$(basename "$b")"
  if [ -n "${BENCH_PROGRAMS:-}" ] && [[ " $BENCH_PROGRAMS " != *" $name "* ]]; then continue; fi
  echo "== $name"
  rm -f "$results/$name.json"
  "${pin[@]}" "$b" --benchmark_counters_tabular=true --benchmark_out="$results/$name.json" \
    --benchmark_out_format=json "${extra[@]}" || status=1
done
if [ "${IDLE_MEMORY:-1}" != 0 ] && [ -z "${BENCH_PROGRAMS:-}" ]; then
  echo "== idle_memory"
  bash "$here/idle-memory.sh" "$dir" "$results/idle_memory.json" || status=1
fi
read -r -a compare <<<"${BENCH_COMPARE:-}"
python3 "$here/bench-table.py" "$here/../bench/aims.txt" "${compare[@]}" "$results"
exit $status
