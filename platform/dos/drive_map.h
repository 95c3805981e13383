// The drive map: which host directory each drive letter stands for.
//
// Read from BREVANTO_DRIVES ("C=/path;D=/other:removable:label=DATA"; double
// quotes group a directory or label holding ":" or ";", D="/x/a:b"), else
// from $XDG_CONFIG_HOME/brevanto/drives (one drive a line: letter, directory,
// optional "removable" and "label=TEXT"), else the default map (C: = "/",
// H: = $HOME, then mounted volumes under /media/$USER, /run/media/$USER and
// /mnt from D:).  Other services of the platform (profiles, program start,
// stand-in programs) use this to speak the same drive letters.
#pragma once

#include <os2.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dos {

struct DriveEntry {
    char letter = 0;       // 'A' to 'Z'
    std::string hostRoot;  // absolute, no trailing slash except "/"
    bool removable = false;
    std::optional<std::string> label;  // set by the map; else the file system's own
};

// Where the current map came from; a label written with DosSetFSInfo goes back there.
enum class DriveMapSource { kEnvironment, kDrivesFile, kDefault };

struct DriveTable {
    std::vector<DriveEntry> drives;  // in letter order
    DriveMapSource source = DriveMapSource::kDefault;

    const DriveEntry* Find(char letter) const;
    // The drive whose root is the longest prefix of an absolute host path.
    const DriveEntry* Containing(const std::string& hostPath) const;
};

// The map in force; loaded on first use.  The snapshot stays valid while held.
std::shared_ptr<const DriveTable> CurrentDriveTable();
std::optional<DriveEntry> FindDrive(char letter);

// Reads the map again (tests change BREVANTO_DRIVES) and starts over with the
// start drive and directory taken from the host working directory.
void ReloadDriveMap();

// The BREVANTO_DRIVES value that describes the map in force, for children.
std::string DriveMapEnvironmentValue();

// Parses a BREVANTO_DRIVES value; nullopt when it names no valid drive.
std::optional<DriveTable> ParseDriveEnvironment(const std::string& value);

// Bit 0 = A: ... bit 25 = Z:, one bit per mapped drive.
ULONG DriveMapBits();

// Ready: the root exists and its file system answers; a removable drive whose
// root is not a mount point has no medium.
bool IsDriveReady(const DriveEntry& drive);

// The label shown for a drive: the map's, else the file system's, else "".
std::string DriveLabel(const DriveEntry& drive);

// Stores a label in the map's source (the environment or the drives file).
APIRET StoreDriveLabel(char letter, const std::string& label);

}  // namespace dos
