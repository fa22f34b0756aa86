#pragma once
// Show Floors: which floor of the house the window works on, which one it shows as reference,
// which stay in memory, and building a missing floor (derived from its neighbour, blank, or the
// working plan moved to it) with New Working Plan.
#include "platform/wintypes.h"

// 1 when Show Floors was confirmed, else 0.
int DoMasterDlg(HINSTANCE instance, HWND owner);
// The New Working Plan choice: 0 cancelled, 1 derive, 2 new blank plan, 3 move the working plan.
int DoMasterDlg2(HINSTANCE instance, HWND owner);
BOOL MASTERDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL MASTERDLGPROC2(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);

extern int oldFloorNo, newFloorNo, newWorkRet;
extern BYTE planLoad[5];
