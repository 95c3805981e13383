// The drives of the system: the drive table that labels the drive bar, the
// bar's rebuild, and changing the source drive.
#pragma once

#include <os2.h>

struct AppState;

enum class DriveListBuild { kFirst, kRebuild };

// Reads the logical drive map, builds the drive table ("A:", ..., "*") and
// creates the drive bar for it; a rebuild replaces the old bar.
void RebuildDriveList(AppState& state, DriveListBuild build);
// The drive bar rebuilt for the drives present now, the window laid out for
// it, and the volume labels of C: to Z: read again.
void RefreshDriveList(AppState& state);

// Makes `drive` (1 = A:) the source drive at its root; does nothing while
// start-up's first fills or a background refill are not done.
void ChangeDrive(AppState& state, ULONG drive);

enum class DriveStep { kNext, kPrevious };

// The next or previous present drive letter from the source drive, wrapping
// around; the source drive itself when no other is present.
ULONG NeighbourDrive(const AppState& state, DriveStep step);
