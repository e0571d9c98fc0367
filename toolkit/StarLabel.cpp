// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "StarLabel.h"

#include "StarFont.h"

#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QStyle>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace
{

// Waits for a thread that has drawn with a face to end, and gives back the
// memory it leaves behind.
void endOf(QThread& thread)
{
    thread.wait();
#ifdef __GLIBC__
    // The thread allocated from a malloc arena of its own (the face's tables,
    // its glyphs), which glibc keeps, freed but resident, after the thread
    // has gone: give those pages back to the system.
    malloc_trim(0);
#endif
}

// Runs work on a thread of its own and waits for its result (see
// StarLabel.h). Fonts may go in and out: when a thread's font cache goes, a
// font it served keeps none of its faces, and loads its own again where it
// is next used.
template <typename Work> auto onItsOwnThread(Work work)
{
    decltype(work()) result;
    const std::unique_ptr<QThread> thread(QThread::create([&] { result = work(); }));
    thread->start();
    endOf(*thread);
    return result;
}

// Everything a picture of a star depends on, as values another thread may
// read while the label's own thread waits.
struct Sheet {
    QString text;
    QFont font;
    QSize size;
    Qt::Alignment alignment; // visual
    QPalette palette;
    QPalette::ColorRole role = QPalette::WindowText;
    bool enabled = true;
    const QStyle* style = nullptr;
};

Sheet sheetOf(const QLabel& label)
{
    return {label.text(),      label.font(),
            label.size(),      QStyle::visualAlignment(label.layoutDirection(), label.alignment()),
            label.palette(),   label.foregroundRole(),
            label.isEnabled(), label.style()};
}

// The glyph as the label would draw it on the window's plain ground. Text is
// blended with the ground as it is drawn, so the picture holds the ground
// too: copied onto the window it gives exactly the pixels a label would.
QImage drawnStar(const Sheet& sheet, const QColor& ground, qreal ratio,
                 QImage::Format format = QImage::Format_RGB32)
{
    QImage image(sheet.size * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(ground);
    QPainter painter(&image);
    painter.setFont(sheet.font);
    sheet.style->drawItemText(&painter, QRect(QPoint(0, 0), sheet.size), sheet.alignment,
                              sheet.palette, sheet.enabled, sheet.text, sheet.role);
    return image;
}

// The pixels the glyph touches, however faintly.
QRegion inkOf(const Sheet& sheet)
{
    const QImage drawn = drawnStar(sheet, Qt::transparent, 1, QImage::Format_ARGB32_Premultiplied);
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

// What the ring's thread works out from the face alone.
struct Measured {
    QFont font;
    QSize size;
    QRect inkBox;
};

Measured measured(const QString& text)
{
    Measured m;
    m.font = starFont(text.front());
    const QFontMetrics metrics(m.font);
    // The size QLabel::sizeHint() gives a line of plain text.
    m.size = metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text).size();
    // Where the text puts ink, with a pixel to spare. The label is a line
    // high, taller than its glyph, and the top row reaches into Text1; masked
    // to the ink, a star shown or hidden repaints only where it draws, not a
    // strip of Text1 on every tick of the ring.
    m.inkBox =
        metrics.tightBoundingRect(text).translated(0, metrics.ascent()).adjusted(-1, -1, 1, 1) &
        QRect(QPoint(0, 0), m.size);
    return m;
}

// What the window asks of the ring's thread as it is first shown.
struct Order {
    Sheet sheet; // the first star's, but for its font and size
    QList<QRgb> colours;
    QColor ground;
    bool plainGround = false;
    qreal ratio = 1;
};

struct Drawn {
    QRegion ink;
    QList<QImage> pictures; // one for each colour of the order
};

} // namespace

StarLabel::StarLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Each paint covers all of the star (the mask keeps it to its glyph), so
    // the window need not paint its ground beneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The window's thread and the ring's meet here: the ring's thread hands over
// what it measured; the window gives its order, or none when the ring goes
// unshown; the ring's thread draws it, hands the pictures over and ends.
struct StarLabel::Ring::Exchange {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Measured> measured;
    bool answered = false;
    std::optional<Order> order;
    std::optional<Drawn> drawn;
};

StarLabel::Ring::Ring(const QString& text) : exchange(std::make_shared<Exchange>())
{
    thread.reset(QThread::create([text, exchange = exchange] {
        const Measured m = measured(text);
        std::unique_lock lock(exchange->mutex);
        exchange->measured = m;
        exchange->changed.notify_all();
        exchange->changed.wait(lock, [&exchange] { return exchange->answered; });
        if (!exchange->order) {
            return;
        }
        // Once given, the order stays as it is: it is read without the lock
        // while the window goes on.
        lock.unlock();
        Drawn d;
        Sheet sheet = exchange->order->sheet;
        sheet.font = m.font;
        sheet.size = m.size;
        d.ink = inkOf(sheet);
        for (const QRgb colour : exchange->order->colours) {
            Sheet coloured = sheet;
            coloured.palette.setColor(sheet.role, QColor::fromRgba(colour));
            d.pictures.append(
                exchange->order->plainGround
                    ? drawnStar(coloured, exchange->order->ground, exchange->order->ratio)
                    : QImage());
        }
        lock.lock();
        exchange->drawn = std::move(d);
        lock.unlock();
        exchange->changed.notify_all();
    }));
    thread->start();
}

StarLabel::Ring::~Ring()
{
    {
        const std::lock_guard lock(exchange->mutex);
        exchange->answered = true;
    }
    exchange->changed.notify_all();
    endOf(*thread);
}

void StarLabel::Ring::fit(const std::vector<StarLabel*>& stars)
{
    if (stars.empty()) {
        return;
    }
    const StarLabel& first = *stars.front();
    const QWidget* window = first.parentWidget();
    const QBrush brush = window ? window->palette().brush(window->backgroundRole()) : QBrush();
    Order order{sheetOf(first),
                {},
                brush.color(),
                brush.style() == Qt::SolidPattern,
                first.devicePixelRatio()};
    for (const StarLabel* star : stars) {
        const QRgb colour = star->palette().color(star->foregroundRole()).rgba();
        if (!order.colours.contains(colour)) {
            order.colours.append(colour);
        }
    }
    Measured m;
    {
        std::unique_lock lock(exchange->mutex);
        if (exchange->answered) {
            return; // once only, and not once the Ring is going
        }
        exchange->changed.wait(lock, [this] { return exchange->measured.has_value(); });
        m = *exchange->measured;
        exchange->order = std::move(order);
        exchange->answered = true;
    }
    exchange->changed.notify_all();
    fitted = true;

    for (StarLabel* star : stars) {
        star->setFont(m.font);
        star->resize(m.size);
        star->setMask(QRegion(m.inkBox));
    }
}

QRegion StarLabel::Ring::finish(const std::vector<StarLabel*>& stars)
{
    if (!fitted) {
        return {};
    }
    fitted = false; // once only
    Drawn drawn;
    {
        std::unique_lock lock(exchange->mutex);
        exchange->changed.wait(lock, [this] { return exchange->drawn.has_value(); });
        drawn = std::move(*exchange->drawn);
    }
    // Given by fit, and read by both threads since, never written.
    const Order& order = *exchange->order;
    if (order.plainGround) {
        for (StarLabel* star : stars) {
            const Look now = star->currentLook(order.ground);
            const qsizetype k = order.colours.indexOf(now.colour);
            // A star recoloured since fit, or now on a screen of another
            // pixel ratio, draws its own picture when painted.
            if (k >= 0 && now.ratio == order.ratio) {
                pictures().insert(now, drawn.pictures.at(k));
            }
        }
    }
    return drawn.ink;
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
        auto found = pictures().constFind(now);
        if (found == pictures().constEnd()) {
            const Sheet sheet = sheetOf(*this);
            const QColor plain = ground.color();
            found = pictures().insert(
                now, onItsOwnThread([&] { return drawnStar(sheet, plain, now.ratio); }));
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

QHash<StarLabel::Look, QImage>& StarLabel::pictures()
{
    static QHash<Look, QImage> made;
    return made;
}
