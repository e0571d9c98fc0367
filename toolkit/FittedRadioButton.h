// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// An animal: a radio button as the layout gives it. It takes a click
// anywhere in its rectangle: Qt's takes it only on its circle and its label,
// and a label fitted smaller than its button would leave the rest of the
// button dead. And its circle fits it: a button lower than the style's
// indicator (驴's is 12 pixels high, Fusion's indicator 14, Breeze's and
// Adwaita's more) would have its circle cut flat at top and bottom; here
// the circle is drawn as large as the button's height holds, as the style
// draws it (Fusion fills the square it is given, Breeze and Adwaita leave a
// margin round their circle, which may lie outside the button), in the
// middle of the button, level with the text, about the same centre as
// before, and the text follows it at the style's own spacing. Every part is
// drawn by the button's style, the application's, whatever it is at the
// time.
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

private:
    struct Parts {
        QRect indicator;
        QRect label;
        QRect focus;
        bool fitted;
    };
    // Where the style puts the circle, the label and the focus frame; moved
    // for a circle fitted to a button lower than the style's.
    Parts parts(const QStyleOptionButton& option) const;
    // The side of the square in which the style draws the largest circle
    // that a button of this height holds; measured once for a style and a
    // height.
    int fittedSquare(const QStyleOptionButton& option, int ownSide) const;

    mutable const QStyle* measuredStyle = nullptr;
    mutable int measuredHeight = 0;
    mutable int measuredSide = 0;
};
