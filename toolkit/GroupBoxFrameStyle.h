// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The style of the window's group box (Frame1). Fusion draws a group box's
// frame from a picture of its own, which it reads through a QPixmap made
// from a file name: a reader left to guess the format, which first loads
// every image-format plugin installed (jpeg, gif, ico, … with their
// libraries) to ask each whether it reads PNG. Nothing public reads that
// picture otherwise, so this style draws the same frame itself, from the
// same picture read by Qt's own PNG reader alone, as Fusion places it. Every
// other element, and the frame under any other style, is the application
// style's.
#pragma once

#include <QPixmap>
#include <QProxyStyle>

class GroupBoxFrameStyle : public QProxyStyle
{
    Q_OBJECT

public:
    GroupBoxFrameStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    QPixmap frame; // null: the application style draws the frame
};
