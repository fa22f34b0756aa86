// The fireplace dialog ("FireSpec"), on a fireplace in a wall or on a free-standing one.
#include "items/openingdlg.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "geometry/classcode.h"
#include "geometry/colorbutton.h"
#include "geometry/dlgfield.h"
#include "geometry/dlgpane.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/nwindow.h"
#include "items/openingdlgcommon.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"
#include "geometry/devtrans3.h"
#include "view3d/plan3d.h"
#include "view3d/previewdraw.h"
#include "view3d/viewscene.h"
#include "view3d/windoor3d.h"

using namespace openingDlg;

// Null while a free-standing fireplace is edited. The width limit, the preview, the colour shading
// and the fit into the wall on OK all branch on it.
firePlaceO* gFireO = nullptr;

namespace {

// The record the dialog edits, the item that holds it (for its 3D model), and how the item takes
// the record back: a fireplace in a wall (gFireO) or a free-standing one.
firePlace* gFire = nullptr;
lobject* gFireItem = nullptr;
// Called after a change to *gFire so that the item follows. DoFireDlgFree puts an empty function
// here when it is given none, so the calls need no test.
std::function<void()> gFireTake;
// Taken in fireInit before a field can change the record. Cancel copies it back, and OK compares
// its width to see whether the fireplace must be fitted into the wall again.
firePlace gFireSaved;
// Set while a message is handled: filling fields and moving the focus send messages back into the
// dialog procedure, which drops them while this is true.
bool gFireBusy = false;
// Kept apart from the offset because an offset of 0 has no sign and field 107 shows only the size;
// -1 is left.
int gFireSign = 1;
// The item's one colour and its class for the colour dialog; whether the user confirmed a change
// of it, which Cancel does not take back.
BYTE* gFireColor = nullptr;
int gFireKind = 0;
bool gFireColorsChanged = false;

struct fireLimit {
  int low, high;
};
// Controls 100 to 107: height, width, depth, hearth depth, firebox height, width, depth, offset.
const fireLimit fireLimits[8] = {{24, 256}, {48, 256}, {31, 72}, {0, 72}, {12, 96}, {24, 96}, {18, 36}, {0, 24}};

// Field 102 has no value of its own: it shows firebox depth plus back depth, 18 + 13 = 31 for a
// new record.
int fireValue(const firePlace& f, int id) {
  switch (id) {
    case 100: return f.fireHeight;
    case 101: return f.fireWidth;
    case 102: return f.fireboxDepth + f.backDepth;
    case 103: return f.hearthDepth;
    case 104: return f.fireboxHeight;
    case 105: return f.fireboxWidth;
    case 106: return f.fireboxDepth;
    default: return std::abs(f.fireboxOffset);
  }
}

// The widest the fireplace may be: the free stretch of its wall at it.
int fireWidthMax() {
  if (!gFireO) return 256;
  const double room = maxWinA - minWinA;
  return static_cast<int>(std::clamp(std::floor(room + 1e-6), 0.0, 256.0));
}

void fireInit(HWND dlg) {
  if (gFireO) takeStretch(gFireO);
  gNoPreviewError = 22224;
  if (gFireO) openPreview(dlg, gFireO, -6);
  else if (gFreePreview && gFreePreview->open) gFreePreview->open(dlg);
  gFireSaved = *gFire;
  gFireColorsChanged = false;
  if (plan* p = dlgPlan()) p->update3D(gFireItem, -1, 0);
  for (int id = 100; id <= 107; ++id) setDlgItem1(dlg, id, fireValue(*gFire, id), 0);
  gFireSign = gFire->fireboxOffset < 0 ? -1 : 1;
  CheckDlgButton(dlg, 131, gFireSign < 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, 132, gFireSign < 0 ? BST_UNCHECKED : BST_CHECKED);
  showItem(dlg, 121, false);
  showItem(dlg, 122, false);
}

// Takes one field when it loses the focus. Unreadable or negative input puts the old value back; a
// number is clamped to its row of fireLimits, then fitted to the other sizes, and the field is
// rewritten if the result differs from what was typed.
void fireFieldLeft(HWND dlg, int id) {
  firePlace& f = *gFire;
  long v = 0;
  const int status = getDlgItem1(dlg, id, v);
  const int old = fireValue(f, id);
  if (status == kFieldDefault) {
    userErr(15414);
    setDlgItem1(dlg, id, old, 0);
    return;
  }
  if (status != kFieldNumber || v < 0) {
    setDlgItem1(dlg, id, old, 0);
    return;
  }
  // Leaving an untouched field changes nothing, so a stored size outside the table, such as a
  // width of 300, survives a walk through the fields.
  if (v == old) return;
  const fireLimit& L = fireLimits[id - 100];
  int x = static_cast<int>(std::clamp<long>(v, L.low, L.high));
  const int depth = f.fireboxDepth + f.backDepth;
  switch (id) {
    case 100:
      x = std::max<int>(x, f.fireboxHeight + 6);
      f.fireHeight = static_cast<int16>(x);
      break;
    case 101: {
      // The fireplace stays inside its wall's free stretch; a firebox that no longer fits narrows.
      const int most = std::max(fireWidthMax(), 48);
      // The wall's limit is applied last and wins over the firebox. With a firebox of 60 and a
      // free stretch of 54, a typed 50 is raised to 66, cut to 54, and the firebox narrows to 48.
      x = std::min(std::max(x, f.fireboxWidth + 6), most);
      if (f.fireboxWidth > x - 6) {
        f.fireboxWidth = static_cast<int16>(std::max(x - 6, 24));
        setDlgItem1(dlg, 105, f.fireboxWidth, 0);
      }
      // Must precede the assignment of fireWidth, whose old value gives the change; the hearth
      // keeps its difference to the fireplace.
      f.hearthWidth = static_cast<int16>(f.hearthWidth + (x - f.fireWidth));
      f.fireWidth = static_cast<int16>(x);
      break;
    }
    case 102:
      x = std::max<int>(x, f.fireboxDepth + 3);
      f.backDepth = static_cast<int16>(x - f.fireboxDepth);
      break;
    case 103: f.hearthDepth = static_cast<int16>(x); break;
    case 104:
      x = std::min<int>(x, f.fireHeight - 6);
      f.fireboxHeight = static_cast<int16>(x);
      break;
    case 105:
      x = std::min<int>(x, f.fireWidth - 6);
      f.fireboxWidth = static_cast<int16>(x);
      break;
    case 106:
      // The total depth stays and only the boundary moves: at a total of 31, a firebox of 20
      // leaves 11 behind it, and 28 is the most.
      x = std::min(x, depth - 3);
      f.fireboxDepth = static_cast<int16>(x);
      f.backDepth = static_cast<int16>(depth - x);
      break;
    default:
      x = std::min(x, (f.fireWidth - f.fireboxWidth) / 2);
      f.fireboxOffset = static_cast<int16>(x * gFireSign);
      break;
  }
  if (x != v) setDlgItem1(dlg, id, x, 0);
  gFireTake();
  // The record's depths bound how far the fireplace can stand out of the wall, and gFireTake
  // leaves that projection alone, so it is clamped again here.
  if (gFireO) gFireO->setDepth(gFireO->depth);
  repaintPreview(dlg);
}

void fireRestore() {
  *gFire = gFireSaved;
  gFireTake();
}

void fireColors(HWND dlg) {
  if (gFireO) shadePreview(dlg);
  else if (gFreePreview && gFreePreview->shade) gFreePreview->shade();
  if (gFireColor && colorButton(dlg, gFireKind, "FireColors", {gFireColor})) gFireColorsChanged = true;
  repaintPreview(dlg);
}

}  // namespace

BOOL FIRESETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!gFire || gFireBusy) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      gFireBusy = true;
      fireInit(dlg);
      gFireBusy = false;
      return FALSE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      const int note = HIWORD(static_cast<DWORD>(lParam));
      gFireBusy = true;
      if (id >= 100 && id <= 107 && note == EN_KILLFOCUS) {
        fireFieldLeft(dlg, id);
      } else if (id == 131 || id == 132) {
        gFireSign = id == 131 ? -1 : 1;
        CheckDlgButton(dlg, 131, gFireSign < 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dlg, 132, gFireSign < 0 ? BST_UNCHECKED : BST_CHECKED);
        gFire->fireboxOffset = static_cast<int16>(std::abs(gFire->fireboxOffset) * gFireSign);
        gFireTake();
        repaintPreview(dlg);
      } else if (id == 118) {
        fireColors(dlg);
      } else if (id == IDOK) {
        gFireBusy = false;
        // Moving the focus makes an edit field still being typed in send EN_KILLFOCUS. The busy
        // flag is down for that moment, or the message would be dropped and the last number lost.
        SetFocus(GetDlgItem(dlg, IDOK));
        gFireBusy = true;
        EndDialog(dlg, 1);
        if (gFireO && gFire->fireWidth != gFireSaved.fireWidth) keepInside(gFireO);
        if (plan* p = dlgPlan()) p->update3D(gFireItem, 2, 0);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
        fireRestore();
        // Confirmed colours stay: the item's 3D model is made again for them.
        if (plan* p = dlgPlan()) {
          if (gFireColorsChanged) p->update3D(gFireItem, 2, 0);
          else p->update3D(nullptr, 100, 0);
        }
      } else if (id == 10) {
        helpFcn(helpDialog, 33);
      }
      gFireBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int DoFireDlg(HINSTANCE inst, HWND owner, firePlaceO* inWall) {
  if (!inWall) return 0;
  gFireO = inWall;
  gFire = &inWall->fire;
  gFireItem = inWall;
  gFireTake = [inWall] { inWall->setFromFire(); };
  gFireColor = &inWall->trimColor;
  gFireKind = cc::firePlaceO;
  const int r = runOpeningDlg(inst, owner, inWall, "FireSpec", FIRESETUPDLG, 33);
  gFireColor = nullptr;
  gFireO = nullptr;
  gFire = nullptr;
  gFireItem = nullptr;
  gFireTake = nullptr;
  return r;
}

// Edits record in place, so it must outlive the call. conv and currentDialog are put back
// afterwards, and the preview is closed before its pointer is cleared. Nothing opens on the
// foundation floor.
int DoFireDlgFree(HINSTANCE inst, HWND owner, firePlace& record, lobject* item, const std::function<void()>& takeRecord,
                  const firePreview* preview, BYTE* color) {
  if (onFoundationFloor()) {
    userErr2(31009);
    return 0;
  }
  gFireO = nullptr;
  windDlg = nullptr;
  gFire = &record;
  gFireItem = item;
  gFireTake = takeRecord ? takeRecord : [] {};
  genTrans* keepConv = conv;
  const int16 keepDialog = currentDialog;
  currentDialog = 33;
  registerOpeningPreview();
  gFreePreview = preview;
  gFireColor = color;
  gFireKind = cc::firePlaceC;
  const int r = DialogBox(inst, "FireSpec", owner, FIRESETUPDLG);
  gFireColor = nullptr;
  if (preview && preview->close) preview->close();
  gFreePreview = nullptr;
  currentDialog = keepDialog;
  conv = keepConv;
  gFire = nullptr;
  gFireItem = nullptr;
  gFireTake = nullptr;
  gPreview = nullptr;
  // DialogBox gives -1 when it cannot open the dialog; that counts as Cancel.
  return r == 1 ? 1 : 0;
}

