// Drawing the built-in file and folder images.
#include "builtin_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace fileicon {

namespace {

QImage BlankImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QImage BuiltinFileImage(int size) {
    QImage image = BlankImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const qreal fold = s * 0.28;
    QPolygonF sheet;
    sheet << QPointF(s * 0.18, s * 0.06) << QPointF(s * 0.82 - fold, s * 0.06)
          << QPointF(s * 0.82, s * 0.06 + fold) << QPointF(s * 0.82, s * 0.94)
          << QPointF(s * 0.18, s * 0.94);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(1.0, s / 32)));
    painter.setBrush(Qt::white);
    painter.drawPolygon(sheet);
    QPolygonF corner;
    corner << QPointF(s * 0.82 - fold, s * 0.06) << QPointF(s * 0.82 - fold, s * 0.06 + fold)
           << QPointF(s * 0.82, s * 0.06 + fold);
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    painter.drawPolygon(corner);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), std::max(1.0, s / 32)));
    for (qreal y = s * 0.45; y < s * 0.85; y += s * 0.12)
        painter.drawLine(QPointF(s * 0.28, y), QPointF(s * 0.72, y));
    return image;
}

QImage BuiltinFolderImage(int size) {
    QImage image = BlankImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(QPen(QColor(0x60, 0x48, 0x00), std::max(1.0, s / 32)));
    painter.setBrush(QColor(0xE8, 0xC0, 0x40));
    QPainterPath tab;
    tab.addRoundedRect(QRectF(s * 0.06, s * 0.18, s * 0.38, s * 0.2), s * 0.04, s * 0.04);
    painter.drawPath(tab);
    painter.setBrush(QColor(0xF8, 0xD8, 0x60));
    painter.drawRoundedRect(QRectF(s * 0.06, s * 0.28, s * 0.88, s * 0.58), s * 0.05, s * 0.05);
    return image;
}

}  // namespace fileicon
