// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Cuts a failing list of steps down while it still fails: long runs of steps
// first, then shorter ones down to single steps; ticks that came under an open
// box move out in its place where that still fails, and the ticks left under
// boxes are cut the same way. Stops at the deadline with the shortest list
// found so far.
#pragma once

#include "Step.h"

#include <chrono>
#include <functional>
#include <vector>

using StillFails = std::function<bool(std::vector<Step>&)>;

std::vector<Step> shrink(std::vector<Step> steps, const StillFails& stillFails,
                         std::chrono::steady_clock::time_point deadline);
