// Message throughput against a bare mutex/condition-variable ping-pong between
// two threads (the floor): cross-thread WinSendMsg round trips and same-thread
// post-and-get. Prints each ratio; the target is at most 3x the floor.
#include <os2.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

constexpr int kRounds = 20000;
constexpr ULONG kMsgPing = WM_USER + 1;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double PingPongFloor() {
    std::mutex lock;
    std::condition_variable turn;
    int value = 0;
    auto start = Clock::now();
    std::thread peer([&] {
        std::unique_lock guard(lock);
        for (int i = 0; i < kRounds; ++i) {
            turn.wait(guard, [&] { return value % 2 == 1; });
            ++value;
            turn.notify_all();
        }
    });
    {
        std::unique_lock guard(lock);
        for (int i = 0; i < kRounds; ++i) {
            ++value;
            turn.notify_all();
            turn.wait(guard, [&] { return value % 2 == 0; });
        }
    }
    peer.join();
    return Seconds(Clock::now() - start);
}

MRESULT EXPENTRY EchoProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return msg == kMsgPing ? mp1 : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

double CrossThreadSends() {
    HWND target = NULLHANDLE;
    std::mutex lock;
    std::condition_variable ready;
    std::thread owner([&] {
        HAB hab = WinInitialize(0);
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        WinRegisterClass(hab, "BenchEcho", EchoProc, 0, 4);
        HWND hwnd = WinCreateWindow(HWND_OBJECT, "BenchEcho", "", 0, 0, 0, 0, 0, NULLHANDLE,
                                    HWND_BOTTOM, 1, nullptr, nullptr);
        {
            std::lock_guard guard(lock);
            target = hwnd;
        }
        ready.notify_all();
        QMSG qmsg;
        while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
            WinDispatchMsg(hab, &qmsg);
        }
        WinDestroyWindow(hwnd);
        WinDestroyMsgQueue(hmq);
    });
    {
        std::unique_lock guard(lock);
        ready.wait(guard, [&] { return target != NULLHANDLE; });
    }
    auto start = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        WinSendMsg(target, kMsgPing, MPFROMLONG(i), nullptr);
    }
    double elapsed = Seconds(Clock::now() - start);
    WinPostMsg(target, WM_QUIT, nullptr, nullptr);
    owner.join();
    return elapsed;
}

double PostAndGet() {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "BenchLocal", EchoProc, 0, 4);
    HWND hwnd = WinCreateWindow(HWND_OBJECT, "BenchLocal", "", 0, 0, 0, 0, 0, NULLHANDLE,
                                HWND_BOTTOM, 2, nullptr, nullptr);
    QMSG qmsg;
    auto start = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        WinPostMsg(hwnd, kMsgPing, MPFROMLONG(i), nullptr);
        WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0);
        WinDispatchMsg(hab, &qmsg);
    }
    double elapsed = Seconds(Clock::now() - start);
    WinDestroyWindow(hwnd);
    WinDestroyMsgQueue(hmq);
    return elapsed;
}

}  // namespace

int main() {
    double floor = PingPongFloor();
    double sends = CrossThreadSends();
    double posts = PostAndGet();
    std::printf("condition-variable ping-pong floor: %.2f us per round trip\n",
                floor / kRounds * 1e6);
    std::printf("cross-thread WinSendMsg: %.2f us per round trip, %.2fx the floor (target <= 3x)\n",
                sends / kRounds * 1e6, sends / floor);
    std::printf("same-thread post and get: %.2f us per message, %.2fx the floor (target <= 3x)\n",
                posts / kRounds * 1e6, posts / floor);
    return 0;
}
