// The product information box: Brevanto's name, version and bitmap; no
// buttons; Esc closes it, even while a copy runs.
#include <gtest/gtest.h>

#include "dialog_app_fixture.h"
#include "pm/test_hooks.h"

namespace {

using ProductInformationTest = settingstest::DialogAppTest;

TEST_F(ProductInformationTest, ShowsNameVersionAndBitmapAndClosesWithEsc) {
    Start();
    AppState& state = State();
    ASSERT_EQ(DosRequestMutexSem(state.busyLock, SEM_INDEFINITE_WAIT), NO_ERROR);
    HWND dialog = OpenDialog(4501, 1900);
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_EQ(Text(dialog), "About Brevanto");
    HWND bitmap = NULLHANDLE;
    bool versionShown = false;
    for (HWND child = WinQueryWindow(dialog, QW_TOP); child != NULLHANDLE;
         child = WinQueryWindow(child, QW_NEXT)) {
        if (Text(child) == "#1901")
            bitmap = child;
        versionShown |= Text(child) == "Brevanto 2.02";
    }
    EXPECT_TRUE(versionShown);
    ASSERT_NE(bitmap, NULLHANDLE);
    // The bitmap's title bar blue is drawn, not the dialog's grey.
    QImage shown = pm::testhooks::Snapshot(bitmap);
    bool blueFound = false;
    for (int y = 0; y < shown.height() && !blueFound; ++y)
        for (int x = 0; x < shown.width() && !blueFound; ++x)
            blueFound = (shown.pixel(x, y) & 0xFFFFFF) == 0x2850A0;
    EXPECT_TRUE(blueFound);
    Key(VK_ESC);
    EXPECT_FALSE(IsOpen(dialog));
    DosReleaseMutexSem(state.busyLock);
}

}  // namespace
