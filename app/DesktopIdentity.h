// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Who the program is on the desktop: the name a compositor and the menu know
// it by, and its icon.
#pragma once

// Names the desktop file, which a Wayland compositor takes as the window's
// app_id; before the window is made.
void setDesktopIdentity();

// Gives every window, those open and those to come, the star icon: the
// built-in copy of the installed one.
void setProgramIcon();
