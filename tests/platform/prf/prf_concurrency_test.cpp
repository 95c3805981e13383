// Several writers on one profile: no write is lost and the file stays whole.
#include "prf_test_environment.h"

#include <os2.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWriters = 4;
constexpr int kKeysPerWriter = 25;

std::string KeyName(int writer, int key) {
    return "W" + std::to_string(writer) + "K" + std::to_string(key);
}

// Each writer opens its own handle, as a second running copy would.
void WriteKeys(int writer) {
    HINI hini = PrfOpenProfile(0, "Shared.ini");
    for (int key = 0; key < kKeysPerWriter; ++key) {
        std::string value = "value of " + KeyName(writer, key);
        PrfWriteProfileString(hini, "App", KeyName(writer, key).c_str(), value.c_str());
    }
    PrfCloseProfile(hini);
}

class PrfConcurrentWriters : public PrfTestEnvironment {
  protected:
    void ExpectEveryKey() {
        HINI hini = PrfOpenProfile(0, "Shared.ini");
        char buffer[64];
        for (int writer = 0; writer < kWriters; ++writer) {
            for (int key = 0; key < kKeysPerWriter; ++key) {
                std::string expected = "value of " + KeyName(writer, key);
                ULONG got = PrfQueryProfileString(hini, "App", KeyName(writer, key).c_str(),
                                                  nullptr, buffer, sizeof buffer);
                EXPECT_EQ(got, expected.size() + 1) << KeyName(writer, key);
                EXPECT_EQ(std::string(buffer), expected);
            }
        }
        PrfCloseProfile(hini);
    }
};

TEST_F(PrfConcurrentWriters, ProcessesKeepEachOthersKeys) {
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            WriteKeys(writer);
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ExpectEveryKey();
}

TEST_F(PrfConcurrentWriters, ThreadsKeepEachOthersKeys) {
    std::vector<std::thread> threads;
    for (int writer = 0; writer < kWriters; ++writer)
        threads.emplace_back(WriteKeys, writer);
    for (auto& thread : threads)
        thread.join();
    ExpectEveryKey();
}

}  // namespace
