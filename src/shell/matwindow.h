#pragma once
// The materials window: an MDI child of class "SpreadSheet" holding the sheet of its plan's
// materials list, and the materials commands of the plan windows.
#include "platform/wintypes.h"

// Registers the window class (at program start) and lets the sheet go (at program end).
BOOL RegisterSpread(HINSTANCE instance);
void clearToolBox();
// Opens the materials window of the active slot's plan; the slot index, -1 when none is free or
// the window could not be made.
int SpreadSheet();
LRESULT SPREADPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp);
// The commands of the materials window: 1 handled, 0 not.
int spreadCommand(HWND w, int command);
// The materials commands 560 to 564 given in a plan window: 1 handled, 0 not one of them.
int planMatCommand(HWND w, int command);
