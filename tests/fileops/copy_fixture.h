// The whole program with a source directory C:\docs and a destination,
// started for copy, move, delete, size and append runs: records are marked
// as a user marks them, runs start through the entry points the dialogs and
// drops call, and the test waits until every operation has ended.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "fileops/copy_move_request.h"
#include "fileops/workers.h"
#include "pm/msgbox/msgbox_test_hooks.h"

namespace testsupport {

class CopyFixture : public AppTest {
  protected:
    // Starts with the source C:\docs and the destination `destination`.
    void StartWith(const std::string& destination, const std::string& source = "C:\\docs") {
        MakeDirectory("c/docs");
        PutProfileString("DSource", source);
        PutProfileString("DDestination", destination);
        Start();
        // Only what the runs show counts.
        pm::ResetMessageBoxHooks();
        pm::AnswerUnexpectedMessageBoxes(MBID_CANCEL);
    }

    HWND Files() { return State().fileContainer; }

    void Mark(std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            FileRecord* record = FindRecord(Files(), name);
            ASSERT_NE(record, nullptr) << name;
            Send(Files(), CM_SETRECORDEMPHASIS, MPFROMP(&record->core),
                 MPFROM2SHORT(TRUE, static_cast<USHORT>(CRA_SELECTED)));
        }
    }

    bool Marked(const std::string& name) {
        FileRecord* record = FindRecord(Files(), name);
        return record != nullptr && (record->core.flRecordAttr & CRA_SELECTED) != 0;
    }

    CopyMoveRequest Request(CopyKind kind, const std::string& destination,
                            const std::string& pattern = "*", USHORT option = kCopyAsk) {
        CopyMoveRequest request;
        request.editPattern = kind == CopyKind::kCopy ? pattern : "";
        request.destination = destination;
        request.copyOption = option;
        request.destinationLength = static_cast<USHORT>(destination.size());
        request.kind = kind;
        request.sourceContainer = Files();
        return request;
    }

    // Starts the run as a dialog does and waits until it, and whatever it
    // started, has ended.
    void Run(const CopyMoveRequest& request) {
        StartCopyMove(State(), request);
        WaitForWorkers();
    }

    void WaitForWorkers() {
        while (ShortWorkersRunning() != 0)
            std::this_thread::yield();
        Idle();
    }

    std::string Read(const std::string& hostRelative) const {
        std::ifstream in(DriveRoot('C').parent_path() / hostRelative, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    bool Exists(const std::string& hostRelative) const {
        std::error_code error;
        return std::filesystem::exists(
            std::filesystem::symlink_status(DriveRoot('C').parent_path() / hostRelative, error));
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const pm::MessageBoxRecord& box : pm::ShownMessageBoxes())
            texts.push_back(box.title + ": " + box.text);
        return texts;
    }

    pm::ScopedMessageBoxAnswers answers_;
};

}  // namespace testsupport
