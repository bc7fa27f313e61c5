#!/usr/bin/env bash
# The app's resident memory at rest after launch: a release build against the
# devserver, the demo account logged in, the portal shown in a window under
# Xvfb, with a data folder of its own. Writes one Google Benchmark JSON entry
# (IdleMemoryAfterLaunch: rss_mb, and ratio = rss_mb / 80 MB, the aim; the
# part of it in mapped files, file_backed_mb, its code and data; also
# idle_cpu_percent, the processor time it takes at rest over thirty seconds) so
# that the benchmark table reads it like the programs' figures.
#   scripts/idle-memory.sh BUILD_DIR OUT.json
set -uo pipefail
build_dir="${1:?usage: idle-memory.sh BUILD_DIR OUT.json}"
out="${2:?usage: idle-memory.sh BUILD_DIR OUT.json}"
here="$(cd "$(dirname "$0")" && pwd)"
aim_mb=80
[ -x "$build_dir/Tolvan" ] || { echo "idle-memory: $build_dir/Tolvan is not built" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "idle-memory: no Xvfb" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/tolvan-idle.XXXXXX")"
xvfb_pid=""
run_pid=""
cleanup() {
  [ -n "$run_pid" ] && kill -TERM "$run_pid" 2>/dev/null && wait "$run_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb names the first free number.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display="$(head -n1 "$work/display")"
[ -n "$display" ] || { echo "idle-memory: Xvfb did not start" >&2; exit 1; }

# run.sh starts the devserver and the app; the data and state folders are fresh.
DISPLAY=":$display" XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
  bash "$here/run.sh" "$build_dir" >"$work/log" 2>&1 &
run_pid=$!

# The app itself, not the short run that writes the devserver overlay first.
app_pid=""
for _ in $(seq 300); do
  for pid in $(pgrep -P "$run_pid" -x Tolvan); do
    # A process gone meanwhile (the overlay run ends quickly) has no command
    # line to read: it is not the app either.
    cmd="$( (tr '\0' ' ' <"/proc/$pid/cmdline") 2>/dev/null)" || continue
    [ -n "$cmd" ] || continue
    [[ "$cmd" == *--devserver-overlay* ]] || app_pid="$pid"
  done
  [ -n "$app_pid" ] && break
  sleep 0.1
done
[ -n "$app_pid" ] || { echo "idle-memory: the app did not start" >&2; cat "$work/log" >&2; exit 1; }

# Logged in once the post-login requests went out; then at rest once the
# resident size holds still for three seconds (at most a minute).
for _ in $(seq 600); do
  grep -q 'sendPostLoginRequestsWithInfo' "$work/log" && break
  sleep 0.1
done
grep -q 'sendPostLoginRequestsWithInfo' "$work/log" || echo "idle-memory: no login seen in the log" >&2
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status" 2>/dev/null; }
last="$(rss)"
still=0
for _ in $(seq 60); do
  sleep 1
  now="$(rss)"
  [ -n "$now" ] || { echo "idle-memory: the app exited" >&2; cat "$work/log" >&2; exit 1; }
  # Within 1 % counts as still: the allocator returns and takes pages.
  if [ $(( (now > last ? now - last : last - now) * 100 )) -le "$last" ]; then
    still=$((still + 1))
  else
    still=0
  fi
  last="$now"
  [ "$still" -ge 3 ] && break
done
mb="$(awk -v kb="$last" 'BEGIN { printf "%.1f", kb / 1024 }')"
# Where the resident memory lies: mapped files (code, read-only data,
# relocated data of the executable and its libraries) against the heap and
# other anonymous pages, and the largest mappings by file.
smaps_report() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anon]"; next }
    /^Rss:/ {
      rss[name] += $2
      if (name ~ /^\//) file += $2; else anon += $2
    }
    END {
      printf "resident: %.1f MB in mapped files, %.1f MB anonymous (heap, stacks, other)\n", file / 1024, anon / 1024
      n = 0
      for (k in rss) order[++n] = k
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (rss[order[j]] > rss[order[i]]) { t = order[i]; order[i] = order[j]; order[j] = t }
      for (i = 1; i <= n && i <= 15; i++) printf "  %7.1f MB  %s\n", rss[order[i]] / 1024, order[i]
      printf "%.1f\n", file / 1024 > "/dev/stderr"
    }' "/proc/$app_pid/smaps" 2>"$work/file_mb"
}
smaps_report
file_mb="$(tail -n1 "$work/file_mb")"
# And what the app at rest costs a processor: its CPU time over thirty
# seconds (the clock ticks in hundredths: a shorter window is one burst of
# a minute's timer away from a figure of its own).
ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat" 2>/dev/null; }
hz="$(getconf CLK_TCK)"
t0="$(ticks)"
sleep 30
t1="$(ticks)"
cpu="$(awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN { printf "%.2f", (b - a) / hz / 30 * 100 }')"
echo "idle processor use at rest: $cpu % of one core over 30 s"
ratio="$(awk -v kb="$last" -v aim="$aim_mb" 'BEGIN { printf "%.4f", kb / 1024 / aim }')"
echo "idle memory after launch: $mb MB resident (aim $aim_mb MB)"
cat >"$out" <<JSON
{"context": {}, "benchmarks": [{"name": "IdleMemoryAfterLaunch", "run_name": "IdleMemoryAfterLaunch",
  "run_type": "iteration", "iterations": 1, "real_time": 0, "cpu_time": 0, "time_unit": "ms",
  "rss_mb": $mb, "file_backed_mb": ${file_mb:-0}, "idle_cpu_percent": $cpu, "ratio": $ratio}]}
JSON
