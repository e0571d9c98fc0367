// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "AccessibleParts.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace
{

// Qt tells of a text box's caret and selection before the focus that moved them (Qt 6.4 to 6.8):
// in the focus events, which come first, QLineEdit drops the selection of the box left and selects
// the text of the box entered on a Tab. A screen reader hears "unselected", then the box entered
// by its caret alone, and takes the focus that follows for old news (test_accessibility checks
// Qt's order, and fails when a Qt tells the focus first).
//
// Here the focus is told first, through QAccessible::installUpdateHandler: Qt's internal hook
// (not in Qt 6's documentation), used because no public API sees accessible events before the
// screen reader. A caret or selection of the box with the focus, before its focus is told, tells
// that focus instead; the box's caret and selection then wait for Qt's own word of the focus,
// which is not told twice. The selection that the box left drops is not told: the screen reader
// reads the box as it is when the focus comes back.
class FocusFirst
{
public:
    // Qt installs no handler of its own, so there is none before this one to hand events on to.
    static void install() { QAccessible::installUpdateHandler(tell); }

private:
    static void tell(QAccessibleEvent* event)
    {
        QObject* object = event->object();
        auto* widget = object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
        switch (event->type()) {
        case QAccessible::Focus:
            if (toldAhead && object == told) {
                toldAhead = false;
                return;
            }
            told = object;
            toldAhead = false;
            break;
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
            if (widget && widget == told && !widget->hasFocus() && QApplication::focusWidget()) {
                return;
            }
            if (widget && widget != told && widget->hasFocus()) {
                QAccessibleEvent focus(widget, QAccessible::Focus);
                pass(&focus);
                told = widget;
                toldAhead = true;
                return;
            }
            if (widget && widget == told && toldAhead) {
                return;
            }
            break;
        default:
            break;
        }
        pass(event);
    }

    // With no handler in, Qt hands an event to the screen reader itself: so for this one event
    // none is, and then whatever handler was in (this one, or one installed since over it) is
    // again.
    static void pass(QAccessibleEvent* event)
    {
        const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(current);
    }

    // The object whose focus was told last, and whether that was told ahead
    // of Qt.
    static inline QPointer<QObject> told;
    static inline bool toldAhead = false;
};

} // namespace

void accessibility::tellFocusFirst()
{
    FocusFirst::install();
}
