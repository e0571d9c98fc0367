// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "FittedRadioButton.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace
{

// The rows that the style's circle takes when drawn in a square of this
// side: every pixel it changes, its faint edge too. Unchecked, as at rest:
// a checked circle has its dot within it.
int circleHeight(const QRadioButton& button, QStyleOptionButton option, int side)
{
    option.rect = QRect(side, side, side, side);
    option.state &= ~(QStyle::State_On | QStyle::State_MouseOver | QStyle::State_HasFocus |
                      QStyle::State_Sunken);
    option.state |= QStyle::State_Off;
    QImage image(3 * side, 3 * side, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        button.style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, &button);
    }
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != qRgb(255, 255, 255)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom - top + 1;
}

} // namespace

int FittedRadioButton::fittedSquare(const QStyleOptionButton& option, int ownSide) const
{
    if (measuredStyle != style() || measuredHeight != height()) {
        measuredStyle = style();
        measuredHeight = height();
        // From the style's own size down, to a square no higher than the
        // button where the style draws no smaller a circle than fits.
        measuredSide = height();
        for (int side = ownSide; side > height(); --side) {
            if (circleHeight(*this, option, side) <= height()) {
                measuredSide = side;
                break;
            }
        }
    }
    return measuredSide;
}

FittedRadioButton::Parts FittedRadioButton::parts(const QStyleOptionButton& option) const
{
    const QStyle* style = this->style();
    const Parts own{style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this),
                    style->subElementRect(QStyle::SE_RadioButtonContents, &option, this),
                    style->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this), false};
    if (own.indicator.height() <= height()) {
        return own;
    }
    // A square about the indicator's centre, in the middle of the button's
    // height; the text and the focus frame about it as far from it as from
    // the style's own.
    const int side = fittedSquare(option, own.indicator.height());
    QRect fitted(0, 0, side, side);
    fitted.moveCenter(QPoint(own.indicator.center().x(), rect().center().y()));
    const int shift = fitted.right() - own.indicator.right();
    return {fitted, own.label.translated(shift, 0).intersected(option.rect),
            own.focus.translated(shift, 0).intersected(option.rect), true};
}

QStyleOptionButton FittedRadioButton::labelOption() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = parts(option).label;
    return option;
}

// The style's own radio button, drawn whole where it fits, else part by part
// from the fitted rectangles.
void FittedRadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const Parts parts = this->parts(option);
    if (!parts.fitted) {
        painter.drawControl(QStyle::CE_RadioButton, option);
        return;
    }
    QStyleOptionButton part = option;
    part.rect = parts.indicator;
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, part);
    part.rect = parts.label;
    painter.drawControl(QStyle::CE_RadioButtonLabel, part);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = parts.focus;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
