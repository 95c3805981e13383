// Test hook: observes every write call to any profile, in call order, so a
// test can check the order in which a program writes its keys.
#pragma once

#include <os2.h>

#include <functional>
#include <string>

namespace os2prf {

struct ProfileWriteRecord {
    HINI hini;
    std::string application;
    std::string key;  // empty when a whole application is removed
};

using ProfileWriteObserver = std::function<void(const ProfileWriteRecord&)>;

// An empty observer ends the observation.
void SetProfileWriteObserver(ProfileWriteObserver observer);

}  // namespace os2prf
