// The whole program with one of its dialogs open: the test posts the
// command, finds the dialog once it has initialised, and acts on it with the
// mouse and keyboard as a user does.
#pragma once

#include <os2.h>

#include <optional>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace settingstest {

class DialogAppTest : public testsupport::AppTest {
  protected:
    // Posts the command (a sent one would wait for the dialog to close).
    HWND OpenDialog(USHORT command, ULONG dialogId);
    bool IsOpen(HWND dialog) const { return WinIsWindowVisible(dialog) != FALSE; }

    // Clicks into the field, replaces its text and leaves it with Tab.
    void EnterText(HWND dialog, ULONG fieldId, const std::string& text);
    void ClickControl(HWND dialog, ULONG id);
    void Key(USHORT virtualKey, USHORT character = 0);

    // A block of the settings profile as stored, zeros and all.
    std::optional<std::string> ProfileData(const char* key) const;

    // The settings notebook open and turned to page `index` (0 Paths, 1
    // Viewers, 2 Editor, 3 Archiver, 4 to 11 User, 12 Refresh, 13 Search);
    // returns the page's dialog.
    HWND NotebookPage(HWND notebook, int index);
    HWND OpenNotebookAt(int index);

    // The texts of a list box's or combo box's items, in order.
    std::vector<std::string> ListItems(HWND list) const;

    std::string MenuItemText(HWND menu, USHORT itemId) const;
    bool MenuItemEnabled(HWND menu, USHORT itemId) const;
};

}  // namespace settingstest
