// A stand-in for the container's window: records the notifications, repaints,
// keys passed on and mouse capture, and measures text at 8 pixels a byte.
#pragma once

#include <os2.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "container_control.h"

// Rectangles compare and print by value in expectations.
bool operator==(const RECTL& a, const RECTL& b);
void PrintTo(const RECTL& rect, std::ostream* out);

namespace cnrtest {

struct Notice {
    USHORT code;
    PRECORDCORE record;
    ULONG detail;  // CN_EMPHASIS: the changed bits; CN_ENTER: fKey

    bool operator==(const Notice&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Notice& notice);

class FixedMeasure : public container::TextMeasure {
  public:
    LONG Width(std::string_view text) const override { return 8 * static_cast<LONG>(text.size()); }
    LONG LineHeight() const override { return 14; }
};

inline constexpr HWND kWindow = 0x1234;

class RecordingHost : public container::ContainerHost {
  public:
    bool Notify(USHORT code, PVOID data, MRESULT& answer) override;
    HWND Window() override { return kWindow; }
    void Invalidate(const RECTL* area) override;
    const container::TextMeasure& Measure() override { return measure_; }
    container::LayoutInput Geometry() override { return geometry; }
    MRESULT PassKeyToOwner(MPARAM mp1, MPARAM mp2) override;
    void CaptureMouse(bool capture) override { captured = capture; }

    std::vector<Notice> notices;
    std::vector<RECTL> repaints;  // a full repaint is recorded as an empty rectangle
    std::vector<USHORT> keysPassed;
    bool captured = false;
    MRESULT answer = nullptr;  // what the owner answers
    // Runs inside every notification, as the owner's handler would.
    std::function<void(USHORT code)> duringNotify;
    // Set when duringNotify destroyed the control.
    bool destroyed = false;
    container::LayoutInput geometry{200, 160, 16, 16};

  private:
    FixedMeasure measure_;
};

// The record the tests insert: the standard part, then a name and a size.
struct TestRecord {
    RECORDCORE core;
    char name[32];
    ULONGLONG size;
};
inline constexpr ULONG kExtraBytes = sizeof(TestRecord) - sizeof(RECORDCORE);

inline TestRecord* AsTest(PRECORDCORE record) {
    return reinterpret_cast<TestRecord*>(record);
}

// A container engine on a recording host, with helpers to fill it.
class ContainerFixture {
  public:
    explicit ContainerFixture(ULONG style = CCS_MULTIPLESEL);

    container::ContainerControl& control() { return *control_; }
    // Inserts one record per name at the end of `parent`'s children.
    std::vector<PRECORDCORE> Add(const std::vector<std::string>& names,
                                 PRECORDCORE parent = nullptr, ULONGLONG size = 0);
    void SetView(ULONG attributes);
    // The records in item order from CM_QUERYRECORDEMPHASIS with `emphasis`.
    std::vector<std::string> WithEmphasis(ULONG emphasis);
    std::string NameOf(PRECORDCORE record) const;
    // Destroys the control from inside the next notification.
    void DestroyDuringNotify(USHORT code);

    RecordingHost host;

  private:
    std::unique_ptr<container::ContainerControl> control_;
};

}  // namespace cnrtest
