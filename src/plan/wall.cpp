/*
 * Builds, joins, reshapes and destroys walls while keeping their links to vertices, plan,
 * openings, electrical items, cabinets and room faces matched. A new wall enters its vertices'
 * lists and, if there is a current plan, that plan's list and numbered array. Vertices come and go
 * through vertAdd and vertRem, which also mark walls and rooms that share them as changed. Two
 * further methods take over another wall's line and contents, or the cabinets on this side of a
 * split.
 */
#include "plan/wall.h"
#include "plan/wallindex.h"

#include <cmath>

#include "cabinets/cabinet.h"
#include "plan/curvewall.h"
#include "plan/planalloc.h"
#include "geometry/messages.h"
#include "items/opening.h"
#include "items/service.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/roomentry.h"
#include "platform/bytes.h"

OBJECT_POOL_DEFINE(wall)

BYTE gRailBits = 1;

plan* wallPlan() { return currentPlan(); }

wall::wall(const pvector& line, vertex* vs, vertex* ve, double thickness) : subWall(line) {
  plan* pl = wallPlan();
  if (!vs) vs = static_cast<vertex*>(cHeapNew(new vertex(getLoc(startEnd)), 51));
  vs->wallsHere.pAddStart(this);
  vertList.pAddStart(vs);
  if (!ve) ve = static_cast<vertex*>(cHeapNew(new vertex(getLoc(endEnd)), 52));
  ve->wallsHere.pAddStart(this);
  vertList.pAddEnd(ve);
  if (pl) {
    pl->wallList.pAddStart(this);
    wallNo = static_cast<int16>(pl->wallArray.pAdd(this));
  }
  // The slight excess over 16 saves a value just short of a sixteenth: 4.49999 inches gives
  // 72.0003 and so 72, where plain 16 would give 71.
  thick = static_cast<int16>(std::trunc(thickness * 16.0001));
  outline = nullptr;
  wallFlags = 0;
  regen = 1;
  railStyle = gRailBits;
  reserved99 = 0;
}

wall::wall() = default;

wall::~wall() {
  remove();
  while (pnode* n = openList.get()) {
    lobject* o = n->item;
    openList.pRem(o);
    static_cast<opening*>(o)->owner = nullptr;
    cHeapDelete(o);
  }
  while (pnode* n = servList.get()) {
    lobject* o = n->item;
    servList.pRem(o);
    static_cast<service*>(o)->wall = nullptr;
    cHeapDelete(o);
  }
  dimenLine::delDimen(this);
  for (int s = 0; s < 2; ++s) {
    // Room entries outlive the wall; the null entryWall is what getOpposite tests for.
    for (roomentry* e = roomEntries[s]; e; e = e->next) e->entryWall = nullptr;
    roomEntries[s] = nullptr;
    while (pnode* n = cabs[s].get()) {
      cabinet* c = static_cast<cabinet*>(n->item);
      cabs[s].pRem(c);
      c->disconnect(static_cast<lobject*>(this));
    }
  }
  if (plan* pl = wallPlan()) {
    pl->wallList.pRem(this);
    if (wallNo >= 0 && pl->wallArray.at(wallNo) == this) pl->wallArray.pRemNo(wallNo);
    pl->wallGrid().forget(this);
  }
}

int16 wall::which() const { return cc::wall; }

void wall::memCheck() { memCheckBlock(this, sizeof(wall)); }

// The outline ends at its second element of kind 8, and both are counted: kinds 1, 8, 3, 8 give 4.
// An outline must therefore hold two of them.
int wall::outlineCount() const {
  if (!outline) return 0;
  int n = 0, eights = 0;
  while (eights < 2) {
    if (outline[n].kind == 8) ++eights;
    ++n;
  }
  return n;
}

void wall::remove() {
  if (outline) {
    cHeapDeleteArray(outline);
    outline = nullptr;
  }
  while (pnode* n = vertList.get()) {
    vertex* v = static_cast<vertex*>(n->item);
    if (vertRem(v) && vertList.position(v) >= 0) vertList.pRem(v);
  }
}

// Takes v off this wall and deletes it when it would serve nothing more. Null means v is gone and
// must not be used again.
vertex* wall::vertRem(vertex* v) {
  invalidateRoom();
  const int n = v->wallsHere.numNodes();
  // Read before v leaves the list, since clearEndOffset needs the place it had.
  const int pos = vertList.position(v);
  // A curved wall's end offset belongs to the join at that end: it goes with the vertex.
  auto clearEndOffset = [&] {
    // When ~wall leads here, which() already answers cc::wall, so the destroyed curveWall part is
    // not touched.
    if (which() == cc::curveWall && pos >= 0 && pos <= 1) static_cast<curveWall*>(this)->endOffset[pos] = 0;
  };
  if (n == 1) {
    cHeapDelete(v);
    clearEndOffset();
    return nullptr;
  }
  if (n == 0) error(13510);
  vertList.pRem(v);
  clearEndOffset();
  plistScan s(v->wallsHere);
  while (lobject* o = s.next()) {
    wall* w = static_cast<wall*>(o);
    w->regen = 1;
    if (w == this) {
      s.remove();
      continue;
    }
    w->invalidateRoom();
    if (n == 2 && w->vertList.position(v) >= 2) {
      // A tee point that serves a single wall serves nothing.
      cHeapDelete(v);
      return nullptr;
    }
  }
  return v;
}

void wall::vertAdd(vertex* v) {
  // A vertex already listed leaves the wall as it was.
  if (vertList.position(v) >= 0) {
    error(13501);
    return;
  }
  const double d = distAlong(startEnd, *v);
  plistScan s(vertList);
  int i = 0;
  bool placed = false;
  while (lobject* o = s.next()) {
    // The two ends stay in front and only tee points are sorted, the order vertexScan relies on.
    // With tees at 30 and 90, one at 60 takes position 3 and the one at 90 moves to 4.
    if (i >= 2 && distAlong(startEnd, *static_cast<vertex*>(o)) > d) {
      s.addBefore(v);
      placed = true;
      break;
    }
    ++i;
  }
  if (!placed) vertList.pAddEnd(v);
  v->wallsHere.pAddStart(this);
  invalidateRoom();
  // The rings that turned at v now meet this wall there too: the rooms of every wall at v change.
  plistScan ws(v->wallsHere);
  while (lobject* o = ws.next()) {
    static_cast<wall*>(o)->regen = 1;
    static_cast<wall*>(o)->invalidateRoom();
  }
}

// Gives this wall src's line, vertices, openings and electrical items, emptying those lists of
// src. This wall's own vertex list must be empty beforehand, or the ends taken over would not land
// at positions 0 and 1.
void wall::copy(wall& src, location* oldEnds) {
  // Take over src's vertices.
  while (pnode* n = src.vertList.get()) {
    lobject* v = n->item;
    src.vertList.pRem(v);
    vertList.pAddEnd(v);
  }
  const double L0 = vGetlength();
  const double oldX = vGetx(), oldY = vGety();
  wallIndex::noteMoved(this);
  setlocation(src.pGetx(), src.pGety());
  setvector(static_cast<vector&>(src));
  refOffset = src.refOffset;
  // Reversed or not by the actual directions: two walls without a standard code share code 0
  // whichever way they run, and a wall may gain or lose a code without turning round.
  const int r = oldX * vGetx() + oldY * vGety() >= 0 ? 1 : -1;
  regen = 1;
  const double a = distAlong(startEnd, oldEnds[0]);
  const double b = distAlong(startEnd, oldEnds[1]);
  // Old positions become pos * r + s. With the length unchanged and the old start now at 20, an
  // opening at 30 goes to 50; with the wall turned round and the old start at 120, it goes to 90.
  // A difference in length is split evenly between the ends.
  const double s = a + r * (std::fabs(b - a) - L0) / 2;
  if (outline) {
    cHeapDeleteArray(outline);
    outline = nullptr;
  }
  if (plan* pl = wallPlan()) {
    pl->wallList.pAddStart(this);
    pl->wallArray.pAddNo(this, wallNo);
  }
  plistScan vs(vertList);
  while (lobject* o = vs.next()) static_cast<vertex*>(o)->wallsHere.pReplace(&src, this);
  // Own openings are re-placed along the changed wall; src's come over as they are.
  std::vector<opening*> own;
  while (pnode* n = openList.get()) {
    own.push_back(static_cast<opening*>(n->item));
    openList.pRem(n->item);
  }
  while (pnode* n = src.openList.get()) {
    opening* o = static_cast<opening*>(n->item);
    src.openList.pRem(o);
    openAdd(o);
  }
  for (opening* o : own) {
    o->pos = o->pos * r + s;
    if (r == -1 && (o->side == 0 || o->side == 1)) o->side = static_cast<int16>(1 - o->side);
    if (o->pos > 0 && o->pos < vGetlength()) {
      openAdd(o);
    } else {
      o->owner = nullptr;
      cHeapDelete(o);
    }
  }
  moveOpening(0, getLoc(startEnd));
  moveOpening(1, getLoc(endEnd));
  collideOpening();
  // Runs before src's items are taken over, since theirs are already measured along the new line.
  plistScan ss(servList);
  while (lobject* o = ss.next()) {
    service* sv = static_cast<service*>(o);
    sv->along = static_cast<float>(sv->along * r + s);
    if (r == -1) sv->side = static_cast<int16>(1 - sv->side);
  }
  while (pnode* n = src.servList.get()) {
    service* sv = static_cast<service*>(n->item);
    src.servList.pRem(sv);
    sv->wall = nullptr;
    sv->servAdd(this);
  }
}

void wall::cabTransFrom(wall* from) {
  const double h = halfthick();
  for (int i = 0; i < 2; ++i) {
    plistScan s(from->cabs[i]);
    while (lobject* o = s.next()) {
      cabinet* c = static_cast<cabinet*>(o);
      int j = 0;
      while (j < 4 && c->connect[j] != from) ++j;
      if (j == 4) {
        error(13701);
        continue;
      }
      pvector side = c->getSide(j);
      const double d0 = distAlong(startEnd, side.getLoc(startEnd));
      const double d1 = distAlong(startEnd, side.getLoc(endEnd));
      // A cabinet that straddles the split goes with the piece that holds its middle rather than
      // being lost with the split.
      const bool toThis = (d0 >= h && d1 >= h) || (!(d0 <= -h && d1 <= -h) && d0 + d1 >= 0);
      if (toThis) {
        // Removed through the scan, so that the walk over the other wall's list can go on.
        s.remove();
        c->connect[j] = nullptr;
        addCab(c, i);
        c->connect[j] = this;
        c->connectSide[j] = static_cast<whichSide>(i);
      }
    }
  }
}

std::vector<std::uint8_t> wall::image() const {
  plat::ByteWriter w(imageSize);
  putRecordImage(w, 0);
  return w.take();
}
