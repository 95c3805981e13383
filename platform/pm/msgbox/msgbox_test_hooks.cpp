#include "msgbox_test_hooks.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace pm {
namespace {

struct QueuedAnswer {
    MessageBoxPredicate predicate;
    ULONG answer = 0;
};

// Boxes open on any PM thread; the test thread reads and queues.
struct MessageBoxHooks {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<MessageBoxRecord> shown;
    std::deque<QueuedAnswer> answers;
    std::optional<ULONG> unexpectedAnswer;
    std::uint64_t nextSerial = 1;

    MessageBoxRecord* Find(std::uint64_t serial) {
        for (MessageBoxRecord& box : shown) {
            if (box.serial == serial) {
                return &box;
            }
        }
        return nullptr;
    }
};

MessageBoxHooks& Hooks() {
    static MessageBoxHooks hooks;
    return hooks;
}

bool WaitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& done) {
    MessageBoxHooks& hooks = Hooks();
    std::unique_lock lock(hooks.lock);
    return hooks.changed.wait_for(lock, timeout, done);
}

}  // namespace

MessageBoxPredicate AnyMessageBox() {
    return [](const MessageBoxRecord&) { return true; };
}

MessageBoxPredicate MessageBoxTitled(std::string title) {
    return [title = std::move(title)](const MessageBoxRecord& box) { return box.title == title; };
}

MessageBoxPredicate MessageBoxTextContains(std::string part) {
    return [part = std::move(part)](const MessageBoxRecord& box) {
        return box.text.find(part) != std::string::npos;
    };
}

MessageBoxPredicate MessageBoxWithId(ULONG id) {
    return [id](const MessageBoxRecord& box) { return box.id == id; };
}

void AnswerNextMessageBox(MessageBoxPredicate predicate, ULONG answer) {
    MessageBoxHooks& hooks = Hooks();
    std::lock_guard lock(hooks.lock);
    hooks.answers.push_back({std::move(predicate), answer});
}

void AnswerUnexpectedMessageBoxes(std::optional<ULONG> answer) {
    MessageBoxHooks& hooks = Hooks();
    std::lock_guard lock(hooks.lock);
    hooks.unexpectedAnswer = answer;
}

std::vector<MessageBoxRecord> ShownMessageBoxes() {
    MessageBoxHooks& hooks = Hooks();
    std::lock_guard lock(hooks.lock);
    return hooks.shown;
}

bool WaitForMessageBoxes(std::size_t count, std::chrono::milliseconds timeout) {
    return WaitUntil(timeout, [count] { return Hooks().shown.size() >= count; });
}

bool WaitForAnsweredMessageBoxes(std::size_t count, std::chrono::milliseconds timeout) {
    return WaitUntil(timeout, [count] {
        std::size_t answered = 0;
        for (const MessageBoxRecord& box : Hooks().shown) {
            answered += box.answer.has_value() ? 1 : 0;
        }
        return answered >= count;
    });
}

bool AnswerShownMessageBox(HWND hwndBox, ULONG answer) {
    {
        MessageBoxHooks& hooks = Hooks();
        std::lock_guard lock(hooks.lock);
        bool showing = false;
        for (const MessageBoxRecord& box : hooks.shown) {
            showing = showing || (box.hwnd == hwndBox && !box.answer);
        }
        if (!showing) {
            return false;
        }
    }
    return WinPostMsg(hwndBox, WM_COMMAND, MPFROMSHORT(static_cast<USHORT>(answer)),
                      MPFROM2SHORT(CMDSRC_OTHER, FALSE)) != FALSE;
}

void ResetMessageBoxHooks() {
    MessageBoxHooks& hooks = Hooks();
    std::lock_guard lock(hooks.lock);
    hooks.shown.clear();
    hooks.answers.clear();
    hooks.unexpectedAnswer.reset();
}

ScopedMessageBoxAnswers::ScopedMessageBoxAnswers() {
    ResetMessageBoxHooks();
    AnswerUnexpectedMessageBoxes(MBID_CANCEL);
}

ScopedMessageBoxAnswers::~ScopedMessageBoxAnswers() {
    ResetMessageBoxHooks();
}

std::uint64_t RecordShownMessageBox(const MessageBoxRecord& record) {
    MessageBoxHooks& hooks = Hooks();
    std::lock_guard lock(hooks.lock);
    hooks.shown.push_back(record);
    hooks.shown.back().serial = hooks.nextSerial++;
    hooks.changed.notify_all();
    return hooks.shown.back().serial;
}

std::optional<ULONG> TakeMessageBoxAnswer(std::uint64_t serial) {
    MessageBoxHooks& hooks = Hooks();
    std::lock_guard lock(hooks.lock);
    MessageBoxRecord* found = hooks.Find(serial);
    if (!found) {
        return std::nullopt;
    }
    MessageBoxRecord& box = *found;
    for (auto queued = hooks.answers.begin(); queued != hooks.answers.end(); ++queued) {
        if (queued->predicate(box)) {
            ULONG answer = queued->answer;
            hooks.answers.erase(queued);
            return answer;
        }
    }
    if (hooks.unexpectedAnswer) {
        box.expected = false;
    }
    return hooks.unexpectedAnswer;
}

void RecordMessageBoxAnswer(std::uint64_t serial, ULONG answer) {
    MessageBoxHooks& hooks = Hooks();
    std::lock_guard lock(hooks.lock);
    if (MessageBoxRecord* box = hooks.Find(serial)) {
        box->answer = answer;
        box->hwnd = NULLHANDLE;
    }
    hooks.changed.notify_all();
}

}  // namespace pm
