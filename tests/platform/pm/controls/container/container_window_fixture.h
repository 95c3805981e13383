// A real container window in a top-level owner window on the test's thread.
// The owner records what it is sent and answers WM_DRAWITEM as the test says.
#pragma once

#include <os2.h>

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cnrwindowtest {

inline constexpr USHORT kContainerId = 302;
inline constexpr LONG kWidth = 300;
inline constexpr LONG kHeight = 200;

struct NamedRecord {
    RECORDCORE core;
    char name[40];
    ULONGLONG size;
};

class ContainerWindowTest : public ::testing::Test {
  protected:
    explicit ContainerWindowTest(ULONG style = CCS_MULTIPLESEL | CCS_READONLY);
    ~ContainerWindowTest() override;

    HWND Container() const { return container_; }
    HAB Anchor() const { return hab_; }
    HWND Owner() const { return owner_; }
    MRESULT Send(ULONG msg, MPARAM mp1 = MPVOID, MPARAM mp2 = MPVOID) const {
        return WinSendMsg(container_, msg, mp1, mp2);
    }

    std::vector<PRECORDCORE> Insert(const std::vector<std::string>& names,
                                    PRECORDCORE parent = nullptr);
    void SetView(ULONG attributes, SIZEL icons = SIZEL{0, 0});
    RECTL RecordRect(PRECORDCORE record, ULONG extent = CMA_TEXT) const;
    // The rectangle in window coordinates (CM_QUERYRECORDRECT is viewport-relative).
    RECTL WindowRect(PRECORDCORE record, ULONG extent = CMA_TEXT) const;
    PRECORDCORE Cursored() const;
    std::vector<std::string> Selected() const;
    static std::string NameOf(PRECORDCORE record);

    // Paints what is invalid and returns the container's pixels.
    QImage Paint() const;
    // The colour at a window point (PM coordinates) of a snapshot, 0xRRGGBB.
    static ULONG PixelAt(const QImage& image, LONG x, LONG y);
    // Whether anything but `background` lies inside the window rectangle.
    static bool HasInk(const QImage& image, const RECTL& rect, ULONG background);

    // Answer to WM_DRAWITEM, per item; none: FALSE.
    std::function<BOOL(const OWNERITEM&)> onDrawItem;
    std::vector<OWNERITEM> drawItems;
    std::vector<CNRDRAWITEMINFO> drawInfos;  // what each item's hItemData held
    std::vector<USHORT> charsReceived;
    // What CN_DRAGOVER, CN_DRAGLEAVE and CN_DROP carried, in order.
    std::vector<std::pair<USHORT, CNRDRAGINFO>> dragNotifications;

  private:
    static MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

    HAB hab_;
    HMQ hmq_;
    HWND owner_ = NULLHANDLE;
    HWND container_ = NULLHANDLE;
};

}  // namespace cnrwindowtest
