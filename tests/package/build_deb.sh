#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# Builds the .deb the README's steps build (cpack --preset release), from the
# release preset's RELEASE_BUILD_DIR into an empty DEB_DIR, for the package
# tests to check.
#   build_deb.sh RELEASE_BUILD_DIR DEB_DIR
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; exit 1; }
ls "$out"/*.deb
