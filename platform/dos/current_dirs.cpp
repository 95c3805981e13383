#include "current_dirs.h"

#include "drive_map.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <mutex>

namespace dos {

namespace {

// Guards the current drive and the directories of all drives.
std::mutex stateMutex;
char currentDrive = 0;
std::array<std::string, 26> directories;

size_t Index(char drive) {
    return static_cast<size_t>(drive - 'A');
}

char FirstDrive(const DriveTable& t) {
    if (t.Find('C'))
        return 'C';
    return t.drives.empty() ? 'C' : t.drives.front().letter;
}

void EnsureLoaded() {
    {
        std::lock_guard lock(stateMutex);
        if (currentDrive != 0)
            return;
    }
    CurrentDriveTable();  // loading the map sets the start location
}

}  // namespace

CurrentLocation CurrentDriveLocation() {
    EnsureLoaded();
    std::lock_guard lock(stateMutex);
    return {currentDrive, directories[Index(currentDrive)]};
}

std::string CurrentDirectoryOf(char drive) {
    EnsureLoaded();
    std::lock_guard lock(stateMutex);
    return directories[Index(drive)];
}

void SetCurrentDrive(char drive) {
    EnsureLoaded();
    std::lock_guard lock(stateMutex);
    currentDrive = drive;
}

void SetCurrentDirectoryOf(char drive, const std::string& relativePath) {
    EnsureLoaded();
    std::lock_guard lock(stateMutex);
    directories[Index(drive)] = relativePath;
}

void ResetCurrentDirectories() {
    const auto t = CurrentDriveTable();
    char cwd[PATH_MAX];
    const std::string work = getcwd(cwd, sizeof cwd) ? cwd : "";
    const DriveEntry* start = t->Containing(work);
    std::lock_guard lock(stateMutex);
    directories = {};
    if (!start) {
        currentDrive = FirstDrive(*t);
        return;
    }
    currentDrive = start->letter;
    const size_t skip = start->hostRoot == "/" ? 1 : start->hostRoot.size() + 1;
    directories[Index(start->letter)] = work.size() > skip ? work.substr(skip) : "";
}

}  // namespace dos
