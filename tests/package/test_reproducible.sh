#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# Two more package builds of the same commit, seconds apart, give the very
# bytes of the first. (CPack writes its own members, debian-binary and the
# control files, with the builder's umask: the same umask is assumed. Its
# Installed-Size adds up the sizes that the file system gives the staged
# folders, 4 KiB each on ext4, less on tmpfs: the same file system is
# assumed, and the two builds are made beside the first, in the build tree.)
#   test_reproducible.sh BUILD_DIR DEB_DIR
set -euo pipefail
build=$1
first=$(ls "$2"/*.deb)
scratch=$(mktemp -d -p "$(dirname "$2")")
trap 'rm -rf "$scratch"' EXIT
here=$(dirname "$0")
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
