// String handles: the names a drag carries travel as handles into one table of
// the process. The same string gets the same handle, counted, so a program
// that adds "Unknown" for every drag keeps one entry.
#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include <os2.h>

#include "drg/drag_strings.h"

namespace {

struct Entry {
    std::string text;
    ULONG uses = 0;
};

// Guards every table below; the handles are read from any thread.
std::mutex tableLock;
std::unordered_map<HSTR, Entry>& Entries() {
    static auto* entries = new std::unordered_map<HSTR, Entry>;
    return *entries;
}
std::map<std::string, HSTR>& ByText() {
    static auto* byText = new std::map<std::string, HSTR>;
    return *byText;
}
HSTR nextHandle = 1;

void ReleaseLocked(std::unordered_map<HSTR, Entry>::iterator it) {
    if (--it->second.uses == 0) {
        ByText().erase(it->second.text);
        Entries().erase(it);
    }
}

}  // namespace

HSTR DrgAddStrHandle(PCSZ string) {
    if (string == nullptr) {
        return NULLHANDLE;
    }
    std::lock_guard guard(tableLock);
    auto [known, added] = ByText().try_emplace(string, nextHandle);
    if (added) {
        ++nextHandle;
        Entries()[known->second].text = string;
    }
    ++Entries()[known->second].uses;
    return known->second;
}

BOOL DrgDeleteStrHandle(HSTR hstr) {
    std::lock_guard guard(tableLock);
    auto it = Entries().find(hstr);
    if (it == Entries().end()) {
        return FALSE;
    }
    ReleaseLocked(it);
    return TRUE;
}

ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ buffer) {
    if (buffer == nullptr || cbBuffer == 0) {
        return 0;
    }
    std::lock_guard guard(tableLock);
    auto it = Entries().find(hstr);
    if (it == Entries().end()) {
        buffer[0] = '\0';
        return 0;
    }
    const std::string& text = it->second.text;
    ULONG count = std::min<ULONG>(static_cast<ULONG>(text.size()), cbBuffer - 1);
    text.copy(buffer, count);
    buffer[count] = '\0';
    return count;
}

namespace drg {

std::string StringOf(HSTR hstr) {
    std::lock_guard guard(tableLock);
    auto it = Entries().find(hstr);
    return it == Entries().end() ? std::string() : it->second.text;
}

}  // namespace drg
