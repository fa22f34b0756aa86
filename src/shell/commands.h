#pragma once
// Commands of the child windows: each one either makes a mode current (what the next press in a
// plan window makes or selects) or does its action at once; and the request-location sub-mode,
// in which the next click names a point for a one-shot action.
#include "platform/wintypes.h"
#include "shell/shelllink.h"

// 1 when the command was handled, 0 for a command it does not know.
int16 DoWMCommand(HWND w, HINSTANCE inst, int command);
// A press while a request-location mode is pending.
void reqLocation(HWND w, LPARAM position);
void leaveReqLoc(HWND w);
// An armed paste goes back to being held; the menu check returns from Paste to the mode.
void disarmPaste();
// The last mode chosen.
int16 lastModeChosen();
