/*
 * Runs the modeless Delete Items dialog and carries out the deletions it sets up. The dialog
 * procedure deletes nothing itself: it keeps the choices in cG, with deleteKind 2 for one room or
 * 3 for the whole plan, and a bit in deleteMask for each ticked category. A later click in the
 * plan reaches deleteItemsAt, which reads deleteKind and calls delObjects of the clicked room or
 * of the plan. Both versions of delObjects then take the categories from deleteMask.
 */
#include "plan/deleteitems.h"

#include <cmath>
#include <vector>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/windutil.h"
#include "items/service.h"
#include "items/textobj.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "shell/shelllink.h"

namespace {

// The radio ids less 101 give deleteKind, and the boxes from kFirstBox on stand in the order of
// the mask bits, so these ids and the header's enum must change together.
constexpr int kSingle = 103, kAll = 104, kFirstBox = 107, kDimensions = 111, kHelp = 10;
// Set while a message is handled, so that messages raised by the handler's own calls are turned
// away.
bool gBusy = false;

// Whether a cabinet or library item falls in the categories of the mask.
bool cabinetChosen(const cabinet* c, int mask) {
  // An item without a fixture counts as a cabinet; only a fixture that says it is furniture
  // answers to delFurniture.
  const bool fixture = !c->fixture || !c->fixture->isFurniture();
  return fixture ? (mask & delCabinets) != 0 : (mask & delFurniture) != 0;
}

// setDlgTitle gets requestMode before it is cleared. With deleteKind back at 0, a further click in
// this mode ends in deleteItemsAt's error message.
void closeDialog(HWND dlg) {
  DestroyWindow(dlg);
  cG->hDeleteDlg = nullptr;
  cG->deleteKind = 0;
  setDlgTitle(cG->hwndFrame ? GetMenu(cG->hwndFrame) : nullptr, cG->requestMode);
  if (cG->requestMode != cmd::placeOutlets) cG->requestMode = 0;
}

}  // namespace

BOOL DELDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (gBusy || !cG) return FALSE;
  switch (msg) {
    case WM_INITDIALOG:
      CheckRadioButton(dlg, kSingle, kAll, kSingle);
      EnableWindow(GetDlgItem(dlg, kDimensions), FALSE);
      cG->deleteKind = 2;
      cG->deleteMask = 0;
      return FALSE;
    case WM_COMMAND: {
      gBusy = true;
      const int id = static_cast<int>(LOWORD(wParam));
      if (id == kSingle || id == kAll) {
        CheckRadioButton(dlg, kSingle, kAll, id);
        cG->deleteKind = static_cast<int16>(id - 101);
        // Dimensions go only with the whole plan: room::delObjects has no branch for them, so a
        // bit left set after a return to one room does nothing there.
        EnableWindow(GetDlgItem(dlg, kDimensions), id == kAll ? TRUE : FALSE);
      } else if (id >= kFirstBox && id <= kDimensions) {
        // Box 107 gives bit 1, box 109 gives 4 and box 111 gives 16.
        const int16 bit = static_cast<int16>(1 << (id - kFirstBox));
        cG->deleteMask = static_cast<int16>(IsDlgButtonChecked(dlg, id) ? (cG->deleteMask | bit) : (cG->deleteMask & ~bit));
      } else if (id == kHelp) {
        helpFcn(helpDialog, 11);
      } else if (id == IDCANCEL) {
        closeDialog(dlg);
      }
      gBusy = false;
      return TRUE;
    }
    case WM_CLOSE:
      gBusy = true;
      closeDialog(dlg);
      gBusy = false;
      return TRUE;
    default:
      return FALSE;
  }
}

HWND DoDelDlg(HINSTANCE inst, HWND owner) {
  if (!cG) return nullptr;
  // The procedure is called directly; no instance of it needs keeping.
  cG->deleteDlgProc = reinterpret_cast<void*>(&DELDLGPROC);
  currentDialog = 11;
  HWND dlg = CreateDialog(inst, "DeleteBox", owner, DELDLGPROC);
  currentDialog = 0;
  cG->hDeleteDlg = dlg;
  return dlg;
}

void room::delObjects() {
  plan* pl = roomPlan();
  if (!pl || !cG) return;
  const int mask = cG->deleteMask;
  tagFRECT R;
  setFRect(R);
  if (mask & (delCabinets | delFurniture)) {
    setCabList(R);
    // The chosen items are held here, so the room's list can be cleared before they are deleted.
    std::vector<cabinet*> doomed;
    for (pnode* n = cabinets.get(); n; n = n->next) {
      cabinet* c = static_cast<cabinet*>(n->item);
      if (cabinetChosen(c, mask)) doomed.push_back(c);
    }
    cabinets.clearList();
    for (cabinet* c : doomed) cHeapDelete(c);
  }
  if (mask & delElectrical) {
    plist items;
    setServiceList(R, items);
    items.deleteList();
  }
  if (mask & delText) {
    // Texts, texts with arrows and callouts: each stands at its location.
    std::vector<lobject*> doomed;
    // The text list covers the whole plan, so each text is tested against this room.
    for (pnode* n = pl->textList.get(); n; n = n->next) {
      const location* t = dynamic_cast<const location*>(n->item);
      if (!t) continue;
      location at(*t);
      if (isInRoom(at, &R, 1)) doomed.push_back(n->item);
    }
    for (lobject* t : doomed) cHeapDelete(t);
  }
  if (conv && conv->which() == cc::devTrans) {
    auto* view = static_cast<devTrans*>(conv);
    const location a = view->toDev(location(R.left, R.top)), b = view->toDev(location(R.right, R.bottom));
    RECT r{static_cast<int>(std::trunc(a.x)), static_cast<int>(std::trunc(a.y)), static_cast<int>(std::trunc(b.x)),
           static_cast<int>(std::trunc(b.y))};
    invalAllRect(&r, TRUE);
  }
}

void plan::delObjects() {
  const int mask = cG ? cG->deleteMask : 0;
  // Nothing deleted draws or erases itself meanwhile: the windows are repainted whole after.
  const unsigned keep = wAp ? wAp->displayed : 0u;
  // A dimenLine's destructor, for one, looks at these bits before it draws.
  if (wAp) wAp->displayed = 0;
  if (mask & (delCabinets | delFurniture)) {
    std::vector<cabinet*> doomed;
    alistScan s(cabList);
    while (lobject* o = s.next())
      if (o->which() == cc::cabinet && cabinetChosen(static_cast<cabinet*>(o), mask))
        doomed.push_back(static_cast<cabinet*>(o));
    for (cabinet* c : doomed) cHeapDelete(c);
  }
  if (mask & delElectrical) {
    servList.deleteList();
    for (pnode* n = wallList.get(); n; n = n->next) static_cast<wall*>(n->item)->servList.deleteList();
  }
  if (mask & delText) textList.deleteList();
  if (mask & delDimensions) dimenList.deleteList();
  // Restored before the windows are invalidated, so the repaint shows what was displayed before.
  if (wAp) wAp->displayed = keep;
  invalAllRect(nullptr, TRUE);
}

void deleteItemsAt(location& p) {
  plan* pl = currentPlan();
  if (!pl || !cG) return;
  switch (cG->deleteKind) {
    case 2: {
      room* r = pl->clickedRoom(p);
      // A click outside the rooms, or in a room of roomType 0, deletes nothing.
      if (r && r->roomType != 0) r->delObjects();
      return;
    }
    case 3: pl->delObjects(); return;
    default: userErr(30012); return;
  }
}
