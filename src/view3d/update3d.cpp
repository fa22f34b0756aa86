// Building the shared model of a plan whole, and replacing just the surfaces that an edit of a
// plan item touched.
#include <algorithm>
#include <vector>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "cabinets/stairs.h"
#include "geometry/alist.h"
#include "geometry/classcode.h"
#include "geometry/graphics.h"
#include "items/opening.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/roomparam.h"
#include "plan/vertex.h"
#include "plan/wall.h"
#include "shell/shelllink.h"
#include "view3d/buildhooks.h"
#include "view3d/floor3d.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "view3d/walllines.h"

namespace {

constexpr int kQueueMax = 32;

// The items of the edit under way whose surfaces are to be replaced, and the walls by number
// (a wall may be gone by the time the edit ends). One edit runs at a time in the program.
std::vector<lobject*> gQueue;
std::vector<int16> gQueueWalls;
bool gPending = false;

// Cabinets and stair parts queued because they touch the edited item. The edit may still delete
// them (a cabinet deleted with its neighbour, the parts a flight's destructor takes along), so
// they are looked up in the plan's lists before they are used.
std::vector<lobject*> gLinked;

void queueItem(lobject* o) {
  if (!o || gQueue.size() + gLinked.size() >= kQueueMax) return;
  if (std::find(gQueue.begin(), gQueue.end(), o) == gQueue.end()) gQueue.push_back(o);
}

void queueLinked(lobject* o) {
  if (!o || gQueue.size() + gLinked.size() >= kQueueMax) return;
  if (std::find(gQueue.begin(), gQueue.end(), o) != gQueue.end()) return;
  if (std::find(gLinked.begin(), gLinked.end(), o) == gLinked.end()) gLinked.push_back(o);
}

// A side face of a cabinet is left out where a neighbour covers it: the neighbours before an
// edit get theirs back, those after it lose theirs.
void queueCabLinks(cabinet* c) {
  for (lobject* n : c->connect)
    if (n && n->which() == cc::cabinet) queueLinked(n);
  for (cabinet* n : c->cornerCab) queueLinked(n);
}

// The parts of the staircase within reach of the part before and after it. Deleting the part
// may delete or split off some of them; the survivors are rebuilt as their staircases.
void queueStairNeighbours(box2* part, int reach) {
  stairCase* st = stairOf(part);
  if (!st) return;
  int k = -1;
  for (int i = 0; i <= st->last(); ++i)
    if (st->part(i) == part) k = i;
  if (k < 0) return;
  for (int i = std::max(0, k - reach); i <= std::min(st->last(), k + reach); ++i)
    if (i != k) queueLinked(st->part(i));
}

// What a linked entry stands for now, found without touching it: the cabinet itself when the
// plan still holds it, the staircase that now holds a stair part, else null.
lobject* stillInPlan(plan* p, lobject* o) {
  for (int i = 0; i <= p->cabList.lastSlot(); ++i)
    if (p->cabList.at(i) == o) return o;
  for (pnode* n = p->stairList.get(); n; n = n->next) {
    auto* s = static_cast<stairCase*>(n->item);
    for (int i = 0; i <= s->last(); ++i)
      if (s->part(i) == o) return s;
  }
  return nullptr;
}

void recordWall(int16 no) {
  if (no < 0 || gQueueWalls.size() >= static_cast<std::size_t>(kQueueMax)) return;
  if (std::find(gQueueWalls.begin(), gQueueWalls.end(), no) == gQueueWalls.end()) gQueueWalls.push_back(no);
}

void recordWalls(wall* w) {
  int16 numbers[kQueueMax];
  int n = 0;
  for (int16 k : gQueueWalls) numbers[n++] = k;
  listWalls(w, numbers, n);
  gQueueWalls.assign(numbers, numbers + n);
}

bool isDrafting(int c) { return c >= cc::line && c <= 42; }
// Items that change nothing in the 3D model and are not counted as changes of the plan.
bool planOnly(int c) { return (c >= cc::dimenLine && c <= cc::whatch) || isDrafting(c); }
bool isOpening(int c) { return c >= cc::door && c <= cc::pierO; }

// The plan a slot shows: its own, or the scene's plan in a 3D window.
// The plan a slot shows: its own, or in a 3D window the plan of its scene.
const masterPlan* shownPlan(const windArray& s) {
  if (s.kind == 3)
    if (const auto* v = dynamic_cast<const viewScene*>(s.mPlan)) return v->scenePlan;
  return s.mPlan;
}

// The wall an opening stands for; null for one in a bay's own segment or in no wall.
wall* wallOf(lobject* o) {
  auto* op = static_cast<opening*>(o);
  subWall* w = op->owner;
  return w && w->which() == cc::wall ? static_cast<wall*>(w) : nullptr;
}

wall* wallNumbered(plan* p, int no) {
  if (!p || no < 0 || no > p->wallArray.lastSlot()) return nullptr;
  lobject* o = p->wallArray.at(no);
  return o && o->which() == cc::wall ? static_cast<wall*>(o) : nullptr;
}

// The item whose surfaces stand for this one (an opening's wall) and its class code; item
// becomes null when there is none.
int standIn(lobject*& item) {
  if (!item) return 0;
  const int c = item->which();
  if (!isOpening(c)) return c;
  item = wallOf(item);
  return cc::wall;
}

// Frees what wall number no's build made and clears its mark.
void delWallNo(plan3D* m, int no) {
  if (no >= 0 && no < m->wallMarkCount && m->wallMarks) m->wallMarks[no] = 0;
  m->freeMadeBy(madeBy{madeBy::wall, static_cast<int16>(no)});
}

// Every elevation of the plan learns of the edited item.
void markElevations(plan* p, lobject* item) {
  if (!wA) return;
  for (int i = 0; i < kWindowSlots; ++i) {
    windArray& s = wA[i];
    if (!s.hWnd || s.kind != 3 || shownPlan(s) != p) continue;
    auto* v = dynamic_cast<viewScene*>(s.mPlan);
    if (v && v->sceneModel && v->sceneModel->privateModel) v->sceneModel->updateTempPlan3D(item);
  }
}

int16 listNumber(alist& l, lobject* o) {
  for (int i = 0; i <= l.lastSlot(); ++i)
    if (l.at(i) == o) return static_cast<int16>(i);
  return -1;
}

}  // namespace

void listWalls(wall* w, int16* numbers, int& count) {
  if (!w || !numbers) return;
  auto add = [&](int16 no) {
    if (no < 0 || count >= kQueueMax) return;
    for (int i = 0; i < count; ++i)
      if (numbers[i] == no) return;
    numbers[count++] = no;
  };
  add(w->wallNo);
  for (int k = 0; k < w->numVerts(); ++k) {
    XwallScan scan(w, w->vert(k));
    int pos = 0;
    while (wall* x = scan.next(pos)) add(x->wallNo);
  }
}

void plan3D::delSurfaces(lobject* item) {
  const int c = standIn(item);
  if (!item) return;
  if (c == cc::wall) {
    delWallNo(this, static_cast<wall*>(item)->wallNo);
  } else if (c == cc::cabinet || c == cc::firePlaceC) {
    const int16 no = ownerPlan ? listNumber(ownerPlan->cabList, item) : -1;
    if (no >= 0) freeMadeBy(madeBy{madeBy::cabinet, no});
  } else if (c == cc::stairCase || c == cc::stairSection || c == cc::landing) {
    // A flight or landing stands for its whole staircase.
    stairCase* st = c == cc::stairCase ? static_cast<stairCase*>(item) : stairOf(static_cast<box2*>(item));
    if (st && st->stairNo >= 0) freeMadeBy(madeBy{madeBy::stairCase, st->stairNo});
  }
}

void plan3D::replaceSurfaces(lobject* item) {
  const int c = standIn(item);
  if (!item) return;
  if (c == cc::wall) static_cast<wall*>(item)->makeWall3D(this);
  else if (c == cc::cabinet || c == cc::firePlaceC) {
    // A free-standing fireplace is built into the model the build globals name.
    buildPlan3D = this;
    makeCabinet3D(static_cast<cabinet*>(item), this, 0);
  }
  else if (c == cc::stairCase) makeStair3D(static_cast<stairCase*>(item), this);
  else if (c == cc::stairSection || c == cc::landing) makeStair3D(stairOf(static_cast<box2*>(item)), this);
}

void plan::mainViewAll(int flags) {
  plan3D* m = model3D;
  if (!m || m->modelState == 2) return;
  if (!m->wallMarks || m->wallMarkCount != wallArray.lastSlot() + 21) m->setup();
  alist::exceedLimit = 0;
  // Once the model is full nothing more fits: the rest of the plan is not built in vain.
  const auto full = [] { return alist::exceedLimit != 0; };
  if (flags == 0 || flags == 4) {
    for (int i = 0; i <= roomList.lastSlot() && !full(); ++i) {
      auto* r = static_cast<room*>(roomList.at(i));
      if (!r || r->isOutline()) continue;
      const int ceil = r->params.ceilingHeight == roomParam::planHeight ? roomDefaults.ceilingHeight
                                                                        : r->params.ceilingHeight;
      gCeiling = static_cast<int16>(ceil / 16);
      double heights[2] = {double(gBase), double(gCeiling)};
      makeFloor3D(r, m, heights);
    }
  }
  if (flags == 0 || flags == 1) {
    plistScan ws(wallList);
    while (lobject* o = full() ? nullptr : ws.next())
      if (o->which() == cc::wall) static_cast<wall*>(o)->makeWall3D(m);
  }
  if (flags == 0) {
    plistScan ss(stairList);
    while (lobject* o = full() ? nullptr : ss.next()) makeStair3D(static_cast<stairCase*>(o), m);
  }
  if (flags == 0 || (flags & 0x38)) {
    // Cabinets, fixtures and appliances first, furniture after them.
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i <= cabList.lastSlot() && !full(); ++i) {
        lobject* o = cabList.at(i);
        if (!o || (o->which() != cc::cabinet && o->which() != cc::firePlaceC)) continue;
        auto* c = static_cast<cabinet*>(o);
        const bool furniture = c->fixture && c->fixture->isFurniture();
        if (furniture == (pass == 1)) makeCabinet3D(c, m, flags);
      }
  }
  buildPlan3D = nullptr;
  if (alist::exceedLimit) {
    alist::exceedLimit = 0;
    userErr(30029);
  }
  m->modelState = 2;
}

void plan3D::regen(int flags) {
  if (!ownerPlan || ownerPlan->model3D != this) return;
  clear3D(flags);
  setup();
  bool shaded = false;
  for (viewScene* v : scenes) {
    if (!v) continue;
    if (v->shaded) shaded = true;
    if (flags != 4 && !(flags == 512 && !v->shaded)) v->clear();  // loaded again at its next paint
  }
  if (flags != 512) ownerPlan->mainViewAll(flags);
  if (shaded) shadeAllSurfaces(0);
}

void plan::update3D(lobject* item, int kind, int noDraw) {
  if (kind == 100) {
    noted3D_.clear();
    gQueue.clear();
    gLinked.clear();
    gQueueWalls.clear();
    gPending = false;
    return;
  }
  const int c = item ? item->which() : 0;
  if (c == cc::camera) return;
  if (kind == 2 && isOpening(c)) dimenLine::updateAllDimens(item, 0);
  if (item) gPending = true;
  else if (kind != 2 || !gPending) return;
  if (noDraw != 1) {
    // Every window of the plan repaints the item's area through its own view.
    windArray* here = wAp;
    keepCurrentWindow keep;
    for (int i = 0; i < kWindowSlots; ++i) {
      windArray& s = wA[i];
      if (!s.hWnd || s.kind == 4 || shownPlan(s) != this) continue;
      if (c >= cc::textObj && c <= cc::whatch && s.kind != 1) continue;
      if (s.kind == 3) {
        // A 3D view shows the change wherever it lands: the whole window is painted again once
        // the surfaces are replaced. An elevation's own model is built again at that paint when
        // the item is in it.
        const plan3D* shows = static_cast<const viewScene*>(s.mPlan)->sceneModel;
        const bool own = shows && shows->privateModel;
        if (kind >= 2 && shows && (own || shows == model3D)) {
          makeSlotCurrent(&s);
          invalRect(nullptr, TRUE);
        }
        continue;
      }
      if (isDrafting(c) && here && s.kind != here->kind) continue;
      if (c == cc::dimenLine && &s == here) continue;
      makeSlotCurrent(&s);
      if (kind < 2) {
        if (item) {
          RECT r;
          item->setRect(r);
          addRect(r);
        }
      } else if (item) {
        RECT r;
        item->setRect(r);
        invalRect(&r, TRUE);
      } else if (s.rectPending) {
        invalRect(&s.pendingRect, TRUE);
      }
    }
  }
  if (kind < 0 || planOnly(c)) return;
  if (kind >= 1 && item) markElevations(this, item);
  if (kind == 1 && item && std::find(noted3D_.begin(), noted3D_.end(), item) == noted3D_.end())
    noted3D_.push_back(item);
  if (plan3D* m = model3D; m && m->modelState == 2) {
    lobject* it = item;
    int code = c;
    if (it && isOpening(code)) {
      it = wallOf(it);
      code = it ? cc::wall : 0;
    }
    if (it) {
      // Drop the scenes' split pieces: they may be cut from surfaces about to go.
      for (viewScene* v : m->scenes)
        if (v) v->tempclear(0);
      if (isOpening(c)) {
        // An opening changes the surfaces of its own wall only (its cut, trim and the mouldings
        // along it): the walls meeting that wall keep theirs.
        queueItem(it);
        recordWall(static_cast<wall*>(it)->wallNo);
      } else if (kind == 0) {
        queueItem(it);
        if (code == cc::wall) recordWalls(static_cast<wall*>(it));
      } else if (kind == 2) {
        queueItem(it);
        if (code == cc::wall) {
          auto* w = static_cast<wall*>(it);
          recordWalls(w);
          for (plist& side : w->cabs) {
            plistScan cs(side);
            while (lobject* cab = cs.next()) queueItem(cab);
          }
        }
      } else if (kind == 1) {
        if (code == cc::wall) {
          recordWalls(static_cast<wall*>(it));
          for (int16 no : gQueueWalls) delWallNo(m, no);
        } else {
          m->delSurfaces(it);
          if (code == cc::stairSection || code == cc::landing)
            queueStairNeighbours(static_cast<box2*>(it), code == cc::stairSection ? 2 : 1);
        }
      }
      if (code == cc::cabinet) queueCabLinks(static_cast<cabinet*>(it));
    }
    if (kind == 2) {
      std::vector<lobject*> work;
      for (lobject* o : gQueue) {
        if (o->which() == cc::wall) continue;
        // A flight or landing is rebuilt as its whole staircase, once.
        if (o->which() == cc::stairSection || o->which() == cc::landing) o = stairOf(static_cast<box2*>(o));
        if (o && std::find(work.begin(), work.end(), o) == work.end()) work.push_back(o);
      }
      for (lobject* o : gLinked)
        if (lobject* now = stillInPlan(this, o); now && std::find(work.begin(), work.end(), now) == work.end())
          work.push_back(now);
      for (int16 no : gQueueWalls) delWallNo(m, no);
      for (lobject* o : work) m->delSurfaces(o);
      m->cleanup();
      for (int16 no : gQueueWalls)
        if (wall* w = wallNumbered(this, no)) work.push_back(w);
      if (m->wallMarkCount != wallArray.lastSlot() + 21) {
        // New walls came: the marks grow to them, keeping what is built.
        std::vector<BYTE> kept(m->wallMarks, m->wallMarks + m->wallMarkCount);
        m->setup();
        for (std::size_t k = 0; k < kept.size() && k < static_cast<std::size_t>(m->wallMarkCount); ++k)
          m->wallMarks[k] = kept[k];
      }
      // Only what was made again needs its colour.
      std::vector<int16> fresh;
      m->added = &fresh;
      for (lobject* o : work) m->replaceSurfaces(o);
      m->added = nullptr;
      buildPlan3D = nullptr;
      if (m->shadedFlag) m->shadeNewSurfaces(fresh);
      ++rebuilds3D_;
    }
  }
  if (kind == 2) {
    noted3D_.clear();
    gQueue.clear();
    gLinked.clear();
    gQueueWalls.clear();
    gPending = false;
    ++changeCount;
  }
}
