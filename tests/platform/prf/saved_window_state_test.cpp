// Window states in the user profile: complete round trip, damage refused.
#include "prf/saved_window_state.h"
#include "prf_test_environment.h"

namespace {

using os2prf::DecodeSavedWindowState;
using os2prf::EncodeSavedWindowState;
using os2prf::QuerySavedWindowState;
using os2prf::SavedWindowState;
using os2prf::StoreSavedWindowState;
using os2prf::WindowShowState;

SavedWindowState MaximizedWithFontAndColour() {
    SavedWindowState state;
    state.position = {-4, -4, 1288, 1032};
    state.restorePosition = {100, 80, 640, 480};
    state.state = WindowShowState::Maximized;
    state.presParams = {{15, std::string("8.Helv\0", 7)}, {1, std::string("\xDC\xBC\x8C\0", 4)}};
    return state;
}

class SavedWindowStates : public PrfTestEnvironment {};

TEST_F(SavedWindowStates, StoreAndQueryGiveBackEveryField) {
    ASSERT_TRUE(StoreSavedWindowState("Brevanto", "Position", MaximizedWithFontAndColour()));
    SavedWindowState hidden;
    hidden.state = WindowShowState::Hidden;
    ASSERT_TRUE(StoreSavedWindowState("Brevanto", "Toolbar", hidden));

    EXPECT_EQ(QuerySavedWindowState("Brevanto", "Position"), MaximizedWithFontAndColour());
    EXPECT_EQ(QuerySavedWindowState("Brevanto", "Toolbar"), hidden);
    EXPECT_EQ(QuerySavedWindowState("Brevanto", "Files"), std::nullopt);
    EXPECT_EQ(QuerySavedWindowState("Other", "Position"), std::nullopt);
}

TEST_F(SavedWindowStates, ADamagedRecordIsNotRestored) {
    std::string good = EncodeSavedWindowState(MaximizedWithFontAndColour());
    std::string badState = good;
    badState[4 + 32] = 9;
    const std::vector<std::string> damaged = {
        "", good.substr(0, good.size() - 1), good + "x", "XXXX" + good.substr(4), badState,
    };
    for (const auto& bytes : damaged) {
        EXPECT_EQ(DecodeSavedWindowState(bytes), std::nullopt) << bytes.size();
        PrfWriteProfileData(HINI_USERPROFILE, "Brevanto", "Files", bytes.data(),
                            static_cast<ULONG>(bytes.size()));
        EXPECT_EQ(QuerySavedWindowState("Brevanto", "Files"), std::nullopt);
    }
}

TEST_F(SavedWindowStates, AnUnwritableUserProfileReportsFailure) {
    env_.Set("USER_INI", HostPath("missing/dir/then/a/file/os2.ini").string());
    temp_.WriteFile("missing", "a file where a directory should be");
    EXPECT_FALSE(StoreSavedWindowState("Brevanto", "Position", MaximizedWithFontAndColour()));
}

}  // namespace
