#pragma once
// The dialogs of doors, windows and fireplaces and the plan's window defaults, with the opening preview.
#include <functional>

#include "platform/wintypes.h"

class opening;
class door;
class nwindow;
class firePlaceO;
class firePlace;
class lobject;
class devTrans3;
class viewScene;

// 1 after OK, 0 after Cancel or when refused (on the foundation floor).
int DoDoorDlg(HINSTANCE inst, HWND owner, door* d);
int DoWindowDlg(HINSTANCE inst, HWND owner, nwindow* w);
// The fireplace in a wall.
int DoFireDlg(HINSTANCE inst, HWND owner, firePlaceO* inWall);
// The same dialog on the record of a free-standing fireplace: takeRecord has the item take the
// record after each change (and after Cancel puts the old values back); item is what the 3D
// model hears of.
// preview, when given, makes (open, with the dialog), paints and frees (close) the preview pane,
// and shows it shaded (shade) from the first use of Color... on. color is the item's colour that
// Color... edits (none: the button does nothing but shade the preview).
struct firePreview {
  std::function<void(HWND dlg)> open;
  std::function<void()> paint;
  std::function<void()> close;
  std::function<void()> shade;
};
int DoFireDlgFree(HINSTANCE inst, HWND owner, firePlace& record, lobject* item, const std::function<void()>& takeRecord,
                  const firePreview* preview = nullptr, BYTE* color = nullptr);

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
// The preview of o in the control: its view and scene (the caller owns both), looking at o's
// outside face in nine inches of its wall each side, centred lift inches below o's middle.
// None when no scene can be made.
void setupOpenDlg(HWND preview, opening* o, int lift, devTrans3** view, viewScene** scene);
// The preview's scene and view while an opening dialog runs; null otherwise.
viewScene* openingPreviewScene();
devTrans3* openingPreviewView();
