#include "shell/commands.h"

#include <algorithm>
#include <array>

#include "CADN/cadcommands.h"
#include "CADN/modclass.h"
#include "CADN/picture.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/printjob.h"
#include "geometry/windutil.h"
#include "CADN/pullrect.h"
#include "items/editroom.h"
#include "output/metaexport.h"
#include "output/printlayout.h"
#include "output/printplan.h"
#include "plan/deleteitems.h"
#include "plan/editdimen.h"
#include "plan/plan.h"
#include "plan/plancheck.h"
#include "plan/planalloc.h"
#include "output/materiallist.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shell/frame.h"
#include "shell/matwindow.h"
#include "shell/libcmds.h"
#include "shell/globals.h"
#include "shell/master.h"
#include "shell/mouseroad.h"
#include "shell/plancmds.h"
#include "shell/showfloors.h"
#include "shell/colordlg.h"
#include "shell/setupdlg.h"
#include "shell/usererr.h"
#include "shell/toolbar.h"
#include "shell/view3dcmds.h"
#include "shell/windarray.h"
#include "output/dxfwrite.h"
#include "view3d/camera.h"
#include "view3d/plan3d.h"
#include "view3d/setup3d.h"
#include "view3d/symlib3d.h"
#include "view3d/viewscene.h"

namespace {

int16 lastMode = 360;

HMENU frameMenu() { return cG && cG->hwndFrame ? GetMenu(cG->hwndFrame) : nullptr; }

void checkIn(HMENU m, int id, bool on) {
  if (m && id > 0) CheckMenuItem(m, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

bool planWindow() { return wAp && wAp->hWnd && wAp->kind == 1 && currentPlan(); }
bool sceneWindow() { return wAp && wAp->hWnd && wAp->kind == 3 && dynamic_cast<viewScene*>(wAp->mPlan); }

// Shows an item category in the window when it is hidden, so that the items of the new mode are seen.
void showCategory(HWND w, unsigned bit) {
  if (!wAp || (wAp->displayed & bit)) return;
  wAp->displayed |= bit;
  InvalidateRect(w, nullptr, TRUE);
}

void setMode(int16& mode, int m) { mode = static_cast<int16>(m); }

// Shows a command's item checked while its action runs.
struct CheckForMoment {
  explicit CheckForMoment(int cmd) : previous(cState) { setDlgTitle(frameMenu(), cmd); }
  ~CheckForMoment() { setDlgTitle(frameMenu(), previous); }
  int previous;
};

void afterViewChange(HWND w) {
  if (conv) setScrollThumb(w, conv);
  // The drawing's snap distance follows the scale.
  if (wAp) cadViewSizes(*wAp);
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
}

void startRequest(int16& mode, int m) {
  if (!cG->requestMode) cG->requestMode = cState ? cState : 360;
  mode = static_cast<int16>(m);
}

void wallThickness(int command) {
  plan* p = currentPlan();
  static constexpr double nominal[5] = {2, 4, 6, 8, 12};
  double t = nominal[command - 368];
  if (command < 372 && p && p->nominalThick[command - 368] > 0) t = p->nominalThick[command - 368] / 16.0;
  cG->wallThickness = t;
  setThickButton(cG->hMainMenu, command);
}

// The Dimensions Setup dialog; the windows of the plan are repainted when what the numbers look
// like changed.
void dimensionSetup(HWND w) {
  plan* p = currentPlan();
  if (!p || !wAp) return;
  const int16 height = p->dimNumHeight, minSize = p->minNumberSize;
  const unsigned looks = wAp->options & 0x3Fu;
  // The dimension settings are saved with the plan: a change must be offered for saving when it closes.
  auto settings = [p] {
    return std::array<int16, 9>{p->dimNumHeight, p->minNumberSize, p->moveSpeed,      p->autoReach, p->manualReach,
                                p->firstLineOffset, p->lineSeparation, p->minDimenArea, p->snapUnit};
  };
  const std::array<int16, 9> before = settings();
  if (!DoDimDlg(cG ? cG->hInstance : nullptr, cG ? cG->hwndFrame : w)) return;
  if (settings() != before) ++p->changeCount;
  p->textSize = static_cast<float>(p->dimNumHeight);
  if (wAp->kind == 1 && (height != p->dimNumHeight || minSize != p->minNumberSize || looks != (wAp->options & 0x3Fu)))
    invalAllRect(nullptr, FALSE);
}

void exteriorDimensions(HWND w) {
  plan* p = currentPlan();
  if (p->planFlags & 0x0002) p->undoSaveFile();
  CheckForMoment c(648);
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  bool changed = p->extDimenMaster() != 0;
  SetCursor(old);
  if (!(wAp->displayed & 0x2u)) {
    wAp->displayed |= 0x2u;
    changed = true;
  }
  if (changed) {
    InvalidateRect(w, nullptr, TRUE);
    invalAllRect(nullptr, FALSE);
  }
}

// CAD mode on or off in a plan window; on, the window shows the drawing, read from the plan's
// drawing file when the plan has none yet.
void cadOnOff(HWND w, int16& mode) {
  if (!planWindow()) return;
  plan* p = currentPlan();
  wAp->cadMode = wAp->cadMode ? 0 : 1;
  if (wAp->cadMode) {
    if (!p->cadPict) {
      bool damaged = false;
      p->cadPict = picture::cadRead(p->fileName.empty() ? nullptr : p->fileName.c_str(), 0, &damaged);
      if (damaged) p->readPartial = true;
    }
    wAp->options |= 0x1000u;
    cadViewSizes(*wAp);
    mode = 200;
  } else {
    mode = 359;
  }
  menuUpdate();
  setupPad(wAp->cadMode ? 1 : 0);
  InvalidateRect(w, nullptr, TRUE);
}

}  // namespace

int16 lastModeChosen() { return lastMode; }

void setDlgTitle(HMENU menu, int mode) {
  if (mode == 0) return;
  if (mode == -1) mode = lastMode;
  const int current = cState == 469 ? 468 : cState;
  for (HMENU m : {menu, cG ? cG->hMainMenu : nullptr}) {
    if (!m) continue;
    if (mode != current) checkIn(m, current, false);
    checkIn(m, mode, true);
  }
  if (buttonhWnd) {
    // The mode's menu text, without its key and its '&' marks, names the mode in the tool bar.
    char text[64] = "";
    if (cG && cG->hMainMenu) GetMenuString(cG->hMainMenu, static_cast<UINT>(mode), text, sizeof text, MF_BYCOMMAND);
    std::string shown;
    for (const char* c = text; *c && *c != '\t' && shown.size() < 28; ++c)
      if (*c != '&') shown += *c;
    shown += ' ';
    showTextPad(shown.c_str());
    if (mode != current) {
      pushAndReleaseButtons(current, mode);
      cursorWindow = nullptr;
    }
  }
  lastMode = static_cast<int16>(mode);
  if (padMode >= 0 && padMode < 7) padLastMode[padMode] = static_cast<int16>(mode);
  cState = static_cast<int16>(mode);
}

void disarmPaste() {
  if (!cG || cG->pasteState <= 0) return;
  const int16 mode = cState;
  cState = 657;
  setDlgTitle(frameMenu(), mode);
  cG->pasteState = static_cast<int16>(-cG->pasteState);
}

void leaveReqLoc(HWND w) {
  (void)w;
  if (!cG) return;
  if (cG->hDeleteDlg && IsWindow(cG->hDeleteDlg)) {
    DestroyWindow(cG->hDeleteDlg);
    return;
  }
  if (cG->requestMode) {
    const int16 back = cG->requestMode;
    cG->requestMode = 0;
    setDlgTitle(frameMenu(), back);
  }
}

void reqLocation(HWND w, LPARAM position) {
  if (!planWindow() || !conv) return;
  plan* p = currentPlan();
  auto* view = static_cast<devTrans*>(conv);
  const location at = view->toLog(location(static_cast<int16>(LOWORD(static_cast<DWORD>(position))),
                                           static_cast<int16>(HIWORD(static_cast<DWORD>(position)))));
  switch (cState) {
    case 367: {
      location q = at;
      p->wallBreak(w, q, nullptr);
      break;
    }
    case 644: {
      location q = at;
      deleteItemsAt(q);
      break;
    }
    case 642: {
      location q = at;
      placeOutletsAt(q);
      break;
    }
    default: userErr(30012, nullptr); break;
  }
  if (cState != 367 && cState != 642 && cState != 644) leaveReqLoc(w);
}

int16 DoWMCommand(HWND w, HINSTANCE inst, int command) {
  (void)inst;
  struct Running {
    // A count, not a flag: the frame's handler that passed the command on is still running.
    Running() { ++inDoWMCommand; }
    ~Running() { --inDoWMCommand; }
  } running;
  int16 mode = cState;
  switch (command) {
    case 116: {
      if (cM && cM->checkSave(-1) == 2) return 0;
      if (plan* p = currentPlan()) p->changeCount = 0;
      SendMessage(w, WM_CLOSE, 0, 0);
      return 1;
    }
    case 103:
    case 104:
    case 105: saveNormPlan(w, command); break;
    case 655:
      if (plan* p = currentPlan()) {
        p->undoRestoreFile();
      } else if (plan* shown = currentScenePlan()) {
        // In a 3D window the plan its scene shows is undone, as an edit made there was saved.
        masterPlan* keep = cPlan;
        cPlan = shown;
        shown->undoRestoreFile();
        cPlan = keep;
      }
      break;
    case 359:
    case 360:
    case 361:
    case 365:
    case 366: setMode(mode, command); break;
    case 335:
    case 339:
    case 341:
    case 342:
    case 343:
    case 344:
    case 345:
    case 346:
    case 347:
    case 351:
    case 352:
    case 355:
    case 457: setMode(mode, command); break;
    case 336:
    case 337:
    case 338: setMode(mode, command); showCategory(w, 0x10); break;
    case 459: setMode(mode, command); break;
    case 330:
    case 331:
    case 332:
    case 333: setMode(mode, command); showCategory(w, 0x20); break;
    case 541:
    case 546: setMode(mode, command); break;
    case 460:
    case 461:
      setMode(mode, command);
      if (planWindow()) showCategory(w, 0x8);
      break;
    case 462:
    case 463:
    case 464:
    case 465:
    case 468: setMode(mode, command); showCategory(w, 0x200); break;
    case 642:
      if (plan* p = currentPlan()) p->undoSaveFile();
      startRequest(mode, 642);
      // The outlets it places are seen as they come.
      if (planWindow()) showCategory(w, 0x200);
      break;
    case 510: dimensionSetup(w); break;
    case 511:
      if (currentPlan()) DoGenSetupDlg(cG ? cG->hInstance : nullptr, cG ? cG->hwndFrame : w);
      break;
    case 406:
    case 432:
      if (wAp && wAp->hWnd && DoShowDlg(cG ? cG->hInstance : nullptr, cG ? cG->hwndFrame : w, command))
        InvalidateRect(w, nullptr, TRUE);
      break;
    case 423:
    case 424: colorCommand(w, command); break;
    case 490:
    case 491:
    case 492:
    case 493:
    case 494:
    case 495:
      camera::moveCamera(command - 490);
      // With Shift held several steps go by in the plan; the view follows when Shift is let go.
      if (!gShiftFlag) camera::displayCamera();
      break;
    case 425: DoDebDlg(inst, cG ? cG->hwndFrame : w); break;
    case 426: Do3DSetupDlg(inst, cG ? cG->hwndFrame : w); break;
    case 520: dxfWriteLib(); break;
    case 416:
    case 418:
    case 417:
    case 420:
    case 421:
    case 422:
    case 427: view3DCommand(w, command, mode); break;
    case 644: {
      plan* p = currentPlan();
      if (!p) break;
      if (!cG->hDeleteDlg) DoDelDlg(inst, cG->hwndFrame);
      p->undoSaveFile();
      startRequest(mode, 644);
      break;
    }
    case 109:
      // Plan windows and the views of 3D windows print.
      if (!(planWindow() || sceneWindow()) || !cPlan) {
        userErr(25002, nullptr);
        break;
      }
      if (eState) abortItem(w);
      if (!DoPrntDlg(inst, cG->hwndFrame)) break;
      // While a print layout is open, other windows place their views on it and it prints itself.
      if (printWindNo >= 0 && wAp == &wA[printWindNo])
        printLayOut(w);
      else if (printWindNo >= 0)
        printLayWind(printScreen, printScale, fillPercent, thickWallLines);
      else
        printPlan2(w, inst, cPlan, printScreen, printScale, nPrintCopies, pCorrection, printSetting, fillPercent,
                   thickWallLines);
      break;
    case 223: printLayout(); break;
    case 224:
      if (printLayout2(1)) setMode(mode, 200);
      break;
    case 107:
    case 108:
      // The box drawn next is exported as a metafile (107) or copied to the clipboard (108).
      if (!planWindow() && !sceneWindow()) {
        userErr(25002, nullptr);
        break;
      }
      if (eState) abortItem(w);
      eState = editPullRect::startEdit(cState);
      setMode(mode, command);
      break;
    case 646:
      if (!planWindow()) {
        userErr(25002, nullptr);
        break;
      }
      if (eState) abortItem(w);
      eState = editPullRect::startEdit(cState);
      setMode(mode, 646);
      break;
    case 645: {
      if (!planWindow()) {
        userErr(25002, nullptr);
        break;
      }
      plan* p = currentPlan();
      // The 3D model is built again from the mirrored plan when it is next shown.
      if (p->model3D) {
        cHeapDelete(p->model3D);
        p->model3D = nullptr;
      }
      p->undoSaveFile();
      p->reverse();
      ++p->changeCount;
      DoWMCommand(w, inst, 404);
      break;
    }
    case 106:
    case 118:
      if (!planWindow()) {
        userErr(25002, nullptr);
        break;
      }
      dxfWrite(w, command == 118 ? 1 : 0);
      break;
    case 648:
      if (!planWindow()) {
        userErr(25002, nullptr);
        break;
      }
      exteriorDimensions(w);
      break;
    case 363: setMode(mode, command); showCategory(w, 0x400); break;
    case 364: setMode(mode, command); showCategory(w, 0x800); break;
    case 367: startRequest(mode, 367); break;
    case 368:
    case 369:
    case 370:
    case 371:
    case 372: wallThickness(command); break;
    case 652:
    case 653:
      if (eState) {
        // Outside CAD mode the item puts its copy in the paste buffer itself (an item that
        // cannot be copied puts nothing there).
        if (!(planWindow() && wAp->cadMode))
          if (lobject* item = eState->getObject()) {
            item->copyItem();
            if (cG->pasteState != 0) EnableMenuItem(frameMenu(), 657, MF_BYCOMMAND | MF_ENABLED);
          }
        if (command == 653) deleteItem(w);
      }
      break;
    case 657:
      if (!(planWindow() && wAp->cadMode) && cG->pasteState < 0 && cG->pasteItem) {
        // Armed: the next press places the copy; Paste shows checked while the mode stays.
        cG->pasteState = static_cast<int16>(-cG->pasteState);
        const int16 keep = cState, keepLast = lastMode;
        const int16 keepPad = padMode >= 0 && padMode < 7 ? padLastMode[padMode] : 0;
        setDlgTitle(frameMenu(), 657);
        cState = keep;
        lastMode = keepLast;
        if (padMode >= 0 && padMode < 7) padLastMode[padMode] = keepPad;
        mode = keep;
      }
      break;
    case 654:
      if (eState) {
        deleteItem(w);
      } else if (planWindow() && wAp->cadMode) {
        if (picture* pic = currentPlan()->cadPict) pic->delCurrPoint(w);
      }
      break;
    case 650:
      if (eState && eState->which() == cc::modClass && planWindow() && wAp->cadMode) {
        // The next figure under the same point; the selected one is let go first.
        modClass* m = static_cast<modClass*>(eState);
        const location at = m->pressLoc;
        cadObjectC* except = m->figure;
        abortItem(w);
        eState = modClass::nextCadItem(w, at, except, currentPlan()->cadPict);
      } else if (eState) {
        if (editGen* t = startEditProc(w, nullptr)) {
          eState = t;
        }
      }
      break;
    case 651:
      if (eState) DoLDoubleClick(w, -1);
      break;
    case 400: InvalidateRect(w, nullptr, TRUE); break;
    case 412:
      if (!planWindow()) {
        userErr(25002, nullptr);
        break;
      }
      if (wAp->refShown && cM) cM->displayToggle();
      DoMasterDlg(cG ? cG->hInstance : nullptr, w);
      newSetTitle(static_cast<int>(wAp - wA));
      break;
    case 647:
      if (!planWindow()) {
        userErr(25002, nullptr);
        break;
      }
      // Names the check gave show at once.
      if (errorLogger::errorManage() == 1) {
        wAp->displayed |= 0x4;
        InvalidateRect(w, nullptr, TRUE);
      }
      break;
    case 410:
      if (!planWindow()) {
        userErr(25002, nullptr);
        break;
      }
      if (cM) cM->displayToggle();
      break;
    case 411: {
      if (!planWindow()) {
        userErr(25002, nullptr);
        break;
      }
      if (!cM) break;
      CheckForMoment c(411);
      if (cM->workSwap()) {
        newSetTitle(static_cast<int>(wAp - wA));
        afterViewChange(w);
      }
      break;
    }
    case 402: {
      if (!conv || !conv->saved) break;
      CheckForMoment c(402);
      conv->toDevRestore();
      conv->setMatrices();
      afterViewChange(w);
      break;
    }
    case 403: {
      if (!conv) break;
      CheckForMoment c(403);
      RECT cr;
      GetClientRect(w, &cr);
      const int width = cr.right, height = cr.bottom;
      int wide = 2 * width;
      const double limit = 12000.0 * conv->devOvrLog();
      if (limit > 0 && wide > limit) wide = static_cast<int>(limit);
      if (wide <= width) break;
      RECT r{width / 2 - wide / 2, 0, width / 2 + (wide - wide / 2), height};
      conv->rescale(r);
      afterViewChange(w);
      break;
    }
    case 404: {
      if (!conv || !cPlan) break;
      CheckForMoment c(404);
      RECT r{};
      cPlan->setRect(r);
      if (r.right - r.left < 2 || r.bottom - r.top < 2) break;
      conv->rescale(r);
      afterViewChange(w);
      break;
    }
    case 660: cadOnOff(w, mode); break;
    case 562:
      // The plan gets its list first; the area is picked only in a plan window.
      if (!planWindow()) {
        userErr(25002, nullptr);
        break;
      }
      planMatCommand(w, command);
      if (eState) abortItem(w);
      eState = editPullRect::startEdit(cState);
      setMode(mode, 562);
      break;
    case 560:
    case 561:
    case 564: planMatCommand(w, command); break;
    case 563:
      if (plan* p = currentPlan(); p && p->matList) p->matList->matExport(w);
      else userErr(29316, nullptr);
      break;
    case 455:
    case 458:
    case 470: libraryCommand(w, command, mode); break;
    case 401: setMode(mode, 401); break;
    default:
      if (command < 200 || command > 299 || !planWindow() || !wAp->cadMode) return 0;
      if (!DoWMCadCom(w, command, mode, markedObject)) return 0;
      break;
  }
  if (mode != cState) setDlgTitle(frameMenu(), mode);
  return 1;
}
