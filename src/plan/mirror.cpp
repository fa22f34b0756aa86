// Mirroring the whole floor left to right about the north-south line through the zero point.
#include <utility>
#include <vector>

#include "cabinets/cabinet.h"
#include "cabinets/stairs.h"
#include "geometry/alist.h"
#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/messages.h"
#include "items/callout.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/pier.h"
#include "items/service.h"
#include "items/textobj.h"
#include "plan/curvewall.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "plan/wallindex.h"

namespace {

void swapLists(plist& a, plist& b) {
  plist t;
  a.transferTo(t);
  b.transferTo(a);
  t.transferTo(b);
}

void mirrorPoint(const pvector& axis, location& p) { p = axis.reflect(p); }

// The mirror line: north from the zero point.
pvector mirrorAxis() { return pvector(location(0, 0), location(0, 1), 2); }

}  // namespace

void wall::reflect(pvector& axis) {
  wallIndex::noteMoved(this);
  pvector::reflect(axis);
  if (outline) {
    cHeapDeleteArray(outline);
    outline = nullptr;
  }
  regen = 1;
  const bool curved = which() == cc::curveWall;
  const double L = vGetlength();
  if (curved) {
    curveWall* c = static_cast<curveWall*>(this);
    parc& a = c->arc;
    mirrorPoint(axis, a.junction);
    for (int i = 0; i < 2; ++i) {
      mirrorPoint(axis, a.centre[i]);
      a.endLine[i].reflect(axis);
    }
    // The mirror turns the curve's sense; exchanging the ends turns it back, so the wall keeps
    // its faces on the sides they were on, and so do its openings and electrical items.
    std::swap(a.centre[0], a.centre[1]);
    std::swap(a.endLine[0], a.endLine[1]);
    std::swap(a.radius[0], a.radius[1]);
    const int16 e0 = c->endOffset[0], e1 = c->endOffset[1];
    c->endOffset[0] = static_cast<int16>(-e1);
    c->endOffset[1] = static_cast<int16>(-e0);
    std::vector<lobject*> vs;
    for (pnode* n = vertList.get(); n; n = n->next) vs.push_back(n->item);
    if (vs.size() >= 2) {
      vertList.clearList();
      vertList.pAddEnd(vs[1]);
      vertList.pAddEnd(vs[0]);
      for (std::size_t i = vs.size(); i-- > 2;) vertList.pAddEnd(vs[i]);
    }
    static_cast<pvector&>(*this) = -static_cast<pvector&>(*this);
  } else {
    refOffset = static_cast<int16>(-refOffset);
    swapLists(cabs[0], cabs[1]);
    std::swap(roomEntries[0], roomEntries[1]);
  }
  for (pnode* n = openList.get(); n; n = n->next) {
    opening* o = static_cast<opening*>(n->item);
    if (curved) {
      o->pos = L - o->pos;
      continue;
    }
    if (o->side == 0 || o->side == 1) o->side = static_cast<int16>(otherSide(o->side));
    if (o->which() == cc::door) {
      door* d = static_cast<door*>(o);
      d->swing = static_cast<int16>(otherSide(d->swing));
    } else if (o->which() == cc::bayWindow) {
      static_cast<bayWindow*>(o)->reflect(axis);
    } else if (o->which() == cc::bowWindow) {
      static_cast<bowWindow*>(o)->reflect(axis);
    } else if (o->which() == cc::firePlaceO) {
      firePlace& f = static_cast<firePlaceO*>(o)->fire;
      f.fireSide = static_cast<int16>(otherSide(f.fireSide));
    } else if (o->which() == cc::pierO) {
      // A pier's offset runs along the wall's right-hand normal, which the mirror turns round:
      // negated, the pier stays under the mirrored bay or fireplace back.
      o->depth = -o->depth;
    }
  }
  if (curved) {
    // Positions now count from the other end: the list is kept in order along the wall.
    std::vector<lobject*> os;
    for (pnode* n = openList.get(); n; n = n->next) os.push_back(n->item);
    openList.clearList();
    for (std::size_t i = os.size(); i-- > 0;) openList.pAddEnd(os[i]);
  }
  for (pnode* n = servList.get(); n; n = n->next) {
    service* s = static_cast<service*>(n->item);
    if (curved)
      s->along = static_cast<float>(L - s->along);
    else
      s->side = static_cast<int16>(otherSide(s->side));
  }
}

void plan::reverse() {
  pvector axis = mirrorAxis();
  alistScan rs(roomList);
  while (lobject* o = rs.next()) {
    room* r = static_cast<room*>(o);
    r->invalRoom();
    mirrorPoint(axis, r->labelLoc);
    if (r->label) mirrorPoint(axis, *r->label);
  }
  {
    alist verts(vertCount + 10);
    getVerts(verts);
    const int found = verts.numNodes();
    if (found != vertCount) {
      vertCount = static_cast<int16>(found);
      error(11610);
    }
    alistScan vs(verts);
    while (lobject* v = vs.next()) mirrorPoint(axis, *static_cast<vertex*>(v));
  }
  for (pnode* n = wallList.get(); n; n = n->next) static_cast<wall*>(n->item)->reflect(axis);
  for (pnode* n = stairList.get(); n; n = n->next) static_cast<stairCase*>(n->item)->reflect(axis);
  for (pnode* n = servList.get(); n; n = n->next) {
    service* s = static_cast<service*>(n->item);
    location p(s->along, s->offset);
    mirrorPoint(axis, p);
    s->along = static_cast<float>(p.x);
    s->offset = static_cast<float>(p.y);
    s->angle = static_cast<int16>(angleX::reflect(2, s->angle));
  }
  {
    alistScan cs(cabList);
    while (lobject* o = cs.next())
      if (o->which() == cc::cabinet) static_cast<cabinet*>(o)->reflect(axis);
  }
  // The text list also holds callouts: every item is a location, and a leader has two points more.
  for (pnode* n = textList.get(); n; n = n->next) {
    if (location* at = dynamic_cast<location*>(n->item)) mirrorPoint(axis, *at);
    if (n->item->which() == cc::callout) {
      callout* c = static_cast<callout*>(n->item);
      for (int16& k : c->arrows)
        if (k != 0) k = static_cast<int16>(angleX::reflect(2, k));
      continue;
    }
    if (n->item->which() != cc::textArrow) continue;
    textArrow* a = static_cast<textArrow*>(n->item);
    for (floatLoc* f : {&a->tip, &a->bend}) {
      location q(*f);
      mirrorPoint(axis, q);
      *f = floatLoc{static_cast<float>(q.x), static_cast<float>(q.y)};
    }
  }
  for (pnode* n = dimenList.get(); n; n = n->next) {
    dimenLine* d = static_cast<dimenLine*>(n->item);
    d->pvector::reflect(axis);
    for (int i = 0; i < d->numMarks; ++i) d->marks[i].extension = static_cast<int16>(-d->marks[i].extension);
  }
}
