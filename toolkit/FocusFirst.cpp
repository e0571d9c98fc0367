// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "AccessibleParts.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace
{

// Qt tells of a text box's caret and selection before it tells of the focus
// that moved them. QWidget::setFocus() sends the focus-out and focus-in
// events first, in which QLineEdit drops the selection of the box left and
// selects the whole text of the box entered on a Tab, each change told to
// the screen reader at once; Qt's accessible Focus event for the box entered
// comes only after both (Qt 6.4 to 6.8 alike; test_accessibility checks
// Qt's own order as well as ours, and says when a Qt tells the focus first).
// A screen reader hears the box left say "unselected", moves to the box
// entered silently, on the caret's word, and takes the focus that follows
// for old news: the user hears nothing of where they are.
//
// Qt gives no public way to reorder its accessible events, only its update
// handler (QAccessible::installUpdateHandler), which sees each event before
// the screen reader does; this is the one place that uses it. Here the
// focus is told first. A box's caret or selection, when the box has the
// focus but its focus has not been told, tells its focus instead; the
// screen reader reads caret and selection with the focus, as they are
// then. Until Qt's own word of that focus, which is not told twice, the
// box's caret and selection are part of its taking the focus and are not
// told either: read later, after a quick next Tab had taken the selection
// away, they would say "unselected". Nor is the selection that the box left
// drops as the focus goes: the screen reader, gone from the box, would still
// say "unselected"; it reads the box as it is when the focus comes back.
class FocusFirst
{
public:
    static void install()
    {
        // Whatever handled the events before (nothing, or a test that watches
        // them) still gets each of them, in the new order.
        next = QAccessible::installUpdateHandler(tell);
    }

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

    static void pass(QAccessibleEvent* event)
    {
        if (next) {
            next(event);
            return;
        }
        // Qt hands an event to the screen reader itself when no handler is
        // in: for this one event none is, and then whatever handler was in
        // (this one, or one installed since over it) is again. An event
        // that telling this one brings goes straight to the screen reader.
        const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(current);
    }

    static inline QAccessible::UpdateHandler next = nullptr;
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
