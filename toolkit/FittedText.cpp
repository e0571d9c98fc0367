// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "FittedText.h"

#include "FittedRadioButton.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <functional>
#include <map>

namespace
{

// The style option that a control is painted from, as it stands: Qt keeps
// initStyleOption protected, and a class that makes it public lends it.
template <class Option, class Control> Option optionOf(const Control& control)
{
    struct Lender : Control {
        using Control::initStyleOption;
    };
    Option option;
    (control.*&Lender::initStyleOption)(&option);
    return option;
}

using Drawing = std::function<void(QPainter&)>;

// A picture of what `draw` paints on a control's ground, the size of the
// control with a margin all round, where a text that overflows the control
// shows; in the control's coordinates.
constexpr int margin = 2;

QImage pictureOf(const QSize& size, const QColor& ground, const Drawing& draw)
{
    QImage image(size.grownBy(QMargins(margin, margin, margin, margin)), QImage::Format_RGB32);
    image.fill(ground);
    if (draw) {
        QPainter painter(&image);
        painter.translate(margin, margin);
        draw(painter);
    }
    return image;
}

int change(QRgb a, QRgb b)
{
    return std::max(
        {qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
}

// The ink of a text, drawn in its colour on its ground in one picture and
// not in the other (the control drawn without its text, or its bare
// ground): the pixels that it changes at least half as much as its colour
// differs from its ground, as the text shows on the screen, in a light
// theme or a dark one. In the control's coordinates.
QRect inkOf(const QImage& with, const QImage& without, const QColor& text, const QColor& ground)
{
    const int least = std::max(1, (change(text.rgb(), ground.rgb()) + 1) / 2);
    int left = with.width();
    int right = -1;
    int top = with.height();
    int bottom = -1;
    for (int y = 0; y < with.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(with.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
        for (int x = 0; x < with.width(); ++x) {
            if (change(a[x], b[x]) >= least) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(-margin, -margin);
}

// The ink of a text that a style draws alone, on the control's ground.
QRect inkOf(const QWidget& control, QPalette::ColorRole text, QPalette::ColorRole ground,
            const Drawing& draw)
{
    const QColor colour = control.palette().color(text);
    const QColor under = control.palette().color(ground);
    return inkOf(pictureOf(control.size(), under, draw), pictureOf(control.size(), under, {}),
                 colour, under);
}

// Off the edges of bounds, except the left one where the text is aligned to
// it.
bool keepsOff(const QRect& ink, const QRect& bounds, bool alignedLeft)
{
    return ink.top() > bounds.top() && ink.bottom() < bounds.bottom() &&
           ink.right() < bounds.right() &&
           (alignedLeft ? ink.left() >= bounds.left() : ink.left() > bounds.left());
}

// A label draws its text with its style, in its contents, as aligned.
bool wholeInLabel(const QLabel& label, const QFont& font, const QString& text, QRect& ink)
{
    ink = inkOf(label, label.foregroundRole(), label.backgroundRole(), [&](QPainter& painter) {
        painter.setFont(font);
        label.style()->drawItemText(
            &painter, label.contentsRect(),
            int(QStyle::visualAlignment(label.layoutDirection(), label.alignment())),
            label.palette(), true, text, label.foregroundRole());
    });
    return keepsOff(ink, label.rect(), true);
}

// A push button draws its label within the margins that its style gives it.
bool wholeInButton(const QPushButton& button, const QFont& font, const QString& text, QRect& ink)
{
    auto option = optionOf<QStyleOptionButton>(button);
    option.text = text;
    option.fontMetrics = QFontMetrics(font);
    const QStyle* style = button.style();
    option.rect = style->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    ink = inkOf(button, QPalette::ButtonText, QPalette::Button, [&](QPainter& painter) {
        painter.setFont(font);
        style->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, &button);
    });
    return option.rect.contains(ink);
}

// An animal's label, beside its circle.
bool wholeInRadio(const FittedRadioButton& radio, const QFont& font, const QString& text,
                  QRect& ink)
{
    QStyleOptionButton option = radio.labelOption();
    option.text = text;
    option.fontMetrics = QFontMetrics(font);
    ink = inkOf(radio, QPalette::WindowText, QPalette::Window, [&](QPainter& painter) {
        painter.setFont(font);
        radio.style()->drawControl(QStyle::CE_RadioButtonLabel, &option, &painter, &radio);
    });
    return keepsOff(ink, radio.rect(), false);
}

// The line that a frame draws round a text box, which a text keeps off.
constexpr QMargins frameLine(1, 1, 1, 1);
// QLineEdit keeps its text this far from the left and right of its contents:
// a constant of its own, which no style tells.
constexpr int lineEditSideMargin = 2;

// A text box is drawn as it draws itself, by a stand-in of its size, frame
// and margins that holds the line: QLineEdit places its line by metrics of
// its font and of the text together, as no style call tells, and clips it
// to its contents less its text margins. A line is whole there when all its
// ink shows: as much as the line has drawn freely. A text that the program
// wrote there shows whole, without scrolling. Whatever the user types
// scrolls: only its height must fit, the ink of any line, Latin ascenders
// and descenders and Chinese alike.
bool wholeInTextBox(const QLineEdit& box, const QFont& font, const QString& text, QRect& ink)
{
    // Its contents at this font (a style may give a low box all of its
    // height, frame and all), within the line that a frame draws round it.
    auto option = optionOf<QStyleOptionFrame>(box);
    option.fontMetrics = QFontMetrics(font);
    const QRect inside = box.style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, &box)
                             .marginsRemoved(box.textMargins()) &
                         box.rect().marginsRemoved(frameLine);
    const QColor colour = box.palette().color(QPalette::Text);
    const QColor ground = box.palette().color(QPalette::Base);
    // As wide as the longest line, so that none scrolls: QLineEdit places
    // a line at the same height whatever its width.
    const QFontMetrics metrics(font);
    QLineEdit standIn;
    standIn.setFrame(box.hasFrame());
    standIn.setTextMargins(box.textMargins());
    standIn.setAlignment(box.alignment());
    standIn.setPalette(box.palette());
    standIn.setFont(font);
    standIn.resize(box.width() + metrics.horizontalAdvance(QStringLiteral("bdfhklTgjpqy猪驴")) +
                       metrics.horizontalAdvance(text),
                   box.height());
    const auto drawn = [&](const QString& line) {
        return [&standIn, line](QPainter& painter) {
            standIn.setText(line);
            standIn.setCursorPosition(0);
            standIn.render(&painter, QPoint());
        };
    };
    const QImage blank = pictureOf(standIn.size(), ground, drawn(QString()));
    const auto whole = [&](const QString& line) {
        ink = inkOf(pictureOf(standIn.size(), ground, drawn(line)), blank, colour, ground);
        // Room round the line for any face's ink.
        const QSize size(metrics.horizontalAdvance(line), 2 * metrics.height());
        const QRect free = inkOf(pictureOf(size, ground,
                                           [&](QPainter& painter) {
                                               painter.setFont(font);
                                               painter.setPen(colour);
                                               painter.drawText(QPoint(0, metrics.height()), line);
                                           }),
                                 pictureOf(size, ground, {}), colour, ground);
        return ink.top() >= inside.top() && ink.bottom() <= inside.bottom() &&
               ink.height() >= free.height();
    };
    static const QString anyLines[] = {QStringLiteral("bdfhklTgjpqy"), QStringLiteral("猪驴"),
                                       QStringLiteral("bdfhklTgjpqy猪驴")};
    return std::ranges::all_of(anyLines, whole) &&
           (text.isEmpty() || (whole(text) && metrics.horizontalAdvance(text) <=
                                                  inside.width() - 2 * lineEditSideMargin));
}

// A group's title is drawn by the style, each its own way, in a place
// that the title's rectangle does not tell: it is drawn here as the style
// draws it, with the title and with a title of one space (which keeps the
// frame where it was), and its ink is where the two differ. It keeps above
// the group's controls, a pixel clear of them, within the group's width.
bool wholeInGroup(const QGroupBox& group, const QFont& font, const QString& text, QRect& ink)
{
    auto option = optionOf<QStyleOptionGroupBox>(group);
    option.fontMetrics = QFontMetrics(font);
    const auto drawn = [&](const QString& title) {
        return [&option, &group, &font, title](QPainter& painter) {
            QStyleOptionGroupBox titled = option;
            titled.text = title;
            painter.setFont(font);
            group.style()->drawComplexControl(QStyle::CC_GroupBox, &titled, &painter, &group);
        };
    };
    // A style that gives the title no colour of its own draws it in the
    // window's text colour.
    const QColor colour =
        option.textColor.isValid() ? option.textColor : group.palette().color(QPalette::WindowText);
    const QColor ground = group.palette().color(QPalette::Window);
    ink = inkOf(pictureOf(group.size(), ground, drawn(text)),
                pictureOf(group.size(), ground, drawn(QStringLiteral(" "))), colour, ground);
    int top = group.height();
    for (const QWidget* child : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        top = std::min(top, child->y());
    }
    // It may start at the left edge, where it is aligned.
    return QRect(0, 1, group.width() - 1, top - 2).contains(ink);
}

// The control's text, or what it is fitted for, at this font; its ink.
bool wholeIn(const QWidget& control, const QFont& font, const FitFor& also)
{
    QRect ink;
    bool whole = true;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QString text = also.text.isEmpty() ? label->text() : also.text;
        whole = text.isEmpty() || wholeInLabel(*label, font, text, ink);
    } else if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        whole = button->text().isEmpty() || wholeInButton(*button, font, button->text(), ink);
    } else if (const auto* radio = dynamic_cast<const FittedRadioButton*>(&control)) {
        whole = radio->text().isEmpty() || wholeInRadio(*radio, font, radio->text(), ink);
    } else if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        whole = wholeInTextBox(*box, font, box->isModified() ? QString() : box->text(), ink);
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        whole = group->title().isEmpty() || wholeInGroup(*group, font, group->title(), ink);
    }
    for (const QRect& over : also.covered) {
        whole = whole && !ink.intersects(over);
    }
    return whole;
}

} // namespace

void fitText(QWidget& control, const FitFor& also)
{
    // From the font it would have, its container's.
    if (control.testAttribute(Qt::WA_SetFont)) {
        control.setFont(QFont());
    }
    if (wholeIn(control, control.font(), also)) {
        return;
    }
    QFont font = control.font();
    // A desktop may give its font in pixels.
    if (font.pointSizeF() <= 0) {
        font.setPointSizeF(QFontInfo(font).pointSizeF());
    }
    // The smallest size tried: a text cut at it is left so.
    constexpr qreal smallest = 5;
    while (font.pointSizeF() - 0.5 >= smallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        if (wholeIn(control, font, also)) {
            break;
        }
    }
    control.setFont(font);
}

void fitTexts(const QList<Fitted>& controls)
{
    std::map<QWidget*, qreal> radioSize; // in each container
    for (const Fitted& fitted : controls) {
        fitText(*fitted.control, fitted.also);
        if (qobject_cast<QRadioButton*>(fitted.control)) {
            const qreal size = fitted.control->font().pointSizeF();
            const auto [smallest, first] =
                radioSize.try_emplace(fitted.control->parentWidget(), size);
            smallest->second = std::min(smallest->second, size);
        }
    }
    for (const Fitted& fitted : controls) {
        if (!qobject_cast<QRadioButton*>(fitted.control)) {
            continue;
        }
        QFont font = fitted.control->font();
        const qreal smallest = radioSize.at(fitted.control->parentWidget());
        if (font.pointSizeF() > smallest) {
            font.setPointSizeF(smallest);
            fitted.control->setFont(font);
        }
    }
}
