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
# before it builds. It builds the program once more: about 80 s of processor
# time without ccache, so 1 to 4 minutes on 2 cores, with the machine's load.
#   test_release_build.sh SOURCE_DIR BUILD_DIR [COMPILER_LAUNCHER]
set -euo pipefail
export LC_ALL=C
fail() { echo "FAIL: $*" >&2; exit 1; }
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

if [ "${1:-}" = --hidden ]; then
    # In the mount namespace: hide, check, build.
    shift
    source_dir=$1 build=$2 launcher=$3 files=$4 folders=$5 layer=$6
    mount -t tmpfs tmpfs "$layer"
    mkdir "$layer/upper" "$layer/work"
    mount -t overlay overlay -o "lowerdir=/usr,upperdir=$layer/upper,workdir=$layer/work" /usr
    # Deleting is safe only on the overlay: the real /usr stays untouched.
    [ "$(stat -f -c %T /usr)" = overlayfs ] || fail "/usr is not the overlay"
    xargs -d '\n' rm -f -- <"$files"
    # And their folders that are left empty, deepest first, as dpkg removes them.
    sort -r "$folders" | xargs -r -d '\n' rmdir --ignore-fail-on-non-empty --
    while IFS= read -r file; do
        [ ! -e "$file" ] && [ ! -L "$file" ] || fail "$file is still there"
    done <"$files"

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
eval "$(awk '/^[a-z]+_packages=\(/ { p = 1 } p { print } p && !/^[ \t]*#/ && /\)[ \t]*$/ { p = 0 }' \
    "$source_dir/scripts/install-deps")"
[ ${#run_packages[@]} -gt 0 ] && [ ${#test_packages[@]} -gt 0 ] && [ ${#bench_packages[@]} -gt 0 ] ||
    fail "the package lists of scripts/install-deps were not read"
# The installed packages each list pulls in, by their Pre-Depends and
# Depends (every installed alternative, every installed provider of a
# virtual package): those of the test and bench lists that the run list does
# not pull in are hidden, except the base system that every Debian has
# (Essential, Priority required), which the lists may still name for a
# smaller root file system's sake.
dpkg-query -W -f='${db:Status-Status}\t${Package}\t${Essential}\t${Priority}\t${Pre-Depends}, ${Depends}\t${Provides}\n' |
    awk -F '\t' -v run="${run_packages[*]}" -v extra="${test_packages[*]} ${bench_packages[*]}" \
        -v runfile="$scratch/run" -v basefile="$scratch/base" '
    function bare(name) { sub(/\(.*/, "", name); gsub(/[ \t]/, "", name); sub(/:.*/, "", name); return name }
    function pull(name, seen) {
        if (name in installed && !(name in seen)) { seen[name]; queue[tail++] = name }
    }
    function closure(names, seen,    list, n, k, groups, g, alternatives, a, name, providing, v) {
        head = tail = 0
        n = split(names, list, " ")
        for (k = 1; k <= n; k++) pull(list[k], seen)
        while (head < tail) {
            n = split(depends[queue[head++]], groups, ",")
            for (g = 1; g <= n; g++) for (a = split(groups[g], alternatives, "|"); a > 0; a--) {
                name = bare(alternatives[a])
                pull(name, seen)
                for (v = split(providers[name], providing, " "); v > 0; v--) pull(providing[v], seen)
            }
        }
    }
    $1 == "installed" {
        installed[$2]; depends[$2] = $5; base[$2] = $3 == "yes" || $4 == "required"
        for (k = split($6, provided, ","); k > 0; k--) providers[bare(provided[k])] = providers[bare(provided[k])] " " $2
    }
    END {
        closure(run, forRun); closure(extra, forExtra)
        for (name in forRun) print name >runfile
        for (name in base) if (base[name]) print name >basefile
        for (name in forExtra) if (!(name in forRun) && !base[name]) print name
    }' | sort >"$scratch/hidden"
for package in "${test_packages[@]}" "${bench_packages[@]}"; do
    grep -qx -e "$package" "$scratch/run" "$scratch/hidden" "$scratch/base" ||
        fail "$package is neither pulled in by the run list, nor hidden, nor of the base system"
done
# Their files and folders; on a merged /usr, /bin, /lib and /sbin lead into it.
: >"$scratch/folders"
xargs dpkg -L <"$scratch/hidden" | sed -E 's#^/(bin|sbin|lib[^/]*)/#/usr/\1/#' | grep '^/usr/' | sort -u |
    while IFS= read -r file; do
        if [ -d "$file" ] && [ ! -L "$file" ]; then echo "$file" >>"$scratch/folders"; else echo "$file"; fi
    done >"$scratch/files"

rm -rf "$build" "$build.log"
mkdir -p "$build" "$scratch/layer"
namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace+=(--map-root-user)
"${namespace[@]}" bash "$0" --hidden "$source_dir" "$build" "$launcher" "$scratch/files" \
    "$scratch/folders" "$scratch/layer"

# The program alone: no test and no benchmark was configured.
[ -x "$build/app/quibblemoor" ] || fail "no program in $build/app"
[ ! -e "$build/tests" ] && [ ! -e "$build/bench" ] || fail "tests or benchmarks were configured"
echo "the release build, without $(wc -l <"$scratch/hidden") packages ($(wc -l <"$scratch/files") files): $build/app/quibblemoor"
