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
// goes when the thread ends.
//
// The ring's first pictures come from a Ring, whose thread finds, loads and
// measures the face while the window gets ready to show; the pictures follow
// once the stars' colours and the screen are known. Any later picture is
// made on a short thread of its own while the star waits.
// No widget is ever used by two threads at once: the threads see only
// copies of what they draw.
#pragma once

#include <QFont>
#include <QHash>
#include <QHashFunctions>
#include <QImage>
#include <QLabel>
#include <QRegion>

#include <memory>
#include <vector>

class QThread;

class StarLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StarLabel(const QString& text, QWidget* parent = nullptr);

    // The ring's face, size and first pictures, worked out on a thread that
    // starts when the Ring is made and runs beside the window's own work.
    class Ring
    {
    public:
        // For stars that show text; the thread starts at once.
        explicit Ring(const QString& text);
        // Waits for the thread to end (once it has loaded the face, if fit
        // never came) and gives back the memory it leaves.
        ~Ring();
        Ring(const Ring&) = delete;
        Ring& operator=(const Ring&) = delete;

        // Gives every star (all of the ring's glyph, on the window's ground)
        // the star font, its size and a mask of its ink with a pixel to
        // spare, waiting for the thread where it has not measured the face
        // yet, and has it draw the pictures of the colours the stars have
        // now. Once.
        void fit(const std::vector<StarLabel*>& stars);
        // Waits for those pictures and keeps them for the stars' paints; the
        // thread then ends on its own (the Ring waits for that when it
        // goes). Returns the pixels the glyph touches, however faintly,
        // within a star; nothing without fit. Once.
        QRegion finish(const std::vector<StarLabel*>& stars);

    private:
        struct Exchange;
        std::shared_ptr<Exchange> exchange;
        std::unique_ptr<QThread> thread;
        bool fitted = false; // and not finished yet
    };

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
        friend size_t qHash(const Look& look, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, look.text, look.font, look.colour, look.ground,
                              look.size.width(), look.size.height(), look.ratio,
                              look.alignment.toInt(), look.enabled);
        }
    };
    Look currentLook(const QColor& ground) const;
    // Three colours and one glyph: the whole ring shares a handful of
    // pictures, one for each look.
    static QHash<Look, QImage>& pictures();

    Look look;
    QImage picture;
};
