// Presentation spaces: what an HPS means here. Each drawing call opens a
// QPainter on the top-level window's backing store, clipped to the part of the
// window that is visible (children and siblings above it cut out).
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRegion>

#include <functional>
#include <memory>

#include "pm/backing_store.h"

namespace pm {

struct PresentationSpace {
    HPS hps = NULLHANDLE;
    HWND hwnd = NULLHANDLE;
    HWND topLevel = NULLHANDLE;
    std::shared_ptr<BackingStore> store;
    QRect windowInImage;  // the window's rectangle in image coordinates
    QRegion clip;         // image coordinates
    LONG color = CLR_DEFAULT;
    LONG backColor = CLR_DEFAULT;
    LONG backMix = BM_LEAVEALONE;
    bool rgbMode = false;
    std::string fontName;
    QFont font;
    POINTL position{0, 0};
    QRect dirty;  // what was painted and must reach the host
};

// The space behind a handle, for the thread that owns it; null if unknown.
PresentationSpace* FindPresentationSpace(HPS hps);

// A PM rectangle / point of the space's window in image coordinates.
QRect ToImage(const PresentationSpace& ps, const RECTL& rect);
QPoint ToImage(const PresentationSpace& ps, POINTL point);

// A colour as the space reads it: CLR_/SYSCLR_ index, or RGB in RGB mode.
QColor ResolveColor(const PresentationSpace& ps, LONG color, LONG defaultIndex);

// Runs `draw` with a painter on the store, clipped; records `touched` (image
// coordinates) as dirty. Does nothing without a display (no fonts then).
void PaintWith(PresentationSpace& ps, const QRect& touched,
               const std::function<void(QPainter&)>& draw);

// Makes a one-pixel pen at integer coordinates cover the pixels it names on a
// high-density store too (Qt would centre it on their upper left edges there).
void AlignStrokes(QPainter& painter);

}  // namespace pm
