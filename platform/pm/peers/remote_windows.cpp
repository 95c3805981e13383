// Requests to the windows of another running copy, and this copy's answers.
#include "pm/peers/remote_windows.h"

#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "pm/peers/peer_link.h"

namespace pm {

namespace {

enum class Request : std::uint8_t { kPost = 1, kSend = 2, kQueryULong = 3 };

struct Header {
    Request kind;
    HWND hwnd;
    ULONG msgOrIndex;
};

// Guards the carriers.
std::mutex carrierLock;
std::map<ULONG, MessageCarrier>& Carriers() {
    static auto* carriers = new std::map<ULONG, MessageCarrier>;
    return *carriers;
}

std::optional<MessageCarrier> CarrierFor(ULONG msg) {
    std::lock_guard guard(carrierLock);
    auto it = Carriers().find(msg);
    if (it != Carriers().end()) {
        return it->second;
    }
    return std::nullopt;
}

// Messages whose two parameters are plain values.
bool TravelsAsValues(ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND || msg == DM_ENDCONVERSATION) {
        return true;
    }
    return msg >= WM_USER && mp1 == nullptr && mp2 == nullptr;
}

std::string Encode(const Header& header, std::string_view body) {
    std::string out(sizeof header, '\0');
    std::memcpy(out.data(), &header, sizeof header);
    out.append(body);
    return out;
}

std::string EncodeValues(MPARAM mp1, MPARAM mp2) {
    std::uint64_t values[2] = {reinterpret_cast<std::uintptr_t>(mp1),
                               reinterpret_cast<std::uintptr_t>(mp2)};
    return std::string(reinterpret_cast<const char*>(values), sizeof values);
}

bool DecodeValues(std::string_view bytes, MPARAM& mp1, MPARAM& mp2) {
    std::uint64_t values[2];
    if (bytes.size() != sizeof values) {
        return false;
    }
    std::memcpy(values, bytes.data(), sizeof values);
    mp1 = reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(values[0]));
    mp2 = reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(values[1]));
    return true;
}

std::string Reply(bool ok, std::uint64_t value) {
    std::string out(1 + sizeof value, '\0');
    out[0] = ok ? 1 : 0;
    std::memcpy(out.data() + 1, &value, sizeof value);
    return out;
}

std::optional<std::uint64_t> ReplyValue(const std::optional<std::string>& reply) {
    std::uint64_t value = 0;
    if (!reply || reply->size() != 1 + sizeof value || (*reply)[0] != 1) {
        return std::nullopt;
    }
    std::memcpy(&value, reply->data() + 1, sizeof value);
    return value;
}

pid_t ProcessOf(HWND hwnd) {
    return static_cast<pid_t>(hwnd >> 32);
}

// The parameters as bytes, by the message's carrier or as values.
std::optional<std::string> ParametersOf(ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (std::optional<MessageCarrier> carrier = CarrierFor(msg)) {
        std::string bytes;
        if (!carrier->encode(mp1, mp2, bytes)) {
            return std::nullopt;
        }
        return bytes;
    }
    if (!TravelsAsValues(msg, mp1, mp2)) {
        return std::nullopt;
    }
    return EncodeValues(mp1, mp2);
}

std::optional<std::uint64_t> Call(const Header& header, std::string_view body) {
    return ReplyValue(CallPeer(ProcessOf(header.hwnd), Encode(header, body)));
}

// This copy's side: a request from another copy for one of our windows.
std::string Answer(const std::string& request) {
    Header header;
    if (request.size() < sizeof header) {
        return Reply(false, 0);
    }
    std::memcpy(&header, request.data(), sizeof header);
    std::string_view body(request.data() + sizeof header, request.size() - sizeof header);
    if (IsForeignWindow(header.hwnd) || !WinIsWindow(NULLHANDLE, header.hwnd)) {
        return Reply(false, 0);
    }
    if (header.kind == Request::kQueryULong) {
        return Reply(true, WinQueryWindowULong(header.hwnd, static_cast<LONG>(header.msgOrIndex)));
    }
    const ULONG msg = header.msgOrIndex;
    if (std::optional<MessageCarrier> carrier = CarrierFor(msg)) {
        if (header.kind != Request::kSend) {
            return Reply(false, 0);
        }
        MRESULT result = carrier->receive(
            body, [&](MPARAM mp1, MPARAM mp2) { return WinSendMsg(header.hwnd, msg, mp1, mp2); });
        return Reply(true, reinterpret_cast<std::uintptr_t>(result));
    }
    MPARAM mp1 = nullptr;
    MPARAM mp2 = nullptr;
    if (!DecodeValues(body, mp1, mp2) || !TravelsAsValues(msg, mp1, mp2)) {
        return Reply(false, 0);
    }
    if (header.kind == Request::kPost) {
        return Reply(WinPostMsg(header.hwnd, msg, mp1, mp2) != FALSE, 0);
    }
    if (header.kind == Request::kSend) {
        return Reply(true,
                     reinterpret_cast<std::uintptr_t>(WinSendMsg(header.hwnd, msg, mp1, mp2)));
    }
    return Reply(false, 0);
}

}  // namespace

bool IsForeignWindow(HWND hwnd) {
    static const auto ownPid = static_cast<std::uint64_t>(getpid());
    const std::uint64_t pid = hwnd >> 32;
    return pid != 0 && pid != ownPid;
}

void RegisterMessageCarrier(ULONG msg, MessageCarrier carrier) {
    std::lock_guard guard(carrierLock);
    Carriers()[msg] = std::move(carrier);
}

bool StartRemoteWindows() {
    return StartPeerServer(Answer);
}

void StopRemoteWindows() {
    StopPeerServer();
}

BOOL PostToForeignWindow(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (CarrierFor(msg) || !TravelsAsValues(msg, mp1, mp2)) {
        return FALSE;  // a carried message waits for its answer: it is sent
    }
    return Call(Header{Request::kPost, hwnd, msg}, EncodeValues(mp1, mp2)) ? TRUE : FALSE;
}

MRESULT SendToForeignWindow(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    std::optional<std::string> parameters = ParametersOf(msg, mp1, mp2);
    if (!parameters) {
        return nullptr;
    }
    std::optional<std::uint64_t> result = Call(Header{Request::kSend, hwnd, msg}, *parameters);
    return result ? reinterpret_cast<MRESULT>(static_cast<std::uintptr_t>(*result)) : nullptr;
}

ULONG QueryForeignWindowULong(HWND hwnd, LONG index) {
    std::optional<std::uint64_t> value =
        Call(Header{Request::kQueryULong, hwnd, static_cast<ULONG>(index)}, {});
    return value ? static_cast<ULONG>(*value) : 0;
}

}  // namespace pm
