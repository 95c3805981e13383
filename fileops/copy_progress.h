// What a long copy or move is doing, shown in the source status line once
// the run has gone on for a second, and the line's own text put back after.
#pragma once

#include <os2.h>

#include <chrono>
#include <optional>
#include <string>

#include "fileops/copy_move_request.h"

struct AppState;

// "Copying A.TXT: 3 of 12 files, 1,234 of 56,789 bytes" when the totals are
// known, "Copying A.TXT: 3 files, 1,234 bytes" otherwise (a tree is being
// copied); "Moving" for a move.
std::string CopyProgressText(CopyKind kind, const std::string& name, ULONG filesDone,
                             ULONGLONG bytesDone, std::optional<ULONG> totalFiles,
                             std::optional<ULONGLONG> totalBytes);

class CopyProgress {
  public:
    using Clock = std::chrono::steady_clock;

    // Totals are those of the marked records, known only when no directory
    // is among them.  `delay` is how long the run goes on before the line
    // changes.
    CopyProgress(AppState& state, CopyKind kind, std::optional<ULONG> totalFiles,
                 std::optional<ULONGLONG> totalBytes,
                 Clock::duration delay = std::chrono::seconds(1));

    // A file is about to be copied; the line changes at most a few times a
    // second.
    void Starting(const std::string& name, ULONGLONG bytes);
    // The file in hand is done.
    void Done();
    // Puts the line's own text back, when progress was shown.
    void Restore();

  private:
    void Show();

    AppState& state_;
    CopyKind kind_;
    std::optional<ULONG> totalFiles_;
    std::optional<ULONGLONG> totalBytes_;
    Clock::time_point shownFrom_;
    Clock::time_point nextUpdate_;
    std::string name_;
    ULONGLONG bytesInHand_ = 0;
    ULONG filesDone_ = 0;
    ULONGLONG bytesDone_ = 0;
    bool shown_ = false;
};
