// Starting programs, sessions and desktop objects.
#pragma once

#include "pmwin.h"
#include "types.h"

// Program categories (PROGDETAILS.progt.progc).
using PROGCATEGORY = ULONG;
inline constexpr PROGCATEGORY PROG_DEFAULT = 0;
inline constexpr PROGCATEGORY PROG_FULLSCREEN = 1;
inline constexpr PROGCATEGORY PROG_WINDOWABLEVIO = 2;
inline constexpr PROGCATEGORY PROG_PM = 3;
inline constexpr PROGCATEGORY PROG_VDM = 4;
inline constexpr PROGCATEGORY PROG_WINDOWEDVDM = 7;
inline constexpr PROGCATEGORY PROG_31_ENHSEAMLESSVDM = 17;

// PROGDETAILS.progt.fbVisible.
inline constexpr ULONG SHE_VISIBLE = 0x00;
inline constexpr ULONG SHE_INVISIBLE = 0x01;

struct PROGTYPE {
    PROGCATEGORY progc;
    ULONG fbVisible;
};

// Strings are OS/2 text: paths with drive letters, parameters as one command
// line. pszEnvironment holds "NAME=VALUE" strings each ended by a zero, the
// list ended by an empty string; they are added to the inherited environment.
struct PROGDETAILS {
    ULONG Length;
    PROGTYPE progt;
    PSZ pszTitle;
    PSZ pszExecutable;
    PSZ pszParameters;
    PSZ pszStartupDir;
    PSZ pszIcon;
    PSZ pszEnvironment;
    SWP swpInitial;
};
using PPROGDETAILS = PROGDETAILS*;

// WinStartApp options.
inline constexpr ULONG SAF_INSTALLEDCMDLINE = 0x0001;  // parameters from the record
inline constexpr ULONG SAF_STARTCHILDAPP = 0x0002;

// Starts a program; returns 0 when it cannot be started (not found, not
// executable, or its exec failed). When it ends, WM_APPTERMINATENOTIFY
// (mp1 = the HAPP, mp2 = its exit status) is posted to hwndNotify, once.
// The child inherits handles 0, 1 and 2 as they are at the call.
HAPP WinStartApp(HWND hwndNotify, PPROGDETAILS pDetails, PCSZ pszParams, PVOID Reserved,
                 ULONG fbOptions);

// Session start.
struct STARTDATA {
    USHORT Length;
    USHORT Related;
    USHORT FgBg;
    USHORT TraceOpt;
    PSZ PgmTitle;
    PSZ PgmName;
    PBYTE PgmInputs;
    PBYTE TermQ;
    PBYTE Environment;
    USHORT InheritOpt;
    USHORT SessionType;
    PSZ IconFile;
    ULONG PgmHandle;
    USHORT PgmControl;
    USHORT InitXPos;
    USHORT InitYPos;
    USHORT InitXSize;
    USHORT InitYSize;
    USHORT Reserved;
    PSZ ObjectBuffer;
    ULONG ObjectBuffLen;
};
using PSTARTDATA = STARTDATA*;

inline constexpr USHORT SSF_RELATED_INDEPENDENT = 0;
inline constexpr USHORT SSF_RELATED_CHILD = 1;
inline constexpr USHORT SSF_FGBG_FORE = 0;
inline constexpr USHORT SSF_FGBG_BACK = 1;
inline constexpr USHORT SSF_TRACEOPT_NONE = 0;
inline constexpr USHORT SSF_INHERTOPT_SHELL = 0;
inline constexpr USHORT SSF_INHERTOPT_PARENT = 1;
inline constexpr USHORT SSF_TYPE_DEFAULT = 0;
inline constexpr USHORT SSF_TYPE_FULLSCREEN = 1;
inline constexpr USHORT SSF_TYPE_WINDOWABLEVIO = 2;
inline constexpr USHORT SSF_TYPE_PM = 3;
inline constexpr USHORT SSF_TYPE_VDM = 4;
inline constexpr USHORT SSF_TYPE_WINDOWEDVDM = 7;
inline constexpr USHORT SSF_CONTROL_VISIBLE = 0x0000;
inline constexpr USHORT SSF_CONTROL_INVISIBLE = 0x0001;
inline constexpr USHORT SSF_CONTROL_MAXIMIZE = 0x0002;
inline constexpr USHORT SSF_CONTROL_MINIMIZE = 0x0004;
inline constexpr USHORT SSF_CONTROL_NOAUTOCLOSE = 0x0008;  // the window stays open at the end

// Starts PgmName with the command line PgmInputs. A visible windowable VIO
// session runs in a terminal emulator when one is found.
APIRET DosStartSession(PSTARTDATA psd, PULONG pidSession, PID* ppid);

// Program types (DosQueryAppType). A host program or script is 0.
inline constexpr ULONG FAPPTYP_NOTSPEC = 0x0000;
inline constexpr ULONG FAPPTYP_NOTWINDOWCOMPAT = 0x0001;
inline constexpr ULONG FAPPTYP_WINDOWCOMPAT = 0x0002;
inline constexpr ULONG FAPPTYP_WINDOWAPI = 0x0003;
inline constexpr ULONG FAPPTYP_DOS = 0x0020;
inline constexpr ULONG FAPPTYP_WINDOWSREAL = 0x0200;
inline constexpr ULONG FAPPTYP_WINDOWSPROT = 0x0400;
inline constexpr ULONG FAPPTYP_WINDOWSPROT31 = 0x1000;

// Finds the program as WinStartApp would. ERROR_FILE_NOT_FOUND when there is
// none, ERROR_BAD_EXE_FORMAT when it is not a program.
APIRET DosQueryAppType(PCSZ pszName, PULONG pFlags);

// Desktop objects.
using HOBJECT = LHANDLE;
inline constexpr ULONG CO_FAILIFEXISTS = 0;
inline constexpr ULONG CO_REPLACEIFEXISTS = 1;
inline constexpr ULONG CO_UPDATEIFEXISTS = 2;

// Class "WPProgram" on "<WP_DESKTOP>": a desktop entry in the user's desktop
// directory ($XDG_DESKTOP_DIR, else user-dirs.dirs, else ~/Desktop; it must
// exist) built from the setup string's
// EXENAME, STARTUPDIR, PARAMETERS and OBJECTID. Returns NULLHANDLE when the
// object exists (same OBJECTID, or the same title without one) and ulFlags is
// CO_FAILIFEXISTS, or when it cannot be written.
HOBJECT WinCreateObject(PCSZ pszClassName, PCSZ pszTitle, PCSZ pszSetupString, PCSZ pszLocation,
                        ULONG ulFlags);
