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

} // namespace

namespace accessibility
{

QAccessibleInterface* inReadingOrder(QWidget* container, QAccessible::Role role)
{
    return new InReadingOrder(container, role);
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
        if (auto* accessible =
                dynamic_cast<InReadingOrder*>(QAccessible::queryAccessibleInterface(container))) {
            accessible->setOrder(order);
        }
    }
}

} // namespace accessibility
