// The Warp look: light top-left and dark bottom-right edges, grey faces, a
// black ring round the default button, dotted focus frames.
#include "pm/look.h"

#include <QFontMetrics>
#include <QPainterPath>

#include "pm/colors.h"
#include "pm/pointers.h"
#include "pm/pres_params.h"
#include "pm/presentation_space.h"
#include "pm/text_layout.h"

namespace pm::look {

namespace {

QColor Qt(ULONG rgb) {
    return QColor::fromRgb(rgb & 0xFFFFFF);
}

void Paint(HPS hps, const RECTL& rect, const std::function<void(QPainter&, const QRect&)>& draw) {
    PresentationSpace* ps = FindPresentationSpace(hps);
    if (ps == nullptr) {
        return;
    }
    QRect area = ToImage(*ps, rect);
    PaintWith(*ps, area, [&](QPainter& painter) { draw(painter, area); });
}

RECTL Inset(const RECTL& r, LONG by) {
    return RECTL{r.xLeft + by, r.yBottom + by, r.xRight - by, r.yTop - by};
}

void DrawSystemIcon(QPainter& painter, const QRect& box, LONG sptr) {
    painter.setRenderHint(QPainter::Antialiasing);
    QRect inner = box.adjusted(2, 2, -2, -2);
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(std::max(8, inner.height() * 2 / 3));
    painter.setFont(font);
    auto badge = [&](const QColor& fill, const QString& mark) {
        painter.setBrush(fill);
        painter.setPen(QPen(Qt(0x000000), 1));
        painter.drawEllipse(inner);
        painter.setPen(Qt(0xFFFFFF));
        painter.drawText(inner, ::Qt::AlignCenter, mark);
    };
    switch (sptr) {
        case SPTR_ICONINFORMATION:
            badge(Qt(0x0000C0), "i");
            break;
        case SPTR_ICONQUESTION:
            badge(Qt(0x008000), "?");
            break;
        case SPTR_ICONERROR:
            badge(Qt(0xC00000), "X");
            break;
        case SPTR_ICONWARNING: {
            QPainterPath triangle;
            triangle.moveTo(inner.center().x(), inner.top());
            triangle.lineTo(inner.right(), inner.bottom());
            triangle.lineTo(inner.left(), inner.bottom());
            triangle.closeSubpath();
            painter.setPen(QPen(Qt(0x000000), 1));
            painter.setBrush(Qt(0xFFD800));
            painter.drawPath(triangle);
            painter.drawText(inner.adjusted(0, inner.height() / 5, 0, 0), ::Qt::AlignCenter, "!");
            break;
        }
        case SPTR_FOLDER:
            painter.setPen(Qt(0x000000));
            painter.setBrush(Qt(0xE8C050));
            painter.drawRect(inner.adjusted(0, inner.height() / 4, 0, 0));
            break;
        default:  // files, programs and the rest: a page with a folded corner
            painter.setPen(Qt(0x000000));
            painter.setBrush(Qt(0xFFFFFF));
            painter.drawRect(inner.adjusted(inner.width() / 6, 0, -inner.width() / 6, 0));
            break;
    }
}

}  // namespace

ULONG Rgb(LONG color) {
    return RgbFromColor(color);
}

ULONG Foreground(HWND hwnd, LONG defaultColor) {
    return QueryPresColor(hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX)
        .value_or(RgbFromColor(defaultColor));
}

ULONG Background(HWND hwnd, LONG defaultColor) {
    return QueryPresColor(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX)
        .value_or(RgbFromColor(defaultColor));
}

ULONG HiliteForeground(HWND hwnd) {
    return QueryPresColor(hwnd, PP_HILITEFOREGROUNDCOLOR, PP_HILITEFOREGROUNDCOLORINDEX)
        .value_or(RgbFromColor(SYSCLR_HILITEFOREGROUND));
}

ULONG HiliteBackground(HWND hwnd) {
    return QueryPresColor(hwnd, PP_HILITEBACKGROUNDCOLOR, PP_HILITEBACKGROUNDCOLORINDEX)
        .value_or(RgbFromColor(SYSCLR_HILITEBACKGROUND));
}

ULONG DisabledForeground(HWND hwnd) {
    return QueryPresColor(hwnd, PP_DISABLEDFOREGROUNDCOLOR, PP_DISABLEDFOREGROUNDCOLORINDEX)
        .value_or(RgbFromColor(SYSCLR_MENUDISABLEDTEXT));
}

void Fill(HPS hps, const RECTL& rect, ULONG rgb) {
    Paint(hps, rect,
          [&](QPainter& painter, const QRect& area) { painter.fillRect(area, Qt(rgb)); });
}

RECTL DrawEdge(HPS hps, const RECTL& rect, Edge edge, LONG width) {
    ULONG light = RgbFromColor(SYSCLR_BUTTONLIGHT);
    ULONG dark = RgbFromColor(SYSCLR_BUTTONDARK);
    ULONG topLeft = edge == Edge::kRaised ? light : dark;
    ULONG bottomRight = edge == Edge::kRaised ? dark : light;
    Paint(hps, rect, [&](QPainter& painter, const QRect& area) {
        for (LONG i = 0; i < width; ++i) {
            QRect r = area.adjusted(i, i, -i, -i);
            painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt(topLeft));
            painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), Qt(topLeft));
            painter.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 1, 1), Qt(bottomRight));
            painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 1), Qt(bottomRight));
        }
    });
    return Inset(rect, width);
}

RECTL DrawButtonFace(HPS hps, const RECTL& rect, const ButtonState& state) {
    RECTL face = rect;
    if (state.isDefault) {
        Paint(hps, rect, [&](QPainter& painter, const QRect& area) {
            AlignStrokes(painter);
            painter.setPen(Qt(RgbFromColor(SYSCLR_BUTTONDEFAULT)));
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        });
        face = Inset(rect, 1);
    }
    Fill(hps, face, RgbFromColor(SYSCLR_BUTTONMIDDLE));
    RECTL content = DrawEdge(hps, face, state.pressed ? Edge::kSunken : Edge::kRaised, 2);
    if (state.pressed) {
        content.xLeft += 1;
        content.xRight += 1;
        content.yBottom -= 1;
        content.yTop -= 1;
    }
    if (state.focused) {
        DrawFocusFrame(hps, Inset(content, 1));
    }
    return content;
}

void DrawFocusFrame(HPS hps, const RECTL& rect) {
    Paint(hps, rect, [&](QPainter& painter, const QRect& area) {
        QPen pen(Qt(0x000000), 1, ::Qt::DotLine);
        AlignStrokes(painter);
        painter.setPen(pen);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    });
}

void DrawSelection(HPS hps, const RECTL& rect, HWND hwnd) {
    Fill(hps, rect, HiliteBackground(hwnd));
}

void DrawLabel(HPS hps, const RECTL& rect, std::string_view text, ULONG flags, ULONG rgb,
               bool enabled) {
    PresentationSpace* ps = FindPresentationSpace(hps);
    if (ps == nullptr) {
        return;
    }
    TextRequest request;
    request.text = text;
    request.rect = rect;
    request.flags = flags | DT_MNEMONIC;
    request.foreground = Qt(enabled ? rgb : RgbFromColor(SYSCLR_MENUDISABLEDTEXT));
    DrawTextLine(*ps, request, nullptr);
}

void DrawCheckMark(HPS hps, const RECTL& rect, ULONG rgb) {
    Paint(hps, rect, [&](QPainter& painter, const QRect& area) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt(rgb), 2));
        QRect r = area.adjusted(2, 2, -2, -2);
        painter.drawPolyline(
            QPolygon({QPoint(r.left(), r.center().y()),
                      QPoint(r.left() + r.width() / 3, r.bottom()), QPoint(r.right(), r.top())}));
    });
}

void DrawArrow(HPS hps, const RECTL& rect, Arrow direction, ULONG rgb) {
    Paint(hps, rect, [&](QPainter& painter, const QRect& area) {
        QRect r = area.adjusted(area.width() / 4, area.height() / 4, -area.width() / 4,
                                -area.height() / 4);
        QPolygon shape;
        switch (direction) {
            case Arrow::kUp:
                shape << QPoint(r.left(), r.bottom()) << QPoint(r.right(), r.bottom())
                      << QPoint(r.center().x(), r.top());
                break;
            case Arrow::kDown:
                shape << QPoint(r.left(), r.top()) << QPoint(r.right(), r.top())
                      << QPoint(r.center().x(), r.bottom());
                break;
            case Arrow::kLeft:
                shape << QPoint(r.right(), r.top()) << QPoint(r.right(), r.bottom())
                      << QPoint(r.left(), r.center().y());
                break;
            case Arrow::kRight:
                shape << QPoint(r.left(), r.top()) << QPoint(r.left(), r.bottom())
                      << QPoint(r.right(), r.center().y());
                break;
        }
        painter.setPen(Qt(rgb));
        painter.setBrush(Qt(rgb));
        painter.drawPolygon(shape);
    });
}

void DrawSeparator(HPS hps, const RECTL& rect) {
    Paint(hps, rect, [&](QPainter& painter, const QRect& area) {
        int y = area.center().y();
        painter.fillRect(QRect(area.left(), y, area.width(), 1),
                         Qt(RgbFromColor(SYSCLR_BUTTONDARK)));
        painter.fillRect(QRect(area.left(), y + 1, area.width(), 1),
                         Qt(RgbFromColor(SYSCLR_BUTTONLIGHT)));
    });
}

void DrawPointerImage(HPS hps, const RECTL& box, HPOINTER hptr, bool halftoned) {
    const QImage* image = PointerImage(hptr);
    LONG sptr = SystemPointerId(hptr);
    Paint(hps, box, [&](QPainter& painter, const QRect& area) {
        if (halftoned) {
            painter.setOpacity(0.5);
        }
        if (image != nullptr) {
            painter.drawImage(area, *image);
        } else if (sptr != 0) {
            DrawSystemIcon(painter, area, sptr);
        }
    });
}

QImage PointerImageOfSize(HPOINTER hptr, int size) {
    QImage result(size, size, QImage::Format_ARGB32_Premultiplied);
    result.fill(::Qt::transparent);
    QPainter painter(&result);
    const QRect area(0, 0, size, size);
    if (const QImage* image = PointerImage(hptr)) {
        painter.drawImage(area, *image);
    } else if (LONG sptr = SystemPointerId(hptr); sptr != 0) {
        DrawSystemIcon(painter, area, sptr);
    }
    return result;
}

FontInfo QueryFontInfo(HPS hps) {
    PresentationSpace* ps = FindPresentationSpace(hps);
    if (ps == nullptr) {
        return FontInfo{0, 0, 0, 0};
    }
    QFontMetrics metrics(ps->font);
    return FontInfo{metrics.height(), metrics.ascent(), metrics.descent(),
                    metrics.averageCharWidth()};
}

SIZEL TextExtent(HPS hps, std::string_view text) {
    PresentationSpace* ps = FindPresentationSpace(hps);
    if (ps == nullptr) {
        return SIZEL{0, 0};
    }
    QFontMetrics metrics(ps->font);
    return SIZEL{TextWidth(*ps, text), metrics.height()};
}

}  // namespace pm::look
