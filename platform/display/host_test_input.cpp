// Host-level test input and screen grabs through the Qt driver.
#include "display/host_test_input.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

#include <functional>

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

// Runs `call` on the display thread and waits for it.
void RunOnDisplayThread(const std::function<void()>& call) {
    if (QtDisplayDriver* driver = Driver()) {
        driver->OnDisplayThread(call, QtDisplayDriver::Wait::kYes);
    }
}

// Runs `call` with the host window of a top-level window on the display
// thread and waits for it; false without one.
bool WithHostWindow(HWND topLevel, const std::function<void(HostWindow&)>& call) {
    bool found = false;
    RunOnDisplayThread([&] {
        if (HostWindow* window = Driver()->Find(topLevel)) {
            call(*window);
            found = true;
        }
    });
    return found;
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

void SendWindowSystemMouse(HostWindow& window, QEvent::Type type, Qt::MouseButton button,
                           Qt::MouseButtons held, const QPointF& local) {
    qt_handleMouseEvent(&window, local, window.mapToGlobal(local), held, button, type,
                        Qt::NoModifier, testInputClock);
}

void SendClick(HostWindow& window, Qt::MouseButton button, POINTL point) {
    QPointF local(point.x, window.height() - 1 - point.y);
    SendWindowSystemMouse(window, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, local);
    SendWindowSystemMouse(window, QEvent::MouseButtonPress, button, button, local);
    SendWindowSystemMouse(window, QEvent::MouseButtonRelease, button, Qt::NoButton, local);
}

}  // namespace

bool SendHostClicks(HWND topLevel, int button, const std::vector<HostClick>& clicks) {
    return WithHostWindow(topLevel, [&](HostWindow& window) {
        testInputClock += kSeriesGapMs;
        for (const HostClick& click : clicks) {
            testInputClock += static_cast<int>(click.after.count());
            SendClick(window, QtButtonOf(button), click.point);
        }
    });
}

bool SendHostClick(HWND topLevel, POINTL point) {
    return SendHostClicks(topLevel, 1, {HostClick{point}});
}

HostDoubleClickLimits QueryHostDoubleClickLimits() {
    HostDoubleClickLimits limits;
    RunOnDisplayThread([&] {
        const QStyleHints* hints = QGuiApplication::styleHints();
        limits.time = std::chrono::milliseconds(hints->mouseDoubleClickInterval());
        limits.distance = hints->mouseDoubleClickDistance();
    });
    return limits;
}

void SetHostDoubleClickTime(std::chrono::milliseconds time) {
    RunOnDisplayThread([&] {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(static_cast<int>(time.count()));
    });
}

QImage GrabHostScreen(HWND topLevel) {
    QImage grab;
    WithHostWindow(topLevel, [&](HostWindow& window) {
        if (window.screen() != nullptr) {
            grab = window.screen()->grabWindow(window.winId()).toImage();
        }
    });
    return grab;
}

bool GrabHostWindow(HWND topLevel, const std::string& pngPath) {
    QImage grab = GrabHostScreen(topLevel);
    return !grab.isNull() && grab.save(QString::fromStdString(pngPath), "PNG");
}

QImage HostSurfaceImage(HWND topLevel) {
    QImage image;
    WithHostWindow(topLevel, [&](HostWindow& window) { image = window.SurfaceImage(); });
    return image;
}

bool ResizeHostWindow(HWND topLevel, int width, int height) {
    return WithHostWindow(topLevel, [&](HostWindow& window) {
        window.resize(width, height);
        // The host delivers the resize as a window-system event.
        QCoreApplication::processEvents();
    });
}

HostWindowFacts QueryHostWindow(HWND topLevel) {
    HostWindowFacts facts;
    WithHostWindow(topLevel, [&](HostWindow& window) {
        facts = HostWindowFacts{true, window.geometry(), window.devicePixelRatio(),
                                window.isExposed(), window.title()};
    });
    return facts;
}

ScreenFacts QueryScreen() {
    ScreenFacts facts;
    RunOnDisplayThread([&] {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            facts = ScreenFacts{screen->geometry().size(), screen->devicePixelRatio()};
        }
    });
    return facts;
}

}  // namespace display
