// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "DrawingFloor.h"

#include "Layout.h"
#include "QtText.h"
#include "StarRing.h"
#include "Texts.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace
{

const QString star = QStringLiteral("★");

QRect pixelRect(const layout::Rect& r)
{
    // Each field is converted on its own from layout units to pixels.
    return QRect(layout::pixels(r.left), layout::pixels(r.top), layout::pixels(r.width),
                 layout::pixels(r.height));
}

// The quiz's colour groups: star 3i red, 3i + 1 green, 3i + 2 yellow.
QColor starColour(int index)
{
    static const QColor colours[] = {Qt::red, Qt::green, Qt::yellow};
    // Index modulo 3: star 4 is green, star 29 yellow.
    return colours[index % 3];
}

} // namespace

// Both rectangles are read from the layout by control name; questionLeft stays in layout units, so
// each move is a whole step in them.
DrawingFloor::DrawingFloor()
    : starFont(::starFont(star.front())),
      countRect(pixelRect(layout::controls[layout::indexOf("Label2")].rect)),
      questionRect(pixelRect(layout::controls[layout::indexOf("Text1")].rect)),
      questionLeft(layout::controls[layout::indexOf("Text1")].rect.left)
{
    setWindowTitle(QStringLiteral("Floor"));
    setFixedSize(layout::pixels(layout::form1.clientWidth),
                 layout::pixels(layout::form1.clientHeight));
    const QFontMetrics metrics(starFont);
    starAscent = metrics.ascent();
    // One pixel wider on each side, so that repainting a star also covers the glyph's antialiased
    // edge.
    starBounds = metrics.boundingRect(star).adjusted(-1, -1, 1, 1);
    for (int k = 0; k < layout::starCount; ++k) {
        const layout::Spot& spot = layout::starRing[std::size_t(k)];
        starPlaces[std::size_t(k)] = QPoint(layout::pixels(spot.left), layout::pixels(spot.top));
    }
    // Every star is lit at first, so the first tick puts out two groups.
    lit.fill(true);

    // The same kind of timer as the quiz's, so that both wake alike.
    fast = new QTimer(this);
    fast->setTimerType(Qt::PreciseTimer);
    connect(fast, &QTimer::timeout, this, &DrawingFloor::ringTick);
    fast->start(400);
    slow = new QTimer(this);
    slow->setTimerType(Qt::PreciseTimer);
    connect(slow, &QTimer::timeout, this, &DrawingFloor::clockTick);
    slow->start(1000);
}

QRect DrawingFloor::starRect(int index) const
{
    // The spot is the text's top left; adding the ascent gives the baseline the bounds are
    // measured from, as paintEvent draws it.
    return starBounds.translated(starPlaces[std::size_t(index)] + QPoint(0, starAscent));
}

// One colour group lit, the other two out: only the stars that change are
// repainted.
void DrawingFloor::ringTick()
{
    // Counts 1 to 30, then back to 1.
    ring = ring % 30 + 1;
    // The stars lit: the reds after ticks 1, 4, 7 …, the greens, the yellows.
    const int group = (ring + 2) % 3;
    for (int k = 0; k < layout::starCount; ++k) {
        const bool now = k % 3 == group;
        if (lit[std::size_t(k)] != now) {
            lit[std::size_t(k)] = now;
            update(starRect(k));
        }
    }
}

// The count goes up, the question's box takes a new colour and moves left.
void DrawingFloor::clockTick()
{
    ++count;
    update(countRect);
    // Red goes 0, 10 … 250, then 260 % 255 = 5.
    colourStep = (colourStep + 10) % 255;
    questionColour = QColor(colourStep, 255, 255);
    const QRect before = questionRect;
    questionLeft -= 20;
    if (questionLeft < 0) {
        // Past the left edge, the box starts again at the widget's right edge, in twips.
        questionLeft = width() * layout::twipsPerPixel;
    }
    questionRect.moveLeft(layout::pixels(questionLeft));
    // The old place is repainted too, so the box leaves no trail.
    update(before);
    update(questionRect);
}

void DrawingFloor::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    // Each part is drawn only where the dirty rectangle reaches it.
    if (dirty.intersects(questionRect)) {
        painter.fillRect(questionRect, questionColour);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(questionRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         qtText(texts::question));
    }
    // Nothing is drawn for the count before the first clock tick.
    if (count > 0 && dirty.intersects(countRect)) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(countRect, Qt::AlignLeft | Qt::AlignTop, QString::number(count));
    }
    painter.setFont(starFont);
    for (int k = 0; k < layout::starCount; ++k) {
        if (lit[std::size_t(k)] && dirty.intersects(starRect(k))) {
            painter.setPen(starColour(k));
            painter.drawText(starPlaces[std::size_t(k)] + QPoint(0, starAscent), star);
        }
    }
}
