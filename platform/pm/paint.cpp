// WinBeginPaint/WinEndPaint and WinGetPS/WinReleasePS: presentation spaces
// clipped to the visible part of a window, presented to the host when done.
#include <QGuiApplication>

#include <map>

#include "pm/colors.h"
#include "pm/display_driver.h"
#include "pm/fonts.h"
#include "pm/pres_params.h"
#include "pm/presentation_space.h"
#include "pm/update_region.h"

namespace pm {

namespace {

// Guards the table; each space itself is used only by the thread that got it.
std::mutex spacesLock;
std::map<HPS, std::unique_ptr<PresentationSpace>> spaces;
HPS nextSpace = 1;

QRect ImageRectOfChildLocked(const Window& child) {
    return ImageRectLocked(child, RECTL{0, 0, child.cx, child.cy});
}

// The window's rectangle minus its visible children and, at every level up to
// the top-level window, minus siblings above it and outside its ancestors.
QRegion VisibleRegionLocked(const Window& window) {
    QRegion region(ImageRectOfChildLocked(window));
    for (HWND hwnd : window.children) {
        Window* child = FindWindowLocked(hwnd);
        if (child != nullptr && (child->style & WS_VISIBLE) != 0) {
            region -= ImageRectOfChildLocked(*child);
        }
    }
    for (const Window* w = &window; w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT;) {
        Window* parent = FindWindowLocked(w->parent);
        if (parent == nullptr) {
            break;
        }
        region &= ImageRectOfChildLocked(*parent);
        for (HWND hwnd : parent->children) {
            if (hwnd == w->hwnd) {
                break;
            }
            Window* sibling = FindWindowLocked(hwnd);
            if (sibling != nullptr && (sibling->style & WS_VISIBLE) != 0) {
                region -= ImageRectOfChildLocked(*sibling);
            }
        }
        w = parent;
    }
    return region;
}

HPS CreateSpace(HWND hwnd, bool forPaint, RECTL* updateOut) {
    auto ps = std::make_unique<PresentationSpace>();
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr) {
            return NULLHANDLE;
        }
        ps->hwnd = hwnd;
        ps->topLevel = TopLevelOfLocked(hwnd);
        ps->store = StoreForWindowLocked(*window);
        ps->windowInImage = ImageRectOfChildLocked(*window);
        ps->clip = IsVisibleLocked(*window) ? VisibleRegionLocked(*window) : QRegion();
        RECTL update = forPaint ? window->update : WindowRectLocked(*window);
        if (forPaint) {
            ps->clip &= ImageRectLocked(*window, update);
            window->update = RECTL{0, 0, 0, 0};
            ++window->validations;
        }
        if (updateOut != nullptr) {
            *updateOut = update;
        }
        Window* top = FindWindowLocked(ps->topLevel);
        if (ps->store && top != nullptr) {
            std::lock_guard guard(ps->store->Lock());
            ps->store->EnsureSize(top->cx, top->cy);
        }
    }
    ps->fontName = QueryPresFont(hwnd).value_or(kDefaultFontName);
    if (QGuiApplication::instance() != nullptr) {
        ps->font = FontFromPmName(ps->fontName);
    }
    std::lock_guard guard(spacesLock);
    ps->hps = nextSpace++;
    HPS hps = ps->hps;
    spaces[hps] = std::move(ps);
    return hps;
}

// Shows what the space painted and forgets it.
BOOL FinishSpace(HPS hps) {
    std::unique_ptr<PresentationSpace> ps;
    {
        std::lock_guard guard(spacesLock);
        auto it = spaces.find(hps);
        if (it == spaces.end()) {
            return FALSE;
        }
        ps = std::move(it->second);
        spaces.erase(it);
    }
    DisplayDriver* driver = CurrentDisplayDriver();
    if (driver == nullptr || ps->dirty.isEmpty() || !ps->store) {
        return TRUE;
    }
    int height = 0;
    {
        std::lock_guard guard(ps->store->Lock());
        height = ps->store->LogicalSize().height();
    }
    const QRect& d = ps->dirty;
    driver->Present(ps->topLevel,
                    RECTL{d.left(), height - d.bottom() - 1, d.right() + 1, height - d.top()});
    return TRUE;
}

}  // namespace

PresentationSpace* FindPresentationSpace(HPS hps) {
    std::lock_guard guard(spacesLock);
    auto it = spaces.find(hps);
    return it == spaces.end() ? nullptr : it->second.get();
}

QRect ToImage(const PresentationSpace& ps, const RECTL& rect) {
    const QRect& w = ps.windowInImage;
    int bottomInImage = w.top() + w.height();
    return QRect(w.left() + rect.xLeft, bottomInImage - rect.yTop, rect.xRight - rect.xLeft,
                 rect.yTop - rect.yBottom);
}

QPoint ToImage(const PresentationSpace& ps, POINTL point) {
    const QRect& w = ps.windowInImage;
    return QPoint(w.left() + point.x, w.top() + w.height() - 1 - point.y);
}

QColor ResolveColor(const PresentationSpace& ps, LONG color, LONG defaultIndex) {
    if (color == CLR_DEFAULT) {
        color = defaultIndex;
    }
    bool index = ps.rgbMode ? color < 0 : IsColorIndex(color);
    return QColor::fromRgb(index ? RgbFromColor(color) : static_cast<ULONG>(color) & 0xFFFFFF);
}

void PaintWith(PresentationSpace& ps, const QRect& touched,
               const std::function<void(QPainter&)>& draw) {
    if (!ps.store || QGuiApplication::instance() == nullptr || ps.clip.isEmpty()) {
        return;
    }
    std::lock_guard guard(ps.store->Lock());
    QPainter painter(&ps.store->Image());
    painter.setClipRegion(ps.clip);
    painter.setFont(ps.font);
    draw(painter);
    ps.dirty |= touched.intersected(ps.clip.boundingRect());
}

void AlignStrokes(QPainter& painter) {
    // At one device pixel per pixel Qt's own rule already does so.
    if (painter.device() != nullptr && painter.device()->devicePixelRatio() > 1) {
        painter.translate(0.5, 0.5);
    }
}

}  // namespace pm

using namespace pm;

HPS WinBeginPaint(HWND hwnd, HPS, PRECTL prclPaint) {
    RECTL update{0, 0, 0, 0};
    HPS hps = CreateSpace(hwnd, true, &update);
    if (hps != NULLHANDLE && prclPaint != nullptr) {
        *prclPaint = update;
    }
    return hps;
}

BOOL WinEndPaint(HPS hps) {
    return FinishSpace(hps);
}

HPS WinGetPS(HWND hwnd) {
    return CreateSpace(hwnd, false, nullptr);
}

BOOL WinReleasePS(HPS hps) {
    return FinishSpace(hps);
}

BOOL WinUpdateWindow(HWND hwnd) {
    std::vector<HWND> pending{hwnd};
    while (!pending.empty()) {
        HWND current = pending.back();
        pending.pop_back();
        bool invalid = false;
        {
            WmLock lock(Wm().lock);
            Window* window = FindWindowLocked(current);
            if (window == nullptr || !IsVisibleLocked(*window)) {
                continue;
            }
            invalid = !IsRectEmpty(window->update);
            pending.insert(pending.end(), window->children.begin(), window->children.end());
        }
        if (invalid) {
            WinSendMsg(current, WM_PAINT, nullptr, nullptr);
            WinValidateRect(current, nullptr, FALSE);
        }
    }
    return TRUE;
}
