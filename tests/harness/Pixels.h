// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// What a person sees in a picture of the window's inside, on any display:
// which stars are lit, and whether a box holds any text.
#pragma once

#include "Layout.h"
#include "Wait.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace harness
{

// The lit stars: which colour group is lit, or -1 when the ring shows
// anything but exactly ten stars of one group (0 red: stars 0, 3, ..., 27;
// 1 green: 1, 4, ..., 28; 2 yellow: 2, 5, ..., 29). seen lists the lit
// stars, for a failure's message.
inline int litGroup(const QImage& client, QString* seen = nullptr)
{
    constexpr std::array<QRgb, 3> colours{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0)};
    const auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40 &&
               qAbs(qBlue(a) - qBlue(b)) < 40;
    };
    std::vector<std::pair<int, int>> lit; // star, colour
    for (int star = 0; star < layout::starCount; ++star) {
        const layout::Spot& spot = layout::starRing[std::size_t(star)];
        // An 18-point star is about 24 pixels wide; its label is a line high.
        const QRect box = QRect(layout::pixels(spot.left), layout::pixels(spot.top), 26, 42)
                              .intersected(client.rect());
        std::array<int, 3> count{};
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                for (std::size_t c = 0; c < colours.size(); ++c) {
                    count[c] += near(client.pixel(x, y), colours[c]) ? 1 : 0;
                }
            }
        }
        for (std::size_t c = 0; c < colours.size(); ++c) {
            if (count[c] >= 40) {
                lit.emplace_back(star, int(c));
            }
        }
    }
    if (seen) {
        *seen = QString();
        for (auto [star, colour] : lit) {
            *seen += QStringLiteral("%1:%2 ").arg(star).arg(QLatin1Char("RGY"[colour]));
        }
    }
    if (lit.size() != 10) {
        return -1;
    }
    const int group = lit.front().second;
    for (std::size_t k = 0; k < lit.size(); ++k) {
        if (lit[k] != std::pair{int(3 * k) + group, group}) {
            return -1;
        }
    }
    return group;
}

// Waits for the star ring to move on `steps` times, in the pictures of the
// window's inside that grab() takes; true when it did within ms. The ring
// steps with the program's own clock, so this is time as the program has
// lived it, however slowly a loaded machine let it run: what it would have
// done meanwhile, it would have done. Looks that miss a step count fewer
// steps, never more (two steps between looks show as one change, three as
// none).
template <typename Grab> bool ringSteps(int steps, int ms, Grab grab)
{
    int group = -1;
    int seen = 0;
    return within(ms, [&] {
        const int now = litGroup(grab());
        if (now >= 0 && now != group) {
            seen += group >= 0 ? 1 : 0;
            group = now;
        }
        return seen >= steps;
    });
}

// Ink of a text: dark on any of the window's backgrounds.
inline bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100) {
                return true;
            }
        }
    }
    return false;
}

// The buttons of a title bar that the program draws itself, as [left, right]
// spans of columns, the rightmost (close) first: runs of columns with a pixel
// that stands out from the bar's own colour (its commonest), runs less than
// four columns apart taken as one button, over the bar's right quarter. Not
// by darkness: a window without the focus draws its buttons light grey.
inline std::vector<std::pair<int, int>> titleBarButtons(const QImage& bar)
{
    std::map<QRgb, int> count;
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = 0; x < bar.width(); ++x) {
            ++count[bar.pixel(x, y)];
        }
    }
    if (count.empty()) {
        return {};
    }
    const QRgb ground =
        std::ranges::max_element(count, {}, [](const auto& entry) { return entry.second; })->first;
    const auto standsOut = [&](int x) {
        for (int y = 0; y < bar.height(); ++y) {
            const QRgb pixel = bar.pixel(x, y);
            if (qAbs(qRed(pixel) - qRed(ground)) + qAbs(qGreen(pixel) - qGreen(ground)) +
                    qAbs(qBlue(pixel) - qBlue(ground)) >
                60) {
                return true;
            }
        }
        return false;
    };
    std::vector<std::pair<int, int>> buttons;
    for (int x = bar.width() - 1; x >= bar.width() * 3 / 4; --x) {
        if (!standsOut(x)) {
            continue;
        }
        if (buttons.empty() || buttons.back().first > x + 3) {
            buttons.emplace_back(x, x);
        } else {
            buttons.back().first = x;
        }
    }
    return buttons;
}

} // namespace harness
