// WinSetPresParam, WinQueryPresParam and WinRemovePresParam. Colours are
// stored as their three bytes blue, green, red (0xRRGGBB read little-endian).
#include "pm/pres_params.h"

#include <algorithm>
#include <cstring>

#include "pm/colors.h"
#include "pm/update_region.h"

namespace pm {

namespace {

struct FoundParam {
    ULONG id = 0;
    std::vector<BYTE> value;
};

std::optional<FoundParam> FindLocked(HWND hwnd, ULONG id1, ULONG id2, bool inherit) {
    for (Window* w = FindWindowLocked(hwnd);
         w != nullptr && w->hwnd != HWND_DESKTOP && w->hwnd != HWND_OBJECT;
         w = FindWindowLocked(w->parent)) {
        for (ULONG id : {id1, id2}) {
            auto it = id != 0 ? w->presParams.find(id) : w->presParams.end();
            if (it != w->presParams.end()) {
                return FoundParam{id, it->second};
            }
        }
        if (!inherit) {
            break;
        }
    }
    return std::nullopt;
}

std::vector<BYTE> RgbBytes(ULONG rgb) {
    return {static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb >> 16), 0};
}

ULONG ReadULong(const std::vector<BYTE>& value) {
    ULONG result = 0;
    std::memcpy(&result, value.data(), std::min<size_t>(value.size(), sizeof result));
    return result;
}

// Tells the window, then each descendant that inherits the value, that it changed.
void NotifyChanged(HWND hwnd, ULONG id) {
    std::vector<HWND> inheritors;
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr) {
            return;
        }
        InvalidateWindowLocked(*window, nullptr, true);
        std::vector<HWND> pending = window->children;
        while (!pending.empty()) {
            Window* child = FindWindowLocked(pending.back());
            pending.pop_back();
            if (child == nullptr || child->presParams.contains(id)) {
                continue;
            }
            inheritors.push_back(child->hwnd);
            pending.insert(pending.end(), child->children.begin(), child->children.end());
        }
    }
    WinSendMsg(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
    for (HWND child : inheritors) {
        WinSendMsg(child, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
    }
}

}  // namespace

PresParamMap ParsePresParams(const PRESPARAMS* params) {
    PresParamMap result;
    if (params == nullptr) {
        return result;
    }
    const BYTE* cursor = reinterpret_cast<const BYTE*>(params->aparam);
    const BYTE* end = cursor + params->cb;
    while (cursor + 2 * sizeof(ULONG) <= end) {
        ULONG id = 0;
        ULONG cb = 0;
        std::memcpy(&id, cursor, sizeof id);
        std::memcpy(&cb, cursor + sizeof id, sizeof cb);
        const BYTE* value = cursor + 2 * sizeof(ULONG);
        if (value + cb > end) {
            break;  // a truncated entry is dropped, not read past the end
        }
        result[id].assign(value, value + cb);
        cursor = value + cb;
    }
    return result;
}

std::optional<ULONG> QueryPresColor(HWND hwnd, ULONG rgbId, ULONG indexId) {
    WmLock lock(Wm().lock);
    auto found = FindLocked(hwnd, rgbId, indexId, true);
    if (!found) {
        return std::nullopt;
    }
    ULONG value = ReadULong(found->value);
    if (found->id == indexId) {
        return RgbFromColor(static_cast<LONG>(value));
    }
    return value & 0xFFFFFF;
}

std::optional<std::string> QueryPresFont(HWND hwnd) {
    WmLock lock(Wm().lock);
    auto found = FindLocked(hwnd, PP_FONTNAMESIZE, 0, true);
    if (!found) {
        return std::nullopt;
    }
    const auto& bytes = found->value;
    auto end = std::find(bytes.begin(), bytes.end(), BYTE{0});
    return std::string(bytes.begin(), end);
}

}  // namespace pm

using namespace pm;

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
    if (pbParam == nullptr && cbParam != 0) {
        return FALSE;
    }
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr) {
            return FALSE;
        }
        const BYTE* bytes = static_cast<const BYTE*>(pbParam);
        window->presParams[id].assign(bytes, bytes + cbParam);
    }
    NotifyChanged(hwnd, id);
    return TRUE;
}

ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf, PVOID pbBuf,
                        ULONG fs) {
    std::optional<FoundParam> found;
    {
        WmLock lock(Wm().lock);
        found = FindLocked(hwnd, id1, id2, (fs & QPF_NOINHERIT) == 0);
    }
    if (!found || pbBuf == nullptr) {
        return 0;
    }
    bool isIndex = (found->id == id1 && (fs & QPF_ID1COLORINDEX) != 0) ||
                   (found->id == id2 && (fs & QPF_ID2COLORINDEX) != 0);
    std::vector<BYTE> value =
        isIndex ? RgbBytes(RgbFromColor(static_cast<LONG>(ReadULong(found->value)))) : found->value;
    ULONG count = std::min<ULONG>(cbBuf, static_cast<ULONG>(value.size()));
    std::memcpy(pbBuf, value.data(), count);
    if (pulId != nullptr) {
        *pulId = found->id;
    }
    return count;
}

BOOL WinRemovePresParam(HWND hwnd, ULONG id) {
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr || window->presParams.erase(id) == 0) {
            return FALSE;
        }
    }
    NotifyChanged(hwnd, id);
    return TRUE;
}
