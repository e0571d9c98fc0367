// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "AccessibleParts.h"

#include <QAccessibleWidget>
#include <QRadioButton>

namespace
{

// An animal. Qt's own radio button toggles through its action without the
// click, so the quiz would never hear of it; this one clicks, as a person
// does. The click comes from the event loop: the box it may bring is modal,
// and the screen reader that asked must have its answer first.
class ClickedByAction : public QAccessibleWidget
{
public:
    explicit ClickedByAction(QRadioButton* button)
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

} // namespace

QAccessibleInterface* accessibility::clickedByAction(QRadioButton* button)
{
    return new ClickedByAction(button);
}
