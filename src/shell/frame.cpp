/*
 * Runs the program's main window: start builds the frame and opens a first plan, run feeds it
 * messages, and frameDestroyed saves the settings and ends the loop. A menu command reaches
 * FRAMEWNDPROC, which offers it to DoFrameCommand; a result of 0 sends it on to the active child
 * window. Open windows are held in the slots of wA, and commands that open one look for a free
 * slot before they ask for or read a file. The shared state hangs on cG, which must exist before
 * the frame's WM_CREATE is handled.
 */
#include "CADN/editgen.h"
#include "resources/commandids.h"
#include "CADN/libbrowser.h"
#include "cabinets/cabdlg.h"
#include "output/metaexport.h"
#include "output/printlayout.h"
#include "plan/plantools.h"
#include "shell/frame.h"
#include "shell/matwindow.h"
#include "shell/filenames.h"
#include "shell/libcmds.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "geometry/devtrans.h"
#include "geometry/devtrans3.h"
#include "geometry/dimennum.h"
#include "geometry/filedlg.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "geometry/printjob.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "platform/accel.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/loadstring.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "shell/globals.h"
#include "shell/master.h"
#include "shell/mouseroad.h"
#include "shell/autosave.h"
#include "shell/plancmds.h"
#include "view3d/viewscene.h"
#include "shell/usererr.h"
#include "shell/toolbar.h"
#include "shell/windarray.h"
#include "view3d/editcamera.h"

// Filled by start before any setting is read. The 16 bytes leave room for eleven characters of
// gSysName before ".INI" and the closing zero.
char gIniFile[16] = "";
// Also the class name of the child windows, so registration and the settings file both depend on
// it.
const char gSysName[] = "KORVEL";
HMENU hMenuInit = nullptr;
int16 paletteDevice = 0;
int16 keyHookFlag = 0;
// Stays 0 while start opens the first plan; from then on openWindowFor may close an untouched
// first window.
int16 origWindow = 0;
int16 ignoreFlag = 0;
// A depth, not a flag: exitProgram sends WM_CLOSE, whose handler calls DoFrameCommand again, so it
// can reach 2.
int16 inDoWMCommand = 0;
// The object that was being edited when the current command broke the edit off, null when there
// was none.
lobject* markedObject = nullptr;
char textFontName[32] = "Arial";
char matFontName[32] = "Arial";

namespace {

HHOOK hHookKybd = nullptr;
HACCEL hAccel = nullptr;
int16 frameMovedOnce = 0;
// Set by WM_MOUSEACTIVATE and cleared by the next WM_ACTIVATE, which reads it to tell how the
// click arrived.
int16 frameMouseActivated = 0;
HWND mdiClientHandle = nullptr;
bool classesRegistered = false;

bool slotFree() {
  for (int i = 0; i < kWindowSlots; ++i)
    if (!wA[i].hWnd) return true;
  return false;
}

// Null when no slot is active (start sets -1) or when the slot has no window any more.
windArray* activeSlot() {
  if (!cG || cG->activeSlot < 0 || cG->activeSlot > 9) return nullptr;
  windArray* s = &wA[cG->activeSlot];
  return s->hWnd ? s : nullptr;
}

// The window of a new or opened plan, or of another view. Only a new or opened plan's window
// makes the first, untouched window give way: another view or the zoom window shows that very
// plan, which would go with it.
int16 openWindowFor(int command, masterPlan* p, Master* house, genTrans* view) {
  // Taken before the new window is made, because the zoom window hands activation back to it at
  // the end.
  HWND before = cG->hwndChild;
  int16 slot = newChildWindow(p, house, view, command == cmd::zoomWindow ? 1 : 0);
  if (slot < 0) {
    userErr(12035, nullptr);
    return -1;
  }
  const bool newPlanWindow = command == cmd::fileNew || command == cmd::fileOpen ||
                             (command >= cmd::recentFile1 && command <= cmd::recentFile4);
  // The new window may itself have taken slot 0, so slot is tested too; otherwise it would close
  // itself.
  if (newPlanWindow && origWindow && slot != 0 && wA[0].hWnd && wA[0].kind == 1) {
    plan* first = wA[0].mPlan && wA[0].mPlan->which() == cc::plan ? static_cast<plan*>(wA[0].mPlan) : nullptr;
    if (first && first->changeCount == 0) {
      HWND w0 = wA[0].hWnd;
      // The window is asked first and stays open if it refuses.
      if (SendMessage(w0, WM_QUERYENDSESSION, 0, 0)) SendMessage(cG->hwndClient, WM_MDIDESTROY, plat::handleWord(w0), 0);
    }
  }
  if (command == cmd::zoomWindow && before && IsWindow(before))
    SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(before), 0);
  return slot;
}

int16 newPlanCommand(HWND frame) {
  if (!slotFree()) {
    userErr(12035, nullptr);
    return 0;
  }
  plan* p = nullptr;
  Master* house = nullptr;
  genTrans* view = nullptr;
  newPlan(frame, p, house, view);
  if (!p) return 0;
  // Until a window takes them, the view and the house belong to this function, so a failure has to
  // delete both. delcheck comes before each delete, while the pointer is still valid.
  if (openWindowFor(101, p, house, view) < 0) {
    if (cHeap) cHeap->delcheck(view);
    delete view;
    if (cHeap) cHeap->delcheck(house);
    delete house;   // deletes its plan
    return 0;
  }
  return 1;
}

const fileType openTypes[] = {{"1st Floor Plans (*.PL1)", "*.PL1"},  {"2nd Floor Plans (*.PL2)", "*.PL2"},
                               {"Foundation Plans (*.PL0)", "*.PL0"}, {"All Plan Files (*.PL*)", "*.PL*"},
                               {"Backup Files (*.PBn)", "*.PB*"},     {"Auto Save Files (*.PAn)", "*.PA*"},
                               {"", ""}};

// The window of a plan opened from a stream.
int16 openFromStream(HWND frame, pictIO& io, int command) {
  plan* p = nullptr;
  Master* house = nullptr;
  genTrans* view = nullptr;
  // openPlan gives 0 for success, the reverse of the functions here, where 0 means nothing was
  // opened.
  if (openPlan(frame, io, p, house, view) != 0) return 0;
  const int16 slot = openWindowFor(command, p, house, view);
  if (slot < 0) {
    if (cHeap) cHeap->delcheck(view);
    delete view;
    return 0;
  }
  const std::string ext = fileExtension(io.pathName);
  auto up = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  // A layout file such as "house.la1" opens its plan window first and then the print layout on
  // that slot.
  if (ext.size() == 3 && up(ext[0]) == 'L' && up(ext[1]) == 'A' && ext[2] == '1') openPrintLayout(slot);
  return 1;
}

int16 openCommand(HWND frame, int command) {
  if (!slotFree()) {
    userErr(12035, nullptr);
    return 0;
  }
  pictIO io;
  if (command == cmd::fileOpen) {
    // Anything but 0 from the dialog ends the command with no window opened.
    if (MyOpen(frame, io, openTypes, "Open Plan File", 0, 0) != 0) return 0;
    return openFromStream(frame, io, command);
  }
  // A recent file: the item's text after its "&1 ".
  HWND active = cG->hwndClient ? reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0)) : nullptr;
  // A maximized child puts its system menu at the left of the frame's menu bar, which moves the
  // File menu from position 0 to 1.
  HMENU file = GetSubMenu(GetMenu(frame), active && IsZoomed(active) ? 1 : 0);
  char text[80] = "";
  GetMenuString(file, static_cast<UINT>(command), text, sizeof text, MF_BYCOMMAND);
  // Three characters are only the number and its space, so no path follows. "&1 house.PL1" gives
  // "house.PL1" from text + 3.
  if (std::strlen(text) <= 3) return 0;
  if (io.open(text + 3, 0, 0) < 0) return 0;
  return openFromStream(frame, io, command);
}

// Opens a second window on the plan of the active slot. The plan and the house are shared with the
// first window; only the view is new, a copy of the slot's own, so each window can be moved and
// scaled by itself.
int16 anotherView(int command) {
  if (!slotFree()) {
    userErr(12035, nullptr);
    return 0;
  }
  windArray* s = activeSlot();
  if (!s) {
    userErr(30032, nullptr);
    return 0;
  }
  if (s->kind == 3 && command == cmd::newView) {
    // Another view of a wall elevation elevates the same room again from under its eye.
    auto* scene = dynamic_cast<viewScene*>(s->mPlan);
    auto* t = scene ? scene->getDevTrans() : nullptr;
    plan* p = scene ? scene->scenePlan : nullptr;
    if (scene && scene->kind == 1 && t && p && scene->elevRoom >= 0) {
      auto* r = dynamic_cast<room*>(p->roomList.at(scene->elevRoom));
      if (r) {
        makeSlotCurrent(s);
        return static_cast<int16>(p->elevate(r, location(t->eye.x, t->eye.y)));
      }
    }
  }
  if (s->kind != 1) {
    userErr(s->kind == 3 ? 30033 : 30032, nullptr);
    return 0;
  }
  if (command == cmd::zoomWindow) {
    if (cG->hwndZoom) {
      userErr(30031, nullptr);
      return 0;
    }
    // The plan window that is being printed gets no zoom window.
    if (printWindNo >= 0 && s == &wA[printWindNo]) return 0;
  }
  // The house has one current floor but each slot keeps its own, so the house is set to this
  // slot's floor before another window opens on it.
  if (s->master) s->master->floor = s->workFloor;
  auto* view = new devTrans(300, 400, 300, 400);
  if (cHeap) cHeap->newcheck(view, 1101);
  if (s->conv) view->assign(s->conv);
  if (openWindowFor(command, s->mPlan, s->master, view) < 0) {
    // Only the view is deleted: the plan and the house still belong to the window that was there
    // before.
    if (cHeap) cHeap->delcheck(view);
    delete view;
    return 0;
  }
  return 1;
}

void tileWindows() {
  HWND zoom = cG->hwndZoom;
  // MDITILE_SKIPDISABLED leaves disabled windows out, so disabling the zoom window for the moment
  // keeps its place and size.
  if (zoom) EnableWindow(zoom, FALSE);
  SendMessage(cG->hwndClient, WM_MDITILE, MDITILE_SKIPDISABLED, 0);
  if (zoom && IsWindow(zoom)) EnableWindow(zoom, TRUE);
}

// Gives the tool bar the top strip and the MDI client the rest. The strip is taken off only in
// state 1: a frame area 400 high leaves the client 375, and one lower than 25 leaves it 0.
void layout(HWND frame) {
  RECT c;
  GetClientRect(frame, &c);
  if (cG->hwndToolBar && IsWindow(cG->hwndToolBar)) {
    MoveWindow(cG->hwndToolBar, 0, 0, c.right, kPadHeight, TRUE);
    RECT pad;
    GetClientRect(cG->hwndToolBar, &pad);
    gPadWidth = static_cast<int16>(pad.right);
  }
  if (cG->hwndClient && IsWindow(cG->hwndClient)) {
    if (cG->toolBarState == 1)
      MoveWindow(cG->hwndClient, 0, 25, c.right, std::max(0, c.bottom - 25), TRUE);
    else
      MoveWindow(cG->hwndClient, 0, 0, c.right, c.bottom, TRUE);
  }
}

void recordPlacement(HWND frame) {
  // Minimized and maximized frames are skipped, so the last normal rectangle stays on record.
  if (IsIconic(frame) || IsZoomed(frame)) return;
  RECT r;
  GetWindowRect(frame, &r);
  windSize(r);
}

// The section and key names must match those that start reads, or a setting falls back to its
// default at the next run.
void writeSettings() {
  WritePrivateProfileString("Fonts", "dimen", dimenFontName.c_str(), gIniFile);
  WritePrivateProfileString("Fonts", "text", textFontName, gIniFile);
  WritePrivateProfileString("Fonts", "materials", matFontName, gIniFile);
  WritePrivateProfileString("Printing", "overlap", std::to_string(printOverlap).c_str(), gIniFile);
}

// Windows destroys the menu attached to a window together with it, so only the unattached menus
// are destroyed here. The settings are written before profileFlush, and PostQuitMessage ends the
// loop in run.
void frameDestroyed(HWND frame) {
  if (cG) {
    HMENU attached = GetMenu(frame);
    if (cG->hMainMenu && cG->hMainMenu != attached) DestroyMenu(cG->hMainMenu);
    if (cG->hInitMenu && cG->hInitMenu != attached) DestroyMenu(cG->hInitMenu);
  }
  dropChosenLibItem();
  fontclass::delFonts();
  writeSettings();
  windTerminate(frame);
  plat::profileFlush();
  autoSaveCleanup();
  if (hHookKybd) UnhookWindowsHookEx(hHookKybd);
  hHookKybd = nullptr;
  hMenuInit = nullptr;
  PostQuitMessage(0);
}

}  // namespace

// Breaks off what the active child is doing by sending it the Escape key, as if the user had
// pressed it.
void abortItemFrame() {
  if (!cG || !cG->hwndClient) return;
  HWND active = reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0));
  if (active) SendMessage(active, WM_KEYDOWN, VK_ESCAPE, 0);
}

// Closes the windows in two passes, so that elevations and other dependent views go before the
// plans they show. With a plan in slot 0 and its elevation in slot 1, the first pass closes slot 1
// and the second slot 0. The first refusal stops the work and returns 0; windows already closed
// stay closed.
int16 closeAllProc() {
  if (!cG) return 1;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 10; ++i) {
      windArray& s = wA[i];
      if (!s.hWnd) continue;
      // A plan window waits for the second pass unless it is the one being printed.
      if (pass == 0 && s.kind == 1 && printWindNo != i) continue;
      HWND w = s.hWnd;
      if (!SendMessage(w, WM_QUERYENDSESSION, 0, 0)) return 0;
      SendMessage(cG->hwndClient, WM_MDIDESTROY, plat::handleWord(w), 0);
    }
  }
  return 1;
}

// Returns 0 when the command should also go to the active child window, otherwise the frame is
// done with it. Before the command runs, a pending request mode, an edit in progress and an armed
// paste are ended unless the command may work inside them.
int16 DoFrameCommand(HWND frame, int command) {
  // The destructor counts down on every return from the switch.
  struct Count {
    Count() { ++inDoWMCommand; }
    ~Count() { --inDoWMCommand; }
  } running;
  const bool help = command >= cmd::helpIndex && command <= cmd::helpUsing;
  // Help leaves a pending request alone, and so does deleteItems while outlets are being placed;
  // any other command cancels it.
  if (!help && !(cG->requestMode == cmd::placeOutlets && command == cmd::deleteItems) && cG->requestMode)
    leaveReqLoc(cG->hwndChild);
  markedObject = nullptr;
  // The listed commands work on the object being edited or beside it, so they leave the edit
  // running.
  if (eState && !(command >= cmd::cadSelect && command <= cmd::itemRow) && command != cmd::toolBar &&
      command != cmd::materialsFromRoom && !(command >= cmd::nextItem && command <= cmd::deleteItem)) {
    // Read before the Escape is sent, since that can end the edit and with it eState.
    markedObject = eState->getObject();
    abortItemFrame();
  }
  disarmPaste();
  switch (command) {
    case cmd::fileNew: return newPlanCommand(frame);
    case cmd::fileOpen:
    case cmd::recentFile1:
    case cmd::recentFile2:
    case cmd::recentFile3:
    case cmd::recentFile4: return openCommand(frame, command);
    case cmd::newView:
    case cmd::zoomWindow: return anotherView(command);
    case cmd::closeWindow: {
      HWND active = reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0));
      if (active && SendMessage(active, WM_QUERYENDSESSION, 0, 0))
        SendMessage(cG->hwndClient, WM_MDIDESTROY, plat::handleWord(active), 0);
      return 1;
    }
    case cmd::printSetup:
      // The printer is chosen from the frame too, with no plan open.
      if (printWindNo >= 0)
        userErr(12018, nullptr);
      else
        DoPrintSetupDlg(cG->hInstance, frame);
      return 1;
    case cmd::exitProgram: SendMessage(frame, WM_CLOSE, 0, 0); return 1;
    case cmd::toolBar:
      // Only 1 shows the bar. The value 2 from WM_CREATE counts as on here and turns to 0.
      cG->toolBarState = cG->toolBarState ? 0 : 1;
      if (cG->hwndToolBar) ShowWindow(cG->hwndToolBar, cG->toolBarState == 1 ? SW_SHOW : SW_HIDE);
      // Posted, so the windows are laid out after this command has returned.
      PostMessage(frame, kMsgLayout, 0, 0);
      menuUpdate();
      return 1;
    case cmd::tile: tileWindows(); return 1;
    case cmd::cascade: SendMessage(cG->hwndClient, WM_MDICASCADE, MDITILE_SKIPDISABLED, 0); return 1;
    case cmd::arrangeIcons: SendMessage(cG->hwndClient, WM_MDIICONARRANGE, 0, 0); return 1;
    case cmd::closeAll: return closeAllProc();
    case cmd::helpIndex:
    case cmd::helpBasics:
    case cmd::helpCurrentMode:
    case cmd::helpUsing: helpFcn(command, cState); return 0;   // also goes on to the child window
    default: return 0;
  }
}

LRESULT FRAMEWNDPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      cG->hwndFrame = w;
      cG->hInstance = plat::programInstance();
      CLIENTCREATESTRUCT ccs;
      // hMenuInit must be loaded by now, which is why start does it before windInit.
      ccs.hWindowMenu = GetSubMenu(hMenuInit, 0);
      ccs.idFirstChild = 1000;
      // Created with no size; layout gives it one when WM_SIZE arrives.
      cG->hwndClient = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0, w,
                                    childId(1), cG->hInstance, &ccs);
      mdiClientHandle = cG->hwndClient;
      HWND splash = CreateWindow("SPLASH", nullptr, WS_CHILD | WS_VISIBLE, 120, 60, 402, 212, cG->hwndClient,
                                 childId(2), cG->hInstance, nullptr);
      if (splash) ShowWindow(splash, SW_SHOW);
      cG->hwndToolBar = CreateWindow("ButtonPad", nullptr, WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 600, 25, w, childId(3),
                                     cG->hInstance, nullptr);
      cG->toolBarState = 2;
      fileMenuRead(w, gSysName);
      printMenu(w);
      setDlgTitle(GetMenu(w), cState);
      return 0;
    }
    case WM_SIZE:
      abortItemFrame();
      if (wp == SIZE_RESTORED) recordPlacement(w);
      layout(w);
      return 0;
    case kMsgLayout: layout(w); return 0;
    case WM_MOVE:
      if (IsZoomed(w) || IsIconic(w)) return 0;
      if (!frameMovedOnce) {
        RECT r;
        GetWindowRect(w, &r);
        // Brings back a frame whose recorded place is off the screen, keeping its size: on a
        // screen 1024 wide, a left edge of 950 is beyond 924 and moves to 0. MoveWindow sends
        // WM_MOVE again while frameMovedOnce is still 0, but the new position no longer meets the
        // test.
        if (r.left > GetSystemMetrics(SM_CXSCREEN) - 100 || r.top > GetSystemMetrics(SM_CYSCREEN) - 100)
          MoveWindow(w, 0, 0, r.right - r.left, r.bottom - r.top, TRUE);
      }
      recordPlacement(w);
      frameMovedOnce = 1;
      return 0;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
      if (mm) mm->ptMinTrackSize = POINT{170, 150};
      return 0;
    }
    // The click that activates the frame is swallowed, so it does not also draw or select in a
    // plan.
    case WM_MOUSEACTIVATE: frameMouseActivated = 1; return MA_ACTIVATEANDEAT;
    case WM_ACTIVATE:
      // A click that comes back from the delete dialog, or one on a minimized frame, does not set
      // the flag.
      if (wp == WA_CLICKACTIVE && !(cG->hDeleteDlg && plat::windowFromWord(LOWORD(static_cast<DWORD>(lp))) == cG->hDeleteDlg) &&
          !IsIconic(w) && !frameMouseActivated)
        ignoreFlag = 1;
      frameMouseActivated = 0;
      break;
    case WM_MENUSELECT:
      // Flags of 0xFFFF with no menu handle mean that the menu has closed. The posted message
      // clears ignoreFlag once control is back in the message loop.
      if (LOWORD(static_cast<DWORD>(lp)) == 0xFFFF || (wp == 0 && HIWORD(static_cast<DWORD>(lp)) == 0)) {
        ignoreFlag = 1;
        PostMessage(w, kMsgClearIgnore, 0, 0);
        showTitleBar(0);
      } else {
        showTitleBar(wp);
      }
      return 0;
    case WM_INITMENUPOPUP:
      // A 3D window may have been coloured after it was activated (its opening colours it once it
      // is active): the texts are made right as the menu opens.
      menuUpdate();
      break;
    case kMsgClearIgnore: ignoreFlag = 0; return 0;
    case WM_MOUSEMOVE:
      if (cG->helpLineId) showTitleBar(0);
      break;
    case WM_KEYDOWN:
    case WM_PALETTECHANGED: {
      // Keys and palette changes reach the frame but concern the active child, so they are passed
      // on unchanged.
      HWND active = reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0));
      if (active) SendMessage(active, msg, wp, lp);
      return 0;
    }
    case WM_CLOSE:
    case WM_QUERYENDSESSION: {
      DoFrameCommand(w, 504);
      bool inUse = false;
      // The slots, not the command's result, decide: one window still open refuses the close or
      // the end of the session. Only WM_CLOSE destroys the frame; WM_QUERYENDSESSION just answers
      // 1.
      for (int i = 0; i < kWindowSlots; ++i) inUse = inUse || wA[i].hWnd;
      if (inUse) return 0;
      if (msg == WM_CLOSE) DestroyWindow(w);
      return 1;
    }
    case WM_COMMAND: {
      // Handled ahead of DoFrameCommand, so this dialog does not break off an edit or a pending
      // request.
      if (wp == 807) {
        DialogBox(cG->hInstance, "AboutBox", w, ABOUTPROC);
        return 0;
      }
      if (DoFrameCommand(w, wp)) return 0;
      HWND active = reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0));
      if (active) SendMessage(active, WM_COMMAND, wp, lp);
      // DefFrameProc must still see the command: it activates the child chosen from the window
      // list, whose items are numbered from idFirstChild.
      break;
    }
    case WM_WININICHANGE:
      // Printing and metafile output draw through the chosen printer's settings until they end.
      if (!cG->printMode && !cG->metaOutput) printMenu(w);
      return 0;
    case WM_DESTROY:
      printFree();
      frameDestroyed(w);
      return 0;
    default: break;
  }
  return DefFrameProc(w, mdiClientHandle, msg, wp, lp);
}

// Shows the opening picture for 5 seconds or until it is clicked. While it is up it occupies
// cG->hwndZoom, so tileWindows leaves it out and anotherView opens no zoom window.
LRESULT SPLASHPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      SetTimer(w, 1, 5000, nullptr);
      if (cG) cG->hwndZoom = w;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      if (HBITMAP picture = LoadBitmap(cG ? cG->hInstance : nullptr, "splash")) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, picture);
        BitBlt(dc, 0, 0, 400, 210, mem, 0, 0, SRCCOPY);
        // The bitmap must be out of the memory DC before either is deleted.
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(picture);
      }
      EndPaint(w, &ps);
      return 0;
    }
    case WM_TIMER:
    case WM_LBUTTONDOWN:
      KillTimer(w, 1);
      DestroyWindow(w);
      return 0;
    case WM_DESTROY:
      // Repeated here because the window can also be destroyed along with its parent, without the
      // timer or a click.
      KillTimer(w, 1);
      // Cleared only if it still holds this window, so a later zoom window is not forgotten.
      if (cG && cG->hwndZoom == w) cG->hwndZoom = nullptr;
      return 0;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    default: return DefWindowProc(w, msg, wp, lp);
  }
}

BOOL ABOUTPROC(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    SetFocus(GetDlgItem(dlg, IDOK));
    // FALSE tells Windows that the focus has already been set.
    return FALSE;
  }
  if (msg == WM_COMMAND && (wp == IDOK || wp == IDCANCEL)) {
    EndDialog(dlg, static_cast<int>(wp));
    return TRUE;
  }
  return FALSE;
}

// Sees each key before the window with the focus does. Returning 1 swallows the key,
// CallNextHookEx lets it go on, and a negative code must be passed on untouched.
LRESULT KYBDHOOKPROC(int code, WPARAM key, LPARAM keyData) {
  if (code < 0) return CallNextHookEx(hHookKybd, code, key, keyData);
  keyHookFlag = 1;
  // Bit 31 is set when the key is released.
  const bool up = (static_cast<DWORD>(keyData) & 0x80000000u) != 0;
  // Help opens on the press, but the release is swallowed too. An open dialog comes first, then
  // the menu item shown in the help line, then the current mode.
  if (key == VK_F1) {
    if (!up) {
      if (currentDialog)
        helpFcn(cmd::helpCurrentMode, currentDialog);
      else if (cG && cG->helpLineId)
        helpFcn(helpDialog, cG->helpLineId);
      else
        helpFcn(cmd::helpCurrentMode, cState);
    }
    return 1;
  }
  if (key == VK_SHIFT && up) {
    if (cG && cG->hwndToolBar) PostMessage(cG->hwndToolBar, kMsgShiftUp, 0, 0);
    return 1;
  }
  // Alt and F2 to F10 may start something else, so the tool bar drops a press in progress; the key
  // itself goes on.
  if (key == VK_MENU || (key >= VK_F2 && key <= VK_F10)) {
    if (cG && cG->hwndToolBar) SendMessage(cG->hwndToolBar, WM_CANCELMODE, 0, 0);
  }
  return CallNextHookEx(hHookKybd, code, key, keyData);
}

namespace frameSetup {

bool registerClasses(HINSTANCE inst) {
  if (classesRegistered) return true;
  auto reg = [inst](const char* name, WNDPROC proc, UINT style, int extra, HCURSOR cursor, HICON icon) {
    WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.hInstance = inst;
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
  };
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  // The && chain stops at the first class that fails, and classesRegistered stays false.
  classesRegistered = reg("MdiFrame", FRAMEWNDPROC, 0, 0, arrow, LoadIcon(inst, "IDI_VANDOTES")) &&
                      reg(gSysName, CHILDWNDPROC, CS_DBLCLKS | CS_HREDRAW, 4, nullptr, nullptr) &&
                      reg("SPLASH", SPLASHPROC, CS_DBLCLKS | CS_HREDRAW, 4, arrow, nullptr) &&
                      reg("ButtonPad", PADPROC, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, 4, arrow, nullptr) &&
                      RegisterSpread(inst);
  return classesRegistered;
}

// Builds the frame in a fixed order: the settings file name, the first menu and the empty slots
// come before windInit, because creating the window already uses them. The fonts and the print
// overlap are read before the first plan opens. Returns null when there is no frame.
HWND start(HINSTANCE inst, const char* cmdLine, int show) {
  (void)cmdLine;
  std::snprintf(gIniFile, sizeof gIniFile, "%s.INI", gSysName);
  hMenuInit = LoadMenu(inst, "VandoInit");
  const std::string title = plat::loadString(10).substr(0, 19);
  shellState::resetSlots();
  resetPad();
  cState = cmd::stdWall;
  int showCmd = show;
  HWND frame = windInit(title.c_str(), gSysName, inst, nullptr, showCmd, hMenuInit);
  if (!frame || !cG) return nullptr;

  // Each out buffer must hold 32 characters, the size given to the call.
  auto readFont = [](const char* key, char* out) {
    GetPrivateProfileString("Fonts", key, "Arial", out, 32, gIniFile);
  };
  char dimenFace[32];
  readFont("dimen", dimenFace);
  dimenFontName = dimenFace;
  readFont("text", textFontName);
  readFont("materials", matFontName);
  fontclass::fontCalc(frame, dimenFontName.c_str());
  int overlap = GetPrivateProfileInt("Printing", "overlap", 2, gIniFile);
  // Keeps the overlap within 0 to 20: -3 becomes 0, 45 becomes 20, and a missing entry gives 2.
  if (overlap < 1) overlap = 0;
  if (overlap > 19) overlap = 20;
  printOverlap = static_cast<int16>(overlap);

  cG->hwndChild = nullptr;
  cG->hInitMenu = hMenuInit;
  cG->hMainMenu = LoadMenu(inst, "Vandotes");
  cG->hInitWindowMenu = GetSubMenu(hMenuInit, 0);
  // Positions count from 0, so the Window menu must stay the sixth popup of the main menu.
  cG->hWindowMenu = GetSubMenu(cG->hMainMenu, 5);
  cG->activeSlot = -1;
  setDlgTitle(cG->hMainMenu, cState);

  hAccel = LoadAccelerators(inst, "VandoAccel");
  ShowWindow(frame, showCmd);
  HDC screen = GetDC(nullptr);
  if (screen) {
    const int px = GetDeviceCaps(screen, LOGPIXELSX), py = GetDeviceCaps(screen, LOGPIXELSY);
    paletteDevice = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) ? 1 : 0;
    // The cast avoids integer division: 96 by 96 dots per inch gives -1, and 72 down by 96 across
    // gives -0.75.
    if (px > 0) genTrans::statAspect = -double(py) / px;
    ReleaseDC(nullptr, screen);
  }
  for (int i = 0; i < kWindowSlots; ++i) {
    wA[i].hWnd = nullptr;
    wA[i].saveCount = -1;
  }
  errInit();
  autoSaveCheck();
  // Sent, not posted, so the command is finished before origWindow becomes 1.
  SendMessage(frame, WM_COMMAND, 101, 0);
  origWindow = 1;
  hHookKybd = SetWindowsHookEx(WH_KEYBOARD, KYBDHOOKPROC, inst, nullptr);
  // The library browser's View shows the item in 3D.
  previewFixtHook = previewFixt;
  return frame;
}

// Each message is offered to the delete dialog, the MDI system keys and the accelerators in turn,
// and the first to take it keeps it from being dispatched. The loop ends when GetMessage returns 0
// for the quit message.
int run(HWND frame) {
  MSG m;
  while (GetMessage(&m, nullptr, 0, 0)) {
    if (cG && cG->hDeleteDlg && IsDialogMessage(cG->hDeleteDlg, &m)) continue;
    if (mdiClientHandle && IsWindow(mdiClientHandle) && TranslateMDISysAccel(mdiClientHandle, &m)) continue;
    if (hAccel && IsWindow(frame) && TranslateAccelerator(frame, hAccel, &m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  return static_cast<int>(m.wParam);
}

}  // namespace frameSetup

int WINMAIN(HINSTANCE inst, HINSTANCE prev, const char* cmdLine, int show) {
  if (!prev && !frameSetup::registerClasses(inst)) return 0;
  // The tools are installed before start, because start already opens a plan window.
  installPlanTools();
  installOutputTools();
  installCameraTool();
  HWND frame = frameSetup::start(inst, cmdLine, show);
  if (!frame) return 0;
  frameSetup::run(frame);
  return 0;
}
