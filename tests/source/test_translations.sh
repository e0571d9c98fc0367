#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# Every message of the program's own has its Simplified Chinese: lupdate,
# run over the sources into a copy of the catalogue, finds no message that is
# new or unfinished, and none that the sources no longer have.
#   test_translations.sh LUPDATE SOURCE_DIR
# The update_translations build target writes new messages into the
# catalogue, for a translator to finish.
set -euo pipefail
lupdate=$1
cd "$2"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for catalogue in app/translations/*.ts; do
    copy="$scratch/$(basename "$catalogue")"
    cp "$catalogue" "$copy"
    "$lupdate" -silent -locations none app -ts "$copy"
    unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
    gone=$(grep -c 'type="vanished"\|type="obsolete"' "$copy" || true)
    if [ "$unfinished" != 0 ] || [ "$gone" != 0 ]; then
        echo "FAIL: $catalogue: $unfinished messages without a translation, $gone no longer in" \
            "the sources; build the update_translations target and finish them:" >&2
        diff "$catalogue" "$copy" >&2 || true
        exit 1
    fi
done
echo "every message has its translation"
