// The materials window and the materials commands of the plan windows.
#include "shell/matwindow.h"
#include "resources/commandids.h"

#include "CADN/pullrect.h"
#include "geometry/classcode.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "output/materiallist.h"
#include "output/matsheet.h"
#include "output/printplan.h"
#include "plan/editroom.h"
#include "plan/plan.h"
#include "platform/gdi.h"
#include "platform/mdi.h"
#include "platform/spreadkit.h"
#include "platform/window.h"
#include "platform/winconst.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/mouseroad.h"
#include "shell/plancmds.h"
#include "shell/windarray.h"

namespace {

// The list of the current window's plan, made when the plan has none.
materialList* listOfCurrent() {
  // Returns null without a current plan or when the list cannot be allocated, so callers test the
  // result. The owner is set here, at creation, to lead from the list back to its plan.
  plan* p = currentPlan();
  if (!p) return nullptr;
  if (!p->matList) {
    p->matList = cHeapNew(new materialList, 21);
    if (p->matList) p->matList->owner = p;
  }
  return p->matList;
}

// The list passed in is ignored: SpreadSheet takes the current plan, so that plan must be the
// list's owner when this runs.
int openWindow(materialList*) {
  materialList::fontName = matFontName;
  return SpreadSheet();
}

}  // namespace

BOOL RegisterSpread(HINSTANCE instance) {
  INITTOOLBOX(instance);
  TOOLBOXLOADDLLS(3);
  gOpenSpreadSheet = openWindow;
  // Finishes the materialsFromArea command: the dragged rectangle arrives here, and the list is
  // rebuilt from that area alone.
  editPullRect::areaMaterials = [](const tagFRECT& area) {
    if (materialList* list = listOfCurrent()) list->matRebuild(&area);
  };
  WNDCLASS wc;
  wc.style = 0;
  wc.lpfnWndProc = SPREADPROC;
  wc.cbWndExtra = 4;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, "IDI_VANDO4");
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // Must match the class name that SpreadSheet puts in its MDI request, or no window can be
  // created.
  wc.lpszClassName = "SpreadSheet";
  return RegisterClass(&wc) != 0 ? TRUE : FALSE;
}

void clearToolBox() { TOOLBOXFREEALLDLLS(); }

int SpreadSheet() {
  int slot = -1;
  for (int i = 0; i < kWindowSlots && slot < 0; ++i)
    if (!wA[i].hWnd) slot = i;
  if (slot < 0 || !cG || !cG->hwndClient) return -1;
  plan* p = currentPlan();
  // The new window receives its plan and house through these globals. SendMessage returns after
  // the creation has run, so they can be cleared right after it.
  newPlanPass = p;
  newMasterPass = cM;
  newConvPass = nullptr;
  MDICREATESTRUCT mc;
  mc.szClass = "SpreadSheet";
  mc.szTitle = "SpreadSheet";
  mc.hOwner = cG->hInstance;
  mc.x = mc.y = mc.cx = mc.cy = CW_USEDEFAULT;
  mc.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW;
  HWND w = reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mc)));
  newPlanPass = nullptr;
  newMasterPass = nullptr;
  // Creation must have entered the window in the very slot found above; otherwise the index
  // returned would lead to another window.
  if (!w || wA[slot].hWnd != w) return -1;
  SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(w), 0);
  ShowWindow(w, SW_SHOW);
  return slot;
}

// Works on an existing list and makes none. A known command returns 1 even when there is no list
// to act on, so it counts as handled.
int spreadCommand(HWND w, int command) {
  plan* p = currentPlan();
  materialList* list = p ? p->matList : nullptr;
  switch (command) {
    case cmd::fileSave:
    case cmd::fileSaveAs:
    case cmd::fileSaveAll: saveNormPlan(w, command); return 1;
    case cmd::print: {
      if (!list || !cG) return 1;
      if (DoPrntDlg(cG->hInstance, cG->hwndFrame)) {
        // The frame takes no input during printing. A failed copy ends the loop but still reaches
        // the line that enables the frame again.
        EnableWindow(cG->hwndFrame, FALSE);
        // A copy count of zero or less prints one copy.
        const int copies = nPrintCopies > 0 ? nPrintCopies : 1;
        for (int i = 0; i < copies; ++i)
          if (!list->matPrint()) break;
        EnableWindow(cG->hwndFrame, TRUE);
      }
      return 1;
    }
    case cmd::showItems:
      if (list && cG) DoShowMatDlg(cG->hInstance, cG->hwndFrame);
      return 1;
    case cmd::showMaterials:
      if (list) list->matDisplay();
      return 1;
    case cmd::materialsFromPlan:
      if (list) list->matRebuild(nullptr);
      return 1;
    case cmd::materialsFromArea: userErr(29311); return 1;
    case cmd::materialsFromRoom: userErr(25002); return 1;
    case cmd::exportMaterials:
      if (list) list->matExport(w);
      return 1;
    case cmd::calculateTotals: {
      if (HWND h = matSheetControl(list)) SSRECALC(h);
      return 1;
    }
    default: return 0;
  }
}

int planMatCommand(HWND w, int command) {
  // The export command lies inside the numeric range but is not taken here, so it returns 0 like a
  // foreign command.
  if (command < cmd::showMaterials || command > cmd::materialsFromRoom || command == cmd::exportMaterials) return 0;
  if (wAp && wAp->kind == 4) {
    userErr(25002);
    return 1;
  }
  // Unlike spreadCommand, this makes the list on first use.
  materialList* list = listOfCurrent();
  if (!list) return 1;
  switch (command) {
    case cmd::showMaterials: list->matDisplay(); break;
    case cmd::materialsFromPlan: list->matRebuild(nullptr); break;
    case cmd::materialsFromArea: break;  // the caller starts the rubber-band rectangle, which ends in the build
    case cmd::materialsFromRoom: {
      if (eState && eState->which() == cc::editRoom2) {
        // The cast relies on the which() test above. The room is read before abortItem, which ends
        // the tool and clears eState.
        room* r = static_cast<editRoom2*>(eState)->selRoom;
        abortItem(w);
        list->matBuildRoom(r);
      } else {
        if (eState) abortItem(w);
        userErr(29302);
      }
      break;
    }
    default: break;
  }
  return 1;
}
