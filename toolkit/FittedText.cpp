// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "FittedText.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <optional>

namespace
{

// One line of text as a style lays it out: the text, the area it is aligned
// in, how, and the rectangle its ink must keep to.
struct Line {
    QString text;
    QRect area;
    Qt::Alignment alignment;
    QRect bounds;
};

// The control's line in the given font.
std::optional<Line> lineOf(const QWidget& control, const QFont& font)
{
    const QStyle* style = control.style();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return Line{label->text(), label->contentsRect(), label->alignment(), label->rect()};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect face = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return Line{button->text(), face, Qt::AlignCenter, face};
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect area = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return Line{radio->text(), area, Qt::AlignLeft | Qt::AlignVCenter, radio->rect()};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.fontMetrics = QFontMetrics(font);
        option.text = group->title();
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // Above the group's controls, within its width.
        int top = group->height();
        for (const QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            top = std::min(top, child->y());
        }
        return Line{group->title(), title, Qt::AlignLeft | Qt::AlignVCenter,
                    QRect(0, 0, group->width(), top)};
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.rect = box->rect();
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        option.features = QStyleOptionFrame::None;
        // QLineEdit draws within its contents, two pixels in from either side.
        const QRect inside = style->subElementRect(QStyle::SE_LineEditContents, &option, box)
                                 .marginsRemoved(box->textMargins());
        return Line{box->text(), inside.adjusted(2, 0, -2, 0), box->alignment(), inside};
    }
    return std::nullopt;
}

// Where the style puts the line, and where its ink falls then.
bool wholeIn(const Line& line, const QFont& font, const QStyle& style)
{
    if (line.text.isEmpty()) {
        return true;
    }
    const QFontMetrics metrics(font);
    const QRect placed = style.itemTextRect(metrics, line.area, line.alignment, true, line.text);
    const QRect ink = metrics.tightBoundingRect(line.text).translated(
        placed.left(), placed.top() + metrics.ascent());
    return line.bounds.contains(ink);
}

bool wholeIn(const QWidget& control, const QFont& font)
{
    const std::optional<Line> line = lineOf(control, font);
    return !line || wholeIn(*line, font, *control.style());
}

} // namespace

bool textIsWhole(const QWidget& control)
{
    return wholeIn(control, control.font());
}

void fitText(QWidget& control)
{
    // From the font it would have, its container's.
    if (control.testAttribute(Qt::WA_SetFont)) {
        control.setFont(QFont());
    }
    if (textIsWhole(control)) {
        return;
    }
    // The smallest size tried: a text cut at it is left so.
    constexpr qreal smallest = 5;
    QFont font = control.font();
    while (font.pointSizeF() - 0.5 >= smallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        if (wholeIn(control, font)) {
            break;
        }
    }
    control.setFont(font);
}
