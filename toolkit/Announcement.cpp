// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Accessibility.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A word the window says: a notification whose name is the text. It comes
// from the window's top-level window but is none of its parts: no parent,
// and not among the window's children that a screen reader walks. A screen
// reader asks for its name and role when it hears that it is showing, and
// says them.
namespace
{

class News : public QAccessibleInterface
{
public:
    News(QWidget* window, QString text) : from(window), said(std::move(text)) {}

    bool isValid() const override { return !from.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return from ? from->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? said : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> from;
    QString said;
};

} // namespace
#endif

void accessibility::announce(QWidget* window, const QString& text)
{
    if (!QAccessible::isActive()) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own announcement: the screen reader says the text alone.
    QAccessibleAnnouncementEvent said(window, text);
    QAccessible::updateAccessibility(&said);
#else
    // Before Qt 6.8, a notification shown by the window. Each word is a new
    // object: a screen reader may keep the name of one it has asked for
    // before. The word said last is kept, for a screen reader that asks
    // late, until the next word or until the window goes.
    static QAccessible::Id last = 0;
    const auto forget = [] {
        if (last) {
            QAccessible::deleteAccessibleInterface(last);
            last = 0;
        }
    };
    forget();
    auto* news = new News(window, text);
    last = QAccessible::registerAccessibleInterface(news);
    static QPointer<QWidget> watched;
    if (watched != window) {
        QObject::connect(window, &QObject::destroyed, forget);
        watched = window;
    }
    QAccessibleEvent shown(news, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}
