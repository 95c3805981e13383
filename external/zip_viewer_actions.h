// What the zip viewer's commands do: view, extract and delete a member,
// show the archive comment, and move on when a started program ends.
#pragma once

#include "external/zip_viewer.h"

// Viewing deletes the previous member's temporary file first.
void ViewMember(ZipViewer& viewer, const ZipRecord& record);

enum class ArchivedPath { kDropped, kBuilt };
void ExtractMember(ZipViewer& viewer, const ZipRecord& record, ArchivedPath path);

// Starts the archiver's deletion and removes the row at once.
void DeleteMember(ZipViewer& viewer, ZipRecord& record);

void ShowArchiveComment(const ZipViewer& viewer);

// WM_APPTERMINATENOTIFY: the started program of the current state ended.
void ProgramEnded(ZipViewer& viewer);

// Deletes the viewed member's file when no viewer may still need it.
void DeletePendingTemporaryFile(ZipViewer& viewer);

// The text after the last "." of the member's last path component, dot
// included; "" when it has none or only a leading one.
std::string MemberExtension(std::string_view memberName);
