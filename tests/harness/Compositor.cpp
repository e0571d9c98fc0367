// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Compositor.h"

#include "KWin.h"
#include "Mutter.h"
#include "RemoteDesktop.h"
#include "Sway.h"

#include <QStandardPaths>

// Picks and checks the compositors for the Wayland tests: byName() builds the Sway, Mutter or KWin
// object for a name, lacking() says what this machine needs before one can be started, and view()
// finds one window among what the concrete compositor's views() lists.
std::unique_ptr<Compositor> Compositor::byName(const QString& name)
{
    if (name == QLatin1String("sway")) {
        return std::make_unique<Sway>();
    }
    if (name == QLatin1String("mutter")) {
        return std::make_unique<Mutter>();
    }
    if (name == QLatin1String("kwin")) {
        return std::make_unique<KWin>();
    }
    return nullptr;
}

// An unknown name also returns a non-empty message, so it is a skip as well.
QString Compositor::lacking(const QString& name)
{
    // Each compositor's own program and the tools that reach it, with the
    // Debian package that has them.
    std::vector<std::pair<const char*, const char*>> needs;
    if (name == QLatin1String("sway")) {
        needs = {{"sway", "sway"}, {"swaymsg", "sway"}, {"grim", "grim"}, {"wtype", "wtype"}};
    } else if (name == QLatin1String("mutter")) {
        // Order matters: mutter is asked about --nested only once the program is found.
        if (QStandardPaths::findExecutable(QStringLiteral("mutter")).isEmpty()) {
            needs = {{"mutter", "mutter"}};
        } else if (Mutter::offers(QStringLiteral("--nested"))) {
            // Nested mutter runs inside Xvfb and takes input from xdotool; otherwise it runs
            // headless and needs PipeWire.
            needs = {{"Xvfb", "xvfb"}, {"xdotool", "xdotool"}};
        } else if (!RemoteDesktop::available()) {
            return QStringLiteral("this mutter runs headless only, and the harness was built "
                                  "without PipeWire to see its screen (libpipewire-0.3-dev)");
        } else {
            needs = {{"pipewire", "pipewire-bin"}};
        }
    } else if (name == QLatin1String("kwin")) {
        needs = {{"kwin_wayland", "kwin-wayland"}, {"Xvfb", "xvfb"}, {"xdotool", "xdotool"}};
    } else {
        return QStringLiteral("no compositor called %1").arg(name);
    }
    QStringList missing;
    for (const auto& [program, package] : needs) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
            missing << QStringLiteral("%1 is missing (Debian's %2)")
                           .arg(QString::fromLatin1(program), QString::fromLatin1(package));
        }
    }
    // For example, sway lacking grim and wtype gives "grim is missing (Debian's grim); wtype is
    // missing (Debian's wtype)".
    return missing.join(QStringLiteral("; "));
}

std::optional<Compositor::View> Compositor::view(qint64 id) const
{
    // Each call asks for a fresh list, which under KWin runs a script. The first match is
    // returned, and nullopt means the id is unknown or the window is gone.
    for (const View& v : views()) {
        if (v.id == id) {
            return v;
        }
    }
    return std::nullopt;
}
