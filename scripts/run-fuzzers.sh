#!/usr/bin/env bash
# make fuzz: runs the libFuzzer targets of a fuzz build, each for
# FUZZ_SECONDS (60 unless told) over a copy of its seed corpus, FUZZ_JOBS of
# them side by side (the machine's processors unless told).
#
#   scripts/run-fuzzers.sh BUILD_DIR [TARGET...]      (default: every target)
#
# A target that finds something (a crash, a sanitizer's report, undefined
# behaviour, a leak, an input that runs out of time or memory) fails the run:
# its log and the input are kept in BUILD_DIR/fuzz-findings/, and the input
# goes into the target's seeds (fuzz_corpus/<target>/) with the fix, where the
# test build's seed runner replays it as an ordinary test.
set -euo pipefail
dir=$(cd "${1:?usage: run-fuzzers.sh BUILD_DIR [TARGET...]}" && pwd)
shift
root=$(cd "$(dirname "$0")/.." && pwd)
export FUZZ_DIR=$dir FUZZ_ROOT=$root FUZZ_SECONDS=${FUZZ_SECONDS:-60}
export FUZZ_FINDINGS=$dir/fuzz-findings
jobs=${FUZZ_JOBS:-$(nproc)}

targets=("$@")
if ((${#targets[@]} == 0)); then
  mapfile -t targets < <(find "$dir/fuzzers" -maxdepth 1 -type f -executable -name '*_fuzz' -printf '%f\n' | sort)
fi
((${#targets[@]})) || { echo "run-fuzzers: no fuzz targets in $dir/fuzzers" >&2; exit 1; }
rm -rf "$FUZZ_FINDINGS"
mkdir -p "$FUZZ_FINDINGS"

# The sanitizers' reports name file and line.
symbolizer=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
[[ -n $symbolizer ]] && export ASAN_SYMBOLIZER_PATH=$symbolizer
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_one() {
  local name=$1 seeds work rc
  seeds=$(find "$FUZZ_ROOT/src" "$FUZZ_ROOT/devserver" -type d -path "*/fuzz_corpus/$name" 2>/dev/null | head -1)
  work=$(mktemp -d "${TMPDIR:-/tmp}/fuzz-$name.XXXXXX")
  [[ -n $seeds ]] && cp -r "$seeds"/. "$work"/
  rc=0
  "$FUZZ_DIR/fuzzers/$name" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 \
    -artifact_prefix="$FUZZ_FINDINGS/$name-" "$work" >"$FUZZ_FINDINGS/$name.log" 2>&1 || rc=$?
  rm -rf "$work"
  if ((rc)); then
    echo "FOUND  $name (exit $rc): $FUZZ_FINDINGS/$name.log"
    return 0
  fi
  echo "clean  $name: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$FUZZ_FINDINGS/$name.log" | grep -o '[0-9]*$') runs"
  rm -f "$FUZZ_FINDINGS/$name.log"
}
export -f run_one

echo "run-fuzzers: ${#targets[@]} targets, $FUZZ_SECONDS s each, $jobs side by side"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}

found=$(find "$FUZZ_FINDINGS" -name '*.log' -printf '%f\n' | sed 's/\.log$//' | sort)
if [[ -n $found ]]; then
  echo
  echo "run-fuzzers: found something in $(wc -w <<<"$found") of ${#targets[@]} targets:"
  for name in $found; do
    echo "== $name"
    grep -m3 -E 'ERROR: |runtime error:|SUMMARY:|Test unit written to' "$FUZZ_FINDINGS/$name.log" || tail -5 "$FUZZ_FINDINGS/$name.log"
  done
  exit 1
fi
echo "run-fuzzers: all ${#targets[@]} targets ran clean"
