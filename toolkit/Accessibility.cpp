// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Accessibility.h"

#include "AccessibleParts.h"

#include <QGroupBox>
#include <QMessageBox>
#include <QRadioButton>

namespace
{

// The class of the window, read as a frame.
const QMetaObject* windowClass = nullptr;

// Qt calls this with an object's class name; only exact matches of the four classes get an
// interface, and anything else, or any non-widget, yields nullptr so Qt falls back on its own.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    // windowClass is dereferenced here, so install must have set it before the factory went in.
    if (className == QLatin1String(windowClass->className())) {
        return accessibility::inReadingOrder(widget, QAccessible::Window);
    }
    if (className == QLatin1String(QGroupBox::staticMetaObject.className())) {
        return accessibility::inReadingOrder(widget, QAccessible::Grouping);
    }
    if (className == QLatin1String(QRadioButton::staticMetaObject.className())) {
        return accessibility::clickedByAction(static_cast<QRadioButton*>(widget));
    }
    if (className == QLatin1String(QMessageBox::staticMetaObject.className())) {
        return accessibility::readWhole(static_cast<QMessageBox*>(widget));
    }
    return nullptr;
}

} // namespace

void accessibility::install(const QMetaObject& window)
{
    // The static initialiser runs once per process: later calls do nothing and keep the first
    // window class, and windowClass is set before the factory is installed because interfaceFor
    // reads it.
    static const bool installed = [&window] {
        windowClass = &window;
        // Qt asks the factory installed last first, before its own.
        QAccessible::installFactory(interfaceFor);
        tellFocusFirst();
        return true;
    }();
    static_cast<void>(installed);
}
