// Accelerator table resources, found by resource id, and the tables that
// WinLoadAccelTable / WinCreateAccelTable hand out as HACCEL.
#pragma once

#include <os2.h>

#include <optional>
#include <vector>

namespace pm {

// Replaces any table registered under the same id; hmod NULLHANDLE is the
// program itself.
void RegisterAccelResource(HMODULE hmod, ULONG id, std::vector<ACCEL> entries);
std::optional<std::vector<ACCEL>> FindAccelResource(HMODULE hmod, ULONG id);

HACCEL CreateAccelHandle(std::vector<ACCEL> entries);
bool DestroyAccelHandle(HACCEL haccel);
// A copy of the entries, nullopt for an unknown handle.
std::optional<std::vector<ACCEL>> AccelEntries(HACCEL haccel);

}  // namespace pm
