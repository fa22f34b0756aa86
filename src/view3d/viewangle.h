#pragma once
// The View Angle dialog of a 3D window: turn the view about the point at the window's centre,
// tilt it from straight down to straight up, and bring the eye nearer or farther.
#include "platform/wintypes.h"

// Edits the three view values; 1 after OK with them written back, 0 after Cancel with them
// untouched.
int16 DoViewDlg(float& horizontal, float& vertical, float& distanceChange);
BOOL VIEWSETUPDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Installs the dialog as the view transform's View Angle hook.
void installViewAngleDialog(HINSTANCE instance, HWND owner);
