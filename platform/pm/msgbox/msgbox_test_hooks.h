// Test hooks for message boxes: every box shown is recorded with its owner,
// title, text, style, window id and answer; a test queues the answers that
// boxes get instead of waiting for a user. A box takes the first queued answer
// whose predicate it matches; the answer is posted to the box after it is
// shown, so the box's own modal loop ends it as a click would.
#pragma once

#include <os2.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pm {

struct MessageBoxRecord {
    HWND hwnd = NULLHANDLE;  // the box while it is shown
    HWND owner = NULLHANDLE;
    std::string title;
    std::string text;
    ULONG style = 0;
    ULONG id = 0;
    std::optional<ULONG> answer;  // once dismissed
    bool expected = true;         // false when AnswerUnexpectedMessageBoxes answered it
    std::uint64_t serial = 0;
};

using MessageBoxPredicate = std::function<bool(const MessageBoxRecord&)>;

MessageBoxPredicate AnyMessageBox();
MessageBoxPredicate MessageBoxTitled(std::string title);
MessageBoxPredicate MessageBoxTextContains(std::string part);
MessageBoxPredicate MessageBoxWithId(ULONG id);

void AnswerNextMessageBox(MessageBoxPredicate predicate, ULONG answer);
inline void AnswerNextMessageBox(ULONG answer) {
    AnswerNextMessageBox(AnyMessageBox(), answer);
}
// Boxes that no queued answer matches get `answer` at once and are marked as
// unexpected; nullopt (the default) leaves them waiting for input.
void AnswerUnexpectedMessageBoxes(std::optional<ULONG> answer);

// Every box since the last reset, in the order they were shown.
std::vector<MessageBoxRecord> ShownMessageBoxes();
// Waits until `count` boxes have been shown since the last reset.
bool WaitForMessageBoxes(std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Waits until `count` boxes have been dismissed since the last reset.
bool WaitForAnsweredMessageBoxes(std::size_t count,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Posts an answer to a box that is showing; false when it is not.
bool AnswerShownMessageBox(HWND hwndBox, ULONG answer);
// Forgets the records and the queued answers.
void ResetMessageBoxHooks();

// Resets the hooks for the life of a test and answers unexpected boxes with
// MBID_CANCEL, so a test that forgets one fails instead of hanging.
class ScopedMessageBoxAnswers {
  public:
    ScopedMessageBoxAnswers();
    ~ScopedMessageBoxAnswers();
    ScopedMessageBoxAnswers(const ScopedMessageBoxAnswers&) = delete;
    ScopedMessageBoxAnswers& operator=(const ScopedMessageBoxAnswers&) = delete;
};

// Used by WinMessageBox: records a box and returns its serial number.
std::uint64_t RecordShownMessageBox(const MessageBoxRecord& record);
// The answer a box gets from the hooks, if any.
std::optional<ULONG> TakeMessageBoxAnswer(std::uint64_t serial);
void RecordMessageBoxAnswer(std::uint64_t serial, ULONG answer);

}  // namespace pm
