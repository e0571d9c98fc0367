// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "ClientProtocol.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace harness
{

namespace
{

// The time that each of libwayland's lines begins with: milliseconds
// ("[1234567.890]"), or from libwayland 1.24 (Debian testing) the time of
// day ("[18:41:50.573230]").
const QRegularExpression stamp(QStringLiteral(R"(^\[ *[\d:]+\.\d+\] )"));
// "[1234567.890]  -> xdg_toplevel@25.set_title("Quibblemoor")": the time, an
// arrow for what the client sent (none for what it heard), the object, the
// message, its arguments. libwayland 1.23 (Debian 13) names the event queue
// after the time ("{Default Queue}") and writes an object as
// "xdg_toplevel#25".
const QRegularExpression message(QStringLiteral(
    R"(^\[ *[\d:]+\.\d+\] +(?:\{[^}]*\} +)?(?:-> )?(?:discarded )?(\w+)[@#](\d+)\.(\w+)\((.*)\)$)"));
const QRegularExpression
    newXdgSurface(QStringLiteral(R"(^new id xdg_surface[@#](\d+), wl_surface[@#](\d+)$)"));
const QRegularExpression newToplevel(QStringLiteral(R"(^new id xdg_toplevel[@#](\d+)$)"));
const QRegularExpression text(QStringLiteral(R"re(^"(.*)"$)re"));
const QRegularExpression geometry(QStringLiteral(R"(^-?\d+, -?\d+, (\d+), (\d+)$)"));
// wl_keyboard.enter(serial, surface, keys) and leave(serial, surface).
const QRegularExpression keyboardSurface(QStringLiteral(R"(^\d+, (?:wl_surface[@#](\d+)|nil))"));

} // namespace

bool ClientProtocol::isProtocolLine(QByteArrayView line)
{
    // Every line of libwayland's begins with the time, also those of messages
    // that it no longer knows how to read ("discarded [unknown]@39...").
    return stamp.match(QString::fromUtf8(line)).hasMatch();
}

QByteArray ClientProtocol::withoutProtocol(const QByteArray& output)
{
    QByteArray kept;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.isEmpty() && !isProtocolLine(line)) {
            kept += line + '\n';
        }
    }
    return kept;
}

void ClientProtocol::update()
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) {
        return;
    }
    const QByteArray added = file.readAll();
    offset += added.size();
    partial += added;
    qsizetype start = 0;
    for (qsizetype end = partial.indexOf('\n'); end >= 0; end = partial.indexOf('\n', start)) {
        read(QByteArrayView(partial).sliced(start, end - start));
        start = end + 1;
    }
    partial.remove(0, start);
}

void ClientProtocol::read(QByteArrayView line)
{
    if (!line.startsWith('[')) {
        return;
    }
    const QRegularExpressionMatch m = message.match(QString::fromUtf8(line));
    if (!m.hasMatch()) {
        return;
    }
    const QString interface = m.captured(1);
    const quint32 object = m.captured(2).toUInt();
    const QString name = m.captured(3);
    const QString arguments = m.captured(4);
    const auto toplevel = std::find_if(living.begin(), living.end(),
                                       [&](const Toplevel& t) { return t.object == object; });

    if (interface == QLatin1String("xdg_wm_base") && name == QLatin1String("get_xdg_surface")) {
        const QRegularExpressionMatch a = newXdgSurface.match(arguments);
        if (a.hasMatch()) {
            std::erase_if(xdgSurfaces,
                          [&](const auto& s) { return s.first == a.captured(1).toUInt(); });
            xdgSurfaces.emplace_back(a.captured(1).toUInt(), a.captured(2).toUInt());
        }
    } else if (interface == QLatin1String("xdg_surface") && name == QLatin1String("get_toplevel")) {
        const QRegularExpressionMatch a = newToplevel.match(arguments);
        const auto surface = std::find_if(xdgSurfaces.begin(), xdgSurfaces.end(),
                                          [&](const auto& s) { return s.first == object; });
        if (a.hasMatch() && surface != xdgSurfaces.end()) {
            const quint32 id = a.captured(1).toUInt();
            std::erase_if(living, [&](const Toplevel& t) { return t.object == id; });
            living.push_back(Toplevel{++made, id, object, surface->second, {}, {}, {}});
        }
    } else if (interface == QLatin1String("xdg_surface") &&
               name == QLatin1String("set_window_geometry")) {
        const QRegularExpressionMatch a = geometry.match(arguments);
        for (Toplevel& t : living) {
            if (t.xdgSurface == object && a.hasMatch()) {
                t.size = QSize(a.captured(1).toInt(), a.captured(2).toInt());
            }
        }
    } else if (interface == QLatin1String("xdg_toplevel") && toplevel != living.end()) {
        if (name == QLatin1String("destroy")) {
            living.erase(toplevel);
        } else if (name == QLatin1String("set_title") || name == QLatin1String("set_app_id")) {
            const QRegularExpressionMatch a = text.match(arguments);
            (name == QLatin1String("set_title") ? toplevel->title : toplevel->appId) =
                a.hasMatch() ? a.captured(1) : QString();
        }
    } else if (interface == QLatin1String("wl_keyboard")) {
        const QRegularExpressionMatch a = keyboardSurface.match(arguments);
        if (name == QLatin1String("enter") && a.hasMatch()) {
            focus = a.captured(1).toUInt();
        } else if (name == QLatin1String("leave")) {
            focus = 0;
        } else if (name == QLatin1String("repeat_info")) {
            // (rate, delay): no repeat at a rate of 0.
            repeating = arguments.section(u',', 0, 0).trimmed().toInt() > 0;
        }
    } else if (interface == QLatin1String("wl_pointer") && name == QLatin1String("enter")) {
        ++entries;
    }
}

} // namespace harness
