// The main window's part of the program-wide state: its windows and objects,
// the readiness bits, the locks of the background operations and the layout
// values the bars and panes are placed from.
#pragma once

#include <os2.h>

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "fileops/volume_labels.h"
#include "state/bar_pair.h"
#include "state/fill_gate.h"

class FileList;
class DirectoryTree;
class MainFrame;
class ContainerPane;
class StatusLines;
class ButtonBar;
struct BarParameters;

// Bits of ReadyFlags.
inline constexpr USHORT kReadyTreePane = 0x01;
inline constexpr USHORT kReadyFilePane = 0x02;
inline constexpr USHORT kReadyToolBar = 0x04;
inline constexpr USHORT kReadyDriveBar = 0x08;
inline constexpr USHORT kReadyAllWindows = 0x0F;
inline constexpr USHORT kReadyHintShown = 0x20;
inline constexpr USHORT kReadyTreeFilled = 0x40;
inline constexpr USHORT kReadyFileListIdle = 0x80;

// A value that several threads read and write; copying the state copies
// what it holds at that moment.
template <typename T>
class SharedValue {
  public:
    SharedValue(T value = T{}) : value_(value) {}
    SharedValue(const SharedValue& other) : value_(other.Load()) {}
    SharedValue& operator=(const SharedValue& other) {
        value_.store(other.Load());
        return *this;
    }
    T Load() const { return value_.load(); }
    void Store(T value) { value_.store(value); }

  private:
    std::atomic<T> value_;
};

// A text that several threads replace and read whole.
class SharedText {
  public:
    SharedText() = default;
    SharedText(const SharedText& other) : text_(other.Load()) {}
    SharedText& operator=(const SharedText& other) {
        Store(other.Load());
        return *this;
    }
    std::string Load() const {
        std::lock_guard lock(mutex_);
        return text_;
    }
    void Store(std::string text) {
        std::lock_guard lock(mutex_);
        text_ = std::move(text);
    }

  private:
    mutable std::mutex mutex_;
    std::string text_;
};

// Written by the main thread and by file list refills on their own threads,
// so every change is one atomic operation on the whole word.
class ReadyFlags {
  public:
    ReadyFlags() = default;
    ReadyFlags(const ReadyFlags& other) : bits_(other.Value()) {}
    ReadyFlags& operator=(const ReadyFlags& other) {
        bits_.store(other.Value());
        return *this;
    }
    USHORT Value() const { return bits_.load(); }
    void Reset() { bits_.store(0); }
    void Set(USHORT mask) { bits_.fetch_or(mask); }
    void Clear(USHORT mask) { bits_.fetch_and(static_cast<USHORT>(~mask)); }
    bool AllSet(USHORT mask) const { return (bits_.load() & mask) == mask; }
    bool AnySet(USHORT mask) const { return (bits_.load() & mask) != 0; }

  private:
    std::atomic<USHORT> bits_{0};
};

// The geometry the layout works from; main thread only.
struct LayoutState {
    LONG referenceWidth = 0;  // client size at start-up, never changed after
    LONG referenceHeight = 0;
    LONG leftShare = 0;  // tree pane width in reference units ("DividerPos")
    LONG rightShare = 0;
    LONG treePaneHeight = 0;
    LONG filePaneHeight = 0;
    USHORT toolButtonWidth = 29;  // 37 x 37 on a screen wider than 800 pixels
    USHORT toolButtonHeight = 29;
    SHORT toolRows = 1;
    SHORT toolColumns = 18;
    USHORT toolButtonCount = 18;
    USHORT driveButtonWidth = 24;
    USHORT driveButtonHeight = 20;
    SHORT driveRows = 1;
    SHORT driveColumns = 1;
    USHORT driveButtonCount = 1;  // present drives + the bookmark button
    BarPair toolPair;
    BarPair drivePair;
};

inline constexpr ULONG kDriveTableEntrySize = 4;
using DriveTableEntry = std::array<CHAR, kDriveTableEntrySize>;

// The hint shown in status line 2 while the pointer is over a bar button.
struct FlyoverState {
    ULONG toolBarBits = 0;  // 1 << (id - 100)
    ULONG driveBits = 0;    // 1 << (id - 400); bit 27 for the bookmark button
};

// The size field that leads the block shared by drags, drops and the
// choose-destination dialog.
inline constexpr ULONG kDropRequestSize = 538;

inline constexpr ULONG kActiveTitleForeground = 0x040424;
inline constexpr ULONG kPassiveTitleForeground = 0x040424;

struct MainWindowState {
    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    HWND menu = NULLHANDLE;         // the frame's menu bar
    HWND contextMenu = NULLHANDLE;  // a second copy of menu 1000
    HWND helpInstance = NULLHANDLE;
    HWND treeContainer = NULLHANDLE;
    HWND fileContainer = NULLHANDLE;
    HWND treeTitle = NULLHANDLE;
    HWND fileTitle = NULLHANDLE;
    HWND toolBarWindow = NULLHANDLE;
    HWND driveBarWindow = NULLHANDLE;
    // Written by the object window's thread once it exists; read by any.
    SharedValue<HWND> objectWindow;
    // Posted by the object window's thread when the settings load has ended.
    HEV settingsLoaded = NULLHANDLE;
    HWND lastFocus = NULLHANDLE;  // the container that had the focus last

    MainFrame* mainFrame = nullptr;
    StatusLines* statusLines = nullptr;
    ButtonBar* toolBar = nullptr;
    ButtonBar* driveBar = nullptr;
    BarParameters* toolBarParameters = nullptr;
    BarParameters* driveBarParameters = nullptr;
    ContainerPane* treePane = nullptr;
    ContainerPane* filePane = nullptr;
    DirectoryTree* tree = nullptr;
    FileList* fileList = nullptr;
    // Every refill of the file list takes its turn here (panels/file_list_fills.h).
    FillGate fileListGate;

    ReadyFlags readyFlags;
    LayoutState layout;

    HMTX instanceSemaphore = NULLHANDLE;  // "\SEM32\BREVANTO", open for the life of the program
    bool defaultPositions = false;        // "-D" on the command line
    std::string commandShell;             // OS2_SHELL, else "cmd.exe"

    // Taken by a copy or move for its whole run; queried by every command.
    HMTX busyLock = NULLHANDLE;
    ULONG busyCount = 0;  // as the last command found it
    // Taken and given back by the main thread only.
    HMTX scrollLock = NULLHANDLE;
    SharedValue<ULONG> scrollActive;  // cleared by the scroll step's thread
    SharedValue<ULONG> dragAutoScroll;

    std::array<bool, 26> drivePresent{};
    std::vector<DriveTableEntry> driveTable;  // labels of the drive bar, "*" last
    VolumeLabels volumeLabels;
    // Main thread: a recount of the marked records has been posted to the
    // client and not yet run, so a range selection recounts once.
    bool selectionRecountPosted = false;

    FlyoverState flyover;
    // What ShowSelection last wrote into status line 2; refills write it on
    // their own threads while the main thread reads it to end a hint.
    SharedText lastSourceLine;
    std::string swapCursorName;  // the cursor's name when Set Destination ran
    std::string relocateName;    // the cursor's name kept by refreshes and views
    ULONG viewerPageEntry = 0;
    ULONG dropRequestSize = 0;  // the settings notebook's viewer page opens on it
};
