/*
 * Holds the viewer table as two fixed-width byte columns, extensions and programs, in the layout
 * stored in the profile; entry i of one matches entry i of the other. Each column keeps one
 * trailing zero beyond its entries. CoverAllPrograms keeps the program column long enough for
 * every extension, so lookups by index stay inside it. The built-in columns are blank-padded after
 * each text's zero, while edits write zero-padded entries.
 */
#include "viewer_table.h"

#include <algorithm>
#include <array>

namespace {

struct DefaultViewer {
    const char* extension;
    const char* program;
};

constexpr std::array<DefaultViewer, 13> kDefaultViewers = {{
    {"<none>", "<epm>"},
    {"DOC", "<epm>"},
    {"ICO", "ICONEDIT.EXE"},
    {"GIF", "IB.EXE"},
    {"BMP", "IB.EXE"},
    {"PCX", "IB.EXE"},
    {"TIF", "IB.EXE"},
    {"AVI", "VB.EXE"},
    {"WAV", "AB.EXE"},
    {"JPG", "IB.EXE"},
    {"MPG", "VB.EXE"},
    {"INF", "VIEW.EXE"},
    {"SND", "AB.EXE"},
}};

// A text, its zero byte, then blanks up to the entry size.
std::string BlankPaddedEntry(std::string_view text, ULONG entrySize) {
    std::string entry(text);
    entry += '\0';
    entry.resize(entrySize, ' ');
    return entry;
}

// The text of one entry: up to its zero byte, never beyond the entry.
std::string EntryText(const std::string& column, ULONG index, ULONG entrySize) {
    size_t begin = static_cast<size_t>(index) * entrySize;
    // An entry that starts beyond the column's bytes reads as empty; the substr below clips a
    // partial last entry.
    if (begin >= column.size())
        return {};
    std::string_view entry = std::string_view(column).substr(begin, entrySize);
    // find gives npos when the entry has no zero, and substr then keeps the whole entry.
    return std::string(entry.substr(0, entry.find('\0')));
}

// A text cut to the entry's limit, its zero byte, then zeros.
void WriteEntry(std::string& column, ULONG index, ULONG entrySize, std::string_view text) {
    // At most entrySize - 1 bytes are kept so that a zero always ends the text; the rest of the
    // entry is filled with zeros.
    std::string entry(text.substr(0, entrySize - 1));
    entry.resize(entrySize, '\0');
    // replace overwrites exactly entrySize bytes; the callers have already sized the column to
    // hold this entry.
    column.replace(static_cast<size_t>(index) * entrySize, entrySize, entry);
}

}  // namespace

std::string ViewerTable::DefaultExtensionColumn() {
    std::string column;
    for (const auto& viewer : kDefaultViewers)
        column += BlankPaddedEntry(viewer.extension, kExtensionEntrySize);
    return column;
}

std::string ViewerTable::DefaultProgramColumn() {
    std::string column;
    for (const auto& viewer : kDefaultViewers)
        column += BlankPaddedEntry(viewer.program, kProgramEntrySize);
    return column;
}

ViewerTable ViewerTable::Defaults() {
    return FromStored(DefaultExtensionColumn(), DefaultProgramColumn());
}

ViewerTable ViewerTable::FromStored(std::string_view extensionColumn,
                                    std::string_view programColumn) {
    ViewerTable table;
    table.extensionColumnSize_ = static_cast<ULONG>(extensionColumn.size());
    // The extra zero ends each column past its last entry, while extensionColumnSize_ records the
    // stored size without it.
    table.extensions_ = std::string(extensionColumn) + '\0';
    table.programs_ = std::string(programColumn) + '\0';
    // A program column shorter than the extensions need is padded with zeros, giving each
    // extension an empty program.
    table.CoverAllPrograms();
    return table;
}

std::string ViewerTable::MigrateOldProgramColumn(std::string_view oldColumn) {
    // Each old entry is copied to the start of a wider, zero-filled entry; a trailing partial old
    // entry is dropped.
    size_t entries = oldColumn.size() / kOldProgramEntrySize;
    // This leaves one zero past the last entry, as FromStored's columns have.
    std::string column(entries * kProgramEntrySize + 1, '\0');
    for (size_t i = 0; i < entries; ++i) {
        column.replace(i * kProgramEntrySize, kOldProgramEntrySize,
                       oldColumn.substr(i * kOldProgramEntrySize, kOldProgramEntrySize));
    }
    return column;
}

void ViewerTable::CoverAllPrograms() {
    size_t needed = static_cast<size_t>(count()) * kProgramEntrySize + 1;
    if (programs_.size() < needed)
        programs_.resize(needed, '\0');
}

std::string ViewerTable::Extension(ULONG index) const {
    if (index >= count())
        return {};
    return EntryText(extensions_, index, kExtensionEntrySize);
}

std::string ViewerTable::Program(ULONG index) const {
    if (index >= count())
        return {};
    return EntryText(programs_, index, kProgramEntrySize);
}

void ViewerTable::SetProgram(ULONG index, std::string_view program) {
    if (index >= count())
        return;
    WriteEntry(programs_, index, kProgramEntrySize, program);
}

ULONG ViewerTable::Append(std::string_view extension) {
    ULONG index = count();
    // A stored size that was not a whole number of entries loses its remainder.
    extensionColumnSize_ = (index + 1) * kExtensionEntrySize;
    // The extension column grows by one zero-filled entry plus its trailing zero before the new
    // text is written.
    extensions_.resize(extensionColumnSize_ + 1, '\0');
    WriteEntry(extensions_, index, kExtensionEntrySize, extension);
    CoverAllPrograms();
    // The new row's program slot is cleared, because CoverAllPrograms keeps any bytes already
    // there.
    WriteEntry(programs_, index, kProgramEntrySize, "");
    return index;
}

void ViewerTable::Remove(ULONG index) {
    if (index >= count())
        return;
    // The rows after index move up by one in both columns, so each extension keeps its program.
    extensions_.erase(static_cast<size_t>(index) * kExtensionEntrySize, kExtensionEntrySize);
    programs_.erase(static_cast<size_t>(index) * kProgramEntrySize, kProgramEntrySize);
    extensionColumnSize_ = (count() - 1) * kExtensionEntrySize;
    extensions_.resize(extensionColumnSize_ + 1, '\0');
    // CoverAllPrograms only grows the column, so the program column may keep surplus bytes, which
    // the save leaves out.
    CoverAllPrograms();
}

std::string ViewerTable::ExtensionColumnForSave() const {
    // The save writes count() entries and the one trailing zero, dropping any surplus bytes in the
    // column.
    return extensions_.substr(0, static_cast<size_t>(count()) * kExtensionEntrySize + 1);
}

std::string ViewerTable::ProgramColumnForSave() const {
    return programs_.substr(0, static_cast<size_t>(count()) * kProgramEntrySize + 1);
}
