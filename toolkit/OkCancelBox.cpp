// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "OkCancelBox.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace
{

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Keeps the user's input away from the window and from every older box while
// a box is open, as a modal box would. Only input: the window system's close
// request still reaches the window, which a modal box would swallow, so that
// closing the window ends the program even with a box open.
class InputBlock : public QObject
{
public:
    InputBlock(QWidget* window, QMessageBox* box) : box(box)
    {
        for (QMessageBox* older : window->findChildren<QMessageBox*>(okCancelBoxName)) {
            if (older != box) {
                blocked.push_back(older);
            }
        }
        blocked.push_back(window);
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType()) {
            return false;
        }
        QWidget* target = static_cast<QWidget*>(watched)->window();
        if (std::ranges::find(blocked, target) == blocked.end()) {
            return false;
        }
        if (event->type() == QEvent::Close && target != blocked.back()) {
            // An older box waits for the newer one to be answered.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::WindowActivate && watched == target) {
            // The window or an older box took the keyboard (a click on it,
            // a second click of a double click that brought the box): the
            // keyboard goes back to the box, where it can answer. Once Qt
            // has finished the activation under way.
            QMetaObject::invokeMethod(
                box, [box = box] { box->activateWindow(); }, Qt::QueuedConnection);
            return false;
        }
        if (!isUserInput(event->type())) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
            box->raise();
            box->activateWindow();
        }
        return true;
    }

private:
    std::vector<QWidget*> blocked;
    QMessageBox* box;
};

} // namespace

ButtonCode askOkCancel(QWidget* parent, const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
    box.setObjectName(okCancelBoxName);
    // Buttons by role, with their texts and no pictures: the text says it
    // all. A standard button would come with the style's picture, read from
    // its files (and left in the pixmap cache by each box), only to have it
    // taken off again. The roles place them as OK and Cancel are placed.
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);

    // Not modal in the toolkit's sense, which would also drop the window's
    // close request while the box is up; InputBlock keeps the rest of the
    // modal behaviour.
    box.setWindowModality(Qt::NonModal);
    InputBlock block(parent->window(), &box);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    // The dialog placed the box by its size before showing; the box takes
    // its real size only as it shows, so it stands centred over the window
    // where the window manager keeps the place asked for (mutter, KWin).
    QRect place = box.frameGeometry();
    place.moveCenter(parent->window()->frameGeometry().center());
    box.move(place.topLeft());
    box.activateWindow();
    if (box.isVisible()) {
        loop.exec();
    }
    return box.clickedButton() == ok ? OK : Cancel;
}
