// Drag information in bytes and back.
#include "drg/marshal.h"

#include <bit>
#include <cstring>

#include "drg/drag_blocks.h"
#include "drg/drag_strings.h"

namespace drg {

namespace {

// Checked first by DecodeDrag, so bytes that EncodeDrag did not write are rejected at once.
constexpr std::uint32_t kDragMagic = 0x42564447;  // "BVDG"
// Longer texts than a drag can hold mean damaged bytes.
constexpr std::uint32_t kLongestText = 64 * 1024;
// DecodeDrag rejects larger counts before it resizes, which bounds what damaged bytes can make it
// allocate.
constexpr std::uint32_t kMostItems = 0xFFFF;

// The integers are copied as raw memory, so the encoding is little-endian only because the host
// is; this refuses any other host.
static_assert(std::endian::native == std::endian::little, "fields are written as they lie");

}  // namespace

// Writes a 32-bit length and then the bytes, with no terminator; "ab" becomes 02 00 00 00 'a' 'b'.
void ByteWriter::Text(std::string_view text) {
    U32(static_cast<std::uint32_t>(text.size()));
    out_.append(text);
}

void ByteWriter::Bytes(const void* data, size_t size) {
    out_.append(static_cast<const char*>(data), size);
}

bool ByteReader::Text(std::string& text) {
    std::uint32_t size = 0;
    // Rejects lengths over kLongestText and lengths longer than the bytes that remain, before any
    // text is copied.
    if (!U32(size) || size > kLongestText || size > in_.size()) {
        return false;
    }
    text.assign(in_.substr(0, size));
    in_.remove_prefix(size);
    return true;
}

bool ByteReader::Bytes(void* data, size_t size) {
    // On short input nothing is copied and the input stays where it was.
    if (in_.size() < size) {
        return false;
    }
    std::memcpy(data, in_.data(), size);
    in_.remove_prefix(size);
    return true;
}

// String handles travel as their text; an unknown handle becomes an empty string.
ItemData ItemDataOf(const DRAGITEM& item) {
    ItemData data;
    data.hwndItem = item.hwndItem;
    data.ulItemID = item.ulItemID;
    data.type = StringOf(item.hstrType);
    data.rmf = StringOf(item.hstrRMF);
    data.containerName = StringOf(item.hstrContainerName);
    data.sourceName = StringOf(item.hstrSourceName);
    data.targetName = StringOf(item.hstrTargetName);
    data.cxOffset = item.cxOffset;
    data.cyOffset = item.cyOffset;
    data.fsControl = item.fsControl;
    data.fsSupportedOps = item.fsSupportedOps;
    return data;
}

DRAGITEM ItemFrom(const ItemData& data) {
    DRAGITEM item{};
    item.hwndItem = data.hwndItem;
    item.ulItemID = data.ulItemID;
    // Each call adds one use of its handle, so the caller of ItemFrom owns five uses that must be
    // deleted later.
    item.hstrType = DrgAddStrHandle(data.type.c_str());
    item.hstrRMF = DrgAddStrHandle(data.rmf.c_str());
    item.hstrContainerName = DrgAddStrHandle(data.containerName.c_str());
    item.hstrSourceName = DrgAddStrHandle(data.sourceName.c_str());
    item.hstrTargetName = DrgAddStrHandle(data.targetName.c_str());
    item.cxOffset = data.cxOffset;
    item.cyOffset = data.cyOffset;
    item.fsControl = data.fsControl;
    item.fsSupportedOps = data.fsSupportedOps;
    return item;
}

// The field order must match ReadItem exactly. hwndItem is widened to 64 bits, and the offsets are
// written as their 16-bit two's-complement patterns.
void WriteItem(ByteWriter& out, const ItemData& item) {
    out.U64(item.hwndItem);
    out.U32(item.ulItemID);
    for (const std::string* text :
         {&item.type, &item.rmf, &item.containerName, &item.sourceName, &item.targetName}) {
        out.Text(*text);
    }
    out.U16(static_cast<std::uint16_t>(item.cxOffset));
    out.U16(static_cast<std::uint16_t>(item.cyOffset));
    out.U16(item.fsControl);
    out.U16(item.fsSupportedOps);
}

bool ReadItem(ByteReader& in, ItemData& item) {
    std::uint16_t cx = 0;
    std::uint16_t cy = 0;
    // The && chain stops reading at the first failure; the offsets below are still assigned, but
    // the result is false.
    bool ok = in.U64(item.hwndItem) && in.U32(item.ulItemID);
    for (std::string* text :
         {&item.type, &item.rmf, &item.containerName, &item.sourceName, &item.targetName}) {
        ok = ok && in.Text(*text);
    }
    ok = ok && in.U16(cx) && in.U16(cy) && in.U16(item.fsControl) && in.U16(item.fsSupportedOps);
    // Casting back restores negative offsets: -3 is written as 0xFFFD and read back as -3.
    item.cxOffset = static_cast<SHORT>(cx);
    item.cyOffset = static_cast<SHORT>(cy);
    return ok;
}

std::string EncodeDrag(const DragData& drag) {
    ByteWriter out;
    // Layout: magic, pid, session id, source window, item count, then each item as WriteItem lays
    // it out.
    out.U32(kDragMagic);
    out.U32(drag.pid);
    out.U64(drag.sessionId);
    out.U64(drag.hwndSource);
    out.U32(static_cast<std::uint32_t>(drag.items.size()));
    for (const ItemData& item : drag.items) {
        WriteItem(out, item);
    }
    return out.Result();
}

std::optional<DragData> DecodeDrag(std::string_view bytes) {
    ByteReader in(bytes);
    DragData drag;
    std::uint32_t magic = 0;
    std::uint32_t count = 0;
    if (!in.U32(magic) || magic != kDragMagic || !in.U32(drag.pid) || !in.U64(drag.sessionId) ||
        !in.U64(drag.hwndSource) || !in.U32(count) || count == 0 || count > kMostItems) {
        return std::nullopt;
    }
    drag.items.resize(count);
    for (ItemData& item : drag.items) {
        if (!ReadItem(in, item)) {
            return std::nullopt;
        }
    }
    // Trailing bytes reject the whole payload, even when every item was read.
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return drag;
}

DragData DragDataOf(PDRAGINFO info, std::uint32_t pid, std::uint64_t sessionId) {
    DragData drag;
    // The pid lets a receiving process tell its own drags from others; the session id finds the
    // drag in its registry.
    drag.pid = pid;
    drag.sessionId = sessionId;
    drag.hwndSource = info->hwndSource;
    for (ULONG i = 0; i < DrgQueryDragitemCount(info); ++i) {
        drag.items.push_back(ItemDataOf(*DrgQueryDragitemPtr(info, i)));
    }
    return drag;
}

PDRAGINFO RebuildDragInfo(const DragData& drag) {
    PDRAGINFO info = DrgAllocDraginfo(static_cast<ULONG>(drag.items.size()));
    if (info == nullptr) {
        return nullptr;
    }
    info->hwndSource = drag.hwndSource;
    for (size_t i = 0; i < drag.items.size(); ++i) {
        // ItemFrom adds the handles and DrgSetDragitem puts the item in slot i. OwnItemStrings
        // then makes the block delete the handles that are left when it is freed.
        DRAGITEM item = ItemFrom(drag.items[i]);
        DrgSetDragitem(info, &item, sizeof item, static_cast<ULONG>(i));
    }
    OwnItemStrings(info);
    return info;
}

}  // namespace drg
