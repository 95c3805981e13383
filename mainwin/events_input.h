// Keys that the containers pass on, focus changes between the panes, and the
// hints of the bar buttons under the pointer.
#pragma once

#include <os2.h>

struct AppState;

void OnChar(AppState& state, USHORT keyFlags, USHORT character, USHORT virtualKey);
// A window gained the focus; `other` lost it.
void OnFocusGained(AppState& state, HWND other);
void OnControlPointer(AppState& state, USHORT controlId);
// While a drive button's hint shows, writes its drive's label again (after
// the labels were read anew); the bookmark button's hint stays.
void ShowDriveHintAgain(AppState& state);

// The hint of tool bar button 101 to 118.
const char* ToolButtonHint(USHORT buttonId);
