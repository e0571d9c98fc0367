#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# lintian finds nothing in the package: no error, no warning, and no info or
# pedantic tag either.
#   test_lintian.sh BUILD_DIR DEB_DIR
set -euo pipefail
deb=$(ls "$2"/*.deb)
if ! report=$(lintian --info --display-info --pedantic --fail-on error,warning,info,pedantic \
    --allow-root "$deb" 2>&1) || grep -Eq '^[EWIPX]: ' <<<"$report"; then
    echo "FAIL: lintian on $(basename "$deb"):" >&2
    echo "$report" >&2
    exit 1
fi
echo "lintian $(lintian --version | awk '{print $2}'): $(basename "$deb") is clean"
