// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The one way the in-process tests answer the program's boxes: while it
// lives, every box that opens is answered as soon as its own event loop runs,
// the way a user would, and what each box showed is remembered. The boxes are
// found by their object name (okCancelBoxName), newest last.
//
// Only the newest box takes an answer: an older one waits, its input blocked,
// until the newer one has gone, and is answered then. A box still open after
// an answer that closes a box at once fails the running test, with its title.
#pragma once

#include "Answer.h"
#include "OkCancelBox.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <optional>

// The newest of the program's boxes, or none: the one that waits for an
// answer, unless it has just been answered and is on its way out.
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
        How answer;
    };

    // Every box the same way.
    explicit BoxAnswerer(How how) : BoxAnswerer(QList<How>{}, how) {}
    // The boxes in turn, one answer each; once the list runs out, Escape.
    explicit BoxAnswerer(QList<How> inTurn, How then = How::Escape)
        : inTurn(std::move(inTurn)), then(then)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    // Each box in a way drawn from those a user has at hand: 确定, 取消,
    // Return, Escape, the close button. A seed draws the same ways again.
    struct AtRandom {
        quint64 seed;
    };
    explicit BoxAnswerer(AtRandom random) : BoxAnswerer(How::Escape) { draw.emplace(random.seed); }
    // No box answered: whileOpen ends each one some other way.
    struct LeaveOpen {
    };
    explicit BoxAnswerer(LeaveOpen) : BoxAnswerer(How::Escape) { leaveOpen = true; }

    QList<Seen> seen;
    // Runs when a box is up, before it is answered.
    std::function<void(QMessageBox*)> whileOpen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == okCancelBoxName) {
            // The box's own event loop starts after it is shown; an answer
            // any earlier would leave that loop waiting for ever. When it
            // goes, the box beneath it (if any) may take its answer.
            connect(watched, &QObject::destroyed, this, &BoxAnswerer::answerNewest,
                    Qt::QueuedConnection);
            QMetaObject::invokeMethod(this, &BoxAnswerer::answerNewest, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void answerNewest()
    {
        QPointer<QMessageBox> box = openBox();
        if (!box || !box->isVisible() || box == answered) {
            return;
        }
        answered = box;
        Seen s{box->windowTitle(), box->text(), box->icon(), {}, {}, next()};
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
        if (!box || !box->isVisible() || leaveOpen) {
            return;
        }
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        switch (s.answer) {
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
                s.answer == How::PressOK ? box->defaultButton() : box->escapeButton();
            QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            return;
        }
        }
        if (box && box->isVisible()) {
            const QString what = QStringLiteral("the box '%1' stayed open after %2")
                                     .arg(s.title, QString::fromUtf8(cases::nameOf(s.answer)));
            QTest::qFail(qPrintable(what), __FILE__, __LINE__);
            // Its event loop would wait for ever; the failure is told, so the
            // test may end.
            box->done(QDialog::Rejected);
        }
    }

    How next()
    {
        if (draw) {
            constexpr How ways[] = {How::OK, How::Cancel, How::Enter, How::Escape,
                                    How::CloseButton};
            return ways[draw->bounded(int(std::size(ways)))];
        }
        return inTurn.isEmpty() ? then : inTurn.takeFirst();
    }

    QList<How> inTurn;
    How then;
    std::optional<QRandomGenerator> draw;
    bool leaveOpen = false;
    QPointer<QMessageBox> answered;
};
