#include "shell/commands.h"
#include "resources/commandids.h"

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

int16 lastMode = cmd::stdWall;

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
  if (!cG->requestMode) cG->requestMode = cState ? cState : int16{cmd::stdWall};
  mode = static_cast<int16>(m);
}

void wallThickness(int command) {
  plan* p = currentPlan();
  static constexpr double nominal[5] = {2, 4, 6, 8, 12};
  double t = nominal[command - cmd::walls2Inch];
  if (command < cmd::walls12Inch && p && p->nominalThick[command - cmd::walls2Inch] > 0)
    t = p->nominalThick[command - cmd::walls2Inch] / 16.0;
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
    mode = cmd::cadSelect;
  } else {
    mode = cmd::selectItems;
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
  const int current = cState == cmd::connecting ? int{cmd::connect} : cState;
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
  cState = cmd::paste;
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
    case cmd::breakWall: {
      location q = at;
      p->wallBreak(w, q, nullptr);
      break;
    }
    case cmd::deleteItems: {
      location q = at;
      deleteItemsAt(q);
      break;
    }
    case cmd::placeOutlets: {
      location q = at;
      placeOutletsAt(q);
      break;
    }
    default: userErr(30012, nullptr); break;
  }
  if (cState != cmd::breakWall && cState != cmd::placeOutlets && cState != cmd::deleteItems) leaveReqLoc(w);
}

namespace {

// A command on its way through DoWMCommand: the window it came to and the mode it leaves.
struct commandCall {
  HWND w;
  HINSTANCE inst;
  int command;
  int16& mode;
};

// Commands of a plan window only: elsewhere they say so and do nothing.
bool needsPlanWindow() {
  if (planWindow()) return true;
  userErr(25002, nullptr);
  return false;
}

void undoCommand(commandCall&) {
  if (plan* p = currentPlan()) {
    p->undoRestoreFile();
  } else if (plan* shown = currentScenePlan()) {
    // In a 3D window the plan its scene shows is undone, as an edit made there was saved.
    masterPlan* keep = cPlan;
    cPlan = shown;
    shown->undoRestoreFile();
    cPlan = keep;
  }
}

void placeOutletsCommand(commandCall& c) {
  if (plan* p = currentPlan()) p->undoSaveFile();
  startRequest(c.mode, cmd::placeOutlets);
  // The outlets it places are seen as they come.
  if (planWindow()) showCategory(c.w, 0x200);
}

void deleteItemsCommand(commandCall& c) {
  plan* p = currentPlan();
  if (!p) return;
  if (!cG->hDeleteDlg) DoDelDlg(c.inst, cG->hwndFrame);
  p->undoSaveFile();
  startRequest(c.mode, cmd::deleteItems);
}

void printCommand(commandCall& c) {
  // Plan windows and the views of 3D windows print.
  if (!(planWindow() || sceneWindow()) || !cPlan) {
    userErr(25002, nullptr);
    return;
  }
  if (eState) abortItem(c.w);
  if (!DoPrntDlg(c.inst, cG->hwndFrame)) return;
  // While a print layout is open, other windows place their views on it and it prints itself.
  if (printWindNo >= 0 && wAp == &wA[printWindNo])
    printLayOut(c.w);
  else if (printWindNo >= 0)
    printLayWind(printScreen, printScale, fillPercent, thickWallLines);
  else
    printPlan2(c.w, c.inst, cPlan, printScreen, printScale, nPrintCopies, pCorrection, printSetting, fillPercent,
               thickWallLines);
}

// The box drawn next is exported as a metafile, copied to the clipboard, or moves the area it holds.
void boxCommand(commandCall& c) {
  const bool anyView = c.command == cmd::metafile || c.command == cmd::clipboardCopy;
  if (anyView ? !planWindow() && !sceneWindow() : !planWindow()) {
    userErr(25002, nullptr);
    return;
  }
  if (eState) abortItem(c.w);
  eState = editPullRect::startEdit(cState);
  setMode(c.mode, c.command);
}

void reversePlanCommand(commandCall& c) {
  if (!needsPlanWindow()) return;
  plan* p = currentPlan();
  // The 3D model is built again from the mirrored plan when it is next shown.
  if (p->model3D) {
    cHeapDelete(p->model3D);
    p->model3D = nullptr;
  }
  p->undoSaveFile();
  p->reverse();
  ++p->changeCount;
  DoWMCommand(c.w, c.inst, cmd::fillWindow);
}

void dxfCommand(commandCall& c) {
  if (needsPlanWindow()) dxfWrite(c.w, c.command == cmd::dxfAll ? 1 : 0);
}

void exteriorDimensionsCommand(commandCall& c) {
  if (needsPlanWindow()) exteriorDimensions(c.w);
}

void copyCommand(commandCall& c) {
  if (!eState) return;
  // Outside CAD mode the item puts its copy in the paste buffer itself (an item that cannot be
  // copied puts nothing there).
  if (!(planWindow() && wAp->cadMode))
    if (lobject* item = eState->getObject()) {
      item->copyItem();
      if (cG->pasteState != 0) EnableMenuItem(frameMenu(), cmd::paste, MF_BYCOMMAND | MF_ENABLED);
    }
  if (c.command == cmd::cut) deleteItem(c.w);
}

void pasteCommand(commandCall& c) {
  if ((planWindow() && wAp->cadMode) || cG->pasteState >= 0 || !cG->pasteItem) return;
  // Armed: the next press places the copy; Paste shows checked while the mode stays.
  cG->pasteState = static_cast<int16>(-cG->pasteState);
  const int16 keep = cState, keepLast = lastMode;
  const int16 keepPad = padMode >= 0 && padMode < 7 ? padLastMode[padMode] : 0;
  setDlgTitle(frameMenu(), cmd::paste);
  cState = keep;
  lastMode = keepLast;
  if (padMode >= 0 && padMode < 7) padLastMode[padMode] = keepPad;
  c.mode = keep;
}

void deleteCommand(commandCall& c) {
  if (eState) {
    deleteItem(c.w);
  } else if (planWindow() && wAp->cadMode) {
    if (picture* pic = currentPlan()->cadPict) pic->delCurrPoint(c.w);
  }
}

void nextItemCommand(commandCall& c) {
  if (eState && eState->which() == cc::modClass && planWindow() && wAp->cadMode) {
    // The next figure under the same point; the selected one is let go first.
    modClass* m = static_cast<modClass*>(eState);
    const location at = m->pressLoc;
    cadObjectC* except = m->figure;
    abortItem(c.w);
    eState = modClass::nextCadItem(c.w, at, except, currentPlan()->cadPict);
  } else if (eState) {
    if (editGen* t = startEditProc(c.w, nullptr)) eState = t;
  }
}

void showFloorsCommand(commandCall& c) {
  if (!needsPlanWindow()) return;
  if (wAp->refShown && cM) cM->displayToggle();
  DoMasterDlg(cG ? cG->hInstance : nullptr, c.w);
  newSetTitle(static_cast<int>(wAp - wA));
}

void planCheckCommand(commandCall& c) {
  if (!needsPlanWindow()) return;
  // Names the check gave show at once.
  if (errorLogger::errorManage() == 1) {
    wAp->displayed |= 0x4;
    InvalidateRect(c.w, nullptr, TRUE);
  }
}

void referenceToggleCommand(commandCall&) {
  if (needsPlanWindow() && cM) cM->displayToggle();
}

void swapWorkRefCommand(commandCall& c) {
  if (!needsPlanWindow() || !cM) return;
  CheckForMoment moment(cmd::swapWorkRef);
  if (cM->workSwap()) {
    newSetTitle(static_cast<int>(wAp - wA));
    afterViewChange(c.w);
  }
}

void undoZoomCommand(commandCall& c) {
  if (!conv || !conv->saved) return;
  CheckForMoment moment(cmd::undoZoom);
  conv->toDevRestore();
  conv->setMatrices();
  afterViewChange(c.w);
}

void moveOutCommand(commandCall& c) {
  if (!conv) return;
  CheckForMoment moment(cmd::moveOut);
  RECT cr;
  GetClientRect(c.w, &cr);
  const int width = cr.right, height = cr.bottom;
  int wide = 2 * width;
  const double limit = 12000.0 * conv->devOvrLog();
  if (limit > 0 && wide > limit) wide = static_cast<int>(limit);
  if (wide <= width) return;
  RECT r{width / 2 - wide / 2, 0, width / 2 + (wide - wide / 2), height};
  conv->rescale(r);
  afterViewChange(c.w);
}

void fillWindowCommand(commandCall& c) {
  if (!conv || !cPlan) return;
  CheckForMoment moment(cmd::fillWindow);
  RECT r{};
  cPlan->setRect(r);
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
  conv->rescale(r);
  afterViewChange(c.w);
}

void materialsFromAreaCommand(commandCall& c) {
  // The plan gets its list first; the area is picked only in a plan window.
  if (!needsPlanWindow()) return;
  planMatCommand(c.w, c.command);
  if (eState) abortItem(c.w);
  eState = editPullRect::startEdit(cState);
  setMode(c.mode, cmd::materialsFromArea);
}

void exportMaterialsCommand(commandCall& c) {
  if (plan* p = currentPlan(); p && p->matList)
    p->matList->matExport(c.w);
  else
    userErr(29316, nullptr);
}

void showItemsCommand(commandCall& c) {
  if (wAp && wAp->hWnd && DoShowDlg(cG ? cG->hInstance : nullptr, cG ? cG->hwndFrame : c.w, c.command))
    InvalidateRect(c.w, nullptr, TRUE);
}

void cameraCommand(commandCall& c) {
  camera::moveCamera(c.command - cmd::cameraForward);
  // With Shift held several steps go by in the plan; the view follows when Shift is let go.
  if (!gShiftFlag) camera::displayCamera();
}

void planSetupCommand(commandCall& c) {
  if (currentPlan()) DoGenSetupDlg(cG ? cG->hInstance : nullptr, cG ? cG->hwndFrame : c.w);
}

void layoutWindowCommand(commandCall& c) {
  if (printLayout2(1)) setMode(c.mode, cmd::cadSelect);
}

// The commands that choose a mode, with the item category each shows so that its items are seen
// (`planOnly`: only in a plan window).
struct modeCommand {
  int16 id;
  unsigned category;
  bool planOnly;
};
constexpr modeCommand modeCommands[] = {
    {cmd::selectItems, 0, false},  {cmd::stdWall, 0, false},       {cmd::curvedWalls, 0, false},
    {cmd::railings, 0, false},     {cmd::noLocateWall, 0, false},  {cmd::stdDoor, 0, false},
    {cmd::garageDoors, 0, false},  {cmd::stdWindow, 0, false},     {cmd::bayWindow, 0, false},
    {cmd::boxWindow, 0, false},    {cmd::bow5, 0, false},          {cmd::bow7, 0, false},
    {cmd::bow9, 0, false},         {cmd::bow11, 0, false},         {cmd::roundPier, 0, false},
    {cmd::squarePad, 0, false},    {cmd::hatchWalls, 0, false},    {cmd::fireplace, 0, false},
    {cmd::slidingDoors, 0x10, false}, {cmd::pocketDoors, 0x10, false}, {cmd::bifoldDoors, 0x10, false},
    {cmd::dimension, 0, false},    {cmd::baseCabinet, 0x20, false}, {cmd::fullHeightCabinet, 0x20, false},
    {cmd::wallCabinet, 0x20, false}, {cmd::shelfRod, 0x20, false}, {cmd::drawBox, 0, false},
    {cmd::stairs, 0, false},       {cmd::text, 0x8, true},         {cmd::callout, 0x8, true},
    {cmd::outlets110V, 0x200, false}, {cmd::outlets220V, 0x200, false}, {cmd::lights, 0x200, false},
    {cmd::switches, 0x200, false}, {cmd::connect, 0x200, false},   {cmd::roomDefinition, 0x400, false},
    {cmd::beams, 0x800, false},    {cmd::zoom, 0, false},
};

// The other commands of a child window, each with its action.
struct commandAction {
  int16 id;
  void (*run)(commandCall&);
};
const commandAction commandActions[] = {
    {cmd::fileSave, [](commandCall& c) { saveNormPlan(c.w, c.command); }},
    {cmd::fileSaveAs, [](commandCall& c) { saveNormPlan(c.w, c.command); }},
    {cmd::fileSaveAll, [](commandCall& c) { saveNormPlan(c.w, c.command); }},
    {cmd::undo, undoCommand},
    {cmd::placeOutlets, placeOutletsCommand},
    {cmd::dimensionsSetup, [](commandCall& c) { dimensionSetup(c.w); }},
    {cmd::planSetup, planSetupCommand},
    {cmd::showItems, showItemsCommand},
    {cmd::setPlanColors, showItemsCommand},
    {cmd::colorDialog, [](commandCall& c) { colorCommand(c.w, c.command); }},
    {cmd::defaultColors, [](commandCall& c) { colorCommand(c.w, c.command); }},
    {cmd::cameraForward, cameraCommand},
    {cmd::cameraBackward, cameraCommand},
    {cmd::cameraLeft, cameraCommand},
    {cmd::cameraRight, cameraCommand},
    {cmd::cameraTurnLeft, cameraCommand},
    {cmd::cameraTurnRight, cameraCommand},
    {cmd::parameters3D, [](commandCall& c) { DoDebDlg(c.inst, cG ? cG->hwndFrame : c.w); }},
    {cmd::preferences3D, [](commandCall& c) { Do3DSetupDlg(c.inst, cG ? cG->hwndFrame : c.w); }},
    {cmd::load3DLibrary, [](commandCall&) { dxfWriteLib(); }},
    {cmd::elevateWall, [](commandCall& c) { view3DCommand(c.w, c.command, c.mode); }},
    {cmd::planOverview, [](commandCall& c) { view3DCommand(c.w, c.command, c.mode); }},
    {cmd::viewAngle, [](commandCall& c) { view3DCommand(c.w, c.command, c.mode); }},
    {cmd::placeCamera, [](commandCall& c) { view3DCommand(c.w, c.command, c.mode); }},
    {cmd::remove3D, [](commandCall& c) { view3DCommand(c.w, c.command, c.mode); }},
    {cmd::selectColor, [](commandCall& c) { view3DCommand(c.w, c.command, c.mode); }},
    {cmd::colorOff, [](commandCall& c) { view3DCommand(c.w, c.command, c.mode); }},
    {cmd::deleteItems, deleteItemsCommand},
    {cmd::print, printCommand},
    {cmd::printLayout, [](commandCall&) { printLayout(); }},
    {cmd::layoutWindow, layoutWindowCommand},
    {cmd::metafile, boxCommand},
    {cmd::clipboardCopy, boxCommand},
    {cmd::moveArea, boxCommand},
    {cmd::reversePlan, reversePlanCommand},
    {cmd::dxfCurrent, dxfCommand},
    {cmd::dxfAll, dxfCommand},
    {cmd::exteriorDimensions, exteriorDimensionsCommand},
    {cmd::breakWall, [](commandCall& c) { startRequest(c.mode, cmd::breakWall); }},
    {cmd::walls2Inch, [](commandCall& c) { wallThickness(c.command); }},
    {cmd::walls4Inch, [](commandCall& c) { wallThickness(c.command); }},
    {cmd::walls6Inch, [](commandCall& c) { wallThickness(c.command); }},
    {cmd::walls8Inch, [](commandCall& c) { wallThickness(c.command); }},
    {cmd::walls12Inch, [](commandCall& c) { wallThickness(c.command); }},
    {cmd::copy, copyCommand},
    {cmd::cut, copyCommand},
    {cmd::paste, pasteCommand},
    {cmd::deleteItem, deleteCommand},
    {cmd::nextItem, nextItemCommand},
    {cmd::openItem, [](commandCall& c) { if (eState) DoLDoubleClick(c.w, -1); }},
    {cmd::refreshDisplay, [](commandCall& c) { InvalidateRect(c.w, nullptr, TRUE); }},
    {cmd::showFloors, showFloorsCommand},
    {cmd::planCheck, planCheckCommand},
    {cmd::referenceToggle, referenceToggleCommand},
    {cmd::swapWorkRef, swapWorkRefCommand},
    {cmd::undoZoom, undoZoomCommand},
    {cmd::moveOut, moveOutCommand},
    {cmd::fillWindow, fillWindowCommand},
    {cmd::cadOn, [](commandCall& c) { cadOnOff(c.w, c.mode); }},
    {cmd::materialsFromArea, materialsFromAreaCommand},
    {cmd::showMaterials, [](commandCall& c) { planMatCommand(c.w, c.command); }},
    {cmd::materialsFromPlan, [](commandCall& c) { planMatCommand(c.w, c.command); }},
    {cmd::materialsFromRoom, [](commandCall& c) { planMatCommand(c.w, c.command); }},
    {cmd::exportMaterials, exportMaterialsCommand},
    {cmd::fixtures, [](commandCall& c) { libraryCommand(c.w, c.command, c.mode); }},
    {cmd::furniture, [](commandCall& c) { libraryCommand(c.w, c.command, c.mode); }},
    {cmd::symbolLibrary, [](commandCall& c) { libraryCommand(c.w, c.command, c.mode); }},
};

// Runs a command of the tables; false when neither holds it.
bool runFromTables(commandCall& c) {
  for (const modeCommand& m : modeCommands)
    if (m.id == c.command) {
      setMode(c.mode, c.command);
      if (m.category && (!m.planOnly || planWindow())) showCategory(c.w, m.category);
      return true;
    }
  for (const commandAction& a : commandActions)
    if (a.id == c.command) {
      a.run(c);
      return true;
    }
  return false;
}

}  // namespace

int16 DoWMCommand(HWND w, HINSTANCE inst, int command) {
  struct Running {
    // A count, not a flag: the frame's handler that passed the command on is still running.
    Running() { ++inDoWMCommand; }
    ~Running() { --inDoWMCommand; }
  } running;
  int16 mode = cState;
  if (command == cmd::exitProgram) {
    if (cM && cM->checkSave(-1) == 2) return 0;
    if (plan* p = currentPlan()) p->changeCount = 0;
    SendMessage(w, WM_CLOSE, 0, 0);
    return 1;
  }
  commandCall call{w, inst, command, mode};
  if (!runFromTables(call)) {
    // The commands of the CAD drawing go to its own handler.
    if (command < cmd::firstCad || command > cmd::lastCad || !planWindow() || !wAp->cadMode) return 0;
    if (!DoWMCadCom(w, command, mode, markedObject)) return 0;
  }
  if (mode != cState) setDlgTitle(frameMenu(), mode);
  return 1;
}
