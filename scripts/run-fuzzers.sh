#!/usr/bin/env bash
# Runs each libFuzzer target for a short while over a copy of its seed corpus.
set -euo pipefail
dir="$1"
seconds="${FUZZ_SECONDS:-60}"
status=0
while IFS= read -r -d '' f; do
  name=$(basename "$f")
  seeds=$(find src -type d -path "*/fuzz_corpus/$name" | head -1)
  work=$(mktemp -d)
  [ -n "$seeds" ] && cp -r "$seeds"/. "$work"/
  echo "== $name"
  "$f" -max_total_time="$seconds" "$work" || status=1
  rm -rf "$work"
done < <(find "$dir" -type f -executable -name '*_fuzz' -print0)
exit $status
