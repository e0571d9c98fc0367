// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A star of the ring: a label holding one glyph, redrawn several times a
// second. It keeps the whole label (text, font, colour, size, name) and
// draws the glyph from a picture made once per look instead of laying the
// text out and shaping it again on every paint.
//
// The pictures are made on a thread of their own. Qt keeps every font face
// that a thread has drawn with in that thread's font cache, for as long as
// the thread runs: drawn on the main thread, the star's face (a serif CJK
// face, some MiB of outlines that nothing else in the window uses) would
// stay loaded for the whole run. A thread's font cache, and the face in it,
// goes when the thread ends. The main thread waits meanwhile, so no widget
// is used by two threads at once.
#pragma once

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QRegion>

#include <vector>

class StarLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StarLabel(const QString& text, QWidget* parent = nullptr);

    // Gives every star (all of one glyph, on the window's ground) the star
    // font, its size, a mask of its ink with a pixel to spare, and the
    // pictures of the colours they have now. Returns the pixels the glyph
    // touches, however faintly, within a star.
    static QRegion setUp(const std::vector<StarLabel*>& stars);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What a picture was made for, so that a paint can tell at a glance
    // whether the one in hand still fits.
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
        QString key() const;
    };
    Look currentLook(const QColor& ground) const;

    Look look;
    QImage picture;
};
