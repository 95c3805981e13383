// The texts of the tree pane's title and of the two status lines, and the
// operations that write them and keep the source drive and the destination.
#pragma once

#include <os2.h>

#include <optional>
#include <string>

struct AppState;

// Free bytes of a drive (1 = A:); none when the drive cannot be asked.
std::optional<ULONGLONG> DriveFreeSpace(ULONG drive);

// "C:\  1,234 bytes free"; without free space only "C:\".
std::string SourceDriveText(ULONG drive, std::optional<ULONGLONG> freeBytes);
// "Destination: D:\WORK 1,234 bytes free"; paths over 40 characters are
// shortened to their first 3 and last 34 around "...".
std::string DestinationText(const std::string& path, std::optional<ULONGLONG> freeBytes);
// "Source: 12 File(s) using 56,789 bytes " with nothing marked, else
// "Source: 3 of 12 Files selected using 1,234 of 56,789 bytes".
std::string SelectionText(ULONG markedCount, ULONGLONG markedBytes, ULONG allRecords,
                          ULONGLONG totalBytes);

// Makes `drive` the source drive and writes its free space into the tree
// pane's title.
void ShowSourceDrive(AppState& state, ULONG drive);
// Makes drive and path the destination and writes status line 1.
void ShowDestination(AppState& state, ULONG drive, const std::string& path);
// Writes the file list's totals and the marked ones into status line 2 and
// keeps the text as the last source line; a count of 0 means nothing marked.
void ShowSelection(AppState& state, ULONG markedCount, ULONGLONG markedBytes);
// The same for a caller that has just counted the whole list itself.
void ShowSelectionOfList(AppState& state, ULONG markedCount, ULONGLONG markedBytes,
                         ULONG allRecords, ULONGLONG totalBytes);
