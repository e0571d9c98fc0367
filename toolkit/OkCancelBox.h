// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Toolkit.h"

class QMessageBox;
class QString;
class QWidget;

// A box over the window with the text, no icon, and the buttons 确定 (the
// default) and 取消; Escape and the close button answer Cancel. While it is
// open, the window and any older box take no input, but closing the window
// still ends the program.
ButtonCode askOkCancel(QWidget* parent, const QString& text, const QString& title);

// The newest box that is open now, or none.
QMessageBox* openOkCancelBox();
