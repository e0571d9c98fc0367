// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Shrink.h"

#include <algorithm>

namespace
{

using Clock = std::chrono::steady_clock;

// Removes runs of steps from `list`, which lies somewhere inside `all`, while
// `all` still fails: halves first, down to single steps.
void removeRuns(std::vector<Step>& all, std::vector<Step>& list, const StillFails& stillFails,
                Clock::time_point deadline)
{
    // The run length starts at half the list, never below one, and halves after each full pass:
    // for ten steps the passes cut runs of 5, 2, then 1.
    for (std::size_t chunk = std::max<std::size_t>(list.size() / 2, 1);; chunk /= 2) {
        // `start` advances only when a cut is put back; after a removal that still fails, the next
        // run begins at the same place, since the later steps have shifted down.
        for (std::size_t start = 0; start < list.size();) {
            if (Clock::now() > deadline) {
                return;
            }
            const auto first = list.begin() + std::ptrdiff_t(start);
            const auto last = list.begin() + std::ptrdiff_t(std::min(start + chunk, list.size()));
            std::vector<Step> cut(std::make_move_iterator(first), std::make_move_iterator(last));
            list.erase(first, last);
            // The check runs on the whole session, because `list` may be a nested `whileOpen`
            // inside `all`; removing from `list` changes what `all` replays.
            if (!stillFails(all)) {
                list.insert(list.begin() + std::ptrdiff_t(start),
                            std::make_move_iterator(cut.begin()),
                            std::make_move_iterator(cut.end()));
                // The cut did not keep the failure, so it is restored and skipped over.
                start += chunk;
            }
        }
        // Without this return, the next halving would make the run length zero and the pass could
        // never advance.
        if (chunk == 1) {
            return;
        }
    }
}

// Puts the ticks that came under a step's box in the step's place; true if
// any such swap still fails.
bool liftTicks(std::vector<Step>& all, std::vector<Step>& list, const StillFails& stillFails)
{
    bool lifted = false;
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (list[k].whileOpen.empty()) {
            continue;
        }
        // The step leaves the list and its ticks take its place at the same index, so the ticks
        // run where the step did, with no box around them.
        Step step = std::move(list[k]);
        std::vector<Step> ticks = step.whileOpen;
        list.erase(list.begin() + std::ptrdiff_t(k));
        list.insert(list.begin() + std::ptrdiff_t(k), ticks.begin(), ticks.end());
        if (stillFails(all)) {
            lifted = true;
        } else {
            // The swap lost the failure: the ticks come out and the step goes back where it was.
            list.erase(list.begin() + std::ptrdiff_t(k),
                       list.begin() + std::ptrdiff_t(k + ticks.size()));
            list.insert(list.begin() + std::ptrdiff_t(k), std::move(step));
        }
    }
    return lifted;
}

void shrinkList(std::vector<Step>& all, std::vector<Step>& list, const StillFails& stillFails,
                Clock::time_point deadline)
{
    // Removal repeats after each lift that kept the failure, since lifted ticks are new top-level
    // steps that may now be cut in turn.
    do {
        removeRuns(all, list, stillFails, deadline);
    } while (Clock::now() < deadline && liftTicks(all, list, stillFails));
    // Nested tick lists are cut only after the outer list has settled, and only while time
    // remains.
    for (Step& step : list) {
        if (!step.whileOpen.empty() && Clock::now() < deadline) {
            shrinkList(all, step.whileOpen, stillFails, deadline);
        }
    }
}

} // namespace

std::vector<Step> shrink(std::vector<Step> steps, const StillFails& stillFails,
                         std::chrono::steady_clock::time_point deadline)
{
    // The same vector serves as the whole session and as the outermost list to cut.
    shrinkList(steps, steps, stillFails, deadline);
    return steps;
}
