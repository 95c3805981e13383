// Host-level test input and screen grabs through the Qt driver.
#include "display/host_test_input.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

#include "display/host_window.h"
#include "display/qt_driver.h"

// Qt's entry for mouse input from the window system, the one its own test
// library uses: the event is processed as the host's (enter and leave, the
// double-click judgment) and delivered before the call returns.
void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                         Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                         Qt::KeyboardModifiers modifiers, int timestamp);

namespace display {

namespace {

// Each series of test clicks starts this much later on the test clock than
// the one before, far beyond any double-click time.
constexpr int kSeriesGapMs = 60000;
// Timestamps of host test input. Display thread only.
int testInputClock = 0;

QtDisplayDriver* Driver() {
    return dynamic_cast<QtDisplayDriver*>(pm::CurrentDisplayDriver());
}

Qt::MouseButton QtButtonOf(int button) {
    switch (button) {
        case 2:
            return Qt::RightButton;
        case 3:
            return Qt::MiddleButton;
        default:
            return Qt::LeftButton;
    }
}

void SendWindowSystemMouse(HostWindow* window, QEvent::Type type, Qt::MouseButton button,
                           Qt::MouseButtons held, const QPointF& local) {
    qt_handleMouseEvent(window, local, window->mapToGlobal(local), held, button, type,
                        Qt::NoModifier, testInputClock);
}

void SendClick(HostWindow* window, Qt::MouseButton button, POINTL point) {
    QPointF local(point.x, window->height() - 1 - point.y);
    SendWindowSystemMouse(window, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, local);
    SendWindowSystemMouse(window, QEvent::MouseButtonPress, button, button, local);
    SendWindowSystemMouse(window, QEvent::MouseButtonRelease, button, Qt::NoButton, local);
}

}  // namespace

bool SendHostClicks(HWND topLevel, int button, const std::vector<HostClick>& clicks) {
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
            testInputClock += kSeriesGapMs;
            for (const HostClick& click : clicks) {
                testInputClock += static_cast<int>(click.after.count());
                SendClick(window, QtButtonOf(button), click.point);
            }
            sent = true;
        },
        QtDisplayDriver::Wait::kYes);
    return sent;
}

bool SendHostClick(HWND topLevel, POINTL point) {
    return SendHostClicks(topLevel, 1, {HostClick{point}});
}

HostDoubleClickLimits QueryHostDoubleClickLimits() {
    QtDisplayDriver* driver = Driver();
    HostDoubleClickLimits limits;
    if (driver == nullptr) {
        return limits;
    }
    driver->OnDisplayThread(
        [&] {
            const QStyleHints* hints = QGuiApplication::styleHints();
            limits.time = std::chrono::milliseconds(hints->mouseDoubleClickInterval());
            limits.distance = hints->mouseDoubleClickDistance();
        },
        QtDisplayDriver::Wait::kYes);
    return limits;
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
