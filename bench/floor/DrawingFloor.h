// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// The drawing floor: the least a Qt Widgets program costs that shows the
// quiz's motion. One fixed 479 x 357 widget and no controls: it paints the
// ring of 30 stars in the quiz's font and colours, lighting one colour group
// a tick on a 400 ms timer, and on a 1000 ms timer the count and the
// question's box in its new colour and place, repainting only what changed.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <array>

class QTimer;

class DrawingFloor : public QWidget
{
    Q_OBJECT

public:
    DrawingFloor();

    QTimer* fastTimer() const { return fast; }
    QTimer* slowTimer() const { return slow; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ringTick();
    void clockTick();
    QRect starRect(int index) const;

    QFont starFont;
    int starAscent = 0;
    QRect starBounds; // the glyph's ink, relative to its pen position
    std::array<QPoint, 30> starPlaces{};
    std::array<bool, 30> lit{};
    int ring = 0;

    QRect countRect;
    int count = 0;
    QRect questionRect;
    int questionLeft = 0; // in twips, as the quiz moves it
    QColor questionColour{0, 255, 255};
    int colourStep = 0;

    QTimer* fast = nullptr;
    QTimer* slow = nullptr;
};
