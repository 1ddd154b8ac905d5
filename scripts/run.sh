#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the project and starts the program: the desktop window when a display is there,
# otherwise the command-line front end on a sample request.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${MIXTAL_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x "$build_dir/app/mixtal/mixtal" ]]; then
  exec "$build_dir/app/mixtal/mixtal" "$@"
fi
echo "No display: the documents of a sample blend from the example data, with mixtal-cli."
exec "$build_dir/app/cli/mixtal-cli" blend --example --group BLEND --grade 10-10-10 "$@"
