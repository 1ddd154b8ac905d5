#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Renders the PNG sizes of the program icon from mixtal.svg (rsvg-convert, Debian librsvg2-bin).
# The PNGs are kept in the repository, so building and installing need no renderer.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$here/mixtal.svg" -o "$here/png/mixtal-$size.png"
done
