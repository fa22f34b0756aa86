#include "shell/plancmds.h"
#include "resources/commandids.h"

#include <cmath>
#include <string>

#include "CADN/picture.h"
#include "geometry/devtrans.h"
#include "geometry/filedlg.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "geometry/windutil.h"
#include "output/materiallist.h"
#include "plan/plan.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "shell/autosave.h"
#include "shell/frame.h"
#include "shell/filenames.h"
#include "shell/globals.h"
#include "shell/master.h"
#include "shell/planfile.h"
#include "shell/usererr.h"
#include "shell/windarray.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"

const fileType planFileTypes[] = {
    {"Plan Files (*.PL1)", "*.PL1"}, {"Foundation (*.PL0)", "*.PL0"}, {"Floor 2 (*.PL2)", "*.PL2"},
    {"Floor 3 (*.PL3)", "*.PL3"},    {"Floor 4 (*.PL4)", "*.PL4"},    {"Backups (*.PB?)", "*.PB?"},
    {"Auto-saves (*.PA?)", "*.PA?"}, {"", ""}};

namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

devTrans* newView() { return cHeapNew(new devTrans(300, 400, 300, 400), 63); }

// The house that holds p, looked for in the window slots.
Master* houseOf(const plan* p) {
  if (cM && cM->floorOf(p) >= 0) return cM;
  for (int s = 0; wA && s < kWindowSlots; ++s)
    if (wA[s].hWnd && wA[s].master && wA[s].master->floorOf(p) >= 0) return wA[s].master;
  return nullptr;
}

// A plan opened from its backup is saved under the plan's own name (nameCheck). That file is
// not replaced while another window shows it, nor without asking.
bool backupMayReplace(const plan* p, const std::string& target) {
  const std::string ext = fileExtension(p->fileName);
  const bool backup = ext.size() == 3 && upper(ext[0]) == 'P' && upper(ext[1]) == 'B';
  if (!backup || target == p->fileName || !fileExists(target)) return true;
  for (int s = 0; wA && s < kWindowSlots; ++s) {
    const plan* other = dynamic_cast<const plan*>(wA[s].mPlan);
    if (wA[s].hWnd && other && other != p && other->fileName == target) {
      userErr(30021);
      return false;
    }
  }
  return userErr(30929, getFileName(target.c_str())) == 0;
}

void tellSkipped() {
  if (!planReadSkipped().empty()) userErr(30090, planReadSkipped().c_str());
}

}  // namespace

namespace {
int16 openPlanAs(HWND frame, pictIO& stream, plan*& p, Master*& house, genTrans*& view, bool asTemplate);
}  // namespace

void emptyPlan(plan*& p, Master*& house, genTrans*& view) {
  p = cHeapNew(new plan(200, 60, 20, 20), 64);
  house = cHeapNew(new Master(p), 65);
  devTrans* v = newView();
  v->translate(v->devWidth / 2, v->devHeight / 2);
  v->devExtent = {0, 0, v->devWidth, v->devHeight};
  view = v;
}

void newPlan(HWND frame, plan*& p, Master*& house, genTrans*& view) {
  p = nullptr;
  house = nullptr;
  view = nullptr;
  const std::string tpl = programFile("PROFILE.PL1");
  if (fileExists(tpl)) {
    pictIO io;
    if (io.open(tpl.c_str(), 0, 0) >= 0 && openPlanAs(frame, io, p, house, view, true) == 0) {
      // An untitled plan with the template's contents and settings.
      p->fileName.clear();
      house->setup(p);
      return;
    }
  }
  emptyPlan(p, house, view);
}

int16 openPlan(HWND frame, pictIO& stream, plan*& p, Master*& house, genTrans*& view) {
  return openPlanAs(frame, stream, p, house, view, false);
}

namespace {

// A template opens as a plan of a house of its own, and is not a file the user worked on: it
// joins no open house and stays out of the recent files and this session's clean-up.
int16 openPlanAs(HWND frame, pictIO& stream, plan*& p, Master*& house, genTrans*& view, bool asTemplate) {
  p = nullptr;
  house = nullptr;
  view = nullptr;
  const std::string name = stream.pathName;
  cleanStaleTemps(name);
  const std::size_t n = name.size();
  const std::string ext = fileExtension(name);
  const bool layout = ext.size() == 3 && upper(ext[0]) == 'L' && upper(ext[1]) == 'A' && ext[2] == '1';
  if (layout && printWindNo >= 0) {
    userErr(100);
    return 1;
  }
  const char letter = ext.size() == 3 ? upper(ext[1]) : 0;
  const int fileFloor = layout ? 1 : (ext.size() == 3 ? ext[2] - '0' : -1);
  if (!layout && (ext.size() != 3 || upper(ext[0]) != 'P' || (letter != 'L' && letter != 'A' && letter != 'B') ||
                  fileFloor < 0 || fileFloor > 4)) {
    userErr(30017);
    return 1;
  }
  (void)n;
  devTrans* v = newView();
  Master* found = nullptr;
  windArray* foundSlot = nullptr;
  if (!layout && letter != 'B' && !asTemplate) {
    for (int s = 0; wA && s < kWindowSlots && !found; ++s) {
      windArray& slot = wA[s];
      if (!slot.hWnd || !slot.master) continue;
      const std::string hext = fileExtension(slot.master->fileName);
      if (hext.size() == 3 && upper(hext[1]) == 'B') continue;
      if (cmpPlanFileNames(slot.master->fileName, name)) {
        found = slot.master;
        foundSlot = &slot;
      }
    }
    if (found && found->floorState[fileFloor] == Master::noFile) {
      userErr(30020);
      cHeapDelete(v);
      return 1;
    }
  }
  const bool autoSaved = !layout && letter == 'A';
  const char* readName = autoSaved ? "" : name.c_str();
  plan* q = nullptr;
  if (found) {
    if (found->floorState[fileFloor] == Master::loaded && found->floorPlan[fileFloor]) {
      q = found->floorPlan[fileFloor];
    } else {
      q = plan::read(stream, v, readName, 0);
      if (q) {
        found->floorPlan[fileFloor] = q;
        found->floorState[fileFloor] = Master::loaded;
      }
    }
    if (q && foundSlot->kind == 1 && foundSlot->conv && foundSlot->conv->which() == cc::devTrans)
      v->assign(foundSlot->conv);
    house = found;
  } else {
    q = plan::read(stream, v, readName, 0);
    if (q) {
      const double screen = genTrans::statAspect;
      if (v->aspect != 0 && std::fabs(screen / v->aspect - 1.0) > 1e-6) {
        v->setScale(1, screen / v->aspect);
        v->aspect = screen;
      }
      house = cHeapNew(new Master(q), 66);
    }
  }
  if (!q) {
    userErr(30016);
    cHeapDelete(v);
    house = nullptr;
    return 1;
  }
  tellSkipped();
  house->floor = static_cast<int16>(fileFloor);
  if (autoSaved) q->changeCount = 1;
  house->fileName = q->fileName;
  if (!q->fileName.empty() && !asTemplate) {
    fileMenuMod(frame, q->fileName.c_str());
    noteSessionPlan(q->fileName);
  }
  p = q;
  view = v;
  return 0;
}

}  // namespace

int16 plan::saveAsPlan(plan* p, HWND w, const fileType* filter) {
  if (!p) return -1;
  std::string suggest;
  if (p->fileName.empty()) {
    // An untitled print layout is offered as a layout file, every other plan as a first floor.
    const bool layout = wA && printWindNo >= 0 && printWindNo < kWindowSlots && wA[printWindNo].hWnd &&
                        (wA[printWindNo].hWnd == w || wA[printWindNo].mPlan == p);
    suggest = layout ? "*.LA1" : "*.PL1";
  } else {
    suggest = getFileName(p->fileName.c_str());
    char& last = suggest.back();
    if (last < '0' || last > '4') last = '1';
  }
  pictIO io;
  io.pathName = suggest;
  if (MyOpen(w, io, filter ? filter : planFileTypes, "Save Plan File", 5, 0) != 0) {
    if (!io.pathName.empty()) userErr(30019);
    return -2;
  }
  std::string name = io.pathName;
  if (name.empty()) return -2;
  const int16 check = nameCheck(name);
  if (check == 2) {
    userErr(30018);
    return -1;
  }
  if (check == 3) return -1;
  Master* house = houseOf(p);
  const bool sameHouse = house && !house->fileName.empty() && cmpPlanFileNames(house->fileName, name);
  if (!sameHouse) {
    for (int s = 0; wA && s < kWindowSlots; ++s) {
      const plan* other = dynamic_cast<const plan*>(wA[s].mPlan);
      if (wA[s].hWnd && other && other != p && houseOf(other) != house && cmpPlanFileNames(other->fileName, name)) {
        userErr(30021);
        return -1;
      }
    }
  }
  const int newFloor = planFloorOf(name) >= 0 ? planFloorOf(name) : 1;
  const int oldFloor = house ? house->floorOf(p) : -1;
  // Other floor files of the new name belong to some house: replacing them asks first.
  if (!sameHouse) {
    for (int f = 0; f < Master::floors; ++f)
      if (f != newFloor && !existingFile(floorFileName(name, f)).empty()) {
        if (userErr(30917)) return -1;
        break;
      }
  }
  // A plan of this house loaded at the target floor is displaced: its changes are asked about.
  plan* displaced = house && oldFloor != newFloor ? house->floorPlan[newFloor] : nullptr;
  if (displaced && displaced != p && house->checkSave(newFloor) == 2) return -1;
  const std::string oldName = p->fileName;
  // The file the plan was read from holds items that the plan lacks: replacing it asks first.
  if (p->readPartial && name == oldName && userErr(30928)) return -1;
  p->fileName = name;
  masterPlan* keep = cPlan;
  cPlan = p;
  const int r = savePlanFile(*p, name, 0, true);
  cPlan = keep;
  if (r != 0) {
    p->fileName = oldName;
    if (r == -2) OkMsgBox(w, nullptr, "Cannot open file %s", name.c_str());
    return -1;
  }
  p->readPartial = false;
  noteSessionPlan(name);
  autoSaveNamed(p);
  fileMenuMod(cG ? cG->hwndFrame : w, name.c_str());
  // The first window's plan has a file now: a new plan no longer takes that window's place.
  if (wA && wA[0].hWnd && wA[0].mPlan == p) origWindow = 0;
  if (!house) return 0;
  const std::string houseOld = house->fileName;
  house->fileName = name;
  if (oldFloor >= 0 && oldFloor != newFloor) {
    if (displaced && displaced != p) {
      house->floorPlan[newFloor] = nullptr;
      masterPlan* k = cPlan;
      cPlan = displaced;
      cHeapDelete(displaced);
      cPlan = k == displaced ? p : k;
    }
    house->floorPlan[newFloor] = p;
    house->floorState[newFloor] = Master::loaded;
    house->floorPlan[oldFloor] = nullptr;
    house->floorState[oldFloor] = Master::noFile;
    for (int s = 0; wA && s < kWindowSlots; ++s)
      if (wA[s].master == house && wA[s].workFloor == oldFloor) wA[s].workFloor = static_cast<int16>(newFloor);
    house->floor = static_cast<int16>(newFloor);
  }
  for (int f = 0; f < Master::floors; ++f) {
    plan* fp = house->floorPlan[f];
    if (house->floorState[f] == Master::loaded && fp) {
      if (fp != p) {
        const std::string was = fp->fileName;
        fp->fileName = floorFileName(name, f);
        fp->changeCount = 1;
        autoSaveNamed(fp);
        const std::string wasName = was.empty() ? floorFileName(houseOld, f) : was;
        for (const auto companion : {&picture::cadFileName, &matFileName}) {
          const std::string from = wasName.empty() ? wasName : companion(wasName);
          const std::string to = companion(fp->fileName);
          if (!from.empty() && fileExists(from) && !copyFile(to, from)) {
            pictIO b;
            b.pathName = to;
            if (fileExists(to)) b.makePBK();
          }
        }
      }
      // Every window of a renamed floor shows the new name, its 3D views too.
      for (int s = 0; wA && s < kWindowSlots; ++s) {
        if (!wA[s].hWnd) continue;
        if (auto* scene = dynamic_cast<viewScene*>(wA[s].mPlan); scene && scene->scenePlan == fp) {
          scene->title = fp->fileName;
          newSetTitle(s);
        } else if (wA[s].mPlan == fp) {
          newSetTitle(s);
        }
      }
    } else {
      house->floorState[f] = Master::noFile;
      house->floorPlan[f] = nullptr;
    }
  }
  return 0;
}

void saveNormPlan(HWND w, int command) {
  // A 3D window saves the plan its scene shows, written through the view of a plan window of
  // that plan when one is open.
  plan* p = currentScenePlan();
  if (!p) return;
  masterPlan* keepPlan = cPlan;
  genTrans* keepView = conv;
  if (wAp && wAp->kind == 3)
    for (int s = 0; wA && s < kWindowSlots; ++s)
      if (wA[s].hWnd && wA[s].kind == 1 && wA[s].mPlan == p) {
        conv = wA[s].conv;
        break;
      }
  Master* house = houseOf(p);
  if (command == cmd::fileSaveAs || p->fileName.size() < 5) {
    const bool hadName = !p->fileName.empty();
    if (plan::saveAsPlan(p, w, planFileTypes) == 0 && !hadName && house) {
      house->setup(p);
      if (wAp) wAp->workFloor = house->floor;
    }
  } else if (house) {
    std::string name = p->fileName;
    const int16 c = nameCheck(name);
    if ((c == 0 || c == 1) && !backupMayReplace(p, name)) {
      cPlan = keepPlan;
      conv = keepView;
      return;
    }
    if (c == 0 || c == 1) {
      p->fileName = name;
      const int fl = planFloorOf(name);
      house->savePlan(command == cmd::fileSaveAll ? -1 : (fl >= 0 ? fl : house->floorOf(p)), 1);
    }
  }
  cPlan = keepPlan;
  conv = keepView;
}

void plan::regenAll(int flags) {
  bool sharedShown = false;
  for (int s = 0; wA && s < kWindowSlots; ++s) {
    windArray& slot = wA[s];
    if (!slot.hWnd) continue;
    if (slot.kind == 3) {
      // 3D windows of this plan: an elevation's own model is built again at its next paint; the
      // windows of the plan's shared model follow its rebuild below.
      auto* scene = dynamic_cast<viewScene*>(slot.mPlan);
      if (!scene || scene->scenePlan != this || !scene->sceneModel) continue;
      if (scene->sceneModel->privateModel) {
        // A colour change (512) shows only in a shaded elevation.
        if (flags == 4 || (flags == 512 && !scene->shaded)) continue;
        scene->sceneModel->modelState = 0;
      } else if (scene->sceneModel == model3D) {
        sharedShown = true;
      } else {
        continue;
      }
      if (flags != 4) InvalidateRect(slot.hWnd, nullptr, TRUE);
      continue;
    }
    if (slot.mPlan != this || &slot == wAp) continue;
    if (slot.kind == 1 && flags != 512 && flags != 4) InvalidateRect(slot.hWnd, nullptr, TRUE);
  }
  if (!model3D) return;
  // A camera placed in the plan lives in the model, so the model stays while one is there.
  bool holdsCamera = false;
  for (const camera* c : model3D->cameras)
    if (c) holdsCamera = true;
  if (sharedShown) {
    model3D->regen(flags);
  } else if (!holdsCamera) {
    // No window shows the model: it is built again from the plan when a view needs it.
    cHeapDelete(model3D);
    model3D = nullptr;
  }
}
