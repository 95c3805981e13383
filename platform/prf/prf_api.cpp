// The Prf calls: argument checks and OS/2 semantics over ProfileFile.
#include "prf_test_hooks.h"
#include "profile_handles.h"
#include "profile_path.h"

#include <algorithm>
#include <cstring>
#include <mutex>

using os2prf::ProfileValue;
using os2prf::ValueKind;

namespace {

struct WriteObserverSlot {
    std::mutex mutex;  // guards observer
    os2prf::ProfileWriteObserver observer;
};

WriteObserverSlot& ObserverSlot() {
    static WriteObserverSlot slot;
    return slot;
}

void NotifyWrite(HINI hini, PCSZ app, PCSZ key) {
    WriteObserverSlot& slot = ObserverSlot();
    std::lock_guard guard(slot.mutex);
    if (slot.observer)
        slot.observer({hini, app, key ? key : ""});
}

bool IsUserProfile(HINI hini) {
    return hini == HINI_USERPROFILE || hini == HINI_PROFILE;
}

// Every write: null key removes the application, null value the key.
BOOL WriteValue(HINI hini, PCSZ app, PCSZ key, const ProfileValue* value) {
    if (!app)
        return FALSE;
    NotifyWrite(hini, app, key);
    auto file = os2prf::ProfileFor(hini);
    if (!file)
        return FALSE;
    if (IsUserProfile(hini)) {
        std::error_code ignored;
        std::filesystem::create_directories(file->path().parent_path(), ignored);
    }
    os2prf::ProfileChange change{app, std::nullopt, std::nullopt};
    if (key)
        change.key = key;
    if (key && value)
        change.value = *value;
    return file->Update(change) ? TRUE : FALSE;
}

std::optional<ProfileValue> FindValue(HINI hini, PCSZ app, PCSZ key) {
    if (!app || !key)
        return std::nullopt;
    auto file = os2prf::ProfileFor(hini);
    if (!file)
        return std::nullopt;
    return file->Find(app, key);
}

// The bytes a data read sees: a string includes its terminating zero.
std::string StoredBytes(const ProfileValue& value) {
    if (value.kind == ValueKind::String)
        return value.bytes + '\0';
    return value.bytes;
}

}  // namespace

namespace os2prf {

void SetProfileWriteObserver(ProfileWriteObserver observer) {
    WriteObserverSlot& slot = ObserverSlot();
    std::lock_guard guard(slot.mutex);
    slot.observer = std::move(observer);
}

}  // namespace os2prf

HINI PrfOpenProfile(HAB, PCSZ pszFileName) {
    if (!pszFileName || !*pszFileName)
        return NULLHANDLE;
    auto path = os2prf::ResolveProfilePath(pszFileName);
    if (!path)
        return NULLHANDLE;
    return os2prf::RegisterProfile(*path);
}

BOOL PrfCloseProfile(HINI hini) {
    return os2prf::UnregisterProfile(hini) ? TRUE : FALSE;
}

ULONG PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, PVOID pBuffer,
                            ULONG cchBufferMax) {
    auto* buffer = static_cast<char*>(pBuffer);
    if (!buffer || cchBufferMax == 0)
        return 0;
    buffer[0] = '\0';
    std::string text;
    if (auto value = FindValue(hini, pszApp, pszKey)) {
        // A data value read as a string ends at its first zero byte.
        text = value->bytes.substr(0, value->bytes.find('\0'));
    } else if (pszDefault) {
        text = pszDefault;
    } else {
        return 0;
    }
    size_t copied = std::min<size_t>(text.size(), cchBufferMax - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<ULONG>(copied + 1);
}

BOOL PrfWriteProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszData) {
    if (!pszData)
        return WriteValue(hini, pszApp, pszKey, nullptr);
    ProfileValue value{ValueKind::String, pszData};
    return WriteValue(hini, pszApp, pszKey, &value);
}

BOOL PrfQueryProfileSize(HINI hini, PCSZ pszApp, PCSZ pszKey, PULONG pulReqLen) {
    if (!pulReqLen)
        return FALSE;
    *pulReqLen = 0;
    auto value = FindValue(hini, pszApp, pszKey);
    if (!value)
        return FALSE;
    *pulReqLen = static_cast<ULONG>(StoredBytes(*value).size());
    return TRUE;
}

BOOL PrfQueryProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pBuffer,
                         PULONG pulBufferLength) {
    if (!pulBufferLength)
        return FALSE;
    auto value = FindValue(hini, pszApp, pszKey);
    if (!value || (!pBuffer && *pulBufferLength > 0)) {
        *pulBufferLength = 0;
        return FALSE;
    }
    std::string bytes = StoredBytes(*value);
    size_t copied = std::min<size_t>(bytes.size(), *pulBufferLength);
    if (copied > 0)
        std::memcpy(pBuffer, bytes.data(), copied);
    *pulBufferLength = static_cast<ULONG>(copied);
    return copied == bytes.size() ? TRUE : FALSE;
}

BOOL PrfWriteProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PCVOID pData, ULONG cchDataLen) {
    if (!pData)
        return WriteValue(hini, pszApp, pszKey, nullptr);
    ProfileValue value{ValueKind::Data, std::string(static_cast<const char*>(pData), cchDataLen)};
    return WriteValue(hini, pszApp, pszKey, &value);
}
