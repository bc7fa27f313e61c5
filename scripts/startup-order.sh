#!/usr/bin/env bash
# Writes the list of the functions the app runs from launch to rest (logged
# in, the portal shown in a window under Xvfb, as scripts/idle-memory.sh
# measures it), for the release link to lay side by side at the front of each
# binary's code (cmake/startup-order.txt, read by lld's
# --symbol-ordering-file). Code is mapped in blocks around each page touched,
# so start-up's few thousand functions spread over the whole text kept most of
# it resident; together they fill a few megabytes. The app runs under
# Valgrind's call counter (about fifty times slower), which names every
# function that ran, including those run once.
#   scripts/startup-order.sh BUILD_DIR [OUT]
# A function added since the list was made simply stays where the linker puts
# it; the list needs remaking after large changes of start-up, not per commit.
set -uo pipefail
build_dir="$(cd "${1:?usage: startup-order.sh BUILD_DIR [OUT]}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
out="${2:-$here/../cmake/startup-order.txt}"
[ -x "$build_dir/Tolvan" ] || { echo "startup-order: $build_dir/Tolvan is not built" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "startup-order: no valgrind" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "startup-order: no Xvfb" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/tolvan-order.XXXXXX")"
xvfb_pid=""
run_pid=""
cleanup() {
  [ -n "$run_pid" ] && kill -TERM "$run_pid" 2>/dev/null && wait "$run_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A build folder of links whose Tolvan runs the real one under the call
# counter (the short overlay run as it is).
mkdir -p "$work/build"
ln -s "$build_dir/devserver" "$work/build/devserver"
cat >"$work/build/Tolvan" <<EOF
#!/usr/bin/env bash
for a in "\$@"; do [ "\$a" = --devserver-overlay ] && exec "$build_dir/Tolvan" "\$@"; done
exec valgrind --tool=callgrind --demangle=no --compress-strings=no --compress-pos=no \\
  --callgrind-out-file="$work/callgrind.out" "$build_dir/Tolvan" "\$@"
EOF
chmod +x "$work/build/Tolvan"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display="$(head -n1 "$work/display")"
[ -n "$display" ] || { echo "startup-order: Xvfb did not start" >&2; exit 1; }

DISPLAY=":$display" XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
  bash "$here/run.sh" "$work/build" >"$work/log" 2>&1 &
run_pid=$!

# Logged in (at most ten minutes under the call counter), then a minute more
# for the portal and the first quiet timers.
for _ in $(seq 6000); do
  grep -q 'sendPostLoginRequestsWithInfo' "$work/log" && break
  kill -0 "$run_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q 'sendPostLoginRequestsWithInfo' "$work/log" || { echo "startup-order: no login seen" >&2; tail -20 "$work/log" >&2; exit 1; }
sleep 60
# The app writes its counts as it exits.
kill -TERM "$run_pid" 2>/dev/null
wait "$run_pid" 2>/dev/null
run_pid=""
[ -s "$work/callgrind.out" ] || { echo "startup-order: no counts written" >&2; tail -20 "$work/log" >&2; exit 1; }

# Every function of the app's own binaries that ran, in the order the counter
# first names it (callers before their callees, roughly the order of start).
awk -v build="$build_dir/" '
  /^ob=/ { ob = substr($0, 4); next }
  /^fn=/ {
    if (index(ob, build) != 1) next
    name = substr($0, 4)
    sub(/'"'"'[0-9]+$/, "", name)
    if (name ~ /^0x/ || (name in seen)) next
    seen[name] = 1
    print name
  }' "$work/callgrind.out" >"$out.tmp"
mv "$out.tmp" "$out"
echo "startup-order: $(wc -l <"$out") functions written to $out"
