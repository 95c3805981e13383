// The whole program with the file operation dialogs opened by their
// commands, driven through the dialog and message box test hooks on real
// temporary drives C: and D:.
#pragma once

#include <os2.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace filedialogtest {

inline constexpr USHORT kCopyCommand = 4001;
inline constexpr USHORT kMoveCommand = 4002;
inline constexpr USHORT kDeleteCommand = 4003;
inline constexpr USHORT kRenameCommand = 4004;
inline constexpr USHORT kAttributesCommand = 4006;
inline constexpr USHORT kAppendCommand = 4011;
inline constexpr USHORT kCreateDirectoryCommand = 4601;

class FileDialogTest : public testsupport::AppTest {
  protected:
    // Starts with the source and destination directories given ("C:\").
    void StartAt(const std::string& source, const std::string& destination);

    // Posts the command, as a menu choice does, and waits for its dialog.
    HWND OpenDialog(USHORT command, ULONG dialogId);
    // Presses a button of the dialog and waits until every thread is idle.
    void Press(HWND hwndDlg, ULONG id);
    void WaitForWorkers();
    bool IsOpen(HWND hwndDlg) const;
    std::string Field(HWND hwndDlg, ULONG id) const;
    std::vector<std::string> ListItems(HWND hwndDlg, ULONG listId) const;
    // Selects item `index` of a list box and sends the list's Enter.
    void EnterListItem(HWND hwndDlg, ULONG listId, SHORT index);
    // Types into the focus window and presses Enter, as a user would.
    void TypeAndEnter(const std::string& text);
    void Enter();

    // Marks a record shown as `name` in a pane, and makes that pane the one
    // that had the focus last.
    void Mark(HWND container, const std::string& name);
    void MarkInFiles(const std::vector<std::string>& names);
    void FocusPane(HWND container);

    std::filesystem::path Host(const std::string& cRelative) const;
    std::vector<std::string> ErrorTexts() const;
    std::vector<std::string> FileNames() { return RecordNames(State().fileContainer); }
};

}  // namespace filedialogtest
