// The tool bar's icons, drawn in the PM style: flat colours, black outlines,
// a white page or a yellow folder for what the command works on and a
// coloured sign for what it does. 32 x 32 pixels with the picture inside the
// middle 22, so that it also reads on the small buttons, which show only the
// middle of the icon.
#include "resources/tool_icons.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <mutex>

#include "pm/pointers.h"

namespace resources {

namespace {

constexpr int kIconSize = 32;

const QColor kOutline(0, 0, 0);
const QColor kPage(255, 255, 255);
const QColor kPageLine(128, 128, 128);
const QColor kFolder(255, 224, 112);
const QColor kRed(208, 0, 0);
const QColor kGreen(0, 144, 0);
const QColor kBlue(0, 0, 176);
const QColor kSelection(0, 96, 192);
const QColor kBarGrey(200, 200, 200);
const QColor kPencil(240, 176, 32);

void Box(QPainter& p, int x, int y, int w, int h, const QColor& fill) {
    p.setPen(kOutline);
    p.setBrush(fill);
    p.drawRect(x, y, w - 1, h - 1);
}

// A page with a folded corner and text lines.
void Page(QPainter& p, int x, int y, int w, int h) {
    QPolygon outline;
    outline << QPoint(x, y) << QPoint(x + w - 5, y) << QPoint(x + w - 1, y + 4)
            << QPoint(x + w - 1, y + h - 1) << QPoint(x, y + h - 1);
    p.setPen(kOutline);
    p.setBrush(kPage);
    p.drawPolygon(outline);
    p.drawLine(x + w - 5, y, x + w - 5, y + 4);
    p.drawLine(x + w - 5, y + 4, x + w - 1, y + 4);
    p.setPen(kPageLine);
    for (int line = y + 7; line < y + h - 2; line += 3)
        p.drawLine(x + 2, line, x + w - 4, line);
}

void Folder(QPainter& p, int x, int y, int w, int h) {
    p.setPen(kOutline);
    p.setBrush(kFolder);
    p.drawRect(x, y, 7, 3);
    p.drawRect(x, y + 2, w - 1, h - 3);
}

// A thick arrow with a black-edged head at `to`.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QLineF shaft(from, to);
    QLineF unit = shaft.unitVector();
    QPointF direction(unit.dx(), unit.dy());
    QPointF normal(-direction.y(), direction.x());
    QPointF headBase = to - direction * 5.0;
    p.setPen(QPen(colour, 3.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, headBase);
    QPolygonF head;
    head << to << headBase + normal * 4.5 << headBase - normal * 4.5;
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(colour);
    p.drawPolygon(head);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void Cross(QPainter& p, int x, int y, int size) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kRed, 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(x, y, x + size, y + size);
    p.drawLine(x + size, y, x, y + size);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void Plus(QPainter& p, int cx, int cy, const QColor& colour) {
    p.fillRect(cx - 4, cy - 1, 9, 3, colour);
    p.fillRect(cx - 1, cy - 4, 3, 9, colour);
}

void Pencil(QPainter& p, QPointF tip, QPointF end) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kOutline, 5.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(tip, end);
    p.setPen(QPen(kPencil, 3.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(tip, end);
    p.setPen(QPen(kOutline, 2.0, Qt::SolidLine, Qt::RoundCap));
    QLineF shaft(tip, end);
    p.drawLine(tip, shaft.pointAt(0.2));
    p.setRenderHint(QPainter::Antialiasing, false);
}

// Two curved arrows chasing each other around (cx, cy).
void CircleArrows(QPainter& p, QPointF centre, double radius, const QColor& colour) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    for (int half = 0; half < 2; ++half) {
        int start = half * 180 + 20;
        p.setPen(QPen(colour, 3.0, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(circle, start * 16, 130 * 16);
        double end = qDegreesToRadians(static_cast<double>(start + 130));
        QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
        QPointF along(-std::sin(end), -std::cos(end));
        QPointF outward(std::cos(end), -std::sin(end));
        QPolygonF head;
        head << tip + along * 5.0 << tip + outward * 3.5 << tip - outward * 3.5;
        p.setPen(QPen(kOutline, 1.0));
        p.setBrush(colour);
        p.drawPolygon(head);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

// Two panes side by side with the divider at `divider`.
void Panes(QPainter& p, int divider) {
    Box(p, 5, 7, 22, 18, kPage);
    p.fillRect(6, 8, 20, 3, kSelection);
    p.fillRect(divider - 1, 8, 3, 16, kBarGrey);
    p.setPen(kOutline);
    p.drawLine(divider - 1, 8, divider - 1, 23);
    p.drawLine(divider + 1, 8, divider + 1, 23);
}

void DrawFlip(QPainter& p) {
    Box(p, 5, 5, 16, 6, kBarGrey);
    for (int x = 7; x < 19; x += 4)
        p.fillRect(x, 7, 3, 2, kBlue);
    Box(p, 21, 11, 6, 16, kBarGrey);
    for (int y = 13; y < 25; y += 4)
        p.fillRect(23, y, 2, 3, kBlue);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kGreen, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(5, 6, 12, 18), 180 * 16, 90 * 16);
    p.setRenderHint(QPainter::Antialiasing, false);
    Arrow(p, QPointF(11, 24), QPointF(19, 24), kGreen);
}

void DrawDelete(QPainter& p) {
    Page(p, 7, 5, 16, 21);
    Cross(p, 13, 13, 12);
}

void DrawCopy(QPainter& p) {
    Page(p, 5, 5, 14, 18);
    Page(p, 13, 10, 14, 18);
}

void DrawMove(QPainter& p) {
    Page(p, 5, 5, 13, 18);
    Arrow(p, QPointF(12, 21), QPointF(27, 21), kGreen);
}

void DrawRename(QPainter& p) {
    Page(p, 5, 4, 15, 19);
    Box(p, 9, 18, 18, 9, kPage);
    p.fillRect(11, 20, 9, 5, kSelection);
    p.setPen(kOutline);
    p.drawLine(22, 19, 22, 25);
    p.drawLine(21, 19, 23, 19);
    p.drawLine(21, 25, 23, 25);
}

void DrawAttributes(QPainter& p) {
    Page(p, 5, 4, 22, 24);
    for (int row = 0; row < 3; ++row) {
        int y = 10 + row * 6;
        Box(p, 8, y, 5, 5, kPage);
        p.setPen(kPageLine);
        p.drawLine(15, y + 2, 23, y + 2);
        if (row != 1) {
            p.setPen(QPen(kGreen, 1.5));
            p.drawLine(9, y + 2, 10, y + 3);
            p.drawLine(10, y + 3, 12, y);
        }
    }
}

void ListLines(QPainter& p, bool marked) {
    Box(p, 5, 5, 22, 22, kPage);
    for (int row = 0; row < 4; ++row) {
        int y = 8 + row * 4;
        if (marked)
            p.fillRect(7, y, 18, 3, kSelection);
        else
            p.fillRect(7, y + 1, 18, 1, kPageLine);
    }
}

void DrawMarkAll(QPainter& p) {
    ListLines(p, true);
}

void DrawUnMarkAll(QPainter& p) {
    ListLines(p, false);
    p.fillRect(17, 22, 9, 3, kRed);
}

// A clamp: two jaws with arrows pointing in (compress) or out.
void Clamp(QPainter& p, bool inward) {
    // The load between the jaws is squeezed flat or springs back up.
    if (inward)
        Box(p, 11, 13, 10, 7, kFolder);
    else
        Box(p, 11, 9, 10, 15, kFolder);
    p.fillRect(5, 5, 22, 3, kBarGrey);
    p.fillRect(5, 24, 22, 3, kBarGrey);
    p.setPen(kOutline);
    p.setBrush(Qt::NoBrush);
    p.drawRect(5, 5, 21, 2);
    p.drawRect(5, 24, 21, 2);
    if (inward) {
        Arrow(p, QPointF(8, 9), QPointF(8, 16), kBlue);
        Arrow(p, QPointF(24, 23), QPointF(24, 16), kBlue);
    } else {
        Arrow(p, QPointF(8, 16), QPointF(8, 9), kBlue);
        Arrow(p, QPointF(24, 16), QPointF(24, 23), kBlue);
    }
}

void DrawCompress(QPainter& p) {
    Clamp(p, true);
}

void DrawUnCompress(QPainter& p) {
    Clamp(p, false);
}

void DrawSetDestination(QPainter& p) {
    Folder(p, 5, 9, 18, 15);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kOutline, 1.0));
    for (double radius : {6.0, 4.0, 2.0}) {
        p.setBrush(radius == 4.0 ? kPage : kRed);
        p.drawEllipse(QPointF(21.5, 20.5), radius, radius);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

void DrawSwap(QPainter& p) {
    Folder(p, 4, 4, 12, 10);
    Folder(p, 16, 18, 12, 10);
    Arrow(p, QPointF(17, 8), QPointF(27, 8), kGreen);
    Arrow(p, QPointF(15, 23), QPointF(5, 23), kGreen);
}

void DrawEdit(QPainter& p) {
    Page(p, 5, 4, 17, 23);
    Pencil(p, QPointF(13, 23), QPointF(27, 9));
}

void DrawAppend(QPainter& p) {
    Page(p, 4, 4, 13, 16);
    Page(p, 15, 12, 13, 16);
    Plus(p, 10, 24, kGreen);
}

void DrawSearch(QPainter& p) {
    Page(p, 5, 4, 16, 21);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kOutline, 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 21), QPointF(26, 26));
    p.setPen(QPen(kOutline, 2.0));
    p.setBrush(QColor(192, 224, 255));
    p.drawEllipse(QPointF(17, 17), 5.5, 5.5);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void DrawRefresh(QPainter& p) {
    CircleArrows(p, QPointF(16, 16), 8.0, kGreen);
}

void DrawDividerRight(QPainter& p) {
    Panes(p, 13);
    Arrow(p, QPointF(9, 18), QPointF(25, 18), kGreen);
}

void DrawDividerLeft(QPainter& p) {
    Panes(p, 19);
    Arrow(p, QPointF(23, 18), QPointF(7, 18), kGreen);
}

using DrawIcon = void (*)(QPainter&);

// In button order, 101 to 118.
constexpr DrawIcon kIcons[kToolIconCount] = {
    DrawFlip,    DrawDelete,    DrawCopy,     DrawMove,       DrawRename,         DrawAttributes,
    DrawMarkAll, DrawUnMarkAll, DrawCompress, DrawUnCompress, DrawSetDestination, DrawSwap,
    DrawEdit,    DrawAppend,    DrawSearch,   DrawRefresh,    DrawDividerRight,   DrawDividerLeft,
};

QByteArray Render(DrawIcon draw) {
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        draw(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

void RegisterToolIcons() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        for (unsigned index = 0; index < kToolIconCount; ++index) {
            QByteArray png = Render(kIcons[index]);
            pm::RegisterPointerResource(kFirstToolIcon + index,
                                        reinterpret_cast<const unsigned char*>(png.constData()),
                                        static_cast<size_t>(png.size()));
        }
    });
}

}  // namespace resources
