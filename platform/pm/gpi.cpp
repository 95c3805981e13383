// Drawing through a presentation space: rectangles, text, borders, lines and
// pointers, with PM's colours and background mixes.
#include <QFontMetrics>

#include <cstring>

#include "pm/look.h"
#include "pm/pointers.h"
#include "pm/presentation_space.h"
#include "pm/text_layout.h"

namespace pm {

namespace {

constexpr LONG kGpiOk = 1;

PresentationSpace* Space(HPS hps) {
    return FindPresentationSpace(hps);
}

std::string_view TextOf(LONG cch, PCCH text) {
    if (text == nullptr) {
        return {};
    }
    return cch < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(cch));
}

}  // namespace

}  // namespace pm

using namespace pm;

BOOL WinFillRect(HPS hps, PRECTL prcl, LONG lColor) {
    PresentationSpace* ps = Space(hps);
    if (ps == nullptr || prcl == nullptr) {
        return FALSE;
    }
    QRect area = ToImage(*ps, *prcl);
    QColor color = ResolveColor(*ps, lColor, CLR_BACKGROUND);
    PaintWith(*ps, area, [&](QPainter& painter) { painter.fillRect(area, color); });
    return TRUE;
}

BOOL WinInvertRect(HPS hps, PRECTL prcl) {
    PresentationSpace* ps = Space(hps);
    if (ps == nullptr || prcl == nullptr) {
        return FALSE;
    }
    QRect area = ToImage(*ps, *prcl);
    PaintWith(*ps, area, [&](QPainter& painter) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(area, Qt::white);
    });
    return TRUE;
}

LONG WinDrawText(HPS hps, LONG cchText, PCCH lpchText, PRECTL prcl, LONG clrFore, LONG clrBack,
                 ULONG flCmd) {
    PresentationSpace* ps = Space(hps);
    if (ps == nullptr || prcl == nullptr) {
        return 0;
    }
    TextRequest request;
    request.text = TextOf(cchText, lpchText);
    request.rect = *prcl;
    request.flags = flCmd;
    request.foreground =
        ResolveColor(*ps, clrFore == CLR_DEFAULT ? ps->color : clrFore, SYSCLR_WINDOWTEXT);
    request.background =
        ResolveColor(*ps, clrBack == CLR_DEFAULT ? ps->backColor : clrBack, CLR_BACKGROUND);
    request.overpaint = ps->backMix == BM_OVERPAINT;
    return DrawTextLine(*ps, request, prcl);
}

BOOL WinDrawBorder(HPS hps, PRECTL prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack,
                   ULONG flCmd) {
    PresentationSpace* ps = Space(hps);
    if (ps == nullptr || prcl == nullptr) {
        return FALSE;
    }
    const RECTL& r = *prcl;
    QColor fore = ResolveColor(*ps, clrFore, SYSCLR_WINDOWFRAME);
    QColor back = ResolveColor(*ps, clrBack, CLR_BACKGROUND);
    QRect outer = ToImage(*ps, r);
    QRect inner = ToImage(*ps, RECTL{r.xLeft + cx, r.yBottom + cy, r.xRight - cx, r.yTop - cy});
    PaintWith(*ps, outer, [&](QPainter& painter) {
        if ((flCmd & DB_INTERIOR) != 0) {
            painter.fillRect(inner, back);
        }
        QRegion frame = QRegion(outer) - QRegion(inner);
        for (const QRect& part : frame) {
            painter.fillRect(part, fore);
        }
    });
    return TRUE;
}

BOOL WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG fs) {
    PresentationSpace* ps = Space(hps);
    if (ps == nullptr || hptr == NULLHANDLE) {
        return FALSE;
    }
    LONG size = (fs & DP_MINI) != 0 ? 16 : 32;
    RECTL box{x, y, x + size, y + size};
    look::DrawPointerImage(hps, box, hptr, (fs & DP_HALFTONED) != 0);
    return TRUE;
}

BOOL GpiSetBackMix(HPS hps, LONG lMixMode) {
    PresentationSpace* ps = Space(hps);
    if (ps == nullptr) {
        return FALSE;
    }
    ps->backMix = lMixMode == BM_DEFAULT ? BM_LEAVEALONE : lMixMode;
    return TRUE;
}

BOOL GpiSetColor(HPS hps, LONG lColor) {
    PresentationSpace* ps = Space(hps);
    if (ps == nullptr) {
        return FALSE;
    }
    ps->color = lColor;
    return TRUE;
}

BOOL GpiSetBackColor(HPS hps, LONG lColor) {
    PresentationSpace* ps = Space(hps);
    if (ps == nullptr) {
        return FALSE;
    }
    ps->backColor = lColor;
    return TRUE;
}

BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG, LONG, PLONG) {
    PresentationSpace* ps = Space(hps);
    if (ps == nullptr) {
        return FALSE;
    }
    ps->rgbMode = lFormat == LCOLF_RGB && (flOptions & LCOL_RESET) == 0;
    return TRUE;
}

BOOL GpiMove(HPS hps, PPOINTL pptl) {
    PresentationSpace* ps = Space(hps);
    if (ps == nullptr || pptl == nullptr) {
        return FALSE;
    }
    ps->position = *pptl;
    return TRUE;
}

LONG GpiLine(HPS hps, PPOINTL pptl) {
    PresentationSpace* ps = Space(hps);
    if (ps == nullptr || pptl == nullptr) {
        return 0;
    }
    QPoint from = ToImage(*ps, ps->position);
    QPoint to = ToImage(*ps, *pptl);
    QColor color = ResolveColor(*ps, ps->color, SYSCLR_WINDOWTEXT);
    PaintWith(*ps, QRect(from, to).normalized().adjusted(0, 0, 1, 1), [&](QPainter& painter) {
        AlignStrokes(painter);
        painter.setPen(color);
        painter.drawLine(from, to);
    });
    ps->position = *pptl;
    return kGpiOk;
}

LONG GpiCharStringAt(HPS hps, PPOINTL pptl, LONG lCount, PCCH pchString) {
    PresentationSpace* ps = Space(hps);
    if (ps == nullptr || pptl == nullptr) {
        return 0;
    }
    std::string_view text = TextOf(lCount, pchString);
    QFontMetrics metrics(ps->font);
    // The point is on the baseline; the line box reaches the descent below it.
    RECTL box{pptl->x, pptl->y - metrics.descent(), pptl->x + 4096, pptl->y + metrics.ascent()};
    TextRequest request;
    request.text = text;
    request.rect = box;
    request.flags = DT_LEFT | DT_BOTTOM;
    request.foreground = ResolveColor(*ps, ps->color, SYSCLR_WINDOWTEXT);
    request.background = ResolveColor(*ps, ps->backColor, CLR_BACKGROUND);
    request.overpaint = ps->backMix == BM_OVERPAINT;
    DrawTextLine(*ps, request, nullptr);
    ps->position = POINTL{pptl->x + TextWidth(*ps, text), pptl->y};
    return kGpiOk;
}
