// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "StretchedPanelStyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace
{

// The corners and the ends of the frame's lines lie within this many pixels
// of the box's edge; the rows and columns between are alike.
constexpr int cornerSize = 5;
constexpr int smallSize = 2 * cornerSize + 1;

} // namespace

StretchedPanelStyle::StretchedPanelStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

void StretchedPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                        QPainter* painter, const QWidget* widget) const
{
    // The frame is drawn on the box's own background: the stretched drawing
    // holds it, so it stands in only where that background is one plain
    // colour beneath the whole frame, at whole pixels.
    const QRect box = option->rect;
    const QBrush ground = option->palette.brush(QPalette::Base);
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || !widget || !widget->autoFillBackground() ||
        widget->backgroundRole() != QPalette::Base || ground.style() != Qt::SolidPattern ||
        box.width() < smallSize || box.height() < smallSize ||
        painter->device()->devicePixelRatio() != 1 ||
        painter->worldTransform().type() > QTransform::TxTranslate) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }

    QImage small(smallSize, smallSize, QImage::Format_RGB32);
    small.fill(ground.color());
    {
        QPainter smallPainter(&small);
        smallPainter.setFont(painter->font());
        QStyleOptionFrame smallOption(*frame);
        smallOption.rect = small.rect();
        QProxyStyle::drawPrimitive(element, &smallOption, &smallPainter, widget);
    }

    // Nine pieces: the corners as drawn, the sides stretched from their
    // middle row or column; the middle is the background, already there.
    const int c = cornerSize;
    const int w = box.width();
    const int h = box.height();
    const int x = box.x();
    const int y = box.y();
    const int s = smallSize;
    painter->drawImage(QPoint(x, y), small, QRect(0, 0, c, c));
    painter->drawImage(QPoint(x + w - c, y), small, QRect(s - c, 0, c, c));
    painter->drawImage(QPoint(x, y + h - c), small, QRect(0, s - c, c, c));
    painter->drawImage(QPoint(x + w - c, y + h - c), small, QRect(s - c, s - c, c, c));
    painter->drawImage(QRect(x + c, y, w - 2 * c, c), small, QRect(c, 0, 1, c));
    painter->drawImage(QRect(x + c, y + h - c, w - 2 * c, c), small, QRect(c, s - c, 1, c));
    painter->drawImage(QRect(x, y + c, c, h - 2 * c), small, QRect(0, c, c, 1));
    painter->drawImage(QRect(x + w - c, y + c, c, h - 2 * c), small, QRect(s - c, c, c, 1));
}
