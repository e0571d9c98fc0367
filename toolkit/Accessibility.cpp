// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Accessibility.h"

#include "QtToolkit.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QWindow>

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

namespace
{

// A container whose children are read in the order given, not in the order
// of their stacking (Qt's), which puts the labels first and the control
// made first on top. Children left out are not in the tree. Until it is
// given an order, it reads its children as Qt would.
class InReadingOrder : public QAccessibleWidget
{
public:
    InReadingOrder(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void setOrder(const QList<QWidget*>& children)
    {
        order.clear();
        for (QWidget* child : children) {
            order.append(child);
        }
        ordered = true;
    }

    int childCount() const override
    {
        return ordered ? int(readable().size()) : QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override
    {
        if (!ordered) {
            return QAccessibleWidget::child(index);
        }
        const QList<QWidget*> children = readable();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children.at(index))
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!ordered) {
            return QAccessibleWidget::indexOfChild(child);
        }
        return child ? int(readable().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) {
            if (auto* group = qobject_cast<QGroupBox*>(widget())) {
                text = group->title();
            }
        }
        return text;
    }

    // A group's title names every control in it, as Qt's own group box says.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        auto found = QAccessibleWidget::relations(match);
        auto* group = qobject_cast<QGroupBox*>(widget());
        if (group && !group->title().isEmpty() && (match & QAccessible::Labelled)) {
            for (int index = 0; index < childCount(); ++index) {
                found.append({child(index), QAccessible::Labelled});
            }
        }
        return found;
    }

private:
    // A child already gone, or moved elsewhere, is read no more.
    QList<QWidget*> readable() const
    {
        QList<QWidget*> children;
        for (const QPointer<QWidget>& child : order) {
            if (child && child->parentWidget() == widget() && !child->isWindow()) {
                children.append(child);
            }
        }
        return children;
    }

    QList<QPointer<QWidget>> order;
    bool ordered = false;
};

// An animal. Qt's own radio button toggles through its action without the
// click, so the quiz would never hear of it; this one clicks, as a person
// does. The click comes from the event loop: the box it may bring is modal,
// and the screen reader that asked must have its answer first.
class ClickedRadioButton : public QAccessibleWidget
{
public:
    explicit ClickedRadioButton(QRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            text = button()->text().remove(u'&');
        }
        return text;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            names << toggleAction();
        }
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != toggleAction()) {
            QAccessibleWidget::doAction(actionName);
        } else if (widget()->isEnabled()) {
            button()->animateClick();
        }
    }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

// A message box, read as a whole: the alert, its title, and its text as
// the alert's own text. A screen reader reads an alert's own text, or where
// it has none the labels inside it; Orca 48 skips a label of fewer than
// three words, and a Chinese sentence, with no spaces, is one word.
class MessageBoxText : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit MessageBoxText(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    // The box's name and description, as Qt gives them.
    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }

    // The message, read and not edited: no caret, no selection.
    QString text(int startOffset, int endOffset) const override
    {
        return message().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(message().size()); }
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    QString message() const { return static_cast<QMessageBox*>(widget())->text(); }
};

// Qt tells of a text box's caret and selection before it tells of the focus
// that moved them: on a Tab, the box left drops its selection and the box
// entered selects its whole text, and only then does Qt say where the focus
// went. A screen reader hears the box left say "unselected", moves to the
// box entered silently, on the caret's word, and takes the focus that
// follows for old news: the user hears nothing of where they are. Here the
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
        const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(tell);
        if (before != tell) {
            next = before;
        }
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
        // Qt hands the event to the screen readers when no handler is in.
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(tell);
    }

    static inline QAccessible::UpdateHandler next = nullptr;
    // The object whose focus was told last, and whether that was told ahead
    // of Qt.
    static inline QPointer<QObject> told;
    static inline bool toldAhead = false;
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A word the window says: a notification whose name is the text. It belongs
// to the window but is none of its parts, so it is not among the window's
// children that a screen reader walks. A screen reader asks for its name
// and role when it hears that it is showing, and says them.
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
    QAccessibleInterface* parent() const override
    {
        return from ? QAccessible::queryAccessibleInterface(from.data()) : nullptr;
    }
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
#endif

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(QtToolkit::staticMetaObject.className())) {
        return new InReadingOrder(widget, QAccessible::Window);
    }
    if (className == QLatin1String(QGroupBox::staticMetaObject.className())) {
        return new InReadingOrder(widget, QAccessible::Grouping);
    }
    if (className == QLatin1String(QRadioButton::staticMetaObject.className())) {
        return new ClickedRadioButton(static_cast<QRadioButton*>(widget));
    }
    if (className == QLatin1String(QMessageBox::staticMetaObject.className())) {
        return new MessageBoxText(static_cast<QMessageBox*>(widget));
    }
    return nullptr;
}

} // namespace

namespace accessibility
{

void install()
{
    // Qt asks the factory installed last first, before its own.
    QAccessible::installFactory(interfaceFor);
    FocusFirst::install();
}

void describe(const std::vector<Built>& controls)
{
    std::map<std::string_view, const Built*> byName;
    std::map<std::string_view, const layout::Control*> labelOf;
    for (const Built& built : controls) {
        byName.emplace(built.spec->name, &built);
        if (!built.spec->labelFor.empty()) {
            labelOf.emplace(built.spec->labelFor, built.spec);
        }
    }
    for (const Built& built : controls) {
        if (auto* label = qobject_cast<QLabel*>(built.widget);
            label && !built.spec->labelFor.empty()) {
            label->setBuddy(byName.at(built.spec->labelFor)->widget);
        }
    }

    // Where each control comes: at its tab index, or right after its label.
    const auto place = [&labelOf](const Built& built) {
        const auto label = labelOf.find(built.spec->name);
        return label == labelOf.end() ? std::tuple(built.spec->tabIndex, 0)
                                      : std::tuple(label->second->tabIndex, 1);
    };
    std::vector<Built> inOrder = controls;
    std::ranges::stable_sort(inOrder, {}, place);
    std::map<QWidget*, QList<QWidget*>> children;
    for (const Built& built : inOrder) {
        children[built.widget->parentWidget()].append(built.widget);
    }
    for (const auto& [container, order] : children) {
        if (auto* face =
                dynamic_cast<InReadingOrder*>(QAccessible::queryAccessibleInterface(container))) {
            face->setOrder(order);
        }
    }
}

void announce(QWidget* window, const QString& text)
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

} // namespace accessibility
