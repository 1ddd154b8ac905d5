#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the project and runs every test through CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${MIXTAL_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
cd "$build_dir"
ctest --output-on-failure -j "$(nproc)" --timeout 1500
