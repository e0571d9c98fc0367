// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The style of a text box that is repainted whole every second (Text1, whose
// background colour changes on every tick of the race clock). The frame of
// a text box is a rounded outline drawn with antialiasing, costly to draw at
// full size; along its straight sides every column and row is alike, so the
// frame is drawn once on a small box and stretched to the real one. Every
// other element is drawn by the application's style.
#pragma once

#include <QProxyStyle>

class StretchedPanelStyle : public QProxyStyle
{
    Q_OBJECT

public:
    StretchedPanelStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
