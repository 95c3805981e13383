// CopyProgress: the source status line during a long copy or move.
#include "fileops/copy_progress.h"

#include "panels/group_digits.h"
#include "state/app_state.h"
#include "state/program_windows.h"

namespace {

// Often enough to see it move, seldom enough to cost nothing.
constexpr auto kUpdateInterval = std::chrono::milliseconds(250);

}  // namespace

std::string CopyProgressText(CopyKind kind, const std::string& name, ULONG filesDone,
                             ULONGLONG bytesDone, std::optional<ULONG> totalFiles,
                             std::optional<ULONGLONG> totalBytes) {
    std::string text = kind == CopyKind::kMove ? "Moving " : "Copying ";
    text += name + ": " + std::to_string(filesDone);
    if (totalFiles)
        text += " of " + std::to_string(*totalFiles);
    text += " files, " + GroupDigits(bytesDone);
    if (totalBytes)
        text += " of " + GroupDigits(*totalBytes);
    return text + " bytes";
}

CopyProgress::CopyProgress(AppState& state, CopyKind kind, std::optional<ULONG> totalFiles,
                           std::optional<ULONGLONG> totalBytes, Clock::duration delay)
    : state_(state),
      kind_(kind),
      totalFiles_(totalFiles),
      totalBytes_(totalBytes),
      shownFrom_(Clock::now() + delay),
      nextUpdate_(shownFrom_) {}

void CopyProgress::Starting(const std::string& name, ULONGLONG bytes) {
    name_ = name;
    bytesInHand_ = bytes;
    Clock::time_point now = Clock::now();
    if (now < nextUpdate_)
        return;
    nextUpdate_ = now + kUpdateInterval;
    Show();
}

void CopyProgress::Done() {
    ++filesDone_;
    bytesDone_ += bytesInHand_;
    bytesInHand_ = 0;
}

void CopyProgress::Restore() {
    if (!shown_)
        return;
    shown_ = false;
    WinSendMsg(state_.client, kMsgCopyStatus, nullptr, nullptr);
}

// The line belongs to the main thread, which also writes it for selections
// and hints; the text travels in a sent message, so it outlives the call.
void CopyProgress::Show() {
    const std::string text =
        CopyProgressText(kind_, name_, filesDone_, bytesDone_, totalFiles_, totalBytes_);
    shown_ = true;
    WinSendMsg(state_.client, kMsgCopyStatus, MPFROMP(&text), nullptr);
}
