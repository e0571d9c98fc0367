// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Toolkit.h"

class QString;
class QWidget;

// A modal box with the text, no icon, and the buttons 确定 (the default) and
// 取消; Escape and the close button answer Cancel.
ButtonCode askOkCancel(QWidget* parent, const QString& text, const QString& title);
