// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Accessibility.h"
#include "AccessibleParts.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPointer>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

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

} // namespace

namespace accessibility
{

QAccessibleInterface* inReadingOrder(QWidget* container, QAccessible::Role role)
{
    return new InReadingOrder(container, role);
}

void describe(const std::vector<Built>& controls)
{
    std::map<std::string_view, QWidget*> byName;
    std::set<std::string_view> labelled;
    for (const Built& built : controls) {
        byName.emplace(built.spec->name, built.widget);
        if (!built.spec->labelFor.empty()) {
            labelled.insert(built.spec->labelFor);
        }
    }

    // In tab order, each labelled control right after its label.
    std::map<QWidget*, QList<QWidget*>> children;
    const auto read = [&children](QWidget* widget) {
        children[widget->parentWidget()].append(widget);
    };
    for (const std::size_t k : layout::inTabOrder) {
        const layout::Control& spec = layout::controls[k];
        const auto built = byName.find(spec.name);
        if (built == byName.end() || labelled.contains(spec.name)) {
            continue;
        }
        read(built->second);
        if (!spec.labelFor.empty()) {
            QWidget* named = byName.at(spec.labelFor);
            if (auto* label = qobject_cast<QLabel*>(built->second)) {
                label->setBuddy(named);
            }
            read(named);
        }
    }
    for (const auto& [container, order] : children) {
        if (auto* accessible =
                dynamic_cast<InReadingOrder*>(QAccessible::queryAccessibleInterface(container))) {
            accessible->setOrder(order);
        }
    }
}

} // namespace accessibility
