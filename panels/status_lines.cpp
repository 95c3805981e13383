// The status lines as frame controls: a subclass of the main frame counts
// them in WM_QUERYFRAMECTLCOUNT and puts them under the client in
// WM_FORMATFRAME.
#include "panels/status_lines.h"

#include "panels/container_pane.h"

namespace {

constexpr char kLineFont[] = "5.System VIO";
constexpr ULONG kLine1Background = 0xDCDCDC;
constexpr ULONG kLine1Foreground = 0x040444;
constexpr ULONG kLine2Background = 0x8CBCDC;
constexpr ULONG kLine2Foreground = 0x040418;
constexpr ULONG kLineStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_PARENTCLIP | SS_TEXT | DT_VCENTER;

HWND CreateLine(HWND frame, HWND owner, ULONG id, PCSZ text, ULONG foreground, ULONG background) {
    HWND line = WinCreateWindow(frame, WC_STATIC, text, kLineStyle, 0, 0, 0, 0, owner, HWND_BOTTOM,
                                id, nullptr, nullptr);
    SetColourParameter(line, PP_BACKGROUNDCOLOR, background);
    SetColourParameter(line, PP_FOREGROUNDCOLOR, foreground);
    WinSetPresParam(line, PP_FONTNAMESIZE, sizeof kLineFont, const_cast<char*>(kLineFont));
    return line;
}

const StatusLines::FrameHook* HookOf(HWND frame) {
    HWND line1 = WinWindowFromID(frame, kStatusLine1Id);
    return static_cast<const StatusLines::FrameHook*>(WinQueryWindowPtr(line1, QWL_USER));
}

// Takes a 17-pixel strip off the bottom of the client's entry for `line`.
void AppendLine(SWP& client, SWP& entry, HWND line) {
    entry = SWP{};
    entry.fl = SWP_SIZE | SWP_MOVE | SWP_SHOW;
    entry.hwnd = line;
    entry.hwndInsertBehind = HWND_TOP;
    entry.x = client.x;
    entry.y = client.y;
    entry.cx = client.cx;
    entry.cy = kStatusLineHeight;
    client.y += kStatusLineHeight;
    client.cy -= kStatusLineHeight;
}

ULONG FormatFrame(HWND frame, const StatusLines::FrameHook& hook, PSWP swps, MPARAM mp2) {
    ULONG count = LONGFROMMR(hook.previousFrameProc(frame, WM_FORMATFRAME, swps, mp2));
    HWND client = WinWindowFromID(frame, FID_CLIENT);
    ULONG clientIndex = 0;
    while (clientIndex < count && swps[clientIndex].hwnd != client)
        ++clientIndex;
    if (clientIndex == count)
        return count;
    ULONG added = 0;
    AppendLine(swps[clientIndex], swps[count + added++], WinWindowFromID(frame, kStatusLine1Id));
    if (hook.count == StatusLineCount::kTwo) {
        AppendLine(swps[clientIndex], swps[count + added++],
                   WinWindowFromID(frame, kStatusLine2Id));
    }
    return count + added;
}

MRESULT EXPENTRY StatusFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const StatusLines::FrameHook* hook = HookOf(hwnd);
    if (hook == nullptr)  // line 1 already destroyed with the frame's children
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_QUERYFRAMECTLCOUNT:
            return MRFROMLONG(LONGFROMMR(hook->previousFrameProc(hwnd, msg, mp1, mp2)) +
                              static_cast<ULONG>(hook->count));
        case WM_FORMATFRAME:
            return MRFROMLONG(FormatFrame(hwnd, *hook, static_cast<PSWP>(mp1), mp2));
        default:
            return hook->previousFrameProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

StatusLines::StatusLines(HWND frame, HWND owner, StatusLineCount count) : frame_(frame) {
    hook_.count = count;
    line1_ = CreateLine(frame, owner, kStatusLine1Id, " yy ", kLine1Foreground, kLine1Background);
    if (count == StatusLineCount::kTwo) {
        line2_ =
            CreateLine(frame, owner, kStatusLine2Id, " xx ", kLine2Foreground, kLine2Background);
    }
    WinSetWindowPtr(line1_, QWL_USER, &hook_);
    hook_.previousFrameProc = WinSubclassWindow(frame, StatusFrameProc);
}

StatusLines::~StatusLines() {
    WinSubclassWindow(frame_, hook_.previousFrameProc);
    WinDestroyWindow(line1_);
    if (line2_ != NULLHANDLE)
        WinDestroyWindow(line2_);
}

void StatusLines::SetLine1Text(const std::string& text) const {
    WinSetWindowText(line1_, text.c_str());
}

void StatusLines::SetLine2Text(const std::string& text) const {
    WinSetWindowText(line2_, text.c_str());
}
