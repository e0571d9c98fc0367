// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "GroupBoxFrameStyle.h"

#include <QApplication>
#include <QImageReader>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

namespace
{

// Where Fusion keeps its group box frame, among Qt's own resources.
const QString fusionFrame =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
// Fusion's space between the title's line and the frame's top.
constexpr int titleGap = 3;
// The picture's corners, kept as they are while its sides stretch.
constexpr QMargins corners(6, 6, 6, 6);

} // namespace

GroupBoxFrameStyle::GroupBoxFrameStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
    if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
        QImageReader reader(fusionFrame, "png");
        reader.setAutoDetectImageFormat(false);
        frame = QPixmap::fromImage(reader.read());
    }
}

void GroupBoxFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const
{
    if (element != PE_FrameGroupBox || frame.isNull()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Fusion's frame starts below the title's line: the taller of the title
    // and a radio button's indicator.
    const int top =
        qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) +
        titleGap;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), corners, frame);
}
