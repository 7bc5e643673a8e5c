#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates every data file of the program from the committed sources:
#   data/MAPZONES.MZO, data/ZENTHARA.DB0, resources/maps/*.png (Node generator)
#   data/DEFAULT (make-default-project, built from the model library)
# Usage: tools/regenerate.sh [build folder]   (default: build-data in the repository)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-data"}

node "$root/tools/data/generate.mjs"

cmake -S "$root" -B "$build" -G Ninja -DZENTHARA_BUILD_GUI=OFF -DZENTHARA_BUILD_BENCH=OFF >/dev/null
ninja -C "$build" make-default-project >/dev/null
"$build/tools/make-default-project" "$root/data"
