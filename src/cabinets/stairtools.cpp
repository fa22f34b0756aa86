#include "cabinets/stairtools.h"

#include <cmath>

#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "shell/shelllink.h"

double editSection::lastSecWidth = 39.0;
stairCase* gStairPtr = nullptr;

namespace {

location planAt(LPARAM position) {
  const POINT p = editGen::unpack(position);
  devTrans* t = dynamic_cast<devTrans*>(conv);
  if (!t) return location(p.x, p.y);
  return t->toLog(location(p.x, p.y));
}

double ptDist(const location& a, const location& b) { return std::hypot(a.x - b.x, a.y - b.y); }

void outline(HWND w, box2* b) {
  if (w && b) b->tdraw(w, 0);
}

// The handles of a selected flight: the middle of each side, then the middle of the flight.
void flightHandles(editGen* t, stairSection* f) {
  devTrans* v = dynamic_cast<devTrans*>(conv);
  if (!v) return;
  editHandle* hs = t->makeHandles(5);
  if (!hs) return;
  for (int i = 0; i < 5; ++i) {
    location at = f->locAlong(f->length / 2, startEnd);
    if (i < 4) {
      const pvector side = f->getSide(i);
      at = side.locAlong(side.length / 2, startEnd);
    }
    const location d = v->toDev(at);
    hs[i].x = static_cast<int16>(std::trunc(d.x + 0.5));
    hs[i].y = static_cast<int16>(std::trunc(d.y + 0.5));
    hs[i].tag = static_cast<int16>(i);
    hs[i].kind = 1;
    hs[i].help = static_cast<int16>(i == 4 ? 151 : i < 2 ? 152 : 153);
  }
}

// The handles of a selected landing: the middle of each edge, handle i on edge i. An edge too
// short to grab gets no handle drawn; a landing has no handle to drag it whole.
void landingHandles(editGen* t, landing* l) {
  devTrans* v = dynamic_cast<devTrans*>(conv);
  if (!v || l->numEdges() <= 0) return;
  editHandle* hs = t->makeHandles(l->numEdges());
  if (!hs) return;
  for (int i = 0; i < t->numHandles; ++i) {
    hs[i].tag = static_cast<int16>(i);
    hs[i].help = 157;
    hs[i].kind = 10;
    const pvEdge* e = l->edge(i);
    if (!e || e->length < 0.1) continue;
    const location d = v->toDev(e->locAlong(e->length / 2, startEnd));
    hs[i].x = static_cast<int16>(std::trunc(d.x + 0.5));
    hs[i].y = static_cast<int16>(std::trunc(d.y + 0.5));
    hs[i].kind = 1;
    const vector in = e->unitVectRight();
    hs[i].cursor = static_cast<BYTE>(graphics::arrowCur(&in, 1));
  }
}

// The line through start along the unit direction of v, of v's length.
pvector lineOf(const location& a, const location& b) {
  vector v(a, b, 0);
  const int code = angleX::closeAngle(&v, 0.0001);
  return pvector(a, b, code);
}

}  // namespace

box2* findStairPart(plan* p, const location& at) {
  if (!p) return nullptr;
  for (pnode* n = p->stairList.get(); n; n = n->next) {
    auto* s = static_cast<stairCase*>(n->item);
    for (int i = 0; i <= s->last(); ++i) {
      box2* b = s->part(i);
      if (!b) continue;
      if (b->which() == cc::stairSection) {
        const double across = std::fabs(b->DistToLoc(at)), along = b->distAlong(startEnd, at);
        if (across <= b->width / 2 && along > 0 && along < b->length) return b;
      } else if (static_cast<landing*>(b)->locInPoly(at)) {
        return b;
      }
    }
  }
  return nullptr;
}

void invalAll23DRect(lobject* item, int now) {
  if (!item || !wA) return;
  windArray* keep = wAp;
  masterPlan* mine = cPlan;
  bool moved = false;
  for (int i = 0; i < kWindowSlots; ++i) {
    windArray& s = wA[i];
    if (!s.hWnd || s.kind == 4 || s.mPlan != mine) continue;
    makeSlotCurrent(&s);
    moved = true;
    RECT r;
    item->setRect(r);
    if (now)
      invalRect(&r, TRUE);
    else
      addRect(r);
  }
  if (moved) makeSlotCurrent(keep);
}

// ---- Flights ----

editSection::~editSection() {
  // A flight still being made belongs to the tool until its release.
  if (creating && sec && !sec->stair) cHeapDelete(sec);
}

editSection* editSection::create(int mode) {
  editSection* t = cHeapNew(new editSection(mode), 80);
  t->creating = 1;
  t->sec = cHeapNew(new stairSection(), 81);
  t->sec->width = lastSecWidth;
  return t;
}

editGen* editSection::startEdit(location& p, int mode) {
  plan* pl = currentPlan();
  box2* b = findStairPart(pl, p);
  if (!b) {
    if (mode == cmd::landing) landing::makeLanding(p);
    return nullptr;
  }
  HWND w = wAp ? wAp->hWnd : nullptr;
  if (b->which() == cc::stairSection) {
    editSection* t = cHeapNew(new editSection(mode), 82);
    t->sec = static_cast<stairSection*>(b);
    t->stair = t->sec->stair;
    t->startPt = p;
    outline(w, t->sec);
    t->outlineShown = 1;
    flightHandles(t, t->sec);
    if (w) t->drawHandles(w, 0);
    return t;
  }
  editLanding* t = cHeapNew(new editLanding(mode), 83);
  t->land = static_cast<landing*>(b);
  t->startPt = p;
  outline(w, t->land);
  t->outlineShown = 1;
  landingHandles(t, t->land);
  if (w && t->numHandles > 0) t->drawHandles(w, 0);
  return t;
}

editGen* editSection::initEdit(HWND w, int keys, LPARAM position) {
  if (!sec) return nullptr;
  if (outlineShown) {
    outline(w, sec);
    outlineShown = 0;
    if (w && numHandles > 0) drawHandles(w, 0);
  }
  if (banded) outline(w, sec);  // a drag that never saw its release
  banded = 0;
  if (position == 0 && !creating) return this;  // an abort's press: the release ends the tool
  const location p = planAt(position);
  startPt = currPt = p;
  if (creating) {
    if (keys & 0x0004) sec->drawnDown = 1;
    static_cast<pvector&>(*sec) = pvector(p, vector(1, 0, 0.0, 1));
    grabbed = 3;
  } else {
    // The handle under the press; else the side nearest it within a sixth of the width, else
    // the whole flight.
    grabbed = 4;
    const bool onHandle = handles && currHandle >= 0 && currHandle < numHandles;
    if (onHandle) {
      grabbed = handles[currHandle].tag;
      pressLine = *sec;
      pressWidth = sec->width;
      sec->setRect(pressArea);
      return this;
    }
    double best = std::max(3.0, sec->width / 6);
    // A press away from the flight drags nothing of it: the tool ends, and the press is taken
    // afresh (it may select another stair part or start a new flight).
    const double across = std::fabs(sec->DistToLoc(p)), along = sec->distAlong(startEnd, p);
    if (across > sec->width / 2 + best || along < -best || along > sec->length + best) return nullptr;
    for (int i = 0; i < 4; ++i) {
      const pvector s = sec->getSide(i);
      const double along = s.distAlong(startEnd, p);
      const double d = std::fabs(s.DistToLoc(p));
      if (along >= -1 && along <= s.length + 1 && d < best) {
        best = d;
        grabbed = static_cast<int16>(i);
      }
    }
  }
  pressLine = *sec;
  pressWidth = sec->width;
  sec->setRect(pressArea);
  return this;
}

void editSection::dragTo(const location& p) {
  currPt = p;
  if (creating) {
    if (ptDist(startPt, p) < 0.01) return;
    static_cast<pvector&>(*sec) = lineOf(startPt, p);
    return;
  }
  static_cast<pvector&>(*sec) = pressLine;
  sec->width = pressWidth;
  if (grabbed == 4) {
    sec->moveObject(vector(startPt, p, 0));
    return;
  }
  const pvector s = sec->getSide(grabbed);
  // Outward is to the left of the side.
  const double d = s.DistToLoc(startPt) - s.DistToLoc(p);
  const double room = grabbed < 2 ? pressWidth : pressLine.length;
  if (room + d >= 1.0) sec->moveSide(grabbed, d, 0);
}

void editSection::execEdit(HWND w, LPARAM position) {
  if (!sec) return;
  // The band is not-xor: drawn over one that is not there, it would stay behind.
  if (banded) outline(w, sec);
  dragTo(planAt(position));
  outline(w, sec);
  banded = 1;
}

void editSection::finish(const location& press) {
  plan* pl = currentPlan();
  if (creating) {
    creating = 0;
    if (sec->length < 6.0 || sec->width < 6.0) {
      cHeapDelete(sec);
      sec = nullptr;
      landing::makeLanding(press);
      return;
    }
    // A new flight lands on the wall faces it was drawn against, and keeps their numbers.
    sec->snapTo(-1, nullptr);
    if (sec->length > stairSection::maxLength) sec->length = stairSection::maxLength;
    if (sec->drawnDown) {
      // The base is where the drag ended; the long sides change places with the direction.
      static_cast<pvector&>(*sec) = -static_cast<pvector&>(*sec);
      std::swap(sec->sideWall[0], sec->sideWall[1]);
    }
    stair = putInNewStaircase(sec, pl);
    if (!stair) {
      userErr(17010);
      cHeapDelete(sec);
      sec = nullptr;
      return;
    }
    lastSecWidth = sec->width;
    invalAll23DRect(stair, 1);
    return;
  }
  if (grabbed < 0) return;
  stair = sec->stair;
  // Where the flight stood: a staircase of one flight has no other area repainted for it.
  if (pressArea.right > pressArea.left) invalRect(&pressArea, TRUE);
  if (sec->length < 6.0 || sec->width < 6.0) {
    if (stair) invalAll23DRect(stair, 0);
    cHeapDelete(sec);
    sec = nullptr;
    invalRect(nullptr, TRUE);
    return;
  }
  // The dragged side snaps onto a facing wall face; a moved flight snaps whole.
  sec->snapTo(grabbed < 4 ? grabbed : -1, nullptr);
  if (stair && stair->last() > 0) invalAll23DRect(stair, 0);
  if (stair) {
    if (grabbed == 4) {
      const vector v(pressLine.getLoc(startEnd), sec->getLoc(startEnd), 0);
      if (v.length > 0) {
        stair->movePropCall(sec, 0, v);
        stair->movePropCall(sec, 1, v);
      }
    } else if (grabbed == 2 || grabbed == 3) {
      const double d = sec->length - pressLine.length;
      vector v = pressLine.unitVector();
      v.length = std::fabs(d);
      if (d < 0) v = -v;
      if (grabbed == 2) v = -v;
      if (v.length > 0) stair->movePropCall(sec, grabbed == 3 ? 1 : 0, v);
    }
    stair->setHeights();
    invalAll23DRect(stair, 1);
  }
  lastSecWidth = sec->width;
}

void editSection::finishEdit(HWND w) {
  if (!sec) return;
  // The band goes before the release snaps the flight elsewhere: the repaint covers only the
  // staircase's areas, and a band left outside them would stay on the screen.
  if (banded) outline(w, sec);
  banded = 0;
  finish(startPt);
}

void editSection::dblClick(HWND w) {
  if (outlineShown) {
    outline(w, sec);
    outlineShown = 0;
  }
  if (!sec || !sec->stair) return;
  gStairPtr = sec->stair;
  if (gStairPtr->last() > 6) {
    userErr(17006);
    return;
  }
  plan* pl = currentPlan();
  if (pl) pl->update3D(sec, -1, 0);
  const int16 keep = currentDialog;
  currentDialog = 38;
  const int r = stairSetupDialog(wAp ? wAp->hWnd : nullptr);
  currentDialog = keep;
  if (pl) pl->update3D(r == 1 ? static_cast<lobject*>(sec) : nullptr, r == 1 ? 2 : 100, 0);
}

// ---- Landings ----

editLanding::~editLanding() = default;

editGen* editLanding::initEdit(HWND w, int, LPARAM position) {
  if (!land) return nullptr;
  if (outlineShown) {
    outline(w, land);
    outlineShown = 0;
    if (w && numHandles > 0) drawHandles(w, 0);
  }
  if (position == 0) return this;
  const location p = planAt(position);
  startPt = currPt = p;
  grabbed = -1;
  // The edge whose handle is under the press; else the edge nearest it.
  if (handles && currHandle >= 0 && currHandle < numHandles && handles[currHandle].kind != 10 &&
      land->edge(handles[currHandle].tag))
    grabbed = handles[currHandle].tag;
  const bool onHandle = grabbed >= 0;
  double best = 6.0;
  for (int i = 0; i < land->numEdges() && !onHandle; ++i) {
    pvEdge* e = land->edge(i);
    if (!e) continue;
    const double along = e->distAlong(startEnd, p);
    const double d = std::fabs(e->DistToLoc(p));
    if (along >= -1 && along <= e->length + 1 && d < best) {
      best = d;
      grabbed = static_cast<int16>(i);
    }
  }
  if (grabbed < 0) return nullptr;  // a landing is not dragged whole
  pressEdges.clear();
  for (int i = 0; i < land->numEdges(); ++i) pressEdges.push_back(*land->edge(i));
  pressEdge = pressEdges[grabbed];
  return this;
}

void editLanding::dragTo(const location& p) {
  currPt = p;
  const int n = static_cast<int>(pressEdges.size());
  for (int i = 0; i < n; ++i) static_cast<pvector&>(*land->edge(i)) = pressEdges[i];
  // The edge moves across itself; its neighbours stretch or shrink to meet it.
  const double d = pressEdge.DistToLoc(p) - pressEdge.DistToLoc(startPt);
  vector r = pressEdge.unitVectRight();
  pvector moved = pressEdge;
  moved.location::x += r.x * d;
  moved.location::y += r.y * d;
  pvEdge* prev = land->edge((grabbed + n - 1) % n);
  pvEdge* next = land->edge((grabbed + 1) % n);
  int par1 = 0, par2 = 0;
  const location a = pressEdges[(grabbed + n - 1) % n].cross(moved, par1);
  const location b = pressEdges[(grabbed + 1) % n].cross(moved, par2);
  if (par1 || par2) return;
  static_cast<pvector&>(*prev) = pvector(prev->getLoc(startEnd), a, 0);
  static_cast<pvector&>(*next) = pvector(b, next->getLoc(endEnd), 0);
  static_cast<pvector&>(*land->edge(grabbed)) = pvector(a, b, pressEdge.getAngle());
  for (pvEdge* e : {prev, next}) {
    const int c = angleX::closeAngle(&static_cast<vector&>(*e), 0.0001);
    if (c) e->setAngle(c);
  }
}

void editLanding::execEdit(HWND w, LPARAM position) {
  if (!land || grabbed < 0) return;
  if (banded) outline(w, land);
  dragTo(planAt(position));
  outline(w, land);
  banded = 1;
}

void editLanding::finish() {
  stairCase* s = land->stair;
  int longEdges = 0;
  for (int i = 0; i < land->numEdges(); ++i)
    if (pvEdge* e = land->edge(i); e && e->length > 1.0) ++longEdges;
  if (longEdges <= 2) {
    // A collapsed landing goes, and its staircase splits in two.
    if (s) invalAll23DRect(s, 0);
    cHeapDelete(land);
    land = nullptr;
    invalRect(nullptr, TRUE);
    return;
  }
  land->fixLoHi();
  if (!s) return;
  if (s->last() > 0) invalAll23DRect(s, 0);
  if (grabbed == land->loEdge || grabbed == land->hiEdge) {
    const double d = pressEdge.DistToLoc(land->edge(grabbed)->getLoc(startEnd));
    vector v = pressEdge.unitVectRight();
    v.length = std::fabs(d);
    if (d < 0) v = -v;
    if (v.length > 0) s->movePropCall(land, grabbed == land->loEdge ? 0 : 1, v);
  }
  s->setHeights();
  invalAll23DRect(s, 1);
}

void editLanding::finishEdit(HWND w) {
  if (!land || grabbed < 0) return;
  // The band goes before the release snaps the landing's edges elsewhere.
  if (banded) outline(w, land);
  banded = 0;
  finish();
}

void editLanding::dblClick(HWND w) {
  // The tool ends with the double click: its outline goes with it.
  if (outlineShown) outline(w, land);
  outlineShown = 0;
}

void editSection::memCheck() { memCheckBlock(this, sizeof(editSection)); }
void editLanding::memCheck() { memCheckBlock(this, sizeof(editLanding)); }
