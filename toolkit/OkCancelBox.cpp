// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "OkCancelBox.h"

#include <QMessageBox>
#include <QPushButton>

ButtonCode askOkCancel(QWidget* parent, const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // No pictures on the buttons: the text says it all, and each new box
    // would otherwise leave its own copies of them in the pixmap cache.
    ok->setIcon(QIcon());
    cancel->setIcon(QIcon());
    ok->setText(QStringLiteral("确定"));
    cancel->setText(QStringLiteral("取消"));
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok ? OK : Cancel;
}
