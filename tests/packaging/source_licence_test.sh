#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the program says its licence in its first lines (after a #! line),
# so a file copied out of the tree still carries it. Build trees inside the source tree
# (any folder that holds a CMake cache, as Debian's obj-<triplet>/ does) are the build's,
# not the sources'.
set -euo pipefail
source_dir=$1
tag="SPDX-License-Identifier: GPL-3.0-or-later"
cd "$source_dir"
missing=0
while IFS= read -r -d '' file; do
  if ! head -n 2 "$file" | grep -qF "$tag"; then
    echo "no licence line: $file"
    missing=$((missing + 1))
  fi
done < <(find . \( -path ./.git -o -path '*/node_modules' -o -path ./data -o -path ./resources \
  -o -path ./tests/data -o -path ./fuzz/corpus -o -type d -exec test -e '{}/CMakeCache.txt' \; \) \
  -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.mjs' -o -name '*.cmake' \
  -o -name '*.sh' -o -name CMakeLists.txt -o -path ./.ci/run \) -print0)
[ "$missing" -eq 0 ] || { echo "$missing source files without their licence line"; exit 1; }
