#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# The release preset (scripts/run, the README's installing, the .deb)
# configures and builds on a machine that has only what
# `scripts/install-deps run` installs. Into BUILD_DIR, for the install and
# package tests, which check what it built.
#
# The packages that only the tests or the benchmark bring in (their lists and
# everything those pull in, less what the run list pulls in) are taken away
# for the build: in a mount namespace of its own, /usr is covered by an
# overlay in which every file they own is deleted. Switching finders off by
# name (CMAKE_DISABLE_FIND_PACKAGE_..., an empty PKG_CONFIG_LIBDIR) could pass
# by accident: it misses a header found by path, a program, a package nobody
# thought to name, and whatever a new test adds to the lists. Here the files
# are gone, as on the fresh machine, and the test checks that they are gone
# before it builds. About 2 minutes without ccache on 2 cores.
#   test_release_build.sh SOURCE_DIR BUILD_DIR [COMPILER_LAUNCHER]
set -euo pipefail
export LC_ALL=C
fail() { echo "FAIL: $*" >&2; exit 1; }
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

if [ "${1:-}" = --hidden ]; then
    # In the mount namespace: hide, check, build.
    shift
    source_dir=$1 build=$2 launcher=$3 list=$4 layer=$5
    mount -t tmpfs tmpfs "$layer"
    mkdir "$layer/upper" "$layer/work"
    mount -t overlay overlay -o "lowerdir=/usr,upperdir=$layer/upper,workdir=$layer/work" /usr
    # Deleting is safe only on the overlay: the real /usr stays untouched.
    [ "$(stat -f -c %T /usr)" = overlayfs ] || fail "/usr is not the overlay"
    xargs -d '\n' rm -f -- <"$list"
    while IFS= read -r file; do
        [ ! -e "$file" ] && [ ! -L "$file" ] || fail "$file is still there"
    done <"$list"

    cd "$source_dir"
    cmake --preset release -B "$build" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >"$build.log" 2>&1 ||
        fail "configure: $(cat "$build.log")"
    cmake --build "$build" >>"$build.log" 2>&1 || fail "build: $(tail -n 40 "$build.log")"
    exit 0
fi

source_dir=$(realpath "$1")
build=$(realpath -m "$2")
launcher=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The lists, as scripts/install-deps has them.
eval "$(awk '/^[a-z]+_packages=\(/ { p = 1 } p { print } p && /\)/ { p = 0 }' \
    "$source_dir/scripts/install-deps")"
[ ${#run_packages[@]} -gt 0 ] && [ ${#test_packages[@]} -gt 0 ] && [ ${#bench_packages[@]} -gt 0 ] ||
    fail "the package lists of scripts/install-deps were not read"
# Installed packages and what they pull in; the base system that every
# Debian has (Essential, Priority required) stays.
closure() {
    apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
        --no-breaks --no-replaces --no-enhances "$@" | grep -v '^[ <]' | sort -u
}
closure "${run_packages[@]}" >"$scratch/run"
closure "${test_packages[@]}" "${bench_packages[@]}" | comm -23 - "$scratch/run" >"$scratch/extra"
dpkg-query -W -f='${db:Status-Status}\t${Package}\t${Essential}\t${Priority}\n' >"$scratch/installed"
awk -F '\t' 'NR == FNR { extra[$1]; next }
     $1 == "installed" && $2 in extra && $3 != "yes" && $4 != "required" { print $2 }' \
    "$scratch/extra" "$scratch/installed" >"$scratch/hidden"
for package in "${test_packages[@]}" "${bench_packages[@]}"; do
    grep -qx -e "$package" "$scratch/run" "$scratch/hidden" ||
        fail "$package is neither pulled in by the run list nor hidden"
done
# Their files; on a merged /usr, /bin, /lib and /sbin lead into it.
xargs dpkg -L <"$scratch/hidden" | sed -E 's#^/(bin|sbin|lib[^/]*)/#/usr/\1/#' | grep '^/usr/' | sort -u |
    while IFS= read -r file; do [ -d "$file" ] && [ ! -L "$file" ] || echo "$file"; done >"$scratch/files"

rm -rf "$build" "$build.log"
mkdir -p "$build" "$scratch/layer"
namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace+=(--map-root-user)
"${namespace[@]}" bash "$0" --hidden "$source_dir" "$build" "$launcher" "$scratch/files" "$scratch/layer"

# The program alone, with the files the README's installing lists; no test
# and no benchmark.
[ -x "$build/app/quibblemoor" ] || fail "no program in $build/app"
[ ! -e "$build/tests" ] && [ ! -e "$build/bench" ] || fail "tests or benchmarks were configured"
echo "the release build, without $(wc -l <"$scratch/hidden") packages ($(wc -l <"$scratch/files") files): $build/app/quibblemoor"
