#pragma once
// The tuning values of the 3D pipeline and the two dialogs that edit them with the plan's 3D
// options: "3D  Preferences" and the table of all twenty values.
#include "platform/wintypes.h"

// The twenty tuning values; they hold for the whole run and start from their defaults.
constexpr int kDebugVals = 20;
extern int16 debugVal[kDebugVals];
// Puts every value back to its default (the program does it once at start).
void debugValDefaults();

// The plan's 3D option bits: colour shown by default, and scroll bars suppressed, per view kind.
constexpr unsigned kOpt3DColorElev = 0x0400, kOpt3DColorPersp = 0x0800, kOpt3DColorOverview = 0x1000;
constexpr unsigned kOpt3DNoScrollElev = 0x2000, kOpt3DNoScrollPersp = 0x4000, kOpt3DNoScrollOverview = 0x8000;

// The limits of the surface sorting tolerance that the preferences accept.
constexpr int kSortTolMin = 50, kSortTolMax = 20000;

BOOL THREEDSETUPDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
// "3D  Preferences" on the current window's plan; 1 when confirmed, 0 otherwise.
int Do3DSetupDlg(HINSTANCE instance, HWND owner);

BOOL DEBDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
// The table of the tuning values; 1 when confirmed, 0 otherwise.
int DoDebDlg(HINSTANCE instance, HWND owner);
