// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// An animal: a radio button as the layout gives it. It takes a click
// anywhere in its rectangle: Qt's takes it only on its circle and its label,
// and a label fitted smaller than its button would leave the rest of the
// button dead. And its circle fits it: a button lower than the style's
// indicator (驴's is 12 pixels high, Fusion's indicator 14) would have its
// circle cut flat at top and bottom; here the circle shrinks to the
// button's height and stands in the middle of it, level with the text,
// about the same centre as before, and the text follows the smaller circle
// at the style's own spacing. Every part is drawn by the button's style,
// the application's, whatever it is at the time.
#pragma once

#include <QRadioButton>
#include <QStyleOptionButton>

class FittedRadioButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

    // What its style draws its label from: the label's place, beside the
    // circle, and the button's state.
    QStyleOptionButton labelOption() const;

protected:
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
    void paintEvent(QPaintEvent* event) override;
};
