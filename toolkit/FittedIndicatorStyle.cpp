// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "FittedIndicatorStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

FittedIndicatorStyle::FittedIndicatorStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

void FittedIndicatorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                         QPainter* painter, const QWidget* widget) const
{
    if (element != PE_IndicatorRadioButton || !widget ||
        option->rect.height() <= widget->height()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A square as high as the button, about the indicator's centre.
    QStyleOptionButton fitted;
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        fitted = *button;
    } else {
        fitted.QStyleOption::operator=(*option);
    }
    fitted.rect = QRect(0, 0, widget->height(), widget->height());
    fitted.rect.moveCenter(QPoint(option->rect.center().x(), widget->rect().center().y()));
    QProxyStyle::drawPrimitive(element, &fitted, painter, widget);
}
