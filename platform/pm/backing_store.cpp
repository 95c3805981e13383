// Backing stores of top-level windows and the mapping from PM coordinates
// (origin lower left, y up) to image coordinates.
#include "pm/backing_store.h"

#include <QPainter>

#include "pm/colors.h"
#include "pm/display_driver.h"

namespace pm {

namespace {

double CurrentDevicePixelRatio() {
    DisplayDriver* driver = CurrentDisplayDriver();
    return driver != nullptr ? driver->DevicePixelRatio() : 1.0;
}

}  // namespace

void BackingStore::EnsureSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    double ratio = CurrentDevicePixelRatio();
    if (LogicalSize() == QSize(width, height) && image_.devicePixelRatio() == ratio) {
        return;
    }
    QImage resized(qRound(width * ratio), qRound(height * ratio), QImage::Format_RGB32);
    resized.setDevicePixelRatio(ratio);
    resized.fill(QColor::fromRgb(RgbFromColor(SYSCLR_DIALOGBACKGROUND)));
    if (!image_.isNull()) {
        // PM keeps the lower left corner in place, so copy bottom-aligned.
        QPainter painter(&resized);
        painter.drawImage(QPoint(0, height - LogicalSize().height()), image_);
    }
    image_ = std::move(resized);
}

QSize BackingStore::LogicalSize() const {
    if (image_.isNull()) {
        return QSize(0, 0);
    }
    return image_.deviceIndependentSize().toSize();
}

QRect BackingStore::DeviceRect(const QRect& logical) const {
    double ratio = image_.devicePixelRatio();
    return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio),
                 qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

std::shared_ptr<BackingStore> StoreForWindowLocked(const Window& window) {
    Window* top = FindWindowLocked(TopLevelOfLocked(window.hwnd));
    if (top == nullptr) {
        return nullptr;
    }
    if (!top->store) {
        top->store = std::make_shared<BackingStore>();
    }
    return top->store;
}

QRect ImageRectLocked(const Window& window, const RECTL& rect) {
    Window* top = FindWindowLocked(TopLevelOfLocked(window.hwnd));
    LONG topHeight = top != nullptr ? top->cy : window.cy;
    POINTL origin = OriginInTopLevelLocked(window);
    int left = origin.x + rect.xLeft;
    int imageTop = topHeight - (origin.y + rect.yTop);
    return QRect(left, imageTop, rect.xRight - rect.xLeft, rect.yTop - rect.yBottom);
}

QImage SnapshotWindow(HWND hwnd) {
    std::shared_ptr<BackingStore> store;
    QRect area;
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr) {
            return QImage();
        }
        store = StoreForWindowLocked(*window);
        area = ImageRectLocked(*window, RECTL{0, 0, window->cx, window->cy});
    }
    if (!store) {
        return QImage();
    }
    std::lock_guard guard(store->Lock());
    return store->Image().copy(store->DeviceRect(area));
}

}  // namespace pm
