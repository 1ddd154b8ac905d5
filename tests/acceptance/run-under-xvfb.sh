#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a test program on an X server of its own: Xvfb picks a free display and says which, the
# program runs on Qt's xcb platform with a fresh, empty data root, and the server is stopped
# however the program ends. Exit status: the program's; 77 (skipped) when there is no Xvfb.
set -euo pipefail

if (($# < 1)); then
  echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed (Debian package xvfb); the acceptance test needs it." >&2
  exit 77
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/mixtal-acceptance.XXXXXX")"
xvfb_pid=""
stop_server() {
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# Xvfb writes its display number to the pipe once it accepts connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display=""
if ! read -r -t 20 display <"$work/display" || [[ -z "$display" ]]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

mkdir -m 700 "$work/runtime"
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
export MIXTAL_HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CACHE_HOME="$work/cache"
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY MIXTAL_DATA_DIR

status=0
"$@" || status=$?
exit "$status"
