// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "StarLabel.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QStyle>

namespace
{

// The glyph as the label would draw it on the window's plain ground. Text is
// blended with the ground as it is drawn, so the picture holds the ground
// too: copied onto the window it gives exactly the pixels a label would.
QImage drawnStar(const QLabel& label, const QColor& ground, qreal ratio,
                 QImage::Format format = QImage::Format_RGB32)
{
    QImage image(label.size() * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(ground);
    QPainter painter(&image);
    painter.setFont(label.font());
    label.style()->drawItemText(&painter, label.contentsRect(),
                                QStyle::visualAlignment(label.layoutDirection(), label.alignment()),
                                label.palette(), label.isEnabled(), label.text(),
                                label.foregroundRole());
    return image;
}

} // namespace

StarLabel::StarLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Each paint covers all of the star (the mask keeps it to its glyph), so
    // the window need not paint its ground beneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRegion StarLabel::inkRegion() const
{
    const QImage drawn = drawnStar(*this, Qt::transparent, 1, QImage::Format_ARGB32_Premultiplied);
    QList<QRect> runs;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            if (qAlpha(row[x]) == 0) {
                continue;
            }
            const int start = x;
            while (x < drawn.width() && qAlpha(row[x]) != 0) {
                ++x;
            }
            runs.append(QRect(start, y, x - start, 1));
        }
    }
    QRegion ink;
    ink.setRects(runs.constData(), int(runs.size()));
    return ink;
}

void StarLabel::paintEvent(QPaintEvent* event)
{
    // The window's ground shows around the glyph; where that ground is not
    // one plain colour the picture cannot stand for it, and the label paints
    // the ground itself, as the window would have, then its text.
    const QWidget* window = parentWidget();
    const QBrush ground = window ? window->palette().brush(window->backgroundRole()) : QBrush();
    if (ground.style() != Qt::SolidPattern) {
        {
            QPainter painter(this);
            painter.setBrushOrigin(-pos());
            painter.fillRect(rect(), ground);
        }
        QLabel::paintEvent(event);
        return;
    }
    const Look now = currentLook(ground.color());
    if (picture.isNull() || !(now == look)) {
        // Three colours and one glyph: the whole ring shares a handful of
        // pictures.
        static QHash<QString, QImage> pictures;
        const QString key = QStringLiteral("%1|%2|%3|%4|%5x%6|%7|%8|%9")
                                .arg(now.text, now.font.key())
                                .arg(now.colour)
                                .arg(now.ground)
                                .arg(now.size.width())
                                .arg(now.size.height())
                                .arg(now.ratio)
                                .arg(int(now.alignment))
                                .arg(now.enabled);
        auto found = pictures.constFind(key);
        if (found == pictures.constEnd()) {
            found = pictures.insert(key, drawnStar(*this, ground.color(), now.ratio));
        }
        look = now;
        picture = *found;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture);
}

StarLabel::Look StarLabel::currentLook(const QColor& ground) const
{
    return {text(),        font(),     palette().color(foregroundRole()).rgba(),
            ground.rgba(), size(),     devicePixelRatio(),
            alignment(),   isEnabled()};
}
