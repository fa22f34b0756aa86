#pragma once
// The dialogs of doors and windows and the plan's window defaults, with the opening preview.
#include "platform/wintypes.h"

class opening;
class door;
class nwindow;
class firePlaceO;

// 1 after OK, 0 after Cancel or when refused (on the foundation floor).
int DoDoorDlg(HINSTANCE inst, HWND owner, door* d);
int DoWindowDlg(HINSTANCE inst, HWND owner, nwindow* w);
// The fireplace in a wall; the free-standing fireplace comes with the cabinets.
int DoFireDlg(HINSTANCE inst, HWND owner, firePlaceO* inWall);

BOOL DOORSETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINDSETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FIRESETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINDDEFAULTDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);

// The opening being edited and the free stretch of its wall at it, while a dialog runs.
extern opening* windDlg;
extern firePlaceO* gFireO;
extern double minWinA, maxWinA;

// Enables the door dialog's fields that apply to the door's kind and style.
void setDoorStuff(HWND dlg, const door* d);
// Redraws the preview of windDlg in control 19.
void paintWind();
