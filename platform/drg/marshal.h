// Drag information in bytes, for the host drag's private MIME type and the
// messages between two running copies. String handles travel as their text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <os2.h>

namespace drg {

inline constexpr const char* kDragMimeType = "application/x-brevanto-draginfo";

struct ItemData {
    HWND hwndItem = NULLHANDLE;
    ULONG ulItemID = 0;
    std::string type, rmf, containerName, sourceName, targetName;
    SHORT cxOffset = 0;
    SHORT cyOffset = 0;
    USHORT fsControl = 0;
    USHORT fsSupportedOps = 0;
};

struct DragData {
    std::uint32_t pid = 0;        // the process that runs the drag
    std::uint64_t sessionId = 0;  // its drag, within that process
    HWND hwndSource = NULLHANDLE;
    std::vector<ItemData> items;
};

ItemData ItemDataOf(const DRAGITEM& item);
// A new item whose string handles are added for it.
DRAGITEM ItemFrom(const ItemData& data);

std::string EncodeDrag(const DragData& drag);
std::optional<DragData> DecodeDrag(std::string_view bytes);
DragData DragDataOf(PDRAGINFO info, std::uint32_t pid, std::uint64_t sessionId);
// A block in this process holding another process's drag; it owns its
// strings.
PDRAGINFO RebuildDragInfo(const DragData& drag);

// Writes and reads the little-endian fields of the encodings.
class ByteWriter {
  public:
    void U16(std::uint16_t v) { Bytes(&v, sizeof v); }
    void U32(std::uint32_t v) { Bytes(&v, sizeof v); }
    void U64(std::uint64_t v) { Bytes(&v, sizeof v); }
    void Text(std::string_view text);
    const std::string& Result() const { return out_; }

  private:
    void Bytes(const void* data, size_t size);
    std::string out_;
};

class ByteReader {
  public:
    explicit ByteReader(std::string_view in) : in_(in) {}
    bool U16(std::uint16_t& v) { return Bytes(&v, sizeof v); }
    bool U32(std::uint32_t& v) { return Bytes(&v, sizeof v); }
    bool U64(std::uint64_t& v) { return Bytes(&v, sizeof v); }
    bool Text(std::string& text);
    bool AtEnd() const { return in_.empty(); }

  private:
    bool Bytes(void* data, size_t size);
    std::string_view in_;
};

void WriteItem(ByteWriter& out, const ItemData& item);
bool ReadItem(ByteReader& in, ItemData& item);

}  // namespace drg
