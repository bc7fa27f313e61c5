#!/usr/bin/env bash
# make run: the devserver (when built) and the app against it; Ctrl-C or the
# app's exit stops both.
#   scripts/run.sh BUILD_DIR [Tolvan options...]
set -euo pipefail

build_dir="${1:?usage: run.sh BUILD_DIR [options]}"
shift
app="$build_dir/Tolvan"
devserver="$build_dir/devserver/devserver"
[ -x "$app" ] || { echo "run.sh: $app is not built" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/tolvan-run.XXXXXX")"
devserver_pid=""
app_pid=""

status=0
stop() {
  trap - EXIT INT TERM
  # The app first, and only once it has gone the devserver: stopped the other
  # way round, the app sees its server vanish and logs failed logins on the
  # way out. The app's own status: 0 when it stopped cleanly.
  if [ -n "$app_pid" ]; then
    kill -TERM "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || status=$?
  fi
  if [ -n "$devserver_pid" ]; then
    kill -TERM "$devserver_pid" 2>/dev/null || true
    wait "$devserver_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop EXIT
trap 'stop; exit "$status"' INT TERM

overlay_args=()
if [ -x "$devserver" ]; then
  ports="$work/ports.json"
  # The app trusts the devserver's test CA (TLS checks stay on). The state
  # folder keeps the devserver's login-token key, so the login token the app
  # saved in an earlier run still logs in.
  state="${TOLVAN_DEVSERVER_STATE:-${XDG_STATE_HOME:-$HOME/.local/state}/tolvan-devserver}"
  # A lucky-draw spin's cooldown is short here, so its count-down ends
  # while one watches (TOLVAN_LUCKYDRAW_COOLDOWN=long keeps the 8 hours).
  devserver_args=(--ports-file "$ports" --ca-file "$work/ca.pem" --state-dir "$state")
  [ "${TOLVAN_LUCKYDRAW_COOLDOWN:-short}" = long ] || devserver_args+=(--short-luckydraw-cooldown)
  "$devserver" "${devserver_args[@]}" &
  devserver_pid=$!
  # The devserver writes its ports once it listens; give it ten seconds.
  for _ in $(seq 100); do
    [ -s "$ports" ] && break
    kill -0 "$devserver_pid" 2>/dev/null || { echo "run.sh: devserver exited" >&2; exit 1; }
    sleep 0.1
  done
  [ -s "$ports" ] || { echo "run.sh: devserver did not report its ports" >&2; exit 1; }
  # The devserver's demo photo library goes into the app's photo library
  # when that holds nothing yet (the app's data root, as the app finds it).
  data_root="${TOLVAN_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/tolvan}"
  if [ -d "$work/photo-library" ] && [ -z "$(ls -A "$data_root/Photos" 2>/dev/null)" ]; then
    mkdir -p "$data_root/Photos" && cp -a "$work/photo-library/." "$data_root/Photos/"
  fi
  "$app" --devserver-overlay "$ports" "$work/overlay.json"
  overlay_args=(--config-overlay "$work/overlay.json" --ca-file "$work/ca.pem")
else
  echo "run.sh: no devserver in $build_dir; the app runs against the configured hosts" >&2
fi

"$app" "${overlay_args[@]}" "$@" &
app_pid=$!
wait "$app_pid" || status=$?
app_pid=""
exit "$status"
