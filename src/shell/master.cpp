/*
 * Keeps a house's floor slots in step with the window that shows them. setup puts a plan in the
 * slot its file extension names; checkSave asks about changes and passes a Yes on to savePlan;
 * unloadPlan goes through checkSave before it deletes a plan. Floors are written by saveFloorFile,
 * or by Save As for an unnamed first floor. The code works through the globals cPlan and wAp:
 * saving, deleting and reference drawing borrow cPlan for the time of the call and then put it
 * back.
 */
#include "shell/master.h"

#include <cstring>

#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "shell/filenames.h"
#include "shell/globals.h"
#include "shell/planfile.h"
#include "shell/toolbar.h"
#include "shell/autosave.h"
#include "geometry/filedlg.h"
#include "shell/usererr.h"
#include "shell/windarray.h"

namespace {

// A negative fl means the whole house: -1 gives 0 to 4, 2 gives 2 to 2. A number past the last
// floor, say 7, gives 7 to 4, so the callers' loops run zero times.
void range(int fl, int& from, int& to) {
  from = fl < 0 ? 0 : fl;
  to = fl < 0 ? Master::floors - 1 : fl;
  if (to >= Master::floors) to = Master::floors - 1;
}

// Deletes a plan with itself current, so that its items take themselves out of its lists.
void deletePlan(plan* p) {
  masterPlan* keep = cPlan;
  windArray* slot = wAp;
  masterPlan* shown = slot ? slot->mPlan : nullptr;
  const BYTE kind = slot ? slot->kind : 1;
  const unsigned displayed = slot ? slot->displayed : 0;
  // The window is made to show p as a plain plan view while the items are destroyed, and its own
  // values return afterwards.
  if (slot) {
    slot->mPlan = p;
    slot->kind = 1;
    slot->displayed = 0;
  }
  cPlan = p;
  cHeapDelete(p);
  if (slot) {
    // When the window or cPlan pointed at p itself, it gets null back instead of the address of a
    // deleted plan.
    slot->mPlan = shown == p ? nullptr : shown;
    slot->kind = kind;
    slot->displayed = displayed;
  }
  cPlan = keep == p ? nullptr : keep;
}

}  // namespace

int saveFloorFile(plan& p) {
  masterPlan* keep = cPlan;
  cPlan = &p;
  int r = 0;
  // A partly read plan would replace a fuller file, so userErr comes first and a nonzero answer
  // ends the save with -1. readPartial then stays set, which savePlan uses to tell this case from
  // a failed write.
  if (p.readPartial && userErr(30928)) {
    r = -1;
  } else {
    r = savePlanFile(p, p.fileName, 0, true);
    if (r == -2) userErr(15531, p.fileName.c_str());
    if (r == 0) {
      p.readPartial = false;
      noteSessionPlan(p.fileName);
    }
  }
  cPlan = keep;
  return r;
}

Master::Master(plan* p) {
  floor = -1;
  if (p) fileName = p->fileName;
  setup(p);
}

Master::~Master() {
  for (int f = 0; f < floors; ++f)
    if (plan* p = floorPlan[f]) {
      floorPlan[f] = nullptr;
      deletePlan(p);
    }
}

int Master::floorOf(const plan* p) const {
  for (int f = 0; p && f < floors; ++f)
    if (floorPlan[f] == p) return f;
  return -1;
}

void Master::setup(plan* p) {
  fileName = p ? p->fileName : std::string();
  // A backup or auto-save file stands for the floor of its digit as well.
  const std::string ext = fileExtension(fileName);
  // Floor 1 is the default for an unnamed plan or an unfamiliar extension. PL2, PA2 and PB2 all
  // give 2, in either case of the letters.
  int fl = 1;
  if (ext.size() == 3 && (ext[0] == 'P' || ext[0] == 'p') && ext[2] >= '0' && ext[2] <= '4' &&
      std::strchr("LABlab", ext[1]))
    fl = ext[2] - '0';
  floor = static_cast<int16>(fl);
  for (int f = 0; f < floors; ++f) {
    if (f == fl) continue;
    if (floorPlan[f] && floorPlan[f] != p) continue;  // a loaded floor stays loaded
    floorPlan[f] = nullptr;
    floorState[f] = !fileName.empty() && !existingFile(floorFileName(fileName, f)).empty() ? onDisk : noFile;
  }
  for (int f = 0; f < floors; ++f)
    if (floorPlan[f] == p && f != fl) {
      floorPlan[f] = nullptr;
      floorState[f] = noFile;
    }
  floorPlan[fl] = p;
  // The state becomes loaded even when p is null, so a state of loaded does not prove that there
  // is a plan; the loops below test the pointer too.
  floorState[fl] = loaded;
}

int16 Master::checkSave(int fl) {
  int from, to;
  range(fl, from, to);
  std::string list, last;
  int count = 0;
  for (int f = from; f <= to; ++f) {
    // States above loaded (onDisk, noFile) have nothing in memory to save.
    if (floorState[f] > loaded || !floorPlan[f] || floorPlan[f]->changeCount == 0) continue;
    if (count++) list += ", ";
    list += static_cast<char>('0' + f);
    last = floorPlan[f]->fileName;
  }
  if (count == 0) return 7;
  std::string text;
  if (count > 1) {
    // The last comma becomes a word: "0, 1, 3" turns into "0, 1 and 3".
    const std::size_t c = list.rfind(", ");
    list.replace(c, 2, " and ");
    text = "Files for floors " + list + " modified.  Save?";
  } else {
    text = "File for floor " + list + " modified.  Save?";
  }
  const std::string base = last.empty() ? std::string() : std::string(getFileName(last.c_str()));
  // Four characters are cut for the dot and the extension, so HOUSE.PL1 is shown as HOUSE.
  const std::string caption = base.size() > 4 ? base.substr(0, base.size() - 4) : "Untitled";
  const int answer = MessageBox(wAp ? wAp->hWnd : nullptr, text.c_str(), caption.c_str(),
                                MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDYES) return savePlan(fl, 0) < 0 ? 2 : 6;
  if (answer == IDNO) {
    // Clearing the counts makes the No stick: unloadPlan would otherwise still see changes and
    // write the file.
    for (int f = from; f <= to; ++f)
      if (floorState[f] <= loaded && floorPlan[f]) floorPlan[f]->changeCount = 0;
    return 7;
  }
  return 2;
}

int16 Master::savePlan(int fl, int force) {
  int from, to;
  range(fl, from, to);
  bool failed = false;
  for (int f = from; f <= to; ++f) {
    plan* p = floorPlan[f];
    if (floorState[f] > loaded || !p || (!force && p->changeCount == 0)) continue;
    // Only the first floor of an unnamed house is named here; another unnamed floor has no file
    // to go to and counts as failed.
    if (p->fileName.empty() && f == 1) {
      // Saving the whole house offers *.PL*, saving floor 1 alone offers *.PL1.
      const char digit = fl < 0 ? '*' : static_cast<char>('0' + f);
      char description[32], pattern[8];
      std::snprintf(description, sizeof description, "Plan Files (*.PL%c)", digit);
      std::snprintf(pattern, sizeof pattern, "*.PL%c", digit);
      const fileType filter[] = {{description, pattern}, {"", ""}};
      const int16 r = plan::saveAsPlan(p, wAp ? wAp->hWnd : nullptr, filter);
      if (r < 0) return r;
      continue;
    }
    const int r = saveFloorFile(*p);
    // A -1 on a fully read plan ends the loop at once. A refused partly read plan, or a -2, is
    // only remembered, and the remaining floors still get their turn.
    if (r == -1 && !p->readPartial) return -1;
    if (r < 0) failed = true;
  }
  return failed ? -1 : 0;
}

int16 Master::unloadPlan(int fl) {
  if (checkSave(fl) == 2) return 0;
  int from, to;
  range(fl, from, to);
  windArray* slot = wAp;
  // Noted before the loop, because the window's plan may be among those deleted.
  plan* own = slot ? dynamic_cast<plan*>(slot->mPlan) : nullptr;
  for (int f = from; f <= to; ++f) {
    plan* p = floorPlan[f];
    if (floorState[f] > loaded || !p) continue;
    // A plan that could not be written is kept: its changes exist nowhere else.
    if (p->changeCount != 0 && (p->fileName.empty() || saveFloorFile(*p) != 0)) return 0;
    // The slot is emptied before the delete, so the house never holds a dead pointer, and the file
    // name is read while the plan still exists.
    floorPlan[f] = nullptr;
    floorState[f] = fileExists(p->fileName) ? onDisk : noFile;
    deletePlan(p);
  }
  if (slot) {
    if (slot->refFloor >= 0 && !floorPlan[slot->refFloor]) slot->refFloor = -1;
    if (slot->workFloor < 0 || slot->workFloor >= floors || !floorPlan[slot->workFloor]) {
      slot->workFloor = -1;
      // The lowest floor still loaded becomes the work floor: with 2 and 4 left, it is 2.
      for (int f = 0; f < floors && slot->workFloor < 0; ++f)
        if (floorPlan[f]) slot->workFloor = static_cast<int16>(f);
    }
    // If the window's own plan has gone, the window is left with no plan even when another floor
    // could serve as work floor.
    const bool ownGone = own && floorOf(own) < 0;
    plan* now = ownGone || slot->workFloor < 0 ? nullptr : floorPlan[slot->workFloor];
    slot->mPlan = now;
    cPlan = now;
  }
  return 1;
}

// Marks a floor as not in memory without deleting its plan: the pointer stays in floorPlan, and
// the onDisk state makes the save and unload loops pass over it.
void Master::badPlan(int fl) {
  if (fl < 0 || fl >= floors) return;
  floorState[fl] = onDisk;
  bool cleared = false;
  if (floorPlan[fl] && cPlan == floorPlan[fl]) {
    cPlan = nullptr;
    cleared = true;
  }
  windArray* slot = wAp;
  if (slot && slot->refFloor == fl) {
    slot->refFloor = -1;
  } else if (slot && slot->workFloor == fl) {
    slot->workFloor = -1;
    // Searches from the top down, unlike unloadPlan: with 0 and 3 loaded, it picks 3.
    for (int f = floors - 1; f >= 0 && slot->workFloor < 0; --f)
      if (f != fl && floorState[f] == loaded && floorPlan[f]) slot->workFloor = static_cast<int16>(f);
  }
  if (cleared && slot && slot->workFloor >= 0) cPlan = floorPlan[slot->workFloor];
}

void Master::checkToggle() {
  const bool on = wAp && wAp->refShown;
  if (cG && cG->hMainMenu) CheckMenuItem(cG->hMainMenu, 410, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  if (buttonhWnd && IsWindow(buttonhWnd)) {
    HDC dc = GetDC(buttonhWnd);
    setChildButton(dc, 410, on ? 1 : 0);
    ReleaseDC(buttonhWnd, dc);
  }
}

void Master::displayToggle() {
  windArray* slot = wAp;
  if (!slot || slot->refFloor < 0 || !floorPlan[slot->refFloor]) return;
  slot->refShown = slot->refShown ? 0 : 1;
  checkToggle();
  if (slot->hWnd) {
    HDC dc = GetDC(slot->hWnd);
    RECT r{0, 0, 0, 0};
    GetClientRect(slot->hWnd, &r);
    // The same call shows and hides the floor, since refDisplay draws in a mode where a second
    // pass over the same pixels restores them.
    refDisplay(dc, r);
    ReleaseDC(slot->hWnd, dc);
  }
}

// With work floor 1 and reference floor 2, the window afterwards works on 2 and refers to 1. The
// reference starts hidden, so checkToggle must run after refShown is cleared.
int16 Master::workSwap() {
  windArray* slot = wAp;
  if (!slot || slot->refFloor < 0) return 0;
  std::swap(slot->workFloor, slot->refFloor);
  slot->mPlan = floorPlan[slot->workFloor];
  cPlan = slot->mPlan;
  slot->refShown = 0;
  checkToggle();
  return 1;
}

void Master::refDisplay(HDC hdc, RECT& r) {
  windArray* slot = wAp;
  if (!slot || slot->refFloor < 0 || !floorPlan[slot->refFloor]) return;
  plan* ref = floorPlan[slot->refFloor];
  masterPlan* keep = cPlan;
  cPlan = ref;
  if (cG) cG->refDrawing = 1;
  // NOTXOR drawing undoes itself when repeated, which displayToggle relies on.
  const int rop = SetROP2(hdc, R2_NOTXORPEN);
  // The window's settings are kept in members, so one call must finish before the next begins on
  // the same house.
  savedDisplayed = static_cast<int16>(slot->displayed);
  savedOptions = static_cast<int16>(slot->options);
  std::memcpy(savedColor, slot->colorIndex, sizeof savedColor);
  const BYTE shown = slot->refShown;
  slot->displayed = refDisplayed;
  slot->options &= 0x1000;
  std::memcpy(slot->colorIndex, refColor, sizeof refColor);
  slot->refShown = 0;
  // The 3D model is detached for the drawing and must be put back before returning, or the plan
  // would lose it.
  plan3D* model = ref->model3D;
  ref->model3D = nullptr;
  int stage = 0;
  // The last argument is the printing flag and leaves the cameras out of the reference picture.
  ref->drawPlan(hdc, r, stage, 1);
  ref->model3D = model;
  slot->displayed = static_cast<uint16>(savedDisplayed);
  slot->options = static_cast<uint16>(savedOptions);
  std::memcpy(slot->colorIndex, savedColor, sizeof savedColor);
  slot->refShown = shown;
  SetROP2(hdc, rop);
  if (cG) cG->refDrawing = 0;
  cPlan = keep;
}
