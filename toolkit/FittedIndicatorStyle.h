// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The style of the radio buttons. A radio button lower than the style's
// indicator (驴's is 12 pixels high, the indicator 14) would have its circle
// cut flat at top and bottom; here the circle shrinks to the button's height
// and stands in the middle of it, level with the text, about the same centre
// as before. The text stays where it was; every other element is drawn by
// the application's style.
#pragma once

#include <QProxyStyle>

class FittedIndicatorStyle : public QProxyStyle
{
    Q_OBJECT

public:
    FittedIndicatorStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
