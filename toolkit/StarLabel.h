// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A star of the ring: a label holding one glyph, redrawn several times a
// second. It keeps the whole label (text, font, colour, size, name) and
// draws the glyph from a picture made once per look instead of laying the
// text out and shaping it again on every paint.
#pragma once

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QRegion>

class StarLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StarLabel(const QString& text, QWidget* parent = nullptr);

    // The pixels the glyph touches, however faintly, within the label.
    QRegion inkRegion() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the picture in hand was made for, so that a paint can tell at a
    // glance whether it still fits.
    struct Look {
        QString text;
        QFont font;
        QRgb colour = 0;
        QRgb ground = 0;
        QSize size;
        qreal ratio = 0;
        Qt::Alignment alignment;
        bool enabled = false;
        bool operator==(const Look&) const = default;
    };
    Look currentLook(const QColor& ground) const;

    Look look;
    QImage picture;
};
