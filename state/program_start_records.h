// The program details record of WinStartApp and the session record of
// DosStartSession that every launch shares: prepared once by the object
// window's thread, after which each launch overwrites only its own fields.
#pragma once

#include <os2.h>

#include <array>

// The lengths the records carry; the program's launches have always set
// these values, whatever the size of the structures on this system.
inline constexpr ULONG kProgramDetailsLength = 72;
inline constexpr USHORT kSessionStartLength = 60;
inline constexpr ULONG kObjectBufferLength = 100;

// The records point into buffers of their own, so a copy points into the
// copy's buffers.
class ProgramStartRecords {
  public:
    ProgramStartRecords();
    ProgramStartRecords(const ProgramStartRecords& other);
    ProgramStartRecords& operator=(const ProgramStartRecords& other);

    // The initial values: no parameters, start directory or icon, an empty
    // environment, activated on top with `notifyWindow` (the file pane's
    // container) as its window; a session that inherits from this program,
    // with a 100-byte object buffer.
    void Prepare(HWND notifyWindow);

    PROGDETAILS details{};
    STARTDATA session{};

  private:
    void PointIntoOwnBuffers();

    std::array<CHAR, 2> environment_{};  // an empty list: two zero bytes
    std::array<CHAR, kObjectBufferLength> objectBuffer_{};
};
