#pragma once
// The colour dialogs of a plan: the colour picker ("ColorSetup"), the plan default colours
// ("PlanColors"), the item colours dialogs run from inside an item's dialog, and the palette and
// 3D preview set-up that item dialogs share.
#include "platform/wintypes.h"
#include "shell/shelllink.h"

class plan;
// The colour picker (declared in the contract header): colour >= 0 opens on that colour, showing
// its shades, at the screen point (x, y); -1 opens on the first colour, showing all. 1 when
// confirmed (or when a cancel leaves a 3D window repainted on a screen without a palette), else 0.
// The plan default colours dialog; 1 confirmed, 0 cancelled.
int16 DoPlanColorDlg(HINSTANCE instance, HWND owner);

// Commands 423 (the picker on all colours) and 424 (the plan default colours).
void colorCommand(HWND w, int command);

BOOL COLORDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PLANCOLORSDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ITEMCOLORSDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);

// The cell of the 40-colour grid under a point of the pane's client area, -1 for none.
int pickColorCell(int width, int height, int x, int y);

extern int16 noPalette;
