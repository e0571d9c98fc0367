// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The style of the radio buttons. A radio button lower than the style's
// indicator (驴's is 12 pixels high, Fusion's indicator 14) would have its
// circle cut flat at top and bottom; here the circle shrinks to the
// button's height and stands in the middle of it, level with the text,
// about the same centre as before, and the text follows the smaller circle
// at the style's own spacing. Every other element is drawn by the
// application's style.
#pragma once

#include <QProxyStyle>

class FittedIndicatorStyle : public QProxyStyle
{
    Q_OBJECT

public:
    FittedIndicatorStyle();

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    // Whether the style's indicator is higher than the button.
    bool lowered(const QStyleOption* option, const QWidget* widget) const;
};
