/*
 * Lets the user pick which floors of a house a window works on, shows as reference, keeps in
 * memory or leaves on disk, and build a floor that has no plan yet. The dialog procedure edits a
 * scratch copy of the floor states, so cancelling leaves the house and the window as they were. On
 * OK, confirm turns the difference between scratch and house into one job code per floor and
 * stores the new states. Only after the dialog has closed does carryOut read, unload, move or
 * create the plans, and DoMasterDlg then points the window at the resulting working plan.
 */
#include "shell/showfloors.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "plan/foundation.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/planpalette.h"
#include "platform/dialog.h"
#include "shell/filenames.h"
#include "shell/globals.h"
#include "shell/master.h"
#include "shell/planfile.h"
#include "shell/windarray.h"

int oldFloorNo = 0, newFloorNo = 0, newWorkRet = 0;
// Job per floor, set by confirm and run by carryOut: 0 nothing, 1 read from file, 2 unload, 4
// derive from the neighbour, 5 blank plan, 6 take over the plan of oldFloorNo. The last three are
// newWorkRet + 3, so choice 2 (blank) gives 5.
BYTE planLoad[5] = {};

namespace {

// Each row has five controls, one per floor, so the id is row base plus floor: 112 is the
// reference box of floor 2.
constexpr int kWork = 100, kRef = 110, kMemory = 120, kBuild = 130, kHelp = 10;
// The order matters: values up to inMemory mean the plan is to be in memory, and values below
// noPlan mean that a plan exists.
enum : int { working = 1, reference = 2, inMemory = 3, onFile = 4, noPlan = 5 };
constexpr const char* kFloorNames[5] = {"foundation", "1st floor", "2nd floor", "3rd floor", "4th floor"};

// Show Floors while it runs.
int st[5];
// These mirror st: the floor marked working is work and the one marked reference is ref, with -1
// for no reference. The row functions must change both together.
int work = 1, ref = -1;
bool built = false;
bool busy = false, busy2 = false;
Master* house = nullptr;

// The neighbour a floor is derived from: 0 gives 1, 1 gives 2, and above that the floor below, so
// 4 gives 3.
int adjacent(int f) { return f <= 1 ? f + 1 : f - 1; }

void fixDlgItems(HWND dlg, int f) {
  CheckDlgButton(dlg, kWork + f, st[f] == working);
  CheckDlgButton(dlg, kRef + f, st[f] == reference);
  CheckDlgButton(dlg, kMemory + f, st[f] == inMemory);
  EnableWindow(GetDlgItem(dlg, kBuild + f), st[f] == noPlan);
  for (int row : {kWork, kRef, kMemory}) EnableWindow(GetDlgItem(dlg, row + f), st[f] < noPlan);
}

void fixAll(HWND dlg) {
  for (int f = 0; f < 5; ++f) fixDlgItems(dlg, f);
}

// True when another open window of the same house has the floor as working or reference floor; the
// window running the dialog is skipped.
bool shownElsewhere(int f) {
  for (int s = 0; wA && s < kWindowSlots; ++s) {
    const windArray& w = wA[s];
    if (&w == wAp || !w.hWnd || w.master != house) continue;
    if (w.workFloor == f || w.refFloor == f) return true;
  }
  return false;
}

// Makes s the working floor. With work 1 and ref 2, choosing 2 swaps them; with ref 0, floor 1
// just stays in memory; with no reference, floor 1 becomes the reference.
void workingRow(int s) {
  if (s == work) {
    userErr2(15503);
    return;
  }
  if (st[s] == noPlan) return;
  const int old = work;
  if (s == ref) {
    st[old] = reference;
    ref = old;
  } else if (ref >= 0) {
    st[old] = inMemory;
  } else {
    st[old] = reference;
    ref = old;
  }
  st[s] = working;
  work = s;
}

void referenceRow(int s) {
  if (s == work) {
    userErr2(15505);
    return;
  }
  if (st[s] == noPlan) {
    userErr2(15507);
    return;
  }
  const int old = ref;
  if (old >= 0) st[old] = inMemory;
  ref = -1;
  // Choosing the present reference again only clears it, leaving that floor in memory.
  if (old == s) return;
  st[s] = reference;
  ref = s;
}

// Toggles a floor between memory and file. A reference floor first drops to plain memory, so a
// second click is needed to send it to file.
void memoryRow(int s) {
  if (s == work) {
    userErr2(15509);
    return;
  }
  if (st[s] == noPlan) {
    userErr2(15507);
    return;
  }
  if (shownElsewhere(s)) {
    userErr2(15506);
    return;
  }
  if (s == ref) ref = -1;
  st[s] = st[s] == inMemory ? onFile : inMemory;
}

// Marks floor s as the new working floor after asking how to make it. Only one build fits in a
// dialog run, because oldFloorNo, newFloorNo and newWorkRet describe a single one.
void buildRow(HWND dlg, int s) {
  if (built) {
    userErr2(15516);
    return;
  }
  oldFloorNo = work;
  newFloorNo = s;
  const int choice = DoMasterDlg2(cG ? cG->hInstance : nullptr, dlg);
  if (choice == 0) return;
  // The current plan is to move to floor s, so its old floor is left without one.
  if (choice == 3) {
    st[work] = noPlan;
  } else {
    st[work] = inMemory;
    // Building 2 from floor 1 with no reference set makes floor 1 the reference.
    const int a = adjacent(s);
    if (ref < 0 && st[a] == inMemory) {
      st[a] = reference;
      ref = a;
    }
  }
  st[s] = working;
  work = s;
  built = true;
}

void confirm(HWND dlg) {
  for (int f = 0; f < 5; ++f) {
    planLoad[f] = 0;
    const bool kept = st[f] >= working && st[f] <= inMemory;
    if (kept && house->floorState[f] == Master::onDisk) planLoad[f] = 1;
    else if (kept && house->floorState[f] == Master::noFile) planLoad[f] = static_cast<BYTE>(newWorkRet + 3);
    else if (st[f] == onFile && house->floorState[f] == Master::loaded) planLoad[f] = 2;
  }
  // Deriving needs the neighbour's plan as its source: without one the dialog ends as cancelled,
  // and one left on file is scheduled for reading.
  if (planLoad[work] == 4) {
    const int a = adjacent(work);
    if (st[a] == noPlan) {
      // The inserts are packed as consecutive null-terminated strings with an extra null ending
      // the list.
      char inserts[16];
      int n = std::snprintf(inserts, sizeof inserts, "%d", a) + 1;
      n += std::snprintf(inserts + n, sizeof inserts - n, "%d", work) + 1;
      n += std::snprintf(inserts + n, sizeof inserts - n, "%d", work) + 1;
      inserts[n] = 0;
      userErr2(15515, inserts, kInsertList);
      EndDialog(dlg, 0);
      return;
    }
    if (st[a] == onFile) {
      st[a] = inMemory;
      planLoad[a] = 1;
    }
  }
  // Working and reference are roles of this window, so the house records both simply as loaded.
  for (int f = 0; f < 5; ++f) house->floorState[f] = static_cast<BYTE>(st[f] <= inMemory ? Master::loaded : st[f]);
  wAp->workFloor = static_cast<int16>(work);
  wAp->refFloor = static_cast<int16>(ref);
  EndDialog(dlg, 1);
}

std::string floorName(int f) { return floorFileName(house->fileName, f); }

foundation* newFoundation(HWND owner) {
  foundation* f = cHeapNew(new foundation, 2911);
  DoFoundDlg(cG ? cG->hInstance : nullptr, owner, f);
  return f;
}

// Renames the plan file and its companions with MT and CA in the extension. Files that don't exist
// are skipped, and an empty or unchanged name does nothing.
void moveFiles(const std::string& from, const std::string& to) {
  if (from.empty() || from == to) return;
  if (fileExists(from)) std::rename(from.c_str(), to.c_str());
  for (const char* letters : {"MT", "CA"}) {
    const std::string a = withExtLetters(from, 0, letters), b = withExtLetters(to, 0, letters);
    if (fileExists(a)) std::rename(a.c_str(), b.c_str());
  }
}

// Makes floor d from its neighbour's plan, which must already be in memory; otherwise nothing
// happens. Floor 0 also gets a foundation setup from its dialog, deleted here if no plan results.
void derive(HWND owner, int d) {
  const int a = adjacent(d);
  plan* source = house->floorPlan[a];
  if (!source) return;
  cPlan = source;
  source->updateRooms(1);
  foundation* f = d == 0 ? newFoundation(owner) : nullptr;
  cPlan = source;
  plan* np = source->masterFoundation(f);
  if (!np) {
    if (f) cHeapDelete(f);
    return;
  }
  if (!f) copyPlanColors(*source, *np);
  np->fileName = floorName(d);
  np->changeCount = 1;
  house->floorPlan[d] = np;
  house->floorState[d] = Master::loaded;
}

void carryOut(HWND owner) {
  // Deriving waits until the loop is over, since the source may be a higher floor that is read
  // later: floor 0 derives from floor 1.
  int deriveFloor = -1;
  for (int f = 0; f < 5; ++f) {
    cPlan = nullptr;
    const std::string name = floorName(f);
    switch (planLoad[f]) {
      case 1: {
        plan* q = readPlanFile(name, nullptr, "", 0);
        if (!q) {
          char digit[4];
          std::snprintf(digit, sizeof digit, "%d", f);
          userErr2(15510, digit);
          house->badPlan(f);
          break;
        }
        q->fileName = name;
        house->floorPlan[f] = q;
        house->floorState[f] = Master::loaded;
        break;
      }
      case 2:
        // confirm has already stored the on-file state, so the floor is put back to loaded before
        // unloadPlan is called.
        house->floorState[f] = Master::loaded;
        if (!house->unloadPlan(f)) {
          char digit[4];
          std::snprintf(digit, sizeof digit, "%d", f);
          userErr2(15511, digit);
        }
        break;
      case 6: {
        plan* p = house->floorPlan[oldFloorNo];
        // The old slot is emptied before the new one is filled, so the plan never sits under two
        // floors.
        house->floorPlan[oldFloorNo] = nullptr;
        house->floorState[oldFloorNo] = Master::noFile;
        if (!p) break;
        moveFiles(p->fileName, name);
        p->fileName = name;
        p->changeCount = 1;
        cPlan = p;
        // Only floor 0 carries a foundation setup: a plan moved there gains one if it has none,
        // and a plan moved elsewhere loses its own.
        if (f == 0) {
          if (!p->foundSetup) p->foundSetup = newFoundation(owner);
          p->foundSetup->ownerPlan = p;
        } else if (p->foundSetup) {
          cHeapDelete(p->foundSetup);
          p->foundSetup = nullptr;
        }
        cPlan = nullptr;
        house->floorPlan[f] = p;
        house->floorState[f] = Master::loaded;
        break;
      }
      case 5: {
        plan* p = cHeapNew(new plan(200, 40, 20, 20), 2912);
        p->fileName = name;
        if (f == 0) {
          p->foundSetup = newFoundation(owner);
          p->foundSetup->ownerPlan = p;
        }
        house->floorPlan[f] = p;
        house->floorState[f] = Master::loaded;
        break;
      }
      case 4:
        deriveFloor = f;
        break;
      default:
        break;
    }
  }
  if (deriveFloor >= 0) derive(owner, deriveFloor);
}

}  // namespace

BOOL MASTERDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  // busy stays set while a command is handled, including the nested build dialog, so messages
  // arriving meanwhile are declined.
  if (busy || !house || !wAp) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      for (int f = 0; f < 5; ++f) st[f] = house->floorState[f];
      work = wAp->workFloor;
      ref = wAp->refFloor;
      // The house knows only loaded floors; the window's own floor numbers turn two of them into
      // working and reference.
      if (work >= 0 && work < 5) st[work] = working;
      if (ref >= 0 && ref < 5) st[ref] = reference;
      built = false;
      fixAll(dlg);
      return TRUE;
    case WM_COMMAND: {
      busy = true;
      const int id = static_cast<int>(wParam);
      if (id >= kWork && id < kWork + 5) workingRow(id - kWork);
      else if (id >= kRef && id < kRef + 5) referenceRow(id - kRef);
      else if (id >= kMemory && id < kMemory + 5) memoryRow(id - kMemory);
      else if (id >= kBuild && id < kBuild + 5) buildRow(dlg, id - kBuild);
      else if (id == IDOK) confirm(dlg);
      else if (id == IDCANCEL) EndDialog(dlg, 0);
      else if (id == kHelp) helpFcn(helpDialog, 20);
      // One click can change several floors, so all rows are refreshed.
      fixAll(dlg);
      busy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL MASTERDLGPROC2(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (busy2) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      char text[120];
      std::snprintf(text, sizeof text, "Derive new %s plan from the %s plan", kFloorNames[newFloorNo],
                    kFloorNames[adjacent(newFloorNo)]);
      SetDlgItemText(dlg, 101, text);
      std::snprintf(text, sizeof text, "Make new (blank) plan for the %s", kFloorNames[newFloorNo]);
      SetDlgItemText(dlg, 102, text);
      std::snprintf(text, sizeof text, "Switch current %s plan to represent the %s", kFloorNames[oldFloorNo],
                    kFloorNames[newFloorNo]);
      SetDlgItemText(dlg, 103, text);
      CheckRadioButton(dlg, 101, 103, 101);
      newWorkRet = 1;
      return TRUE;
    }
    case WM_COMMAND: {
      busy2 = true;
      const int id = static_cast<int>(wParam);
      if (id >= 101 && id <= 103) {
        CheckRadioButton(dlg, 101, 103, id);
        // Buttons 101 to 103 give choices 1 to 3; Cancel gives 0, which buildRow takes as no
        // change.
        newWorkRet = id - 100;
      } else if (id == IDOK) {
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        newWorkRet = 0;
        EndDialog(dlg, 0);
      } else if (id == kHelp) {
        helpFcn(helpDialog, 21);
      }
      busy2 = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int DoMasterDlg2(HINSTANCE instance, HWND owner) {
  helpedDialog(instance, "NewWorking", owner, MASTERDLGPROC2, 21);
  return newWorkRet;
}

// Needs a house with a file name that carries a floor, since the other floors' file names are
// formed from it. Returns 1 only when the dialog was confirmed.
int DoMasterDlg(HINSTANCE instance, HWND owner) {
  if (!wAp || !wAp->master) return 0;
  Master* h = wAp->master;
  if (h->fileName.empty()) {
    userErr2(15502);
    return 0;
  }
  if (planFloorOf(h->fileName) < 0) {
    userErr2(15501);
    return 0;
  }
  house = h;
  masterPlan* before = cPlan;
  const int r = helpedDialog(instance, "ShowFloors", owner, MASTERDLGPROC, 20);
  windArray* slot = wAp;
  const int16 oldWork = slot->workFloor;
  if (r == 1) carryOut(owner);
  // A working floor whose file could not be read leaves the window on the floor it had.
  if (slot->workFloor >= 0 && !house->floorPlan[slot->workFloor] && oldWork >= 0 && house->floorPlan[oldWork]) {
    slot->workFloor = oldWork;
  }
  // A floor can't be its own reference.
  if (slot->refFloor == slot->workFloor) slot->refFloor = -1;
  // carryOut leaves cPlan null or on some other floor's plan, so it is set here to the working
  // plan, or back to the earlier one when there is none.
  plan* now = slot->workFloor >= 0 ? house->floorPlan[slot->workFloor] : nullptr;
  if (now) {
    cPlan = now;
    slot->mPlan = now;
    house->floor = slot->workFloor;
  } else {
    cPlan = before;
  }
  if (cPlan != before && slot->hWnd) InvalidateRect(slot->hWnd, nullptr, TRUE);
  house = nullptr;
  return r == 1 ? 1 : 0;
}
