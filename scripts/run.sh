#!/usr/bin/env bash
# Builds the project and starts the program: the desktop window when a display is there,
# otherwise the command-line front end on a sample request.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${MIXTAL_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x "$build_dir/app/mixtal/mixtal" ]]; then
  exec "$build_dir/app/mixtal/mixtal" "$@"
fi
echo "No display: solving the shipped example model with mixtal-cli."
exec "$build_dir/app/cli/mixtal-cli" solve "$root/data/models/BLEND.MPS" --json "$@"
