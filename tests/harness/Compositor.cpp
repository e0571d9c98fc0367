// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "Compositor.h"

#include "Mutter.h"
#include "Sway.h"

std::unique_ptr<Compositor> Compositor::byName(const QString& name)
{
    if (name == QLatin1String("sway")) {
        return std::make_unique<Sway>();
    }
    if (name == QLatin1String("mutter")) {
        return std::make_unique<Mutter>();
    }
    return nullptr;
}

std::optional<Compositor::View> Compositor::view(qint64 id) const
{
    for (const View& v : views()) {
        if (v.id == id) {
            return v;
        }
    }
    return std::nullopt;
}
