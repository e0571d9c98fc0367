#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# Every C++ file of the source tree is formatted as .clang-format says:
#   test_format.sh SOURCE_DIR
# The files are git's tracked ones; in an unpacked source without git, every
# .cpp and .h outside the build folders. clang-format-19 -i FILE mends a file.
# Other versions format some lines otherwise (they measure Chinese
# characters differently), so where clang-format-19 is missing the check
# skips (status 77) and says so.
set -euo pipefail
if ! command -v clang-format-19 >/dev/null; then
    echo "SKIP: clang-format-19, the one version that the tree's format is kept by, is not installed"
    exit 77
fi
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
    mapfile -d '' files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found in $1" >&2; exit 1; }
clang-format-19 --dry-run --Werror "${files[@]}"
