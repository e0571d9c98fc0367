// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The one way the in-process tests answer the program's boxes: while it
// lives, every box that opens is answered as soon as its own event loop runs,
// the way a user would, and what each box showed is remembered. The boxes are
// found by their object name (okCancelBoxName), newest last.
#pragma once

#include "Answer.h"
#include "OkCancelBox.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

// The newest of the program's boxes that wait for an answer, or none.
inline QMessageBox* openBox()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(window)) {
            continue;
        }
        const auto boxes = window->findChildren<QMessageBox*>(okCancelBoxName);
        if (!boxes.isEmpty()) {
            return boxes.last();
        }
    }
    return nullptr;
}

class BoxAnswerer : public QObject
{
public:
    // Keys go where the box has its focus.
    using How = cases::Answer;

    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QStringList buttons;
        QString defaultButton;
    };

    // Every box the same way.
    explicit BoxAnswerer(How how) : BoxAnswerer(QList<How>{}, how) {}
    // The boxes in turn, one answer each; once the list runs out, Escape.
    explicit BoxAnswerer(QList<How> inTurn, How then = How::Escape)
        : inTurn(std::move(inTurn)), then(then)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    QList<Seen> seen;
    // Runs when a box is up, before it is answered.
    std::function<void(QMessageBox*)> whileOpen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == okCancelBoxName) {
            // The box's own event loop starts after it is shown; an answer
            // any earlier would leave that loop waiting for ever.
            QPointer<QMessageBox> box(qobject_cast<QMessageBox*>(watched));
            QMetaObject::invokeMethod(
                this, [this, box] { answer(box); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void answer(QMessageBox* box)
    {
        if (!box || !box->isVisible()) {
            return;
        }
        Seen s{box->windowTitle(), box->text(), box->icon(), {}, {}};
        for (QAbstractButton* button : box->buttons()) {
            s.buttons << button->text();
        }
        if (box->defaultButton()) {
            s.defaultButton = box->defaultButton()->text();
        }
        seen << s;
        if (whileOpen) {
            whileOpen(box);
        }
        const How how = inTurn.isEmpty() ? then : inTurn.takeFirst();
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        switch (how) {
        case How::OK:
            box->defaultButton()->click(); // 确定
            break;
        case How::Cancel:
            box->escapeButton()->click(); // 取消
            break;
        case How::Enter:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case How::Escape:
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        case How::CloseButton:
            box->close();
            break;
        case How::PressOK:
        case How::PressCancel: {
            // The press takes a moment; the box stays open meanwhile.
            QAbstractButton* button =
                how == How::PressOK ? box->defaultButton() : box->escapeButton();
            QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            break;
        }
        }
    }

    QList<How> inTurn;
    How then;
};
