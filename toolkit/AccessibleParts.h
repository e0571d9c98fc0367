// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The accessible interfaces that the window gives in place of Qt's own, each
// in a file of its own; accessibility::install() hands them to Qt.
#pragma once

#include <QAccessible>

class QMessageBox;
class QRadioButton;
class QWidget;

namespace accessibility
{

// A container read in the order that describe() gives it (ReadingOrder.cpp).
QAccessibleInterface* inReadingOrder(QWidget* container, QAccessible::Role role);

// An animal that clicks when picked through its action (ClickedByAction.cpp).
QAccessibleInterface* clickedByAction(QRadioButton* button);

// A box read whole: its message as its own text (ReadWhole.cpp).
QAccessibleInterface* readWhole(QMessageBox* box);

// Tells a text box's focus before its caret and selection (FocusFirst.cpp).
void tellFocusFirst();

} // namespace accessibility
