// Message-sequence checks for PM windows: a recording procedure subclassed
// onto a control and its owner writes each message it sees into a numbered
// sequence; a test clears, acts and compares with an expected list.
// Header-only, so it links with whatever windowing libraries the test uses.
#pragma once

#include <gtest/gtest.h>

#include <os2.h>

#include <initializer_list>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// Which fields of an expectation are compared besides the message number.
enum : ULONG {
    kCompareId = 0x01,      // SHORT1 of mp1 (the control id of WM_CONTROL/WM_COMMAND)
    kCompareNotify = 0x02,  // SHORT2 of mp1 (the notification code of WM_CONTROL)
    kCompareMp2 = 0x04,
    kOptional = 0x08,  // may be missing
};

struct RecordedMessage {
    ULONG msg = 0;
    ULONG mp1 = 0;
    ULONG mp2 = 0;
};

struct ExpectedMessage {
    ULONG msg = 0;
    ULONG flags = 0;
    USHORT id = 0;
    USHORT notify = 0;
    ULONG mp2 = 0;
};

// WM_CONTROL from control `id` with notification `code`.
inline ExpectedMessage Notification(USHORT id, USHORT code, ULONG extra = 0) {
    return ExpectedMessage{WM_CONTROL, kCompareId | kCompareNotify | extra, id, code, 0};
}
inline ExpectedMessage Command(USHORT id, ULONG extra = 0) {
    return ExpectedMessage{WM_COMMAND, kCompareId | extra, id, 0, 0};
}

class MessageLog {
  public:
    static MessageLog& Instance() {
        static MessageLog log;
        return log;
    }

    // Records what `hwnd` receives into `sequence` until the window is
    // destroyed, leaving out the noise and the messages in `ignored`.
    void Watch(HWND hwnd, int sequence, std::set<ULONG> ignored = {}) {
        std::lock_guard guard(lock_);
        watched_[hwnd] = Watched{sequence, nullptr, std::move(ignored)};
        watched_[hwnd].previous = WinSubclassWindow(hwnd, Record);
    }

    void Clear() {
        std::lock_guard guard(lock_);
        sequences_.clear();
    }

    std::vector<RecordedMessage> Sequence(int sequence) {
        std::lock_guard guard(lock_);
        return sequences_[sequence];
    }

    // Compares and clears; on a mismatch prints both lists at the caller's line.
    void Expect(int sequence, std::initializer_list<ExpectedMessage> expected, const char* file,
                int line) {
        std::vector<RecordedMessage> actual = Sequence(sequence);
        Clear();
        size_t a = 0;
        bool ok = true;
        for (const ExpectedMessage& e : expected) {
            if (a < actual.size() && Matches(e, actual[a])) {
                ++a;
            } else if (!(e.flags & kOptional)) {
                ok = false;
                break;
            }
        }
        ok = ok && a == actual.size();
        if (!ok) {
            ADD_FAILURE_AT(file, line) << "message sequence " << sequence << " differs\n"
                                       << Describe(expected, actual);
        }
    }

  private:
    struct Watched {
        int sequence;
        PFNWP previous;
        std::set<ULONG> ignored;
    };

    static bool IsNoise(ULONG msg) {
        switch (msg) {
            case WM_PAINT:
            case WM_MOUSEMOVE:
            case WM_CONTROLPOINTER:
            case WM_HITTEST:
            case WM_ERASEBACKGROUND:
            case WM_TIMER:
            case WM_QUERYDLGCODE:
            case WM_QUERYWINDOWPARAMS:
            case WM_ADJUSTWINDOWPOS:
            case WM_WINDOWPOSCHANGED:
            case WM_SIZE:
            case WM_MOVE:
            case WM_SHOW:
            case WM_FOCUSCHANGE:
            case WM_PRESPARAMCHANGED:
            case WM_NULL:
            case BM_QUERYCHECK:
                return true;
            default:
                return false;
        }
    }

    static MRESULT Record(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
        MessageLog& log = Instance();
        PFNWP previous = nullptr;
        {
            std::lock_guard guard(log.lock_);
            auto found = log.watched_.find(hwnd);
            if (found == log.watched_.end()) {
                return WinDefWindowProc(hwnd, msg, mp1, mp2);
            }
            previous = found->second.previous;
            if (!IsNoise(msg) && !found->second.ignored.contains(msg)) {
                log.sequences_[found->second.sequence].push_back(
                    RecordedMessage{msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
            }
            if (msg == WM_DESTROY) {
                log.watched_.erase(found);
            }
        }
        return previous(hwnd, msg, mp1, mp2);
    }

    static bool Matches(const ExpectedMessage& e, const RecordedMessage& r) {
        return e.msg == r.msg &&
               (!(e.flags & kCompareId) || e.id == SHORT1FROMMP(MPFROMLONG(r.mp1))) &&
               (!(e.flags & kCompareNotify) || e.notify == SHORT2FROMMP(MPFROMLONG(r.mp1))) &&
               (!(e.flags & kCompareMp2) || e.mp2 == r.mp2);
    }

    static std::string Describe(std::initializer_list<ExpectedMessage> expected,
                                const std::vector<RecordedMessage>& actual) {
        std::ostringstream out;
        out << std::hex;
        size_t rows = std::max(expected.size(), actual.size());
        for (size_t i = 0; i < rows; ++i) {
            out << "  expected: ";
            if (i < expected.size()) {
                const ExpectedMessage& e = expected.begin()[i];
                out << "0x" << e.msg << " id 0x" << e.id << " code 0x" << e.notify
                    << ((e.flags & kOptional) ? " (optional)" : "");
            }
            out << "\t actual: ";
            if (i < actual.size()) {
                out << "0x" << actual[i].msg << " id 0x" << SHORT1FROMMP(MPFROMLONG(actual[i].mp1))
                    << " code 0x" << SHORT2FROMMP(MPFROMLONG(actual[i].mp1));
            }
            out << "\n";
        }
        return out.str();
    }

    std::mutex lock_;  // windows of several threads record
    std::map<HWND, Watched> watched_;
    std::map<int, std::vector<RecordedMessage>> sequences_;
};

}  // namespace testsupport

#define EXPECT_MESSAGES(sequence, ...) \
    ::testsupport::MessageLog::Instance().Expect(sequence, __VA_ARGS__, __FILE__, __LINE__)
