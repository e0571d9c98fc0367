// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "FittedRadioButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace
{

// Where the style puts the circle, the label and the focus frame; moved for
// a circle fitted to a button lower than it.
struct Parts {
    QRect indicator;
    QRect label;
    QRect focus;
    bool fitted;
};

Parts partsOf(const QRadioButton& button, const QStyleOptionButton& option)
{
    const QStyle* style = button.style();
    Parts parts{style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button),
                style->subElementRect(QStyle::SE_RadioButtonContents, &option, &button),
                style->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, &button), false};
    if (parts.indicator.height() <= button.height()) {
        return parts;
    }
    // A square as high as the button, about the indicator's centre; the text
    // and the focus frame about it as far from it as from the style's own.
    QRect fitted(0, 0, button.height(), button.height());
    fitted.moveCenter(QPoint(parts.indicator.center().x(), button.rect().center().y()));
    const int shift = fitted.right() - parts.indicator.right();
    return {fitted, parts.label.translated(shift, 0).intersected(option.rect),
            parts.focus.translated(shift, 0).intersected(option.rect), true};
}

} // namespace

QStyleOptionButton FittedRadioButton::labelOption() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = partsOf(*this, option).label;
    return option;
}

// The style's own radio button, drawn whole where it fits, else part by part
// from the fitted rectangles.
void FittedRadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const Parts parts = partsOf(*this, option);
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
