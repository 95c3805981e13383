// The surface a top-level window and all its descendants paint into. The
// owning thread paints; the display thread copies dirty parts to the host.
// The image has the device's resolution (QImage::devicePixelRatio), so a
// painter on it and every rectangle below are in logical pixels.
#pragma once

#include <QImage>

#include <memory>
#include <mutex>

#include "pm/window_manager.h"

namespace pm {

class BackingStore {
  public:
    // Held while a presentation space paints and while the driver copies.
    std::mutex& Lock() { return lock_; }
    // Image coordinates: origin top left, as Qt has them. Guarded by Lock().
    QImage& Image() { return image_; }
    // Grows or shrinks the image to a logical size, keeping what is painted
    // (Lock() held).
    void EnsureSize(int width, int height);
    // The image's size in logical pixels (Lock() held).
    QSize LogicalSize() const;
    // A logical rectangle of the image in its device pixels.
    QRect DeviceRect(const QRect& logical) const;

  private:
    std::mutex lock_;
    QImage image_;
};

// The store of the window's top-level window, made on first use.
std::shared_ptr<BackingStore> StoreForWindowLocked(const Window& window);
// The rectangle of a PM rectangle (window coordinates) in its store's image.
QRect ImageRectLocked(const Window& window, const RECTL& rect);
// A copy of what the window shows, from its top-level window's store.
QImage SnapshotWindow(HWND hwnd);

}  // namespace pm
