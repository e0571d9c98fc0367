// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "FittedIndicatorStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

// The proxy wraps a new instance of the application's current style, created by its name, and
// draws everything else through it.
FittedIndicatorStyle::FittedIndicatorStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

// False without a widget, so rectangles asked for no widget stay the style's own; with Fusion's
// 14-pixel indicator on a 12-pixel button it is true.
bool FittedIndicatorStyle::lowered(const QStyleOption* option, const QWidget* widget) const
{
    return widget && QProxyStyle::subElementRect(SE_RadioButtonIndicator, option, widget).height() >
                         widget->height();
}

QRect FittedIndicatorStyle::subElementRect(SubElement element, const QStyleOption* option,
                                           const QWidget* widget) const
{
    const QRect styled = QProxyStyle::subElementRect(element, option, widget);
    // Only the three radio-button sub-elements move, and only when the indicator overflows; every
    // other element passes through unchanged.
    if ((element != SE_RadioButtonIndicator && element != SE_RadioButtonContents &&
         element != SE_RadioButtonFocusRect) ||
        !lowered(option, widget)) {
        return styled;
    }
    // The contents and focus rectangles also need the style's indicator, to measure how far the
    // fitted circle's right edge moved.
    const QRect indicator =
        element == SE_RadioButtonIndicator
            ? styled
            : QProxyStyle::subElementRect(SE_RadioButtonIndicator, option, widget);
    // A square as high as the button, about the indicator's centre.
    QRect fitted(0, 0, widget->height(), widget->height());
    // For example, an indicator spanning x 0 to 13 on a 12-pixel button has centre x 6; the
    // 12-pixel square centred there spans x 1 to 12 and y 0 to 11, so the text shifts 12 - 13 = -1
    // pixel.
    fitted.moveCenter(QPoint(indicator.center().x(), widget->rect().center().y()));
    if (element == SE_RadioButtonIndicator) {
        return fitted;
    }
    // The text, and the focus frame about it, as far from the fitted circle
    // as the style keeps them from its own.
    return styled.translated(fitted.right() - indicator.right(), 0).intersected(option->rect);
}

// The style's own radio button, drawn from the rectangles above.
void FittedIndicatorStyle::drawControl(ControlElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    // Anything but a lowered radio button, or an option that is not a button option, is drawn
    // whole by the base style.
    if (element != CE_RadioButton || !button || !lowered(option, widget)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionButton part = *button;
    // These calls go through the overridden subElementRect, so each part lands in its fitted
    // place; the label call below takes the base branch since its element is not CE_RadioButton.
    part.rect = subElementRect(SE_RadioButtonIndicator, option, widget);
    drawPrimitive(PE_IndicatorRadioButton, &part, painter, widget);
    part.rect = subElementRect(SE_RadioButtonContents, option, widget);
    drawControl(CE_RadioButtonLabel, &part, painter, widget);
    if (button->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies the button's state, palette and other base fields into the focus option before
        // its rectangle is replaced.
        focus.QStyleOption::operator=(*button);
        focus.rect = subElementRect(SE_RadioButtonFocusRect, option, widget);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}
