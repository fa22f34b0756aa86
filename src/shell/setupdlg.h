#pragma once
// The plan-wide setup dialogs: Plan Setup (options, navigation values and the actual thicknesses
// of new walls) and Show Items / Set Plan Colors (which item categories the window shows and in
// which colours, for the working floor and the reference floor).
#include "platform/wintypes.h"

// 1 OK, 0 Cancel.
int DoGenSetupDlg(HINSTANCE instance, HWND owner);
BOOL GENSETUPDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);

// Command 406 the category choice, any other (432) the colour choice; 1 when the window must be
// repainted.
int DoShowDlg(HINSTANCE instance, HWND owner, int command);
BOOL SHOWDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);

extern int gShowMenu;
