#include "mainwin/draw_item.h"

#include "panels/file_record.h"

namespace {

constexpr size_t kDrawnNameLength = CCHMAXPATH;

}  // namespace

std::string DirectoryNameText(PCSZ displayName) {
    std::string text = " " + std::string(displayName);
    text.resize(kDrawnNameLength, ' ');
    return text;
}

BOOL OnDrawItem(const OWNERITEM* item) {
    if (item == nullptr || item->hItem == CMA_ICON)
        return FALSE;
    const auto* info = static_cast<const CNRDRAWITEMINFO*>(item->hItemData);
    if (info == nullptr || info->pRecord == nullptr)
        return FALSE;
    const FileRecord* record = AsFileRecord(info->pRecord);
    if ((record->attributes & FILE_DIRECTORY) == 0)
        return FALSE;
    std::string text = DirectoryNameText(record->displayName);
    RECTL rect = item->rclItem;
    ULONG flags = DT_LEFT | DT_TOP;
    if (item->fsAttribute & CRA_SELECTED) {
        GpiSetBackMix(item->hps, BM_OVERPAINT);
        WinDrawText(item->hps, static_cast<LONG>(text.size()), text.c_str(), &rect, CLR_CYAN,
                    SYSCLR_HILITEBACKGROUND, flags);
        GpiSetBackMix(item->hps, BM_LEAVEALONE);
    } else {
        WinDrawText(item->hps, static_cast<LONG>(text.size()), text.c_str(), &rect, CLR_BLUE, 0,
                    flags);
    }
    return TRUE;
}
