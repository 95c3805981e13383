// The extension-to-program table, kept in the byte layout of its two profile
// keys: "ViewerType" (7-byte entries) and "Viewers" (51-byte entries).
#pragma once

#include <os2.h>

#include <string>
#include <string_view>

class ViewerTable {
  public:
    static constexpr ULONG kExtensionEntrySize = 7;
    static constexpr ULONG kProgramEntrySize = 51;
    // Entries of the "ViewerName" column of older profiles.
    static constexpr ULONG kOldProgramEntrySize = 13;
    static constexpr ULONG kMaxExtensionLength = kExtensionEntrySize - 1;
    static constexpr ULONG kMaxProgramLength = kProgramEntrySize - 1;

    // The built-in 13 entries, in the exact bytes written to a new profile.
    static ViewerTable Defaults();
    static std::string DefaultExtensionColumn();  // 91 bytes
    static std::string DefaultProgramColumn();    // 663 bytes

    // The table read back from a profile: the extension column's size gives
    // the entry count; a short program column gives empty names.
    static ViewerTable FromStored(std::string_view extensionColumn, std::string_view programColumn);
    // A program column of 51-byte entries whose entry i begins with the 13
    // bytes of old entry i.
    static std::string MigrateOldProgramColumn(std::string_view oldColumn);

    ULONG count() const { return extensionColumnSize_ / kExtensionEntrySize; }
    // The stored size of "ViewerType", from which count() derives.
    ULONG extensionColumnSize() const { return extensionColumnSize_; }

    std::string Extension(ULONG index) const;
    std::string Program(ULONG index) const;

    // Edits of the settings notebook's viewer page.
    void SetProgram(ULONG index, std::string_view program);
    // A new last entry with an empty program; returns its index.
    ULONG Append(std::string_view extension);
    void Remove(ULONG index);

    // What a save writes: count × 7 + 1 and count × 51 + 1 bytes, each table
    // followed by one byte without meaning.
    std::string ExtensionColumnForSave() const;
    std::string ProgramColumnForSave() const;

  private:
    // Grows the program column (with zeros) to hold every entry and its tail byte.
    void CoverAllPrograms();

    std::string extensions_;  // extensionColumnSize_ bytes and the tail byte
    std::string programs_;
    ULONG extensionColumnSize_ = 0;
};
