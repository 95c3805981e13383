// Host-level test input and screen grabs through the Qt driver.
#include "display/host_test_input.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "display/host_window.h"
#include "display/qt_driver.h"

namespace display {

namespace {

QtDisplayDriver* Driver() {
    return dynamic_cast<QtDisplayDriver*>(pm::CurrentDisplayDriver());
}

void SendButton(HostWindow* window, QEvent::Type type, const QPointF& local) {
    Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, window->mapToGlobal(local), Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

}  // namespace

bool SendHostClick(HWND topLevel, POINTL point) {
    QtDisplayDriver* driver = Driver();
    if (driver == nullptr) {
        return false;
    }
    bool sent = false;
    driver->OnDisplayThread(
        [&] {
            HostWindow* window = driver->Find(topLevel);
            if (window == nullptr) {
                return;
            }
            QPointF local(point.x, window->height() - 1 - point.y);
            SendButton(window, QEvent::MouseButtonPress, local);
            SendButton(window, QEvent::MouseButtonRelease, local);
            sent = true;
        },
        QtDisplayDriver::Wait::kYes);
    return sent;
}

QImage GrabHostScreen(HWND topLevel) {
    QtDisplayDriver* driver = Driver();
    if (driver == nullptr) {
        return QImage();
    }
    QImage grab;
    driver->OnDisplayThread(
        [&] {
            HostWindow* window = driver->Find(topLevel);
            if (window != nullptr && window->screen() != nullptr) {
                grab = window->screen()->grabWindow(window->winId()).toImage();
            }
        },
        QtDisplayDriver::Wait::kYes);
    return grab;
}

bool GrabHostWindow(HWND topLevel, const std::string& pngPath) {
    QImage grab = GrabHostScreen(topLevel);
    return !grab.isNull() && grab.save(QString::fromStdString(pngPath), "PNG");
}

QImage HostSurfaceImage(HWND topLevel) {
    QtDisplayDriver* driver = Driver();
    if (driver == nullptr) {
        return QImage();
    }
    QImage image;
    driver->OnDisplayThread(
        [&] {
            if (HostWindow* window = driver->Find(topLevel)) {
                image = window->SurfaceImage();
            }
        },
        QtDisplayDriver::Wait::kYes);
    return image;
}

bool ResizeHostWindow(HWND topLevel, int width, int height) {
    QtDisplayDriver* driver = Driver();
    if (driver == nullptr) {
        return false;
    }
    bool resized = false;
    driver->OnDisplayThread(
        [&] {
            if (HostWindow* window = driver->Find(topLevel)) {
                window->resize(width, height);
                // The host delivers the resize as a window-system event.
                QCoreApplication::processEvents();
                resized = true;
            }
        },
        QtDisplayDriver::Wait::kYes);
    return resized;
}

HostWindowFacts QueryHostWindow(HWND topLevel) {
    QtDisplayDriver* driver = Driver();
    HostWindowFacts facts;
    if (driver == nullptr) {
        return facts;
    }
    driver->OnDisplayThread(
        [&] {
            if (HostWindow* window = driver->Find(topLevel)) {
                facts = HostWindowFacts{true, window->geometry(), window->devicePixelRatio()};
            }
        },
        QtDisplayDriver::Wait::kYes);
    return facts;
}

ScreenFacts QueryScreen() {
    QtDisplayDriver* driver = Driver();
    ScreenFacts facts;
    if (driver == nullptr) {
        return facts;
    }
    driver->OnDisplayThread(
        [&] {
            if (QScreen* screen = QGuiApplication::primaryScreen()) {
                facts = ScreenFacts{screen->geometry().size(), screen->devicePixelRatio()};
            }
        },
        QtDisplayDriver::Wait::kYes);
    return facts;
}

}  // namespace display
