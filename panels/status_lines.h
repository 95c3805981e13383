// The two status lines under the main window's client: frame controls 598
// (the lowest, the destination) and 599 above it (the source and the hints),
// 17 pixels high each, added to the frame's layout by a frame subclass.
#pragma once

#include <os2.h>

#include <string>

inline constexpr ULONG kStatusLine1Id = 598;
inline constexpr ULONG kStatusLine2Id = 599;
inline constexpr LONG kStatusLineHeight = 17;

enum class StatusLineCount : USHORT { kOne = 1, kTwo = 2 };

class StatusLines {
  public:
    // Creates the lines as children of `frame`, owned by `owner`, and takes
    // over the frame's procedure. Their first texts are " yy " and " xx ".
    StatusLines(HWND frame, HWND owner, StatusLineCount count);
    // Gives the frame back its procedure and destroys the lines.
    ~StatusLines();
    StatusLines(const StatusLines&) = delete;
    StatusLines& operator=(const StatusLines&) = delete;

    HWND Line1Window() const { return line1_; }
    HWND Line2Window() const { return line2_; }
    void SetLine1Text(const std::string& text) const;
    void SetLine2Text(const std::string& text) const;

    // What the frame procedure finds through line 1's window word 0.
    struct FrameHook {
        PFNWP previousFrameProc = nullptr;
        StatusLineCount count = StatusLineCount::kTwo;
    };

  private:
    HWND line1_ = NULLHANDLE;
    HWND line2_ = NULLHANDLE;
    HWND frame_ = NULLHANDLE;
    FrameHook hook_;
};
