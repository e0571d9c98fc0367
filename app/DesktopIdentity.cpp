// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "DesktopIdentity.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

void setDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(QUIBBLEMOOR_APP_ID));
}

void setProgramIcon()
{
    // The pictures are read as cheaply as they can be: the built-in copy (the
    // installed theme's icon is these same files, and a theme lookup reads
    // the theme's index and folders first), each file by Qt's own PNG reader,
    // told the format and not to guess it. A reader left to guess
    // (QIcon::addFile, QPixmap's file constructor) first asks every
    // image-format plugin whether it reads PNG, loading each with its
    // library: jpeg, gif, ico and whatever else is installed.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QImageReader reader(QStringLiteral(":/icons/quibblemoor-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
}
