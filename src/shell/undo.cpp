#include "shell/undo.h"

#include <unistd.h>

#include <map>

#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "plan/foundation.h"
#include "plan/plan.h"
#include "platform/menu.h"
#include "shell/autosave.h"
#include "shell/filenames.h"
#include "shell/globals.h"
#include "shell/planfile.h"
#include "shell/usererr.h"
#include "shell/windarray.h"

namespace {

void enableUndo(bool on) {
  if (cG && cG->hMainMenu) EnableMenuItem(cG->hMainMenu, kUndoCommand, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

void undoOffFor(plan* p) {
  if (p) p->planFlags = static_cast<uint16>(p->planFlags & ~0x0001u);
  enableUndo(false);
}

// Moves every item of a pointer array into the same slot of another.
void moveSlots(alist& from, alist& to) {
  for (int i = 0; i <= from.lastSlot(); ++i)
    if (lobject* o = from.at(i)) {
      to.pAddNo(o, i);
      from.pRemNo(i);
    }
}

}  // namespace

std::string undoFileName(const plan* p) {
  if (!p->fileName.empty()) return withExtLetters(p->fileName, 0, "TM");
  // Keyed by the plan, not by a window: every view of the plan undoes the same file.
  static std::map<const plan*, int> keys;
  static int next = 0;
  auto it = keys.find(p);
  if (it == keys.end()) it = keys.emplace(p, next++).first;
  return sessionTempDir() + "/UNTITLED" + std::to_string(it->second) + ".TMA";
}

void undoOff() { undoOffFor(currentPlan()); }

void plan::undoSaveFile() {
  const std::string path = undoFileName(this);
  const int16 keep = changeCount;
  masterPlan* saved = cPlan;
  cPlan = this;
  // The restore keeps the drawing in memory, so the undo file needs none beside it.
  const int r = savePlanFile(*this, path, 3 | kQuietSave, false);
  cPlan = saved;
  changeCount = keep;
  if (r != 0) {
    // An older undo file would bring back an older state than the user expects.
    ::unlink(path.c_str());
    undoOffFor(this);
    userErr(30114);
    return;
  }
  if (fileName.empty()) noteSessionTemp(path);
  saveCount = static_cast<int16>(saveCount + 4);
  planFlags = static_cast<uint16>(planFlags | 0x0001);
  enableUndo(true);
}

void plan::undoRestoreFile() {
  enableUndo(false);
  const int16 keep = changeCount;
  devTrans view(300, 400, 300, 400);
  masterPlan* saved = cPlan;
  plan* q = (planFlags & 0x0001) ? readPlanFile(undoFileName(this), &view, nullptr, 3) : nullptr;
  if (!q) {
    cPlan = saved;
    userErr(30117);
    return;
  }
  plan3D* model = model3D;
  materialList* mats = matList;
  picture* cad = cadPict;
  HPALETTE pal = hPalette;
  BYTE* palBlock = logPalette;
  // The file holds the name cut to its fixed field; the undo file was found under this very name,
  // so the full path in memory is the one the read plan stands for.
  const std::string fullName = fileName;
  model3D = nullptr;
  matList = nullptr;
  cadPict = nullptr;
  hPalette = nullptr;
  logPalette = nullptr;
  clear();
  // The read plan's items, lists and settings become this plan's.
  wallList.clear();
  q->wallList.transferTo(wallList);
  q->dimenList.transferTo(dimenList);
  q->servList.transferTo(servList);
  q->textList.transferTo(textList);
  q->stairList.transferTo(stairList);
  moveSlots(q->roomList, roomList);
  moveSlots(q->wallArray, wallArray);
  moveSlots(q->cabList, cabList);
  moveSlots(q->stairParts, stairParts);
  const std::vector<std::uint8_t> img = q->image();
  setImage(img.data(), img.size());
  fileName = fullName;
  vertCount = q->vertCount;
  readPartial = q->readPartial;
  foundSetup = q->foundSetup;
  q->foundSetup = nullptr;
  if (foundSetup) foundSetup->ownerPlan = this;
  cabDefaults = q->cabDefaults;
  q->cabDefaults = nullptr;
  cPlan = q;
  cHeapDelete(q);
  model3D = model;
  matList = mats;
  cadPict = cad;
  hPalette = pal;
  logPalette = palBlock;
  cPlan = this;
  updateRooms(1);
  regenAll(0);
  changeCount = keep;
  cPlan = saved;
  if (wAp && wAp->hWnd && wAp->mPlan == this) InvalidateRect(wAp->hWnd, nullptr, TRUE);
}
