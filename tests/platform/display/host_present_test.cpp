// What the host window shows is what PM painted: a frame shown before its
// client's child windows exist, children made, filled, hidden and shown again,
// and the host resizing the frame as a window manager does. Compares the host
// window's own surface with PM's backing store after each step.
#include <gtest/gtest.h>

#include <os2.h>

#include <QImage>

#include <vector>

#include "display/host_test_input.h"
#include "pm/test_hooks.h"

namespace {

using pm::testhooks::Snapshot;
using pm::testhooks::WaitForIdle;

constexpr ULONG kLeftId = 11;
constexpr ULONG kRightId = 12;
constexpr ULONG kLeftColour = 0x2060A0;
constexpr ULONG kRightColour = 0xA06020;

// The widths the client was given, in order.
std::vector<LONG> clientWidths;
// Whether the client takes its posted messages while it is being sized.
bool drainWhileSized = false;

void FillWith(HWND hwnd, ULONG colour) {
    RECTL rect;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    WinQueryWindowRect(hwnd, &rect);
    WinFillRect(hps, &rect, static_cast<LONG>(colour));
    WinEndPaint(hps);
}

MRESULT EXPENTRY PaneProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        FillWith(hwnd, WinQueryWindowUShort(hwnd, QWS_ID) == kLeftId ? kLeftColour : kRightColour);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The two panes share the client's width, as the program's panes do.
void LayOut(HWND client, LONG cx, LONG cy) {
    HWND left = WinWindowFromID(client, kLeftId);
    HWND right = WinWindowFromID(client, kRightId);
    if (left != NULLHANDLE && right != NULLHANDLE) {
        WinSetWindowPos(left, NULLHANDLE, 0, 0, cx / 2, cy, SWP_MOVE | SWP_SIZE);
        WinSetWindowPos(right, NULLHANDLE, cx / 2, 0, cx - cx / 2, cy, SWP_MOVE | SWP_SIZE);
    }
}

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_SIZE:
            clientWidths.push_back(SHORT1FROMMP(mp2));
            if (drainWhileSized) {
                QMSG qmsg;
                while (WinPeekMsg(WinQueryAnchorBlock(hwnd), &qmsg, NULLHANDLE, 0, 0, PM_REMOVE))
                    WinDispatchMsg(WinQueryAnchorBlock(hwnd), &qmsg);
            }
            LayOut(hwnd, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
            return nullptr;
        case WM_PAINT:
            FillWith(hwnd, 0xFFFFFF);
            return nullptr;
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

class HostPresentTest : public testing::Test {
  protected:
    void SetUp() override {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "PresentClient", ClientProc, CS_SIZEREDRAW, 4);
        WinRegisterClass(hab_, "PresentPane", PaneProc, CS_SIZEREDRAW, 4);
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX;
        frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "PresentClient", "Present", 0,
                                    NULLHANDLE, 1, &client_);
        // Shown first, its panes made afterwards: the program's order.
        WinSetWindowPos(frame_, HWND_TOP, 60, 60, 360, 240,
                        SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
        for (ULONG id : {kLeftId, kRightId}) {
            WinCreateWindow(client_, "PresentPane", "", WS_VISIBLE, 0, 0, 0, 0, client_, HWND_TOP,
                            id, nullptr, nullptr);
        }
        SWP client{};
        WinQueryWindowPos(client_, &client);
        LayOut(client_, client.cx, client.cy);
    }
    void TearDown() override {
        WinDestroyWindow(frame_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }

    // The host shows exactly what PM has painted.
    void ExpectHostShowsStore(const char* step) {
        ASSERT_TRUE(WaitForIdle());
        QImage painted = Snapshot(frame_).convertToFormat(QImage::Format_RGB32);
        QImage shown = display::HostSurfaceImage(frame_).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), painted.size()) << step;
        EXPECT_TRUE(shown == painted) << step;
    }

    static QRgb ShownAt(const QImage& image, POINTL pmPoint) {
        return image.pixel(pmPoint.x, image.height() - 1 - pmPoint.y);
    }

    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
};

TEST_F(HostPresentTest, PanesMadeAfterTheFrameWasShownReachTheHost) {
    ExpectHostShowsStore("first paint");
    HWND right = WinWindowFromID(client_, kRightId);
    WinShowWindow(right, FALSE);
    WinShowWindow(right, TRUE);
    ExpectHostShowsStore("pane hidden and shown again");
}

TEST_F(HostPresentTest, HostResizeLaysOutAndRepaintsEveryPane) {
    ASSERT_TRUE(WaitForIdle());
    ASSERT_TRUE(display::ResizeHostWindow(frame_, 480, 320));
    ASSERT_TRUE(WaitForIdle());
    SWP frame{};
    WinQueryWindowPos(frame_, &frame);
    EXPECT_EQ(frame.cx, 480);
    EXPECT_EQ(frame.cy, 320);
    ExpectHostShowsStore("after the host's resize");
    // The right pane reaches the new right edge and the top.
    QImage shown = display::HostSurfaceImage(frame_);
    EXPECT_EQ(ShownAt(shown, POINTL{478, 318}), qRgb(0xA0, 0x60, 0x20));
    EXPECT_EQ(ShownAt(shown, POINTL{1, 1}), qRgb(0x20, 0x60, 0xA0));
}

// The host's report of a size the program has since replaced arrives after
// the program's own resize, or while its WM_SIZE is still being handled;
// obeying it would leave the frame at a size the host window no longer has.
TEST_F(HostPresentTest, AHostReportOvertakenByTheProgramsOwnResizeIsDropped) {
    const struct {
        bool takenWhileSized;
        LONG width;
    } cases[] = {{false, 400}, {true, 420}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.takenWhileSized ? "taken while sized" : "taken after");
        ASSERT_TRUE(WaitForIdle());
        ASSERT_TRUE(display::ResizeHostWindow(frame_, 480, 320));  // reported, not yet taken
        clientWidths.clear();
        drainWhileSized = c.takenWhileSized;

        WinSetWindowPos(frame_, NULLHANDLE, 0, 0, c.width, 300, SWP_SIZE);
        drainWhileSized = false;
        ASSERT_TRUE(WaitForIdle());

        SWP frame{};
        WinQueryWindowPos(frame_, &frame);
        EXPECT_EQ(frame.cx, c.width);
        EXPECT_EQ(display::QueryHostWindow(frame_).rect.width(), c.width);
        ASSERT_FALSE(clientWidths.empty());
        EXPECT_EQ(clientWidths.back(), clientWidths.front()) << "the client was resized again";
    }
}

// The window manager draws the title without PM's dim colour: control and
// bidirectional characters in it, from a name or not, show as pictures and
// placeholders, so a directory name cannot end the title early or reverse it.
TEST_F(HostPresentTest, TheHostTitleShowsControlAndBidiCharactersAsPlaceholders) {
    const struct {
        const char* title;
        std::u16string shown;
    } cases[] = {
        {"C:\\docs", u"C:\\docs"},
        {"new\uF00Aline", u"new\u240Aline"},  // a line break in a host name
        {"raw\nline\x1b", u"raw\u240Aline\u241B"},
        {"bidi_\u202Eexe.txt", u"bidi_\uFFFDexe.txt"},
        {"c1\u0085x", u"c1\uFFFDx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(WinSetWindowText(frame_, c.title));
        ASSERT_TRUE(WaitForIdle());
        EXPECT_EQ(display::QueryHostWindow(frame_).title, QString::fromStdU16String(c.shown));
    }
}

}  // namespace
