// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// Answers every modal message box that opens while it lives, the way a user
// would, and remembers what each box showed.
#pragma once

#include "OkCancelBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class BoxAnswerer : public QObject
{
public:
    enum class How { OK, Cancel, Escape, CloseButton };

    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QStringList buttons;
        QString defaultButton;
    };

    explicit BoxAnswerer(How how) : how(how)
    {
        connect(&poll, &QTimer::timeout, this, &BoxAnswerer::answer);
        poll.start(5);
    }

    QList<Seen> seen;
    // Runs when a box is up, before it is answered.
    std::function<void(QMessageBox*)> whileOpen;

private:
    void answer()
    {
        auto* box = openOkCancelBox();
        if (!box || !box->isVisible() || box == answering) {
            return;
        }
        answering = box;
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
        switch (how) {
        case How::OK:
            box->defaultButton()->click(); // 确定
            break;
        case How::Cancel:
            box->escapeButton()->click(); // 取消
            break;
        case How::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case How::CloseButton:
            box->close();
            break;
        }
        answering = nullptr;
    }

    How how;
    QTimer poll;
    QMessageBox* answering = nullptr; // while whileOpen runs
};
