// The child window procedure of the plan, 3D and materials windows: the window's slot is current
// for the length of each message.
#include <algorithm>

#include "CADN/editdrive.h"
#include "resources/commandids.h"
#include "CADN/editgen.h"
#include "CADN/pullline.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/mdi.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/autosave.h"
#include "shell/commands.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/master.h"
#include "shell/matwindow.h"
#include "output/materiallist.h"
#include "output/matsheet.h"
#include "platform/spreadkit.h"
#include "shell/mouseroad.h"
#include "shell/toolbar.h"
#include "shell/windarray.h"
#include "view3d/scenedraw.h"

namespace {

// The number of SlotSwitch objects alive. It passes 1 when a handler sends a message to a child
// window, as the arrow keys do with their scroll messages.
int wndNesting = 0;
// The last button message acted on; a double click uses it to see whether the press before it is
// still without its release.
UINT lastMouseMsg = 0;
// The child window that has the mouse. A click on another one only activates it, and the press is
// thrown away.
HWND mouseWindow = nullptr;
// Not cleared when that window goes, so the slot's hWnd must be tested before use.
int lastActiveSlot = -1;
bool anyActivated = false;
bool closingSheet = false;  // the materials window is being destroyed

// The test of w keeps a null handle from matching while there is no zoom window.
bool isZoom(HWND w) { return cG && w && w == cG->hwndZoom; }

// Asks the MDI client, so the answer holds even while an activation is still under way.
HWND activeChild() {
  return cG && cG->hwndClient ? reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

// Makes the window's slot current on entry and restores what was current on every way out;
// the outermost return shows the queued messages and leaves the most recently activated
// window's slot current.
class SlotSwitch {
 public:
  // The initialiser list saves the globals before the body changes them. Window word 0 holds the
  // slot number that takeSlot wrote.
  explicit SlotSwitch(HWND w)
      : conv_(conv), child_(cG ? cG->hwndChild : nullptr), plan_(cPlan), house_(cM), slot_(wAp) {
    ++wndNesting;
    const int i = GetWindowWord(w, 0);
    windArray* s = (i >= 0 && i < 10) ? &wA[i] : nullptr;
    wAp = s;
    // A new window's extra words are zero, so before takeSlot runs the word names slot 0, which
    // may be another window's. Comparing handles catches this, and the null cPlan then makes the
    // handlers that test it do nothing.
    if (s && s->hWnd == w) {
      makeSlotCurrent(s);
    } else {
      cPlan = nullptr;
    }
  }
  ~SlotSwitch() {
    --wndNesting;
    if (wndNesting == 0) {
      // Takes the number off the queue before showing it, so it cannot show twice. The last one
      // queued is shown first: with three waiting, the order is entries 2, 1, 0.
      while (errorStacked > 0) {
        const int n = errorArray[--errorStacked];
        // Messages that reach child windows while the box is up must count as nested. Otherwise
        // their own return would empty the queue and switch the slot in the middle of this loop.
        ++wndNesting;
        userErr2(n, nullptr);
        --wndNesting;
      }
    }
    if (wndNesting == 0 && anyActivated) {
      if (lastActiveSlot >= 0 && wA[lastActiveSlot].hWnd)
        makeSlotCurrent(&wA[lastActiveSlot]);
      else
        makeSlotCurrent(nullptr);
      // The saved values are not put back here: the message may have closed the window and house
      // they belong to.
      return;
    }
    // A nested message gives the handler that sent it back its own plan and slot, so that it can
    // go on where it was.
    conv = conv_;
    if (cG) cG->hwndChild = child_;
    cPlan = plan_;
    cM = house_;
    wAp = slot_;
  }
  // A copy would run the destructor twice, and the nesting count would go wrong.
  SlotSwitch(const SlotSwitch&) = delete;
  SlotSwitch& operator=(const SlotSwitch&) = delete;

 private:
  genTrans* conv_;
  HWND child_;
  masterPlan* plan_;
  Master* house_;
  windArray* slot_;
};

// A slot is free while its hWnd is null; -1 means that all ten are taken.
int firstFreeSlot() {
  for (int i = 0; i < 10; ++i)
    if (!wA[i].hWnd) return i;
  return -1;
}

// A new child window takes the first free slot, fresh, with the plan and house passed for it.
windArray* takeSlot(HWND w) {
  // Returns null and changes nothing when no slot is free. The caller then answers WM_CREATE with
  // -1, which makes the creation of the window fail.
  const int i = firstFreeSlot();
  if (i < 0) return nullptr;
  SetWindowWord(w, 0, static_cast<WORD>(i));
  windArray& s = wA[i];
  // Clears what the slot's last window left behind, so it must come before the new values are set.
  s = windArray();
  s.hWnd = w;
  s.mPlan = newPlanPass;
  s.master = newMasterPass;
  return &s;
}

// Fills the slot of a new plan or 3D window. The plan, house and transform come through the
// globals newPlanPass, newMasterPass and newConvPass, which must be set before the window is
// created.
LRESULT onCreate(HWND w) {
  windArray* taken = takeSlot(w);
  if (!taken) return -1;
  const int i = static_cast<int>(taken - wA);
  windArray& s = *taken;
  s.conv = newConvPass;
  // SlotSwitch ran before the window owned a slot and left cPlan null. The slot must be made
  // current here for currentPlan() below to find the plan.
  makeSlotCurrent(&s);
  s.rectPending = 0;
  RECT c;
  GetClientRect(w, &c);
  // An empty client area is not passed on, so the transform keeps the size it had.
  if (s.conv && c.right > 0 && c.bottom > 0) s.conv->setDev(c.right, c.bottom);
  if (s.mPlan) s.displayed = static_cast<unsigned>(s.mPlan->getdisplayed());
  s.refFloor = -1;
  s.titleNumber = 255;
  // The kind chosen here steers painting later: 1, with a plan, goes to DoPaint and 3 to
  // DoElevPaint.
  plan* p = currentPlan();
  if (p) {
    s.kind = 1;
    s.workFloor = s.master ? s.master->floor : 1;
    s.cadMode = 0;
    s.refShown = 0;
    s.options = static_cast<uint16>(p->windowOptions);
    std::copy(std::begin(p->kindColors), std::end(p->kindColors), std::begin(s.colorIndex));
  } else {
    s.kind = 3;
  }
  if (s.mPlan) {
    RECT r = c;
    s.mPlan->setRect(r);
  }
  // Bit 1 of the flags marks the zoom window, which gets neither scroll ranges nor auto-save. Bit
  // 2 leaves these out for another window too.
  if (newMDIChildFlags & 1) {
    if (cG) cG->hwndZoom = w;
    s.displayed = 0x30;
    s.options &= ~0x4u;
    if (s.conv && s.mPlan) {
      RECT r{};
      s.mPlan->setRect(r);
      if (r.right - r.left > 1 && r.bottom - r.top > 1) s.conv->rescale(r);
    }
  } else if (!(newMDIChildFlags & 2)) {
    SetScrollRange(w, SB_HORZ, 0, 1000, FALSE);
    SetScrollRange(w, SB_VERT, 0, 1000, FALSE);
    SetScrollPos(w, SB_HORZ, 500, FALSE);
    SetScrollPos(w, SB_VERT, 500, FALSE);
    autoSaveInit(&s);
  }
  // Word 2 is the icon handed out for WM_QUERYDRAGICON; it starts with none.
  SetWindowWord(w, 2, 0);
  if (p) p->updateRooms(1);
  newSetTitle(i);
  if (s.conv) setScrollThumb(w, s.conv);
  return 0;
}

// Scrolls the window and carries a dragged item along: the item is taken off the screen, the view
// is moved, and the item is put back with the shift that scroll reports.
void onScroll(HWND w, UINT msg, WPARAM code, LPARAM lp) {
  abortItem(w);
  if (!cPlan || !wAp) return;
  int step = 0;
  editGen* dragged = nullptr;
  plan* p = currentPlan();
  // Only a plan window has a step of its own, turned from plan units into device units and cut to
  // a whole number: 9.6 becomes 9. In other windows, and in the one being printed, step stays 0
  // and no drag is taken down.
  if (wAp->kind == 1 && p && !(printWindNo >= 0 && wAp == &wA[printWindNo])) {
    if (conv) step = static_cast<int>(p->scrollStep * conv->devOvrLog());
    if (eMove) {
      dragged = eMove;
      paintPending = 1;
      editTurnOff(w, dragged);
    }
  }
  const int shift = scroll(w, msg, code, lp, conv, step);
  if (dragged) {
    editTurnOn(w, dragged, msg, shift);
    // A scroll that moved nothing paints nothing, and the drag need not wait for a paint.
    if (shift == 0) paintPending = 0;
  }
}

// During a drag, digits go to the dragged item as values 0 to 9. Arrow and page keys are sent as
// scroll messages to the same window, so they pass through onScroll and everything it does for a
// drag.
LRESULT onKeyDown(HWND w, WPARAM key, LPARAM lp) {
  if (key >= '0' && key <= '9') {
    if (eMove) {
      editDigit(static_cast<int>(key - '0'));
      return 0;
    }
    return DefMDIChildProc(w, WM_KEYDOWN, key, lp);
  }
  switch (key) {
    case VK_UP: SendMessage(w, WM_VSCROLL, SB_LINEUP, 0); return 0;
    case VK_DOWN: SendMessage(w, WM_VSCROLL, SB_LINEDOWN, 0); return 0;
    case VK_LEFT: SendMessage(w, WM_HSCROLL, SB_LINELEFT, 0); return 0;
    case VK_RIGHT: SendMessage(w, WM_HSCROLL, SB_LINERIGHT, 0); return 0;
    case VK_PRIOR: SendMessage(w, WM_VSCROLL, SB_PAGEUP, 0); return 0;
    case VK_NEXT: SendMessage(w, WM_VSCROLL, SB_PAGEDOWN, 0); return 0;
    case VK_DELETE: DoWMCommand(w, cG ? cG->hInstance : nullptr, 654); return 0;
    case VK_TAB: DoWMCommand(w, cG ? cG->hInstance : nullptr, 650); return 0;
    // Leaves whatever is under way: the current item, a request for a location and a paste that is
    // waiting.
    case VK_ESCAPE:
      abortItem(w);
      if (cG && cG->requestMode) leaveReqLoc(w);
      disarmPaste();
      return 0;
    default: return DefMDIChildProc(w, WM_KEYDOWN, key, lp);
  }
}

// Decides whether a press that activates a window also acts in it. MA_ACTIVATEANDEAT activates the
// window and drops the press. ignoreFlag is cleared along with it, or the next press would be
// swallowed as well.
LRESULT onMouseActivate(HWND w, WPARAM wp, LPARAM lp) {
  const int hit = LOWORD(static_cast<DWORD>(lp));
  const bool counts = hit == HTCLIENT || hit == HTHSCROLL || hit == HTVSCROLL || hit == HTCAPTION ||
                      hit == HTSYSMENU || hit == HTMENU;
  if (w == mouseWindow || !counts) return DefMDIChildProc(w, WM_MOUSEACTIVATE, wp, lp);
  if (!isZoom(w)) {
    ignoreFlag = 0;
    return MA_ACTIVATEANDEAT;
  }
  // With the zoom tool, a press in the zoom window goes through when the mouse comes from a window
  // of the same plan; overZoom remembers that window's slot.
  if (cState == cmd::zoom && hit == HTCLIENT) {
    const int16 other = wANumber(mouseWindow);
    if (other >= 0 && wAp && wA[other].mPlan == wAp->mPlan) {
      overZoom = other;
      return DefMDIChildProc(w, WM_MOUSEACTIVATE, wp, lp);
    }
    ignoreFlag = 0;
    return MA_ACTIVATEANDEAT;
  }
  return DefMDIChildProc(w, WM_MOUSEACTIVATE, wp, lp);
}

// Here wp tells whether the window gains or loses activation, and the high word of lp names the
// window that loses it.
void onMdiActivate(HWND w, WPARAM activated, LPARAM lp) {
  switchChildWindow(activated ? TRUE : FALSE, lp, cState, cG ? cG->hMainMenu : nullptr,
                    cG ? cG->hWindowMenu : nullptr);
  const int slot = GetWindowWord(w, 0);
  if (activated) {
    if (slot >= 0 && slot < 10 && wA[slot].hWnd == w) {
      if (cG) cG->activeSlot = static_cast<int16>(slot);
      lastActiveSlot = slot;
      anyActivated = true;
    }
    // The plan's smallest number size is capped at 40: 55 gives 40, while 12 stays 12.
    if (plan* p = currentPlan()) fontclass::dimSizeMin = static_cast<int16>(std::min<int>(p->minNumberSize, 40));
    HWND lost = plat::windowFromWord(HIWORD(static_cast<DWORD>(lp)));
    // The window just left keeps the mouse for now, so the press that activated this one still
    // counts as coming from outside. The next WM_SETCURSOR hands the mouse over. With no window
    // left behind, this one has it at once.
    mouseWindow = lost ? lost : w;
  } else {
    // Cleared only if it still names this window, so that an activation already noted for another
    // one is kept.
    if (cG && cG->activeSlot == slot) cG->activeSlot = -1;
    mouseWindow = nullptr;
  }
}

}  // namespace

namespace shellState {
int nesting() { return wndNesting; }
int lastActive() { return lastActiveSlot; }
// Must not run inside a window message: a SlotSwitch still alive would then count the nesting down
// to -1.
void resetSlots() {
  for (windArray& s : wArray) s = windArray();
  wA = wArray;
  wndNesting = 0;
  lastMouseMsg = 0;
  mouseWindow = nullptr;
  lastActiveSlot = -1;
  anyActivated = false;
  wAp = nullptr;
  conv = nullptr;
  cPlan = nullptr;
  cM = nullptr;
}
}  // namespace shellState

// A case that breaks also gets the default MDI handling at the end; one that returns has dealt
// with the message in full.
LRESULT CHILDWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  // Needs a name: an unnamed object would be destroyed at once and the slot switched back before
  // the message is handled.
  SlotSwitch current(w);
  // The constructor has already counted this message, so 1 means that it did not arrive inside
  // another one.
  const bool outer = wndNesting == 1;
  switch (msg) {
    case WM_CREATE: return onCreate(w);
    case WM_SIZE:
      abortItem(w);
      // A minimised window is left out, so its transform keeps the last real size.
      if ((wp == SIZE_RESTORED || wp == SIZE_MAXIMIZED) && conv && cPlan) {
        conv->setDev(LOWORD(static_cast<DWORD>(lp)), HIWORD(static_cast<DWORD>(lp)));
        setScrollThumb(w, conv);
        if (wAp) cadViewSizes(*wAp);
      }
      return DefMDIChildProc(w, msg, wp, lp);
    case WM_PAINT: {
      if (IsIconic(w) || !cPlan || !wAp) break;
      // Painting the screen during a print job must not use the job's mode and pen width. Both are
      // set to 0 and put back afterwards.
      const int16 mode = cG ? cG->printMode : 0, pen = cG ? cG->wallPenWidth : 0;
      if (cG) cG->printMode = cG->wallPenWidth = 0;
      if (wAp->kind == 1) DoPaint(w);
      else if (wAp->kind == 3) DoElevPaint(w);
      else break;
      if (cG) {
        cG->printMode = mode;
        cG->wallPenWidth = pen;
      }
      return 0;
    }
    case WM_CLOSE:
    case WM_QUERYENDSESSION: {
      if (eState || eRepeat) abortItem(w);
      // The window is closed by DefMDIChildProc, and only if wmCloseProc agrees. For
      // WM_QUERYENDSESSION the answer alone is returned and the window stays.
      const int16 ok = wmCloseProc();
      if (msg == WM_QUERYENDSESSION) return ok;
      if (ok) return DefMDIChildProc(w, msg, wp, lp);
      return 0;
    }
    case WM_SETCURSOR:
      // Only the active window takes the mouse; an inactive one is entered through its activation.
      if (w == activeChild()) mouseWindow = w;
      break;
    case WM_MOUSEACTIVATE: return onMouseActivate(w, wp, lp);
    case WM_NCACTIVATE:
      // The program's own message box also deactivates the window, and that must not end the edit.
      if (cG && !cG->msgBoxUp && (eState || eRepeat)) abortItem(w);
      break;
    case WM_KEYDOWN: return onKeyDown(w, wp, lp);
    case WM_SYSKEYDOWN: ignoreFlag = 0; break;
    case WM_COMMAND: return DoWMCommand(w, cG ? cG->hInstance : nullptr, wp);
    case WM_TIMER:
      // Only marks the save as due; the writing waits for a button release, see WM_LBUTTONUP.
      autoSaveTimer(wAp);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: onScroll(w, msg, wp, lp); return 0;
    case WM_MOUSEMOVE:
      if (!outer) return 0;
      if (dragState) {
        DoMouseMove(w, lp);
        return 0;
      }
      if (eState) DoCursorCheck(w, lp);
      // A tool over one of its handles shows that handle's cursor; elsewhere the mode's shows.
      if (!eState || !eState->captured) {
        showTitleBar(0);
        setChildCursor();
      }
      return 0;
    case WM_LBUTTONDOWN:
      if (!outer) error(1141);
      // Drops one press only: the flag is cleared as it is used.
      if (ignoreFlag) {
        ignoreFlag = 0;
        return 0;
      }
      lastMouseMsg = msg;
      if (cG && cG->requestMode) {
        reqLocation(w, lp);
        return 0;
      }
      if (isZoom(w) && cState != cmd::zoom && cState != cmd::elevateWall && cState != cmd::placeCamera) return 0;
      // A Ctrl press with nothing selected and no drag pans the view, whatever the mode.
      if ((wp & MK_CONTROL) && !dragState && !eState && !eMove) eState = editPullLine::startEdit(cState);
      DoLButtonDown(w, wp, lp);
      return 0;
    case WM_RBUTTONDOWN: {
      if (w != activeChild()) return 0;
      if (ignoreFlag) {
        ignoreFlag = 0;
        return 0;
      }
      if (cG && cG->requestMode) leaveReqLoc(w);
      if (isZoom(w)) return 0;
      lastMouseMsg = msg;
      const int16 mode = cState;
      editGen* before = eState;
      // The right button always selects, whatever the mode. cState is changed just for this call,
      // and an edit started by it is given the real mode.
      cState = static_cast<int16>(wAp && wAp->cadMode ? cmd::cadSelect : cmd::selectItems);
      DoLButtonDown(w, wp, lp);
      if (eState && eState != before) eState->mode = mode;
      cState = mode;
      return 0;
    }
    case WM_MBUTTONDOWN:
      if (ignoreFlag) {
        ignoreFlag = 0;
        return 0;
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (!outer) error(1143);
      lastMouseMsg = msg;
      ButtonUpProc(w, lp);
      // Saves only when the release leaves no drag or repeating edit behind.
      if (!eMove && !eRepeat) autoSaveRelease();
      return 0;
    case WM_LBUTTONDBLCLK:
      if (!outer) error(1141);
      // Windows sends the second press as a double click. If the first one's release never came,
      // that press is finished here first.
      if (lastMouseMsg == WM_LBUTTONDOWN) ButtonUpProc(w, lp);
      if (!isZoom(w)) DoLDoubleClick(w, lp);
      return 0;
    case WM_MDIACTIVATE:
      onMdiActivate(w, wp, lp);
      break;
    case WM_WINDOWPOSCHANGING: {
      // The zoom window stays above its siblings: a move to the top goes just under it.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      // The splash counts as the zoom window while it shows, and stays above the first window too.
      if (pos && !(pos->flags & SWP_NOZORDER) && pos->hwndInsertAfter == HWND_TOP && cG && cG->hwndZoom &&
          cG->hwndZoom != w && IsWindow(cG->hwndZoom)) {
        pos->hwndInsertAfter = cG->hwndZoom;
        return 0;
      }
      break;
    }
    case WM_QUERYDRAGICON: return static_cast<LRESULT>(GetWindowWord(w, 2));
    default: break;
  }
  return DefMDIChildProc(w, msg, wp, lp);
}

// The materials window: the slot is current for each message as in the plan windows; the sheet
// control covers the client area and takes the focus.
LRESULT SPREADPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  // Declared first for the same reason as in CHILDWNDPROC: the cases below rely on wAp and the
  // current plan.
  SlotSwitch current(w);
  // Looked up afresh at each use, so it is null before the control exists and after it is
  // destroyed.
  auto sheetControl = [w]() { return GetDlgItem(w, kSheetControl); };
  switch (msg) {
    case WM_CREATE: {
      windArray* taken = takeSlot(w);
      if (!taken) return -1;
      const int i = static_cast<int>(taken - wA);
      windArray& s = *taken;
      s.kind = 4;
      // As in onCreate, the slot has to be current before the steps that follow.
      makeSlotCurrent(&s);
      autoSaveInit(&s);
      newSetTitle(i);
      RECT c;
      GetClientRect(w, &c);
      HWND h = CreateWindow("tbSpreadSheet", "", WS_CHILD | WS_VISIBLE, 0, 0, c.right, c.bottom, w,
                            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kSheetControl)),
                            cG ? cG->hInstance : nullptr, nullptr);
      // Posted, not sent, so that the window is closed only after its creation has finished.
      if (!h) PostMessage(w, WM_CLOSE, 0, 0);
      return 0;
    }
    case WM_SIZE:
      if (!closingSheet) {
        if (HWND h = sheetControl()) {
          MoveWindow(h, 0, 0, LOWORD(static_cast<DWORD>(lp)), HIWORD(static_cast<DWORD>(lp)), TRUE);
        }
      }
      break;
    case WM_SETFOCUS:
      if (HWND h = sheetControl()) SetFocus(h);
      return 0;
    case WM_CLOSE:
    case WM_QUERYENDSESSION: {
      // The cell move and then matReadOut come before wmCloseProc, so they run even when the
      // window stays open in the end.
      if (HWND h = sheetControl()) SSSETACTIVECELL(h, 1, 1);
      plan* p = wAp ? currentPlan() : nullptr;
      if (p && p->matList) p->matList->matReadOut();
      const int16 ok = wmCloseProc();
      if (msg == WM_QUERYENDSESSION) return ok;
      if (ok) return DefMDIChildProc(w, msg, wp, lp);
      return 0;
    }
    case WM_DESTROY:
      // Keeps WM_SIZE from moving the control while it is being destroyed.
      closingSheet = true;
      if (HWND h = sheetControl()) DestroyWindow(h);
      closingSheet = false;
      return 0;
    case WM_MDIACTIVATE:
      onMdiActivate(w, wp, lp);
      if (wp) {
        if (HWND h = sheetControl()) SetFocus(h);
      }
      break;
    case WM_SETCURSOR:
      mouseWindow = w;
      break;
    case WM_MOUSEACTIVATE: {
      const int hit = LOWORD(static_cast<DWORD>(lp));
      const bool counts = hit == HTCLIENT || hit == HTHSCROLL || hit == HTVSCROLL || hit == HTCAPTION ||
                          hit == HTSYSMENU || hit == HTMENU;
      // Unlike the plan windows, this one gives the answer itself: a press from another window
      // only activates, any other goes through to the sheet.
      return w != mouseWindow && counts ? MA_ACTIVATEANDEAT : MA_ACTIVATE;
    }
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      if (pos && !(pos->flags & SWP_NOZORDER) && pos->hwndInsertAfter == HWND_TOP && cG && cG->hwndZoom &&
          cG->hwndZoom != w && IsWindow(cG->hwndZoom)) {
        // The same rule as in CHILDWNDPROC: the zoom window stays on top.
        pos->hwndInsertAfter = cG->hwndZoom;
        return 0;
      }
      break;
    }
    case WM_COMMAND: return spreadCommand(w, static_cast<int>(LOWORD(static_cast<DWORD>(wp))));
    default: break;
  }
  return DefMDIChildProc(w, msg, wp, lp);
}
