// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Toolkit.h"

class QString;
class QWidget;

// A box over the window with the text, no icon, and the buttons 确定 (the
// default) and 取消; Escape and the close button answer Cancel. While it is
// open, the window and any older box take no input, but closing the window
// still ends the program. The box is a child of the window, named
// okCancelBoxName, for as long as it waits for its answer; the newest is the
// window's last child of that name.
ButtonCode askOkCancel(QWidget* parent, const QString& text, const QString& title);

inline constexpr char okCancelBoxName[] = "OkCancelBox";
