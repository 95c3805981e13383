#include "saved_window_state.h"

#include <array>

namespace os2prf {

namespace {

// Tags the layout so that a later layout can tell an older record apart.
constexpr std::string_view kRecordTag = "WST1";

void AppendULong(std::string& out, ULONG value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendRect(std::string& out, const WindowRect& rect) {
    for (LONG value : {rect.x, rect.y, rect.cx, rect.cy})
        AppendULong(out, static_cast<ULONG>(value));
}

// Reads little-endian fields front to back; any read past the end fails.
class RecordReader {
  public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    bool ULong(ULONG& value) {
        if (bytes_.size() < 4)
            return false;
        value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[i]);
        bytes_.remove_prefix(4);
        return true;
    }
    bool Rect(WindowRect& rect) {
        std::array<ULONG, 4> values{};
        for (ULONG& value : values) {
            if (!ULong(value))
                return false;
        }
        rect = {static_cast<LONG>(values[0]), static_cast<LONG>(values[1]),
                static_cast<LONG>(values[2]), static_cast<LONG>(values[3])};
        return true;
    }
    bool Bytes(size_t count, std::string& out) {
        if (bytes_.size() < count)
            return false;
        out.assign(bytes_.substr(0, count));
        bytes_.remove_prefix(count);
        return true;
    }
    bool AtEnd() const { return bytes_.empty(); }

  private:
    std::string_view bytes_;
};

}  // namespace

std::string EncodeSavedWindowState(const SavedWindowState& state) {
    std::string out(kRecordTag);
    AppendRect(out, state.position);
    AppendRect(out, state.restorePosition);
    AppendULong(out, static_cast<ULONG>(state.state));
    AppendULong(out, static_cast<ULONG>(state.presParams.size()));
    for (const auto& param : state.presParams) {
        AppendULong(out, param.id);
        AppendULong(out, static_cast<ULONG>(param.value.size()));
        out += param.value;
    }
    return out;
}

std::optional<SavedWindowState> DecodeSavedWindowState(std::string_view bytes) {
    if (!bytes.starts_with(kRecordTag))
        return std::nullopt;
    RecordReader reader(bytes.substr(kRecordTag.size()));
    SavedWindowState state;
    ULONG showState = 0;
    ULONG count = 0;
    if (!reader.Rect(state.position) || !reader.Rect(state.restorePosition) ||
        !reader.ULong(showState) || !reader.ULong(count))
        return std::nullopt;
    if (showState > static_cast<ULONG>(WindowShowState::Hidden))
        return std::nullopt;
    state.state = static_cast<WindowShowState>(showState);
    for (ULONG i = 0; i < count; ++i) {
        SavedPresParam param;
        ULONG length = 0;
        if (!reader.ULong(param.id) || !reader.ULong(length) || !reader.Bytes(length, param.value))
            return std::nullopt;
        state.presParams.push_back(std::move(param));
    }
    if (!reader.AtEnd())
        return std::nullopt;
    return state;
}

bool StoreSavedWindowState(const char* application, const char* key,
                           const SavedWindowState& state) {
    if (!application || !key)
        return false;
    std::string bytes = EncodeSavedWindowState(state);
    return PrfWriteProfileData(HINI_USERPROFILE, application, key, bytes.data(),
                               static_cast<ULONG>(bytes.size())) == TRUE;
}

std::optional<SavedWindowState> QuerySavedWindowState(const char* application, const char* key) {
    ULONG size = 0;
    if (!PrfQueryProfileSize(HINI_USERPROFILE, application, key, &size) || size == 0)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!PrfQueryProfileData(HINI_USERPROFILE, application, key, bytes.data(), &size))
        return std::nullopt;
    bytes.resize(size);
    return DecodeSavedWindowState(bytes);
}

}  // namespace os2prf
