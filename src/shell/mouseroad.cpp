#include "shell/mouseroad.h"
#include "resources/commandids.h"

#include "CADN/cadcreate.h"
#include "CADN/editdrive.h"
#include "CADN/modclass.h"
#include "CADN/picture.h"
#include "CADN/point.h"
#include "CADN/pullline.h"
#include "CADN/pullrect.h"
#include "CADN/editgen.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "cabinets/cabmove.h"
#include "cabinets/editbox.h"
#include "cabinets/stairtools.h"
#include "cabinets/editlabel.h"
#include "items/editopening.h"
#include "items/edittext.h"
#include "items/editservice.h"
#include "items/opening.h"
#include "plan/editcurve.h"
#include "plan/editdimen.h"
#include "plan/editw.h"
#include "plan/editwall.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "shell/globals.h"
#include "shell/toolbar.h"
#include "shell/undo.h"
#include "shell/usererr.h"
#include "shell/windarray.h"
#include "shell/view3dcmds.h"
#include "view3d/edit3d.h"
#include "view3d/pick3d.h"
#include "view3d/viewscene.h"

editGen* eRepeat = nullptr;
fixtHeader* chosenLibItem = nullptr;
int16 dragState = 0;
int16 paintPending = 0;
wall* quickWall = nullptr;

namespace {
editGen* wallStroke(int mode) { return editW::startEdit(mode); }
editGen* wallAt(location& p, int mode) { return editWall::startEdit(p, mode); }
editGen* openingAt(location& p, int mode) {
  int refused = 0;
  return editOpening::startEdit(p, mode, refused);
}
bool isOpeningMode(int m) {
  return cmd::isDoorOrWindow(m) || m == cmd::fireplace || m == cmd::roundPier || m == cmd::squarePad ||
         m == cmd::hatchWalls;
}
bool isElectricalMode(int m) { return cmd::isElectrical(m) || m == cmd::symbolLibrary; }
editGen* dimenAt(location& p, int mode) { return editDimen::startEdit(p, mode); }
editGen* stairAt(location& p, int mode) { return editSection::startEdit(p, mode); }
bool isStairMode(int m) { return m == cmd::stairs || m == cmd::landing; }
editGen* textAt(location& p, int mode) {
  editGen* t = editRoot::startEdit(wAp ? wAp->hWnd : nullptr, p);
  // A press on no text may fall on a cabinet's module label.
  if (!t) t = editLabel::startEdit(p);
  if (t) t->mode = static_cast<int16>(mode);
  return t;
}
editGen* curveAt(location& p, int mode) { return editCurve::startEdit(p, mode); }
editGen* serviceAt(location& p, int mode) {
  int stop = 0;
  return editService::startEdit(p, mode, &chosenLibItem, stop);
}
bool isCabinetMode(int m) {
  return cmd::isCabinet(m) || m == cmd::freeFireplace || m == cmd::fixtures || m == cmd::furniture;
}
editGen* cabinetAt(location& p, int mode) {
  int result = 0;
  return cabMove::startEdit(p, mode, nullptr, result);
}
}  // namespace

namespace shellTools {
editGen* (*wallTool)(int mode) = wallStroke;
// Opening, wall, dimension line, curved wall, cabinet, electrical item, text, camera, stair section.
editGen* (*findByKind[kKinds])(location& p, int mode) = {openingAt, wallAt,  dimenAt, curveAt, cabinetAt,
                                                          serviceAt, textAt,  nullptr, stairAt};
editGen* (*roomTool)(location& p, int mode) = nullptr;
}  // namespace shellTools

namespace {

// The select cycle's memory.
location selectPoint;
int16 cabinetLayer = cmd::shelfRod;
int16 selectMode = 0;
int16 roomTried = 0;

HMENU frameMenu() { return cG && cG->hwndFrame ? GetMenu(cG->hwndFrame) : nullptr; }

bool isPlanWindow() { return wAp && wAp->hWnd && wAp->kind == 1 && currentPlan() && conv; }

location planPoint(LPARAM position) {
  const POINT p = editGen::unpack(position);
  if (!conv || conv->which() != cc::devTrans) return location(p.x, p.y);
  return static_cast<devTrans*>(conv)->toLog(location(p.x, p.y));
}

void saveForUndo(plan* p) {
  if (p) p->undoSaveFile();
}
// The Plan Setup option "Undo enable".
bool undoOn(const plan* p) { return p && (p->planFlags & 0x0002); }

// The undo step of a press that a tool accepted: the plan is saved, or Undo goes off.
void undoStep(editGen* r) {
  plan* p = currentPlan();
  const bool dimensionStroke = r->which() == cc::editW && r->mode == cmd::dimension;
  if ((r->which() == cc::groupMove || undoOn(p)) && !dimensionStroke && !r->noUndo)
    saveForUndo(p);
  else if (!r->noUndo)
    undoOff();
}

// The tool that takes the drag: the mouse is captured until the release.
void startDrag(HWND w, editGen* t) {
  eMove = t;
  if (eState == t) eState = nullptr;
  dragState = 1;
  SetCapture(w);
}

// In a 3D window a tool that edits items edits the plan that the window's scene shows: that plan
// is current while the tool takes the press, the release or a delete, so that the undo save and
// the 3D model's notices reach it. The rubber-band tools work on the view and keep the scene.
class scenePlanCurrent {
 public:
  explicit scenePlanCurrent(const editGen* tool) : keep_(cPlan) {
    if (tool && !isBandTool(tool->which()) && wAp && wAp->kind == 3)
      if (plan* p = currentScenePlan()) cPlan = p;
  }
  ~scenePlanCurrent() { cPlan = keep_; }
  scenePlanCurrent(const scenePlanCurrent&) = delete;
  scenePlanCurrent& operator=(const scenePlanCurrent&) = delete;

 private:
  masterPlan* keep_;
};

editGen* askKind(int kind, location& p, int mode) {
  const int i = kind - shellTools::kFirstKind;
  if (i < 0 || i >= shellTools::kKinds || !shellTools::findByKind[i]) return nullptr;
  return shellTools::findByKind[i](p, mode);
}

}  // namespace

editGen* editItem(HWND w, WPARAM keys, LPARAM position) {
  if (!eState || !eState->armed) {
    error(111);
    return nullptr;
  }
  scenePlanCurrent scenePlan(eState);
  return editPress(w, static_cast<int>(keys), position, undoStep);
}

editGen* startEditProc(HWND w, const location* point) {
  (void)w;
  int from = shellTools::kFirstKind;   // the kind the cycle asks first
  bool onlyOne = false;
  if (eState) {
    editGen* t = eState;
    const int kind = t->which();
    lobject* item = t->getObject();
    const int itemKind = item ? item->which() : 0;
    const bool bayOrBow = itemKind == cc::bayWindow || itemKind == cc::bowWindow;
    abortItem(w);
    // In a 3D window the next face at the same place is picked instead.
    if (wAp && wAp->kind == 3) {
      int m = cmd::selectItems;
      editGen* next = editSurface::startEditProc3D(w, -1, m);
      if (next) next->armed = 1;
      return next;
    }
    if (selectMode != cmd::selectItems && bayOrBow) return nullptr;
    if (kind == cc::cabMove && cabinetLayer == cmd::shelfRod) {
      cabinetLayer = cmd::baseCabinet;
      from = kind;
    } else if (bayOrBow) {
      from = cc::editOpening;
    } else {
      from = kind + 1;
    }
    if (selectMode == 0) return nullptr;
    if (selectMode != cmd::selectItems) onlyOne = true;
  } else if (cState == cmd::selectItems) {
    roomTried = 0;
    if (point) selectPoint = *point;
    cabinetLayer = cmd::shelfRod;
    from = shellTools::kFirstKind;
    selectMode = cmd::selectItems;
  } else {
    if (point) selectPoint = *point;
    selectMode = cState;
    if (cState >= cmd::stdWall && cState <= cmd::noLocateWall)
      from = cc::editWall;
    else if (cState == cmd::dimension)
      from = cc::editDimen;
    else if (cState == cmd::placeCamera)
      from = cc::editCamera;
    else
      return nullptr;
    onlyOne = true;
  }
  const int last = onlyOne ? from : shellTools::kFirstKind + shellTools::kKinds - 1;
  for (int kind = from; kind <= last; ++kind) {
    editGen* t = nullptr;
    if (kind == cc::cabMove) {
      t = askKind(kind, selectPoint, cabinetLayer);
      if (!t && cabinetLayer == cmd::shelfRod) {
        cabinetLayer = cmd::baseCabinet;
        t = askKind(kind, selectPoint, cmd::baseCabinet);
      }
    } else {
      const int mode = kind == cc::editOpening && selectMode != cmd::selectItems ? int{cmd::stdWindow} : selectMode;
      t = askKind(kind, selectPoint, mode);
    }
    if (t) {
      t->armed = 1;
      return t;
    }
  }
  if (onlyOne) return nullptr;
  selectMode = 0;
  if (!roomTried) {
    roomTried = 1;
    if (shellTools::roomTool)
      if (editGen* t = shellTools::roomTool(selectPoint, cmd::selectItems)) {
        t->armed = 1;
        return t;
      }
  }
  return nullptr;
}

editGen* locateItem(HWND w, LPARAM position, int& found) {
  found = 0;
  if (wAp && wAp->kind == 3 && cState == cmd::selectColor) {
    surfColorPick(w, POINT{static_cast<int16>(LOWORD(static_cast<DWORD>(position))),
                           static_cast<int16>(HIWORD(static_cast<DWORD>(position)))});
    found = 1;
    return nullptr;
  }
  if (wAp && wAp->kind == 3 && cState == cmd::selectItems) {
    int m = cState;
    return editSurface::startEditProc3D(w, static_cast<long>(position), m);
  }
  if (!wAp || wAp->kind != 1) return nullptr;
  location p = planPoint(position);
  switch (cState) {
    case cmd::elevateWall:
      elevateAt(p);
      found = 1;
      return nullptr;
    case cmd::selectItems: return startEditProc(w, &p);
    case cmd::text:
    case cmd::callout: return textAt(p, cState);
    case cmd::cadSelect:
      if (wAp->cadMode) return modClass::startEdit(w, cmd::cadSelect, position, nullptr, getCadPtr());
      return nullptr;
    default:
      if (isOpeningMode(cState)) {
        int refused = 0;
        editGen* t = editOpening::startEdit(p, cState, refused);
        if (refused) found = 1;
        return t;
      }
      if (isStairMode(cState)) return editSection::startEdit(p, cState);
      if (isElectricalMode(cState)) {
        int stop = 0;
        editGen* t = editService::startEdit(p, cState, &chosenLibItem, stop);
        if (stop) found = 1;
        return t;
      }
      if (isCabinetMode(cState)) {
        int result = 0;
        const bool held = chosenLibItem != nullptr;
        cabMove* t = cabMove::startEdit(p, cState, &chosenLibItem, result);
        if (t && held && result != -1) found = 2;
        if (!t && result) found = 1;
        return t;
      }
      // A press in any other mode selects nothing: the mode's own tool takes it when the press
      // makes an item.
      return nullptr;
  }
}

static editGen* makeInMode(HWND w, location& at);

editGen* makeNewItem(HWND w, LPARAM position) {
  if (!isPlanWindow()) return nullptr;
  plan* p = currentPlan();
  location at = planPoint(position);
  // An armed paste makes its copy in the mode of the copy's kind, whatever the user's mode.
  const int16 userMode = cState;
  const bool pasting = cG && cG->pasteState > 0 && cG->pasteItem;
  // Undo keeps one state. A press in a mode that makes nothing here (selecting, or a mode whose
  // own tool saves when it takes the press) must leave the state of the edit before it alone.
  const bool makes = pasting || isOpeningMode(cState) || isCabinetMode(cState) || isElectricalMode(cState) ||
                     cState == cmd::text || cState == cmd::callout || cState == cmd::cadPoint;
  if (makes && undoOn(p)) saveForUndo(p);
  if (pasting) cState = cG->pasteState;
  editGen* t = makeInMode(w, at);
  if (pasting) {
    // The check and the button go from Paste back to the user's mode.
    cState = cmd::paste;
    setDlgTitle(frameMenu(), userMode);
    if (t && t->mode == 0) t->mode = userMode;
  }
  cState = userMode;
  // The plan was saved for undo before the item was made: the press that goes on to drag the new
  // item saves nothing over that state, so that Undo takes the item away, not only its drag.
  if (t && t->creating && makes && undoOn(p)) t->noUndo = 1;
  return t;
}

static editGen* makeInMode(HWND w, location& at) {
  if (isOpeningMode(cState)) return editOpening::create(at, cState);
  // Text and callouts are made through their dialogs and need no tool.
  if (cState == cmd::text) editText::create(w, at);
  else if (cState == cmd::callout) editCallout::create(w, at);
  if (isCabinetMode(cState) || (cG && cmd::isCabinet(cG->pasteState))) {
    const int16 userMode = cState;
    if (cG && cmd::isCabinet(cG->pasteState) && cG->pasteItem) cState = cG->pasteState;
    cabMove* t = cabMove::create(at, cState, &chosenLibItem);
    if (cState != userMode) {
      // The menu check and the button go from Paste back to the user's mode.
      cState = cmd::paste;
      setDlgTitle(frameMenu(), userMode);
      cState = userMode;
    }
    if (t) t->mode = userMode;
    return t;
  }
  if (isElectricalMode(cState)) {
    // A click makes the item at once; no drag follows and the mode stays.
    editService::create(cState - cmd::outlets110V, at, &chosenLibItem);
    return nullptr;
  }
  // New items of the other item modes are made by their own tools, which come with their kinds.
  return nullptr;
}

void DoLButtonDown(HWND w, WPARAM keys, LPARAM position) {
  if (dragState || (eState && !eState->armed)) return;
  if (eState) {
    if (editGen* t = editItem(w, keys, position)) {
      startDrag(w, t);
      return;
    }
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
  }
  const bool pasteArmed = cG && cG->pasteState > 0;
  for (;;) {
    if (!pasteArmed) {
      int found = 0;
      editGen* t = locateItem(w, position, found);
      if (found == 1) break;
      if (t) {
        if (found == 2) t->armed = 1;
        eState = t;
        break;
      }
    }
    if (!isPlanWindow()) {
      // A 3D view zooms like a plan view: the box is drawn over the picture.
      if (cState == cmd::zoom && wAp && wAp->kind == 3 && conv) {
        editGen* box = editPullRect::startEdit(cmd::zoom);
        eState = box;
        if (editGen* t = editItem(w, keys, position)) startDrag(w, t);
      }
      break;
    }
    if (editGen* made = makeNewItem(w, position)) {
      made->armed = 1;
      eState = made;
      if (editGen* t = editItem(w, keys, position)) startDrag(w, t);
      break;
    }
    if (pasteArmed) break;
    editGen* own = nullptr;
    if ((cState >= cmd::stdWall && cState <= cmd::noLocateWall) || cState == cmd::dimension) {
      if (shellTools::wallTool) own = shellTools::wallTool(cState);
    } else if (cState == cmd::connect) {
      own = editConnect::startEdit(0);
    } else if (cState == cmd::zoom || cState == cmd::metafile) {
      own = editPullRect::startEdit(cState);
    } else if (cState == cmd::placeCamera) {
      own = editPullLine::startEdit(cmd::placeCamera);
    } else if (wAp && wAp->cadMode && getCadPtr() && cState >= cmd::cadPoint && cState <= cmd::northPointer &&
               cState != cmd::cadTwoStroke) {
      own = cState == cmd::cadArc ? static_cast<editGen*>(editCir::startEdit(cState, getCadPtr()))
                          : static_cast<editGen*>(editC::startEdit(cState, getCadPtr()));
    }
    if (cState == cmd::drawBox) own = editBox::create(cState, 12.0);
    if (cState == cmd::stairs) own = editSection::create(cState);
    if (own) {
      own->armed = 1;
      eState = own;
      if (editGen* t = editItem(w, keys, position)) startDrag(w, t);
    }
    // A fireplace press that made no fireplace in a wall places a free-standing one.
    if (cState == cmd::fireplace && !own) {
      cState = cmd::freeFireplace;
      continue;
    }
    break;
  }
  // The free-standing case belongs to the fireplace command: the tool made in it gives the
  // command back when it ends.
  for (editGen* t : {eState, eMove})
    if (t && t->mode == cmd::freeFireplace) t->mode = cmd::fireplace;
  if (cState == cmd::freeFireplace) cState = cmd::fireplace;
}

void DoMouseMove(HWND w, LPARAM position) {
  if (dragState == 1 && !paintPending) editMove(w, position);
}

void DoCursorCheck(HWND w, LPARAM position) {
  if (!eState || wANumber(w) != eState->slot) return;
  const POINT p = editGen::unpack(position);
  eState->cursorCheck(w, p.x, p.y);
}

void ButtonUpProc(HWND w, LPARAM position) {
  if (eState && !eState->armed) {
    eState->armed = 1;
    DoCursorCheck(w, position);
  } else if (dragState) {
    DoLButtonUp(w);
  }
}

void DoLButtonUp(HWND w) {
  ReleaseCapture();
  dragState = 0;
  scenePlanCurrent scenePlan(eMove);
  editRelease(w);
}

void DoLDoubleClick(HWND w, LPARAM position) {
  // In CAD mode a double click on a reference point makes it current and opens its typed move.
  if (position != -1 && isPlanWindow() && wAp->cadMode)
    if (picture* pic = getCadPtr())
      if (point* pt = pic->findPoint(planPoint(position))) {
        if (eState) {
          eState->tmpDraw(w, 0);
          abortItem(w);
        }
        if (point* cur = pic->placePoint(w, location(pt->x, pt->y), 0)) cur->edit(w);
        return;
      }
  if (!eState && position != -1) {
    DoLButtonDown(w, 0, position);
    ButtonUpProc(w, position);
  }
  // Railing walls and staircases select no tool in a 3D window; their dialogs open from here.
  if (!eState && position != -1 && wAp && wAp->kind == 3 && cState == cmd::selectItems) {
    dblClick3D(static_cast<long>(position));
    return;
  }
  editDblClick(w);
}

void deleteItem(HWND w) {
  editGen* t = eState;
  if (!t) return;
  lobject* item = t->getObject();
  if (!item) return;
  // Decide what the delete does; the deletion itself happens once, after the undo save and the
  // notice to the 3D model, so that the undo file holds the item and the model drops its surfaces.
  enum { removeItem, zeroWidth, refused } action = removeItem;
  const int code = item->which();
  if (code >= cc::door && code <= cc::door + 5 && t->which() != cc::cabMove) {
    auto* op = static_cast<opening*>(item);
    subWall* sw = op->owner;
    if (sw && sw->which() == cc::wall) {
      static_cast<wall*>(sw)->regen = 1;
    } else if (sw && sw->owner && sw->owner->which() == cc::bowWindow) {
      userErr(28012, nullptr);
      action = refused;
    } else if (sw) {
      action = zeroWidth;
    }
  }
  scenePlanCurrent scenePlan(t);
  abortItem(w);
  plan* p = currentPlan();
  if (undoOn(p))
    saveForUndo(p);
  else
    undoOff();
  if (!p) return;
  if (action == refused) {
    p->update3D(nullptr, 100, 0);
    return;
  }
  p->update3D(item, 1, 0);
  if (action == zeroWidth) {
    static_cast<opening*>(item)->width = 0.0;
  } else {
    // An electrical item leaves its ring on the screen too: its arcs go and the rest of the ring
    // is drawn again; so do the items of a wall. Their destructors stay quiet, as items also go
    // with a whole plan.
    if (code == cc::service) static_cast<service*>(item)->disconnect();
    if (code == cc::wall)
      for (pnode* n = static_cast<wall*>(item)->servList.get(); n; n = n->next)
        static_cast<service*>(n->item)->disconnect();
    cHeapDelete(item);
  }
  p->update3D(nullptr, 2, 0);
}

void abortItem(HWND w) {
  editGen* t = eState;
  if (!t) return;
  const int mode = t->mode;
  // The tool ends as a press that finds nothing to drag: its initEdit takes its handles and its
  // rubber drawing off the screen and puts back the mode's own tool-bar row.
  editRearm(t);
  // The tool drew into its own window, whichever window ends it.
  if (t->slot < kWindowSlots && wA[t->slot].hWnd && IsWindow(wA[t->slot].hWnd)) w = wA[t->slot].hWnd;
  if (editGen* r = editPress(w, 0, 0)) {
    // A handle lay under the corner of the window: the press is released where it was made.
    (void)r;
    editRelease(w);
  }
  if (eState == t) eState = nullptr;
  endSelection();
  if (mode != 0) setDlgTitle(frameMenu(), mode);
}

void endSelection() {
  // With nothing selected the item commands are greyed and the mode's row is shown, whatever the
  // tool did on its way out.
  if (!eState && !eMove) setLower4Buttons(buttonhWnd, -1);
}

void editTurnOff(HWND w, editGen* tool) {
  if (!tool) return;
  if (tool->which() == cc::editW || tool->which() == cc::editWall) tool->tmpDraw(w, 0);
}

void editTurnOn(HWND w, editGen* tool, UINT scrollMsg, int shift) {
  if (!tool || !conv || conv->which() != cc::devTrans) return;
  auto* view = static_cast<devTrans*>(conv);
  location s = view->toDev(tool->startPt);
  if (scrollMsg == WM_HSCROLL)
    s.x += shift;
  else
    s.y += shift;
  tool->startPt = view->toLog(s);
  if (tool->which() == cc::editW || tool->which() == cc::editWall) tool->currPt = tool->startPt;
  auto moveCorner = [&](int16& x, int16& y) {
    if (scrollMsg == WM_HSCROLL)
      x = static_cast<int16>(x + shift);
    else
      y = static_cast<int16>(y + shift);
  };
  if (auto* stroke = dynamic_cast<editW*>(tool)) {
    // The stroke's band was taken off the screen before the scroll, and the scroll's paint drew it
    // again where it was: it comes off once more, its anchor moves with the picture and it shrinks
    // to the anchor, so that the next move draws it afresh.
    if (!paintPending) stroke->band.draw(w);
    moveCorner(stroke->band.x0, stroke->band.y0);
    stroke->band.x1 = stroke->band.x0;
    stroke->band.y1 = stroke->band.y0;
  } else if (auto* line = dynamic_cast<editC*>(tool)) {
    // A drafting line's band stayed on the screen and moved with the picture: so do its corners,
    // and the next move takes it off where it now is.
    moveCorner(line->band.x0, line->band.y0);
    moveCorner(line->band.x1, line->band.y1);
  }
}

void DoPaint(HWND w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  RECT r = ps.rcPaint;
  if (dc && r.right > r.left && r.bottom > r.top && wAp) {
    RECT client;
    GetClientRect(w, &client);
    const bool full = (client.right - (r.right - r.left)) <= 10 && (client.bottom - (r.bottom - r.top)) <= 10;
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &r, white);
    DeleteObject(white);
    if (full || !quickWall || wAp->rectPending) {
      if (cPlan) {
        HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        int stage = 0;
        // The last argument is for printing: it would leave the cameras out of the window.
        cPlan->drawPlan(dc, r, stage, 0);
        if ((wAp->options & 0x1000u) && wAp->kind == 1)
          if (picture* pic = getCadPtr()) pic->drawPict(dc, r, 0);
        SetCursor(old);
      }
      wAp->rectPending = 0;
      wAp->pendingRect = RECT{};
      quickWall = nullptr;
    } else {
      quickWall->draw(dc);
      shellLink::drawReference(dc, r);
      quickWall = nullptr;
    }
  }
  EndPaint(w, &ps);
  paintPending = 0;
}
