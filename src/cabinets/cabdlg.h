#pragma once
// The cabinet and library item dialogs ("CabinetSpec", "ItemSpec"): one cabinet or library item
// edited in place with a preview of its front, the front editor of the cabinet dialog, and the
// plan's "Cabinet Defaults".
#include "geometry/pvector.h"
#include "platform/wintypes.h"

class cabinet;
class fixtHeader;
class plan;
class viewScene;

// The item the dialog edits while it runs (null otherwise).
extern cabinet* cabinetDlg;
extern int16 itemMode;      // 1 the library-item dialog, 0 the cabinet dialog
extern int16 selItem;       // the front item picked in the preview, -1 none
extern int16 insertAt;      // where Add New inserts: -2 none, -1 above the top item, i below item i
extern pvector previewLine; // the preview looks at this line from its right-hand side

// 1 after OK, 0 after Cancel or when refused.
int DoCabDlg(HINSTANCE inst, HWND owner, cabinet* c);
BOOL CABSETUPDLG(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CABDEFAULTDLG(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
// Loads one cabinet type's four sizes from p's defaults into vals and the fields 104 to 107.
void setCabDefs(HWND dlg, plan* p, int type, int* vals);
// Draws the preview of cabinetDlg into the preview control, with the mark of selItem or insertAt.
void paintCabs();
// The preview's scene while the dialog runs; null otherwise.
viewScene* cabPreviewScene();
// The fireplace dialog's preview of a free-standing fireplace c, seen from its front: made for
// the dialog's control 19, painted as a cabinet's with no front item marked, and freed.
void openFirePreview(HWND dlg, cabinet* c);
void paintFirePreview();
// The library browser's View: a one-time 3D preview of item in control 19 of dlg, through a
// cabinet made for it that carries it; the item is the preview's and is freed with it.
void previewFixt(HWND dlg, fixtHeader* item);
void closeFirePreview();
// The front item (>= 0) or insertion place that a height in the preview picks, as a press does.
void pickFrontAt(int height16);
