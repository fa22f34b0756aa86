#pragma once
// Delete Items: the modeless dialog that chooses a scope (one room or the whole floor) and
// categories of items, and the clicks in the plan that then delete them.
#include "platform/wintypes.h"

class location;

// deleteMask bits.
enum : int16 { delCabinets = 1, delFurniture = 2, delElectrical = 4, delText = 8, delDimensions = 16 };

HWND DoDelDlg(HINSTANCE inst, HWND owner);
BOOL DELDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
// A click in the plan while the Delete Items mode is current.
void deleteItemsAt(location& p);
