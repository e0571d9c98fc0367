// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "FittedText.h"

#include "FittedRadioButton.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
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

// The control's line.
std::optional<Line> lineOf(const QWidget& control)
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
    if (const auto* radio = dynamic_cast<const FittedRadioButton*>(&control)) {
        return Line{radio->text(), radio->labelArea(), Qt::AlignLeft | Qt::AlignVCenter,
                    radio->rect()};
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

// A text box draws its line within its contents less its text margins, two
// pixels in from either side, centred by the font's whole line height, and
// scrolls a line wider than that (QLineEdit's own painting). A text that the
// program wrote there shows whole, without scrolling. Whatever the user
// types scrolls: only its height must fit, the ink of any line, Latin
// descenders and Chinese alike.
bool wholeInTextBox(const QLineEdit& box, const QFont& font)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    // Within the frame too, where a style's contents take the whole box.
    const int frame = option.lineWidth;
    const QRect inside = box.style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, &box)
                             .marginsRemoved(box.textMargins()) &
                         box.rect().marginsRemoved(QMargins(frame, frame, frame, frame));
    const QFontMetrics metrics(font);
    const QPoint baseline(inside.left() + 2, inside.top() +
                                                 (inside.height() - metrics.height() + 1) / 2 +
                                                 metrics.ascent());
    const auto whole = [&](const QString& text) {
        return inside.contains(metrics.tightBoundingRect(text).translated(baseline));
    };
    static const QString anyLine = QStringLiteral("Tpgjy猪驴");
    const QString written = box.isModified() ? QString() : box.text();
    return whole(anyLine) &&
           (written.isEmpty() ||
            (whole(written) && metrics.horizontalAdvance(written) <= inside.width() - 4));
}

// A group's title is drawn by the style, each its own way, in a place
// that the title's rectangle does not tell: it is drawn here as the style
// draws it, with the title and with a title of one space (which keeps the
// frame where it was), and its ink is where the two differ. It keeps above
// the group's controls, a pixel clear of them, within the group's width.
bool wholeInGroup(const QGroupBox& group, const QFont& font)
{
    if (group.title().isEmpty()) {
        return true;
    }
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.fontMetrics = QFontMetrics(font);
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const auto drawn = [&](const QString& title) {
        option.text = title;
        QImage image(group.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        group.style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, &group);
        return image;
    };
    const QImage titled = drawn(group.title());
    const QImage blank = drawn(QStringLiteral(" "));
    int top = group.height();
    for (const QWidget* child : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        top = std::min(top, child->y());
    }
    // It may start at the left edge, where it is aligned.
    const QRect room(0, 1, group.width() - 1, top - 2);
    for (int y = 0; y < titled.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(titled.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(blank.constScanLine(y));
        for (int x = 0; x < titled.width(); ++x) {
            if (a[x] != b[x] && !room.contains(x, y)) {
                return false;
            }
        }
    }
    return true;
}

bool wholeIn(const QWidget& control, const QFont& font)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        return wholeInTextBox(*box, font);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        return wholeInGroup(*group, font);
    }
    const std::optional<Line> line = lineOf(control);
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
