// A real container window on the test's thread, owned by a window that hands
// the container's notifications to the test, with drives in a temporary
// directory.
#pragma once

#include <os2.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "panels/file_record.h"
#include "temp_drives.h"

namespace paneltest {

inline constexpr ULONG kDriveC = 3;
inline constexpr LONG kWindowWidth = 400;
inline constexpr LONG kWindowHeight = 320;

// Called with the notification code and its data for every WM_CONTROL.
using NotificationHandler = std::function<void(USHORT code, PVOID data)>;

class ContainerWindowTest : public ::testing::Test {
  protected:
    ContainerWindowTest();
    ~ContainerWindowTest() override;

    HWND Container() const { return container_; }
    // Dispatches every posted message, as the message loop would.
    void ProcessPostedMessages();

    // The records in item order: the top level, or the children of `parent`.
    std::vector<FileRecord*> Records(PRECORDCORE parent = nullptr) const;
    std::vector<std::string> Names(PRECORDCORE parent = nullptr) const;
    FileRecord* CursoredRecord() const;
    FileRecord* FindRecord(const std::string& displayName, PRECORDCORE parent = nullptr) const;

    std::filesystem::path DriveRoot() const { return drives_.Root('C'); }
    // Creates a file (sparse, of `size` bytes) or a directory below the root of C:,
    // by host path ("A/B").
    void MakeFile(const std::string& relative, ULONGLONG size = 0) const;
    void MakeDirectory(const std::string& relative) const;
    // Sets DOS attributes through the DOS layer (hidden, system, read-only).
    void SetAttributes(const std::string& os2Path, ULONG attributes) const;

    NotificationHandler onNotify;

  private:
    static MRESULT EXPENTRY OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

    testsupport::TempDrives drives_{{{'C', ":label="}}};
    HAB hab_;
    HMQ hmq_;
    HWND owner_ = NULLHANDLE;
    HWND container_ = NULLHANDLE;
};

}  // namespace paneltest
