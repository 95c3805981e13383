// Presentation parameters without a display: creation data, inheritance from
// the parent chain, colour indexes, and who hears WM_PRESPARAMCHANGED.
#include <gtest/gtest.h>

#include <os2.h>

#include <cstring>
#include <vector>

#include "pm/colors.h"
#include "pm_test_window.h"

namespace {

std::vector<HWND> changed;

MRESULT EXPENTRY ListeningProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PRESPARAMCHANGED) {
        changed.push_back(hwnd);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Builds a PRESPARAMS block the way a program lays one out in memory.
class PresParamBlock {
  public:
    void Add(ULONG id, const void* value, ULONG cb) {
        Append(&id, sizeof id);
        Append(&cb, sizeof cb);
        Append(value, cb);
    }
    // `missingBytes` makes the block's size short of its last entry's value.
    PVOID Data(ULONG missingBytes = 0) {
        ULONG cb = static_cast<ULONG>(entries_.size()) - missingBytes;
        block_.assign(reinterpret_cast<BYTE*>(&cb), reinterpret_cast<BYTE*>(&cb) + sizeof cb);
        block_.insert(block_.end(), entries_.begin(), entries_.end());
        return block_.data();
    }

  private:
    void Append(const void* data, size_t size) {
        auto* bytes = static_cast<const BYTE*>(data);
        entries_.insert(entries_.end(), bytes, bytes + size);
    }
    std::vector<BYTE> entries_;
    std::vector<BYTE> block_;
};

class PresParamTest : public testing::Test {
  protected:
    void SetUp() override {
        WinRegisterClass(pm_.hab(), "PresParamTest", ListeningProc, 0, 4);
        parent_ = Create(pm_.owner(), nullptr);
        child_ = Create(parent_, nullptr);
        changed.clear();
    }
    HWND Create(HWND parent, PVOID presParams) {
        return WinCreateWindow(parent, "PresParamTest", "", WS_VISIBLE, 0, 0, 10, 10, NULLHANDLE,
                               HWND_TOP, 1, nullptr, presParams);
    }
    static ULONG QueryColor(HWND hwnd, ULONG id1, ULONG id2, ULONG fs, ULONG* found = nullptr) {
        ULONG value = 0;
        ULONG id = 0;
        ULONG cb = WinQueryPresParam(hwnd, id1, id2, &id, sizeof value, &value, fs);
        if (found != nullptr) {
            *found = id;
        }
        return cb == 0 ? 0xDEADBEEF : value;
    }

    testsupport::PmTestThread pm_;
    HWND parent_ = NULLHANDLE;
    HWND child_ = NULLHANDLE;
};

TEST_F(PresParamTest, ChildInheritsUnlessAskedNotTo) {
    ULONG blue = 0x0000FF;
    ASSERT_TRUE(WinSetPresParam(parent_, PP_BACKGROUNDCOLOR, sizeof blue, &blue));
    EXPECT_EQ(QueryColor(child_, PP_BACKGROUNDCOLOR, 0, 0), blue);
    EXPECT_EQ(QueryColor(child_, PP_BACKGROUNDCOLOR, 0, QPF_NOINHERIT), 0xDEADBEEFu);
}

TEST_F(PresParamTest, NearestWindowWinsAndIndexesBecomeRgb) {
    ULONG red = 0xFF0000;
    LONG hilite = SYSCLR_HILITEBACKGROUND;
    WinSetPresParam(parent_, PP_HILITEBACKGROUNDCOLOR, sizeof red, &red);
    WinSetPresParam(child_, PP_HILITEBACKGROUNDCOLORINDEX, sizeof hilite, &hilite);
    ULONG found = 0;
    ULONG value = QueryColor(child_, PP_HILITEBACKGROUNDCOLOR, PP_HILITEBACKGROUNDCOLORINDEX,
                             QPF_ID2COLORINDEX, &found);
    EXPECT_EQ(found, PP_HILITEBACKGROUNDCOLORINDEX);
    EXPECT_EQ(value, pm::RgbFromColor(SYSCLR_HILITEBACKGROUND));
    EXPECT_EQ(QueryColor(parent_, PP_HILITEBACKGROUNDCOLOR, PP_HILITEBACKGROUNDCOLORINDEX,
                         QPF_ID2COLORINDEX),
              red);
}

TEST_F(PresParamTest, ChangeIsHeardByTheWindowAndChildrenThatInherit) {
    HWND ownColour = Create(parent_, nullptr);
    ULONG green = 0x00FF00;
    WinSetPresParam(ownColour, PP_FOREGROUNDCOLOR, sizeof green, &green);
    changed.clear();
    ULONG blue = 0x0000FF;
    WinSetPresParam(parent_, PP_FOREGROUNDCOLOR, sizeof blue, &blue);
    EXPECT_EQ(changed, (std::vector<HWND>{parent_, child_}));
    changed.clear();
    EXPECT_TRUE(WinRemovePresParam(parent_, PP_FOREGROUNDCOLOR));
    EXPECT_EQ(changed, (std::vector<HWND>{parent_, child_}));
    EXPECT_FALSE(WinRemovePresParam(parent_, PP_FOREGROUNDCOLOR));
}

TEST_F(PresParamTest, CreationDataIsReadAndATruncatedEntryIsDropped) {
    const char font[] = "5.System VIO";
    ULONG colour = 0xDCDCDC;
    PresParamBlock block;
    block.Add(PP_FONTNAMESIZE, font, sizeof font);
    block.Add(PP_BACKGROUNDCOLOR, &colour, sizeof colour);
    HWND hwnd = Create(pm_.owner(), block.Data());
    char name[32] = {};
    EXPECT_EQ(WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, nullptr, sizeof name, name, 0),
              sizeof font);
    EXPECT_STREQ(name, font);
    EXPECT_EQ(QueryColor(hwnd, PP_BACKGROUNDCOLOR, 0, 0), colour);

    PresParamBlock truncated;
    truncated.Add(PP_FONTNAMESIZE, font, sizeof font);
    truncated.Add(PP_BACKGROUNDCOLOR, &colour, sizeof colour);
    HWND other = Create(pm_.owner(), truncated.Data(2));
    EXPECT_EQ(WinQueryPresParam(other, PP_FONTNAMESIZE, 0, nullptr, sizeof name, name, 0),
              sizeof font);
    EXPECT_EQ(QueryColor(other, PP_BACKGROUNDCOLOR, 0, QPF_NOINHERIT), 0xDEADBEEFu);
}

}  // namespace
