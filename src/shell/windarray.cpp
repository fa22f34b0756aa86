/*
 * Manages the slots of the child windows and the globals that mirror the current one;
 * makeSlotCurrent sets wAp, conv, cPlan, cM and the frame's child handle together. newChildWindow
 * picks a free slot and passes plan, house and view through globals to the window being created.
 * wmCloseProc settles whether a window may go and then frees what only it still uses. The two
 * share toolBarState: closing the last window sets it to 2, and the next window created finds it
 * so and brings the tool bar back.
 */
#include "shell/windarray.h"
#include "output/materiallist.h"
#include "output/printlayout.h"

#include <algorithm>
#include <string>

#include "CADN/picture.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "shell/autosave.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/master.h"
#include "shell/toolbar.h"
#include "view3d/viewscene.h"
#include "shell/toolbar.h"
#include "shell/usererr.h"

windArray wArray[10];

// newChildWindow sets these three pointers just before WM_MDICREATE and nulls them right after it;
// the flags below keep their last value.
masterPlan* newPlanPass = nullptr;
Master* newMasterPass = nullptr;
genTrans* newConvPass = nullptr;
int16 newMDIChildFlags = 0;

namespace {

int slotIndex(const windArray* s) { return s ? static_cast<int>(s - wA) : -1; }

// The file name without its directory, as titles show it.
std::string baseName(const std::string& path) {
  const std::size_t at = path.find_last_of('/');
  return at == std::string::npos ? path : path.substr(at + 1);
}

plan* planOfSlot(const windArray& s) {
  if (!s.mPlan) return nullptr;
  if (s.mPlan->which() == cc::plan) return static_cast<plan*>(s.mPlan);
  // A 3D window is named after the plan its scene shows.
  if (const auto* scene = dynamic_cast<const viewScene*>(s.mPlan)) return scene->scenePlan;
  return nullptr;
}

// The kind word of a window's title.
std::string kindWord(const windArray& s) {
  // Zoom and layout windows are known by handle and slot number, so they are tested first;
  // otherwise they would get the word of their kind.
  if (cG && s.hWnd && s.hWnd == cG->hwndZoom) return "Zoom";
  if (printWindNo >= 0 && &s == &wA[printWindNo]) return "Layout";
  switch (s.kind) {
    case 3:
      switch (get3DType(&s)) {
        case kPadCamera: return "Camera";
        case kPadOverview: return "Overview";
        default: return "Elevation";
      }
    case 4: return "Materials";
    default: return "Plan";
  }
}

}  // namespace

// A null slot or one without a window clears the mirrored globals. wAp still takes the slot as
// given, which is why callers test both wAp and wAp->hWnd.
void makeSlotCurrent(windArray* slot) {
  wAp = slot;
  if (slot && slot->hWnd) {
    conv = slot->conv;
    cPlan = slot->mPlan;
    cM = slot->master;
    if (cG) cG->hwndChild = slot->hWnd;
  } else {
    conv = nullptr;
    cPlan = nullptr;
    cM = nullptr;
    if (cG) cG->hwndChild = nullptr;
  }
}

keepCurrentWindow::keepCurrentWindow()
    : slot_(wAp), view_(conv), plan_(cPlan), house_(cM), child_(cG ? cG->hwndChild : nullptr) {}

// The order matters: makeSlotCurrent loads the slot's own values, and the saved ones then replace
// them, since code may have had cPlan or conv pointing elsewhere than the slot. The saved objects
// must outlive this guard.
keepCurrentWindow::~keepCurrentWindow() {
  makeSlotCurrent(slot_);
  conv = view_;
  cPlan = plan_;
  cM = house_;
  if (cG) cG->hwndChild = child_;
}

HWND setupCurrent() { return cG ? cG->hwndChild : nullptr; }

int16 wANumber(HWND w) {
  // Free slots hold a null handle, so a null w would otherwise match the first of them.
  if (!w) return -1;
  for (int i = 0; i < 10; ++i)
    if (wA[i].hWnd == w) return static_cast<int16>(i);
  return -1;
}

picture* getCadPtr() {
  plan* p = currentPlan();
  return p ? p->cadPict : nullptr;
}

void resetRect(RECT& r) {
  if (cPlan) cPlan->setRect(r);
}

void devTransPart() {}

void cadViewSizes(const windArray& slot) {
  const bool layout = printWindNo >= 0 && wA && &slot == &wA[printWindNo];
  picture::setMin(dynamic_cast<devTrans*>(slot.conv), layout ? 1 : 0);
}

// Returns the slot number, or -1 when no slot is free, the client window is missing or the
// creation fails. The slot is only predicted here; handling the creation message is what fills it.
int16 newChildWindow(masterPlan* p, Master* house, genTrans* view, int flags) {
  int slot = -1;
  for (int i = 0; i < 10; ++i)
    if (!wA[i].hWnd) {
      slot = i;
      break;
    }
  if (slot < 0 || !cG || !cG->hwndClient) return -1;
  MDICREATESTRUCT mc;
  mc.szClass = gSysName;
  mc.szTitle = "";
  mc.hOwner = cG->hInstance;
  mc.style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (flags & 1) {
    RECT client;
    GetClientRect(cG->hwndClient, &client);
    const int h = client.bottom / 2;
    const int inner = h - GetSystemMetrics(SM_CYCAPTION);
    double ratio = 1.0;
    // The width follows the view's proportions. With a client height of 600 and a caption of 20, h
    // is 300 and inner 280; a view of 400 by 200 gives ratio 2.0 and a width of 560. Without a
    // usable view the ratio stays 1.0, and the width is at least 40.
    if (view && view->devHeight > 0) ratio = double(view->devWidth) / view->devHeight;
    mc.x = 0;
    mc.y = 0;
    mc.cy = h;
    mc.cx = std::max(40, static_cast<int>(inner * ratio));
    mc.style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
  } else {
    mc.style |= WS_OVERLAPPEDWINDOW;
    if (!(flags & 2)) mc.style |= WS_HSCROLL | WS_VSCROLL;
  }
  newPlanPass = p;
  newMasterPass = house;
  newConvPass = view;
  newMDIChildFlags = static_cast<int16>(flags);
  // State 2 means that no child window was open. The first one opens maximized if the last one
  // closed was maximized, as wmCloseProc noted in isZoomedWindow.
  const bool first = cG->toolBarState == 2;
  if (first && isZoomedWindow) mc.style |= WS_MAXIMIZE;
  HWND w = reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mc)));
  newPlanPass = nullptr;
  newMasterPass = nullptr;
  newConvPass = nullptr;
  // The window must have landed in the predicted slot; if it has not, it is destroyed rather than
  // left without one.
  if (!w || wA[slot].hWnd != w) {
    if (w) DestroyWindow(w);
    return -1;
  }
  if (first) {
    cG->toolBarState = 1;
    if (cG->hwndToolBar) ShowWindow(cG->hwndToolBar, SW_SHOW);
    PostMessage(cG->hwndFrame, 1122, 0, 0);
  }
  if (wA[slot].kind == 1) {
    SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(w), 0);
    ShowWindow(w, (first && isZoomedWindow) ? SW_SHOWMAXIMIZED : SW_SHOW);
  }
  return static_cast<int16>(slot);
}

void newSetTitle(int slot) {
  if (slot < 0 || slot > 9 || !wA[slot].hWnd) return;
  windArray& s = wA[slot];
  plan* p = planOfSlot(s);
  std::string name = p && !p->fileName.empty() ? baseName(p->fileName) : std::string("Untitled");
  const std::string word = kindWord(s);
  const bool single = word == "Zoom" || word == "Layout";
  if (single) {
    s.titleNumber = 0;
  } else if (s.titleNumber == 255) {
    for (int n = 0; n < 10; ++n) {
      bool used = false;
      for (int i = 0; i < 10 && !used; ++i) {
        const windArray& o = wA[i];
        if (i == slot || !o.hWnd || planOfSlot(o) != p || (cG && o.hWnd == cG->hwndZoom)) continue;
        if (kindWord(o) == word && o.titleNumber == n) used = true;
      }
      if (!used) {
        s.titleNumber = static_cast<BYTE>(n);
        break;
      }
    }
  }
  std::string title = name + ": " + word;
  // Numbers count from 0 but show from 2: number 0 gives "house: Plan", number 1 gives "house:
  // Plan2".
  if (!single && s.titleNumber != 255 && s.titleNumber > 0) title += std::to_string(s.titleNumber + 1);
  SetWindowText(s.hWnd, title.c_str());
}

int16 wmCloseProc() {
  if (!wAp || !wAp->hWnd) return 1;
  windArray* slot = wAp;
  HWND w = slot->hWnd;
  origWindow = 0;
  // A slot without a house matches no other, so otherOfHouse stays false for it.
  bool onlyWindow = true, otherOfHouse = false, otherPlanOfHouse = false;
  for (int i = 0; i < kWindowSlots; ++i) {
    windArray& o = wA[i];
    if (&o == slot || !o.hWnd) continue;
    onlyWindow = false;
    if (o.master && o.master == slot->master) {
      otherOfHouse = true;
      if (o.kind == 1) otherPlanOfHouse = true;
    }
  }
  if (slot->kind == 1 && layoutChkPlanDel(static_cast<int>(slot - wA))) {
    userErr(12700, nullptr);
    return 0;
  }
  // This is the last plan window of a house that still has other windows open; answer 1 keeps it
  // open.
  if (slot->kind == 1 && otherOfHouse && !otherPlanOfHouse) {
    if (userErr(12901, nullptr) == 1) return 0;
  }
  // Saving comes up only with the last window of the house, as the others keep its floors loaded.
  // Result 2 stops the close.
  if (!otherOfHouse && slot->master) {
    if (slot->master->checkSave(-1) == 2) return 0;
  }
  // The materials window's state goes with it; the list stays with its plan.
  if (slot->kind == 4) {
    if (plan* p = planOfSlot(*slot); p && p->matList) p->matList->matClearingWindow();
  }
  // The house and its plans stay for the other windows; only a 3D window's scene is its own and
  // goes with it.
  if (otherOfHouse) {
    if (slot->kind == 3) {
      delete slot->mPlan;
      slot->mPlan = nullptr;
    }
    slot->hWnd = nullptr;
  } else {
    if (slot->master) {
      // The last window of a house may be a 3D view: it lets go of its scene and holds the
      // scene's plan while the floors are saved and unloaded, so that the plans going away do not
      // come back to this window through the scene. The scene goes once the floors are gone.
      viewScene* scene = slot->kind == 3 ? dynamic_cast<viewScene*>(slot->mPlan) : nullptr;
      if (scene) slot->mPlan = scene->scenePlan;
      // A floor that could not be written keeps the window open: its changes exist nowhere else.
      if (!slot->master->unloadPlan(-1)) {
        if (scene) {
          // A failed unload may already have removed some floors. If the scene's plan still has a
          // floor in the house, the scene goes back into the slot.
          if (scene->scenePlan && slot->master->floorOf(scene->scenePlan) >= 0) {
            slot->mPlan = scene;
          } else {
            // The scene's own floor is gone: the window stays empty until it is closed again.
            delete scene;
            slot->mPlan = nullptr;
          }
          // cPlan may still point at a plan that was unloaded, so it follows the slot.
          cPlan = slot->mPlan;
        }
        return 0;
      }
      // Null for any window but a 3D one, where the delete does nothing.
      delete scene;
      // The name is read from the house, so this must come before the house is deleted.
      autoSaveDone(slot->master->fileName, 5);
      if (cHeap) cHeap->delcheck(slot->master);
      delete slot->master;
    }
    slot->master = nullptr;
    cM = nullptr;
    slot->hWnd = nullptr;
  }
  slot->mPlan = nullptr;
  // Plan and 3D windows own their view. The global conv is cleared with it, or it would point at
  // freed memory.
  if (slot->kind == 1 || slot->kind == 3) {
    if (slot->conv) {
      if (cHeap) cHeap->delcheck(slot->conv);
      delete slot->conv;
    }
    slot->conv = nullptr;
    conv = nullptr;
    devTransPart();
  }
  slot->saveCount = -1;
  if (cG && cG->hwndZoom == w) cG->hwndZoom = nullptr;
  if (printWindNo == slotIndex(slot)) printWindNo = -1;
  // The slot's handle is already null here, hence the copy in w. The window itself exists until
  // the caller destroys it, so its zoomed state can still be read for the next first window.
  if (onlyWindow && cG) {
    if (cG->hwndToolBar) ShowWindow(cG->hwndToolBar, SW_HIDE);
    isZoomedWindow = IsZoomed(w) ? 1 : 0;
    PostMessage(cG->hwndFrame, 1122, 0, 0);
    cG->toolBarState = 2;
  }
  return 1;
}

void switchChildWindow(BOOL activated, LPARAM lp, int mode, HMENU mainMenu, HMENU windowMenu) {
  (void)lp, (void)mode;
  if (!cG || !cG->hwndClient) return;
  if (activated) {
    MDISETMENU sm{mainMenu, windowMenu};
    SendMessage(cG->hwndClient, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(&sm));
    setupPad(wAp && wAp->cadMode ? 1 : 0);
    if (wAp && wAp->hWnd && wAp->kind != 4) cadViewSizes(*wAp);
    if (wAp && wAp->hWnd) SetFocus(wAp->hWnd);
    fileMenuGet(cG->hInitMenu, mainMenu, wAp ? wAp->hWnd : nullptr);
  } else {
    // The start menus come back on every deactivation; a window activated next puts its own in
    // their place.
    MDISETMENU sm{cG->hInitMenu, cG->hInitWindowMenu};
    SendMessage(cG->hwndClient, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(&sm));
    bool anyLeft = false;
    // The window losing activation may still exist, so it is not counted. If another remains, the
    // tool bar is left for that one's activation to set up.
    for (const windArray& s : wArray)
      if (s.hWnd && IsWindow(s.hWnd) && (!wAp || s.hWnd != wAp->hWnd)) anyLeft = true;
    if (!anyLeft) setupPad(-1);
  }
  // WM_MDISETMENU does not redraw the menu bar by itself.
  if (cG->hwndFrame) DrawMenuBar(cG->hwndFrame);
}
