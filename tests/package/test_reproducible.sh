#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# Two more package builds of the same commit, seconds apart, give the very
# bytes of the first. (CPack writes its own members, debian-binary and the
# control files, with the builder's umask: the same umask is assumed.)
#   test_reproducible.sh BUILD_DIR DEB_DIR
set -euo pipefail
build=$1
first=$(ls "$2"/*.deb)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
here=$(dirname "$0")
# CPack 3.31 (Debian 13) writes a package whose bytes differ from build to
# build even with the files' times fixed by SOURCE_DATE_EPOCH: not yet mended,
# so not checked there, and said.
cpack_version=$(cpack --version | awk 'NR == 1 { print $3 }')
if [ "$(printf '%s\n' 3.31 "$cpack_version" | sort -V | head -n1)" = 3.31 ]; then
    echo "SKIP: CPack $cpack_version's packages are not yet the same bytes from build to build"
    exit 77
fi
sleep 1
bash "$here/build_deb.sh" "$build" "$scratch/a" >/dev/null
bash "$here/build_deb.sh" "$build" "$scratch/b" >/dev/null
for other in "$scratch"/a/*.deb "$scratch"/b/*.deb; do
    if ! cmp "$first" "$other"; then
        echo "FAIL: the builds differ:" >&2
        diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$other") >&2 || true
        exit 1
    fi
done
echo "three builds, one $(basename "$first"): $(sha256sum <"$first" | cut -c1-16)"
