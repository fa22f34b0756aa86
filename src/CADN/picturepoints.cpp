// The drawing's reference points, object snapping onto figures, the Snap To requests and
// breaking a line at the current point.
#include <cmath>
#include <new>

#include "CADN/gridsnap.h"
#include "CADN/line.h"
#include "CADN/picture.h"
#include "CADN/point.h"
#include "CADN/polyline.h"
#include "geometry/heapcheck.h"
#include "platform/window.h"

namespace {
// Puts the snap settings back however a request ends.
struct snapSettings {
  // The scope of such an object is the reach of a request's own snap settings: it copies the
  // globals when made and writes them back when destroyed, on an early return too.
  BYTE type = picture::gSnapType;
  double dist = picture::gSnapDist;
  ~snapSettings() {
    picture::gSnapType = type;
    picture::gSnapDist = dist;
  }
};

// Redraws a point after its current mark changed.
void remark(HWND w, point* p, int current) {
  // The first tdraw takes away the mark at its old size and the second shows the new size, so
  // current must change between the two calls.
  if (!p || p->current == current) return;
  p->tdraw(w);
  p->current = static_cast<BYTE>(current);
  p->tdraw(w);
}

// The member a polyline's hit test names at loc, with its end; other figures come back as they are.
cadObjectC* memberAt(cadObjectC* f, const location& loc, whichEnd& end) {
  if (!f || f->which() != cc::polyLine) return f;
  line* part = nullptr;
  f->DistToLoc(loc, end, &part);
  return part;
}

void carryPoints(HWND w, cadObjectC* f) {
  const int code = f->which();
  if (code == cc::line || code == cc::cirArc || code == cc::northPoint || code == cc::arcc) {
    static_cast<line*>(f)->fixOwnedPoints(w);
  } else if (code == cc::polyLine) {
    polyLine* p = static_cast<polyLine*>(f);
    for (int i = 0; i < p->numEdges(); ++i) p->member(i)->fixOwnedPoints(w);
  }
}
}  // namespace

point* picture::currentPoint() const {
  // The head of the points list is the current point, so making a point current means moving it
  // there.
  pnode* n = points.get();
  return n ? static_cast<point*>(n->item) : nullptr;
}

point* picture::findPoint(const location& loc) {
  point* best = nullptr;
  double bestD = gSnapDist;
  plistScan s(points);
  while (lobject* o = s.next()) {
    point* p = static_cast<point*>(o);
    const double d = p->RoughDist(loc);
    if (d < bestD) bestD = d, best = p;
  }
  return best;
}

point* picture::placePoint(HWND window, const location& loc, int exact) {
  // Without exact, the order of preference is an existing point within gSnapDist, then a figure,
  // then the grid. The old current point loses its large mark first, while it is still the head of
  // the list.
  remark(window, currentPoint(), 0);
  if (!exact)
    if (point* p = findPoint(loc)) {
      points.pRem(p);
      points.pAddStart(p);
      remark(window, p, 1);
      return p;
    }
  location l(loc.x, loc.y);
  cadObjectC* snapped = exact ? nullptr : snapLocationP(l, nullptr, nullptr);
  const int n = mGrid[gI & 1];
  if (!snapped && n != 0) {
    const location origin(0.0, 0.0);
    gSnapLoc(n, origin, l, vector(1.0, 0.0, 1.0, 1));
    gSnapLoc(n, origin, l, vector(0.0, 1.0, 1.0, 2));
  }
  point* p = cHeapNew(new (std::nothrow) point(l), 22);
  if (!p) return nullptr;
  if (!points.pAddStart(p)) {
    cHeapDelete(p);
    return nullptr;
  }
  p->current = 1;
  p->tdraw(window);
  return p;
}

void picture::deletePoint(HWND window, point* p) {
  // A point that is not in the list is ignored. The next point is found and drawn off before the
  // delete, because the point destructor sets current on the new head without drawing it, and the
  // small mark could then no longer be taken off.
  if (!p || points.position(p) < 0) return;
  p->tdraw(window);
  point* next = nullptr;
  if (p->current)
    if (pnode* n = points.get())
      if (n->item == p && n->next) next = static_cast<point*>(n->next->item);
  if (next) next->tdraw(window);  // off while small; drawn again large below
  cHeapDelete(p);
  if (next) {
    next->current = 1;
    next->tdraw(window);
  }
}

point* picture::delCurrPoint(HWND window) {
  point* p = currentPoint();
  if (!p) return nullptr;
  deletePoint(window, p);
  return currentPoint();
}

void picture::delAllPoints(HWND window) {
  plistScan s(points);
  while (lobject* o = s.next()) static_cast<point*>(o)->tdraw(window);
  points.deleteList();
  currPoint = nullptr;
}

cadObjectC* picture::snapLocationP(location& loc, const cadObjectC* except, cadObjectC* item) {
  if (gSnapType == 0) return nullptr;
  cadObjectC* first = nullptr;
  cadObjectC* second = nullptr;
  whichEnd end1 = static_cast<whichEnd>(3), end2 = static_cast<whichEnd>(3);
  if (item) {
    first = memberAt(item, loc, end1);
  } else {
    double d;
    line* part = nullptr;
    first = findObject(&loc, except, d, end1, &part, 0);
    if (first && first->which() == cc::polyLine) first = part;
    second = findObject(nullptr, except, d, end2, &part, 0);
    if (second && second->which() == cc::polyLine) second = part;
  }
  if (!first) return nullptr;
  // Type 8 needs two figures, so it returns null when item is given. One of the two must be a
  // line, hence the swap; if neither is, or they do not meet, the ordinary snap below takes over.
  if (gSnapType == 8) {
    if (!second) return nullptr;
    cadObjectC* a = first;
    cadObjectC* b = second;
    if (a->which() != cc::line) std::swap(a, b);
    int flag;
    if (a->which() == cc::line && static_cast<line*>(a)->interSection(b, static_cast<whichEnd>(2), loc, flag)) return a;
  }
  // End codes 0 and 1 name a real end and higher ones do not, so second is used only when it was
  // hit at an end and first was not.
  if (end1 > 1 && second && end2 <= 1)
    second->snapLocation(loc, end2, gSnapType);
  else
    first->snapLocation(loc, end1, gSnapType);
  return first;
}

void picture::requestSnap(HWND window, int type, cadObjectC* item) {
  point* cur = currentPoint();
  if (!cur) return;
  const location old(cur->x, cur->y);
  {
    // keep lives only to the end of this block, so the reach of 100 ends there and the tests after
    // it use the earlier gSnapDist and gSnapType again.
    snapSettings keep;
    gSnapType = static_cast<BYTE>(type);
    gSnapDist = 100.0;
    if (type == 4) {
      // The point is sent far away so that findPoint does not return it as its own nearest
      // neighbour, and put back before move, which must erase the mark at the old place.
      cur->x = cur->y = -100000.0;
      point* q = findPoint(old);
      cur->x = old.x, cur->y = old.y;
      if (q && q != cur) cur->move(window, location(q->x, q->y));
    } else if (type >= 5 && type <= 8) {
      location l = old;
      cadObjectC* f = snapLocationP(l, cur->owner, item);
      // With item the figure goes to the point: for a point at (10, 5) and a snap place at (12, 5)
      // the item moves by (-2, 0). The two rectangles are joined so that both places are
      // repainted.
      if (f && item) {
        RECT r0, r1;
        item->setRect(r0);
        item->move(old - l);
        carryPoints(window, item);
        item->setRect(r1);
        const RECT u{std::min(r0.left, r1.left), std::min(r0.top, r1.top), std::max(r0.right, r1.right),
                     std::max(r0.bottom, r1.bottom)};
        if (window) InvalidateRect(window, &u, TRUE);
      } else if (f) {
        if (type == 6 && cur->owner) {
          int flag;
          location x = l;
          if (cur->owner->interSection(f, static_cast<whichEnd>(cur->ownerEnd & 1), x, flag)) l = x;
        } else if (type == 5 && !cur->owner && (f->which() == cc::line || f->which() == cc::cirArc)) {
          // A free point takes over the end it lands on: the start if that is within 0.1, else the
          // far end. An end already linked to a neighbour is not taken.
          line* ln = static_cast<line*>(f);
          const whichEnd e = l.RoughDist(ln->vgetLoc(startEnd)) > 0.1 ? endEnd : startEnd;
          whichEnd ne;
          if (!ln->isLinkedTo(e, ne)) cur->owner = ln, cur->ownerEnd = static_cast<int16>(e);
        }
        cur->move(window, l);
      }
    }
  }
  if (!cur->owner || !(type == 4 || !item)) return;
  const location now(cur->x, cur->y);
  if (now.RoughDist(old) == 0.0) return;
  line* ln = cur->owner;
  const whichEnd e = static_cast<whichEnd>(cur->ownerEnd & 1);
  // The owned end follows the point only if the point stays more than gSnapDist from the line's
  // other end; otherwise the point goes back, so the line cannot shrink to nothing.
  if (now.RoughDist(ln->vgetLoc(otherEnd(e))) > gSnapDist) {
    ln->moveEnd(e, now);
    line* holder = ln;
    if (gSnapType == 1) {
      whichEnd se = static_cast<whichEnd>(cur->ownerEnd & 1);  // a double arc may have exchanged its ends
      ln->snapLine(window, &holder, se, 0);
    }
    if (holder && holder->owner) holder->owner->initialize(1);
    if (window) InvalidateRect(window, nullptr, TRUE);
  } else {
    cur->move(window, old);
  }
}

int picture::breakItem(const cadObjectC* except, cadObjectC* item) {
  point* cur = currentPoint();
  if (!cur) return 0;
  const location at(cur->x, cur->y);
  cadObjectC* f = nullptr;
  whichEnd end = static_cast<whichEnd>(3);
  if (item) {
    f = memberAt(item, at, end);
  } else {
    const double keep = gSnapDist;
    // The narrow reach is meant for a figure practically under the point; the old value is put
    // back before minPiece is worked out from it.
    gSnapDist = 0.01;
    double d;
    line* part = nullptr;
    f = findObject(&at, except, d, end, &part, 0);
    gSnapDist = keep;
    if (f && f->which() == cc::polyLine) f = part;
  }
  if (!f || f->which() != cc::line) return 0;
  line* ln = static_cast<line*>(f);
  const double s = ln->distAlong(startEnd, at);
  // With gSnapDist 4 each piece needs at least 2: a line of length 10 cut at 3 gives 3 and 7,
  // while a cut at 1 is refused and only unlinks the nearer end.
  const double minPiece = gSnapDist / 2;
  if (s >= minPiece && ln->length - s >= minPiece) {
    const pvector rest(ln->locAlong(s, startEnd), vector(ln->vector::x, ln->vector::y, ln->length - s, ln->angle));
    line* nl = cHeapNew(new (std::nothrow) line(rest), 22);
    if (!nl) return 0;
    nl->copyLookOf(*ln);
    // A point on the far end stays with the far end.
    if (point* p = ln->getOwnedPoint(endEnd)) p->owner = nl;
    ln->length = s;
    ln->changedNow();
    if (polyLine* P = ln->owner) {
      // nl runs the same way as ln. With ln at index 2, nl goes in at 3, or at 2 when ln is
      // reversed, because the end of a reversed line comes first in the chain.
      removeA(nl);
      // The new piece takes the old line's place in the chain: after it, or before it when the
      // old line runs against the chain.
      P->members.pAddNo(nl, ln->reversed ? ln->listIndex : ln->listIndex + 1);
      nl->reversed = ln->reversed;
      nl->owner = P;
      nl->outSide = ln->outSide;
      ln->disconnect(endEnd);
    }
    return 1;
  }
  const whichEnd near = ln->closer(at);
  whichEnd ne;
  if (ln->isLinkedTo(near, ne)) ln->disconnect(near);
  return 0;
}
