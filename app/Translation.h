// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#pragma once

// Qt's own texts in the window (the text boxes' context menus, the boxes'
// buttons) in Simplified Chinese, as the window's own texts are, where Qt's
// translations are installed.
void loadQtTranslation();
