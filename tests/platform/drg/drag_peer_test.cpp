// Another running copy (the drag probe on the offscreen display) reached
// through its socket: its window words, a command posted to it, DM_RENDER
// with the transfer block, a copy that dies in the middle of a render, the
// socket a crashed copy leaves behind, and a connection from another user.
#include <gtest/gtest.h>

#include <os2.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "pm/peers/peer_link.h"
#include "probe_process.h"

namespace {

using drgtest::ProbeProcess;
using drgtest::Words;
using namespace std::chrono_literals;

constexpr auto kAnswerLimit = 20s;

class OtherCopy : public testing::Test {
  protected:
    // Starts a probe and reads its two windows.
    void Start(ProbeProcess& probe) {
        ASSERT_TRUE(probe.Started());
        std::optional<std::string> ready = probe.WaitForLine("ready", kAnswerLimit);
        ASSERT_TRUE(ready) << "the probe did not come up";
        std::vector<std::string> words = Words(*ready);
        ASSERT_EQ(words.size(), 7u) << *ready;
        source_ = std::stoull(words[5]);
        target_ = std::stoull(words[6]);
    }
    static std::vector<std::string> Args(const char* extra = nullptr) {
        std::vector<std::string> args{DRAG_PROBE, "Probe", "10", "10"};
        if (extra != nullptr) {
            args.emplace_back(extra);
        }
        return args;
    }
    static std::vector<std::string> Env() { return {"QT_QPA_PLATFORM=offscreen"}; }

    // A transfer for the first of two items of C:\DIR\, as a target sends it.
    struct Transfer {
        explicit Transfer(HWND source) : info(DrgAllocDraginfo(1)), block(DrgAllocDragtransfer(1)) {
            DRAGITEM item{};
            item.hwndItem = source;
            item.hstrSourceName = DrgAddStrHandle("a.txt");
            item.hstrContainerName = DrgAddStrHandle("C:\\DIR\\");
            DrgSetDragitem(info, &item, sizeof item, 0);
            block->hwndClient = source;
            block->pditem = DrgQueryDragitemPtr(info, 0);
            block->hstrRenderToName = DrgAddStrHandle("D:\\TARGET\\a.txt");
            block->usOperation = DO_COPY;
        }
        ~Transfer() {
            DrgDeleteStrHandle(block->hstrRenderToName);
            DrgDeleteDraginfoStrHandles(info);
            DrgFreeDragtransfer(block);
            DrgFreeDraginfo(info);
        }
        PDRAGINFO info;
        PDRAGTRANSFER block;
    };

    // Sends DM_RENDER on a thread of its own, so that a hang fails the test
    // instead of stopping it.
    static std::future<LONG> RenderAsync(HWND source) {
        auto promise = std::make_shared<std::promise<LONG>>();
        std::future<LONG> answer = promise->get_future();
        std::thread([source, promise] {
            Transfer transfer(source);
            promise->set_value(LONGFROMMR(
                DrgSendTransferMsg(source, DM_RENDER, MPFROMP(transfer.block), nullptr)));
        }).detach();
        return answer;
    }

    HWND source_ = NULLHANDLE;
    HWND target_ = NULLHANDLE;
};

TEST_F(OtherCopy, ItsWindowWordsCommandsAndRendersReachIt) {
    ProbeProcess probe(Args(), Env());
    Start(probe);
    EXPECT_NE(source_ >> 32, static_cast<HWND>(getpid())) << "the handle names the other copy";

    EXPECT_EQ(WinQueryWindowULong(source_, 0), 123456u);
    EXPECT_EQ(WinQueryWindowULong(target_, 0), 0u);

    EXPECT_TRUE(WinPostMsg(source_, WM_COMMAND, MPFROMSHORT(7), nullptr));
    EXPECT_TRUE(probe.WaitForLine("command 7", kAnswerLimit));

    // A pointer means nothing in the other process: such messages stay here.
    int local = 0;
    EXPECT_FALSE(WinPostMsg(source_, WM_USER + 5, MPFROMP(&local), nullptr));
    EXPECT_EQ(WinSendMsg(source_, WM_USER + 5, MPFROMP(&local), nullptr), nullptr);
    EXPECT_FALSE(WinPostMsg(source_, WM_PAINT, nullptr, nullptr));

    std::future<LONG> answer = RenderAsync(source_);
    ASSERT_EQ(answer.wait_for(kAnswerLimit), std::future_status::ready);
    EXPECT_EQ(answer.get(), TRUE);
    std::optional<std::string> request = probe.WaitForLine("render-request", kAnswerLimit);
    ASSERT_TRUE(request);
    EXPECT_EQ(Words(*request),
              (std::vector<std::string>{"render-request", "D:\\TARGET\\a.txt", "10", "a.txt"}));

    EXPECT_EQ(WinQueryWindowULong(source_ + 1000, 0), 0u) << "no such window there";
}

TEST_F(OtherCopy, ACopyThatDiesInTheMiddleOfARenderGivesAnErrorNotAHang) {
    ProbeProcess probe(Args("hang"), Env());
    Start(probe);
    std::future<LONG> answer = RenderAsync(source_);
    ASSERT_TRUE(probe.WaitForLine("render-request", kAnswerLimit));
    EXPECT_EQ(answer.wait_for(0s), std::future_status::timeout) << "it is still rendering";
    probe.Kill();
    ASSERT_EQ(answer.wait_for(kAnswerLimit), std::future_status::ready);
    EXPECT_EQ(answer.get(), FALSE);
}

TEST_F(OtherCopy, TheSocketOfACrashedCopyIsRefusedAndRemovedByTheNextCopy) {
    ProbeProcess crashed(Args(), Env());
    Start(crashed);
    const pid_t crashedPid = crashed.Pid();
    const std::string stale = pm::PeerSocketPath(crashedPid).value();
    crashed.Kill();
    ASSERT_TRUE(std::filesystem::exists(stale)) << "a killed copy cannot remove its socket";

    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(WinQueryWindowULong(source_, 0), 0u);
    EXPECT_FALSE(WinPostMsg(source_, WM_COMMAND, MPFROMSHORT(1), nullptr));
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s) << "refused at once";

    ProbeProcess next(Args(), Env());
    Start(next);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(WinQueryWindowULong(source_, 0), 123456u) << "the new copy's window";
}

// A process of another user that reaches the socket (the directories are
// opened up for it here) gets no answer at all.
TEST_F(OtherCopy, AConnectionFromAnotherUserIsClosedUnanswered) {
    if (getuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    ProbeProcess probe(Args(), Env());
    Start(probe);
    const std::string path = pm::PeerSocketPath(probe.Pid()).value();
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    const std::filesystem::path opened[] = {dir, dir.parent_path(),
                                            dir.parent_path().parent_path()};
    for (const auto& d : opened) {
        chmod(d.c_str(), 0711);
    }
    chmod(path.c_str(), 0777);

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const char request[] = {1, 0, 0, 0, 'x'};
    const pid_t child = fork();
    if (child == 0) {
        // Only system calls from here on: the parent has threads.
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(3);
        }
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            _exit(4);
        }
        // The copy may have hung up already: that is the answer we want.
        send(fd, request, sizeof request, MSG_NOSIGNAL);
        char reply[16];
        // Closed (or reset, with our request unread): nothing came back.
        _exit(read(fd, reply, sizeof reply) <= 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    for (const auto& d : opened) {
        chmod(d.c_str(), 0700);
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: answered, 3: no such user, 4: could not connect";
    EXPECT_EQ(WinQueryWindowULong(source_, 0), 123456u) << "its own user is still served";
}

}  // namespace
