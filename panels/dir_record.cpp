// Building DirRecords from directory search entries.
#include "panels/dir_record.h"

#include <cstring>

namespace {

bool NameIs(const FILEFINDBUF3& entry, PCSZ name) {
    return std::strcmp(entry.achName, name) == 0;
}

}  // namespace

RecordBuilt BuildDirRecord(DirRecord& record, const FILEFINDBUF3& entry, PCSZ directoryPath,
                           TreeLevel level, const TreeIcons& icons) {
    if (NameIs(entry, "."))
        return RecordBuilt::kNo;
    bool rootParentEntry = NameIs(entry, "..");
    if (rootParentEntry && level == TreeLevel::kUnderParent)
        return RecordBuilt::kNo;

    record.core.flRecordAttr = CRA_RECORDREADONLY | CRA_COLLAPSED;
    record.core.hptrIcon = icons.collapsed;
    if (rootParentEntry) {
        record.fullPath[0] = '\0';
        record.core.flRecordAttr |= CRA_INUSE;
        record.core.hptrIcon = icons.expanded;
    } else if (!JoinDirectoryPath(directoryPath, entry.achName, record.fullPath)) {
        SetPathTooLong(record.fullPath);
    }

    CopyEntryName(record, entry);
    SetRecordDateTime(record, entry.fdateLastWrite, entry.ftimeLastWrite);
    record.size = entry.cbFile;
    record.attributes = entry.attrFile;

    LinkRecordTexts(record);
    record.core.pTreeItemDesc = icons.itemDescription;
    return RecordBuilt::kYes;
}
