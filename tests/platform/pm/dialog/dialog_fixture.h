// Running a modal dialog in a test: WinDlgBox on the test's PM thread, with
// a script of steps that the modal loop's idle hook plays one at a time on
// the dialog's own thread, as a user would act between messages.
#pragma once

#include <gtest/gtest.h>

#include <os2.h>

#include <deque>
#include <functional>

#include "pm_test_window.h"

namespace dialogtest {

// A module handle of the tests' own, so their templates never meet the
// program's resources in the registry.
inline constexpr HMODULE kTestModule = 0x7E57;

using Step = std::function<void(HWND hwndDlg)>;

class ScriptedDialog {
  public:
    explicit ScriptedDialog(std::deque<Step> steps);
    ~ScriptedDialog();
    ScriptedDialog(const ScriptedDialog&) = delete;
    ScriptedDialog& operator=(const ScriptedDialog&) = delete;

    bool finished() const { return steps_.empty(); }

  private:
    void OnIdle(HWND hwndDlg);
    std::deque<Step> steps_;
};

// A key at the focus window, down then up, as the input layer delivers it.
void Key(USHORT virtualKey, USHORT character = 0, USHORT modifiers = 0);
HWND Item(HWND hwndDlg, ULONG id);
HWND Focus();
std::string ItemText(HWND hwndDlg, ULONG id);

}  // namespace dialogtest
