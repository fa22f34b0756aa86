/*
 * Keeps electrical items on their wall's or the plan's list and in rings of connected items, and
 * draws them with the arcs between them. servAdd picks the list from the wall it is given; leaving
 * takes servRemove for the list and unlink for the ring, and the destructor runs both. Drawing
 * takes its geometry from getServLocs, then calls pservArc to join the item to the next one. The
 * globals textSignal and servArcSignal carry the caller's drawing mode into draw, and tdrawh
 * resets both afterwards.
 */
#include "items/service.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "CADN/fixtheader.h"
#include "geometry/drawprim.h"
#include "geometry/devtrans.h"
#include "geometry/dimennum.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "items/opening.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

fixtHeader* service::servArray[service::kSymbols] = {};
int textSignal = 0;
int servArcSignal = 0;

namespace {
constexpr double kS = 9.0;            // symbol size
constexpr double kR = kS / 2.7;       // circle radius
// With kS 9, kR is 3.33 and this is 2.33: a circle whose far edge lies kS from the base leaves
// this much between the base and its near edge.
constexpr double kG = kS - 2 * kR;    // gap

location plus(const location& p, const vector& v, double f) { return location(p.x + v.x * f, p.y + v.y * f); }
}  // namespace

// The array owns its symbols. Items keep their type codes, so until an entry is filled again draw
// reports an error for its items and setNewType refuses its code.
void service::initArray() {
  for (fixtHeader*& f : servArray) {
    delete f;
    f = nullptr;
  }
}

// Without a wall the item is left on no list, alone in its ring. servAdd must come before setup,
// which does nothing while the wall pointer is null.
service::service(servType t, ::wall* w, double a, whichSide s, int h)
    : type(static_cast<int16>(t)), side(static_cast<int16>(s)), along(static_cast<float>(a)),
      height(static_cast<int16>(h)) {
  if (!w) {
    error(12340);
    return;
  }
  servAdd(w);
  setup();
}

service::service(servType t, const location& p, int h)
    : type(static_cast<int16>(t)), along(static_cast<float>(p.x)), offset(static_cast<float>(p.y)),
      height(static_cast<int16>(h)) {
  servAdd(nullptr);
}

service::~service() {
  // A held copy is on no list and in no ring, so there is nothing to undo.
  if (state == kHeld) return;
  servRemove(0);
  // Quietly: items also go with their whole plan, when there is nothing to draw them on.
  unlink(false);
}

int16 service::which() const { return cc::service; }

void service::memCheck() {
  memCheckBlock(this, sizeof(service));
}

// Folds library codes into the basic classes, so that rings and drawing can ask what an item is
// without knowing its symbol. For example 12 gives 1, 23 gives 3, 55 gives 4, while 22, 30 and 40
// to 49 give 5.
int service::getTypeS(int t) {
  if (t < 10) return t == 7 ? 4 : t;
  if (t <= 14) return 1;
  if (t <= 19) return 2;
  if (t <= 50) return (t == 22 || t == 30 || (t >= 40 && t <= 49)) ? 5 : 3;
  if (t <= 60) return 4;
  return 6;
}

// A code whose library symbol is not loaded leaves the type as it was, since draw could not show
// it.
void service::setNewType(int t) {
  if (t >= 10 && (t - 10 >= kSymbols || !servArray[t - 10])) return;
  type = static_cast<int16>(t);
}

service* service::prev() const {
  const service* p = this;
  // A ring is at most every item of a plan; the bound only guards a damaged ring.
  for (int guard = 0; p->next != this && guard < 1000000; ++guard) p = p->next;
  return const_cast<service*>(p);
}

int service::ringSize() const {
  int n = 1;
  for (const service* p = next; p != this && n < 1000000; p = p->next) ++n;
  return n;
}

// Tests each item before looking whether the ring closes, so the last one is examined too. Null
// means that no item is marked.
service* service::head() {
  service* p = this;
  for (int n = 0; n < 1000000; ++n, p = p->next) {
    if (p->ringHead) return p;
    if (p->next == this) break;
  }
  return nullptr;
}

void service::convertRing() {
  int n = 0;
  service* p = this;
  do {
    if (p->getType() == 4) ++n;
    p = p->next;
  } while (p != this);
  // The type follows the number of class 4 items in the ring: one gives 55, turned into plain 4
  // below, two give 56, three give 57, and four or more give 58.
  int t = std::min(54 + n, 58);
  if (t == 55) t = 4;
  p = this;
  do {
    if (p->type == 4 || (p->type >= 55 && p->type <= 58)) p->setNewType(t);
    p = p->next;
  } while (p != this);
}

namespace {
bool showsElectrical() { return wAp && (wAp->displayed & 0x200) && wAp->hWnd; }
}  // namespace

void service::disconnect() { unlink(true); }

void service::unlink(bool draw) {
  const bool shown = draw && showsElectrical() && state == 0;
  // The old drawing has to be erased while the links still stand, because the arcs are found by
  // following them.
  if (shown) tdrawRing(wAp->hWnd, 1);
  if (next == this) return;
  // Both parts must end with one head. A leaving head marks its successor and keeps its own mark;
  // any other item becomes the head of its new ring of one.
  if (ringHead)
    next->ringHead = 1;
  else
    ringHead = 1;
  // The predecessor is found by walking the ring, so this must come before any link changes.
  service* p = prev();
  p->next = next;
  next = this;
  p->convertRing();
  if (shown) p->tdrawRing(wAp->hWnd, 0);
}

void reverseConnect(service* s) {
  if (!s || s->next == s) return;
  service* h = s->head();
  if (!h) return;  // a ring without a head is not reversed (it cannot be told where it starts)
  service* last = h->prev();
  service* before = last;
  // Each link is turned to point at the item before. The chain h, a, b, with b linked to h,
  // becomes b, a, h, with h linked to b; starting from the last item closes the new ring.
  service* p = h;
  do {
    service* n = p->next;
    p->next = before;
    before = p;
    p = n;
  } while (p != h);
  h->ringHead = 0;
  last->ringHead = 1;
}

void service::servAdd(::wall* w) {
  if (w && w->which() != cc::wall) {
    error(12322);
    return;
  }
  // The position tests below keep an item from entering a list twice. An earlier list is not
  // touched here, so an item that moves must be taken off it with servRemove first.
  wall = w;
  if (w) {
    if (w->servList.position(this) < 0) w->servList.pAddStart(this);
  } else if (plan* p = currentPlan()) {
    if (p->servList.position(this) < 0) p->servList.pAddStart(this);
  }
}

void service::servRemove(int report) {
  if (wall) {
    if (wall->servList.pRem(this) < 0 && report) error(12333);
  } else if (state < kToolCopy) {
    plan* p = currentPlan();
    if ((!p || p->servList.pRem(this) < 0) && report) error(12334);
  }
}

void service::setup() {
  if (!wall) return;
  double x = along, depth = 0;
  wall->openAtLoc(along, x, depth);
  along = static_cast<float>(x);
  offset = static_cast<float>(depth);
}

// Measures from the wall's reference line, without the half thickness that getServLocs adds to
// reach the face.
location service::servPosition() const {
  if (!wall) return location(static_cast<double>(along), static_cast<double>(offset));
  location p = wall->locAlong(along, startEnd);
  if (offset != 0) {
    const vector r = wall->unitVector().unitVectRight();
    p = plus(p, r, offset);
  }
  return p;
}

// Returns the centre of the symbol's circle and sets base, where the symbol starts, with the
// directions out and across. On a wall the base lies on the face and the centre 5.67 inches out
// from it; offset shifts along the right-hand normal whichever face holds the item. A free item
// stores its centre, and the base is worked back from it.
location service::getServLocs(location& base, vector& out, vector& across) const {
  if (wall) {
    const vector d = wall->unitVector();
    out = side == 0 ? d.unitVectLeft() : d.unitVectRight();
    across = d;
    base = plus(wall->locAlong(along, startEnd), out, wall->halfthick(side));
    if (offset != 0) base = plus(base, d.unitVectRight(), offset);
    return plus(base, out, kS - kR);
  }
  const location c(static_cast<double>(along), static_cast<double>(offset));
  out = vector(angle);
  out.length = 1;
  across = out.unitVectRight();
  base = plus(c, out, -(kS - kR));
  return c;
}

void service::draw(HDC hdc) {
  if (type == 7) return;
  location base;
  vector out, across;
  const location c = getServLocs(base, out, across);
  if (type <= 0) return;
  plan* pl = currentPlan();
  fixtHeader* symbol = nullptr;
  if (type >= 10) {
    symbol = type - 10 < kSymbols ? servArray[type - 10] : nullptr;
    if (!symbol) {
      error(12336);
      return;
    }
  }
  // Symbols take the colour the caller asks for: the plan's, colour 1 (which also leaves their
  // labels out of not-xor drawing), or the one that erases a label drawn before: the background,
  // or inside not-xor drawing, where text goes through the raster operation too, the colour the
  // label was painted in.
  COLORREF colour = pl ? pl->getColor(kindElectrical) : 0;
  if (symbol && textSignal == 1) colour = 1;
  if (symbol && textSignal == 2 && hdc && GetROP2(hdc) != R2_NOTXORPEN) colour = GetBkColor(hdc);
  // Inside not-xor drawing the push only counts.
  struct penScope {
    // The destructor undoes the push on every way out, including the return for a class that has
    // no drawing here.
    HDC dc;
    penScope(HDC h, COLORREF c) : dc(h) {
      if (cG) cG->penManage(dc, 0, c, 0);
    }
    ~penScope() {
      if (cG) cG->penManage(dc, 0, 0, -1);
    }
  } pen(hdc, colour);
  const int cls = type;
  if (symbol) {
    symbol->fixtDraw(hdc, base, out, colour);
  } else if (cls == 1 || cls == 2) {
    drawCircle(hdc, c, kR, 0, 0);
    // The strokes stand 2 inches either side of the middle. There the circle's far edge is 8.33
    // inches from the base, so a length of 8.1 ends just inside it.
    for (double s : {-1.0, 1.0}) {
      const location a = plus(base, across, s * 0.6 * kR);
      drawLine(hdc, a, plus(a, out, 8.1));
    }
    if (cls == 2) drawLine(hdc, base, plus(base, out, kS));
  } else if (cls == 3) {
    drawCircle(hdc, c, kR, 0, 0);
    drawLine(hdc, plus(base, out, kG), base);
    drawLine(hdc, plus(base, out, kS), plus(base, out, kS + kG));
    for (double s : {-1.0, 1.0}) drawLine(hdc, plus(c, across, s * kR), plus(c, across, s * (kR + kG)));
  } else if (cls == 4) {
    drawLine(hdc, base, plus(base, out, kS + kG));
    const vector w = out.unitVectRight();
    double r = kR, h = 0.5 * kR, k = 0.3 * kR;
    drawLine(hdc, plus(c, w, -k), plus(c, w, k));
    // The second pass negates all three sizes, which turns the first half of the figure by half a
    // turn about c.
    for (int pass = 0; pass < 2; ++pass) {
      const location top = plus(c, out, r);
      drawLine(hdc, plus(top, w, h + k), plus(top, w, -k));
      const location m0 = plus(c, w, -k);
      const location mid = plus(m0, out, h);
      const location from = plus(m0, out, r);
      // Counter-clockwise from `from` bulges away from the bar, both times: an S.
      drawArc(hdc, mid, std::fabs(h), from, m0);
      r = -r;
      h = -h;
      k = -k;
    }
  } else {
    return;
  }
  // No arc runs from the last item back to the head. A lone item is its own next and its own head,
  // so it gets none either.
  if (!next->ringHead) pservArc(hdc, c, out, kS - kR, kR + 2 * kG);
}

// Joins this item to the next with a shallow arc. At a wall item the arc ends c inches (8 from
// draw) beyond the circle's centre; at a free item it aims at the centre and is cut back by about
// c. When this item is free the ends are swapped, so that A is the wall end if there is one.
void service::pservArc(HDC hdc, const location& centre, const vector& out, double b, double c) {
  service* n = next;
  vector nOut, nAcross;
  location B;
  vector nu(0, 0, 0, 0);
  if (n->wall) {
    location nbase;
    n->getServLocs(nbase, nOut, nAcross);
    B = plus(nbase, nOut, b + c);
    nu = nOut;
  } else {
    B = location(static_cast<double>(n->along), static_cast<double>(n->offset));
  }
  location A;
  vector uA;
  bool freeAtA = false, freeAtB = false;
  if (wall) {
    A = plus(centre, out, c);
    uA = out;
    freeAtB = n->wall == nullptr;
  } else {
    A = B;
    uA = nu;
    B = centre;
    freeAtA = n->wall == nullptr;
    freeAtB = true;
  }
  const double dx = B.x - A.x, dy = B.y - A.y;
  const double len = std::hypot(dx, dy);
  // Ends that coincide give no direction, and the divisions by len below need one. No pen has been
  // made yet, so nothing is left to release.
  if (len < 1e-9) return;
  // Both items are free, so no wall face gives a side; the left normal of the line from A to B is
  // taken.
  if (uA.x == 0 && uA.y == 0) {
    uA.x = -dy / len;
    uA.y = dx / len;
  }
  // The sign puts the centre M on the side away from uA, so the arc bulges the way uA points. The
  // radius is len times the root of 0.5 squared plus 0.7 squared: for ends 100 apart, M lies 70
  // off the middle, the radius is 86.02 and the bulge 16.02.
  const double s = (dx * uA.y - dy * uA.x) < 0 ? -1.0 : 1.0;
  const location M(A.x + dx / 2 + (dy / len) * s * 0.7 * len, A.y + dy / 2 + (-dx / len) * s * 0.7 * len);
  const double rad = len * 0.860232526;
  // A point cut back along the straight line is off the circle, so it is moved radially onto it
  // before it serves as an arc end.
  auto onCircle = [&](const location& q) {
    const double qx = q.x - M.x, qy = q.y - M.y, l = std::hypot(qx, qy);
    return l < 1e-9 ? q : location(M.x + qx / l * rad, M.y + qy / l * rad);
  };
  location a = A, e = B;
  if (freeAtA) a = onCircle(location(A.x + dx / len * c, A.y + dy / len * c));
  if (freeAtB) e = onCircle(location(B.x - dx / len * c, B.y - dy / len * c));
  plan* p = currentPlan();
  const COLORREF colour = p ? p->getColor(kindElectrical) : 0;
  const bool erase = servArcSignal != 0;
  HPEN pen = erase ? CreatePen(PS_SOLID, 1, GetBkColor(hdc)) : CreatePen(PS_DASHDOT, 1, colour);
  HGDIOBJ old = nullptr;
  int rop = 0;
  if (!pen) {
    error(2301);
  } else {
    old = SelectObject(hdc, pen);
    // Erasing paints in the background colour, which only lands unchanged in copy mode; the former
    // mode is restored below.
    if (erase) rop = SetROP2(hdc, R2_COPYPEN);
  }
  // drawArc runs counter-clockwise from its first point to its second. The sign tells which order
  // gives the short way round.
  const double cross = (a.x - M.x) * (e.y - M.y) - (a.y - M.y) * (e.x - M.x);
  if (cross >= 0)
    drawArc(hdc, M, rad, a, e);
  else
    drawArc(hdc, M, rad, e, a);
  if (pen) {
    if (erase) SetROP2(hdc, rop);
    // The old pen goes back first, as a pen must not be deleted while it is selected.
    SelectObject(hdc, old);
    DeleteObject(pen);
  }
}

// Leaves r as it was when there is no plan window or device transform, so a caller should start
// with an empty rectangle.
void service::setRect(RECT& r) {
  if (!wAp || wAp->kind != 1) return;
  devTrans* t = dynamic_cast<devTrans*>(conv);
  if (!t) return;
  location base;
  vector out, across;
  getServLocs(base, out, across);
  double len = 10, half = 5;
  // A symbol's box is its own: its depth runs out from the wall face, its width across, as it
  // is drawn. Labels are written about their marks and may reach past that size: the box also
  // takes in the drawing and 3 inches around it, more than a label's text.
  if (type >= 10 && type - 10 < kSymbols && servArray[type - 10]) {
    const fixtHeader* f = servArray[type - 10];
    len = f->depth;
    half = f->width / 2;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (f->drawingBounds(x0, y0, x1, y1)) {
      // With a depth of 12 and a drawing down to y0 = -14, the box runs 17 inches out from the
      // base.
      len = std::max(len, -y0 + 3);
      half = std::max(half, std::max(std::fabs(x0), std::fabs(x1)) + 3);
    }
  }
  t->ibSetRect2(r, base, plus(base, out, len), plus(base, across, half));
}

void service::showCircle(HDC hdc) { genShowCircle(hdc, servPosition(), 24); }

void service::tdrawh(HDC hdc, int erase) {
  plan* p = currentPlan();
  const COLORREF colour = state == kToolCopy && cG ? cG->tempPenColor : (p ? p->getColor(kindElectrical) : 0);
  if (cG) cG->penManage(hdc, 0, colour, 100);
  servArcSignal = erase;
  // A caller that has set textSignal beforehand keeps its choice; otherwise symbols are drawn in
  // colour 1. Either way the signal is back at 0 afterwards.
  const bool own = textSignal == 0;
  if (own) textSignal = 1;
  draw(hdc);
  servArcSignal = 0;
  textSignal = 0;
  if (cG) cG->penManage(hdc, 0, 0, -1);
}

void service::tdraw(HWND w, int erase) {
  // A caller's colour choice holds for this drawing only, also when there is nothing to draw on.
  HDC dc = w ? GetDC(w) : nullptr;
  if (!dc) {
    textSignal = 0;
    return;
  }
  tdrawh(dc, erase);
  ReleaseDC(w, dc);
}

void service::tdrawRing(HWND w, int erase) {
  service* p = this;
  do {
    p->tdraw(w, erase);
    p = p->next;
  } while (p != this);
}

void service::invalRect(int pending) {
  // Only labelled symbols (their names hold an underscore): not-xor drawing leaves labels out,
  // so the windows paint them.
  if (type < 10 || type - 10 >= kSymbols || !servArray[type - 10]) return;
  const char* name = servArray[type - 10]->name;
  bool underscore = false;
  // Looks at no more than eight characters, so a name that fills them needs no terminator.
  for (int i = 0; i < 8 && name[i]; ++i) underscore = underscore || name[i] == '_';
  if (!underscore) return;
  RECT r{0, 0, 0, 0};
  setRect(r);
  if (r.left >= r.right) return;
  invalAllRect(&r, pending == 0);
}

lobject* service::copyItem() {
  if (!cG) return nullptr;
  if (cG->pasteItem) {
    lobject* old = cG->pasteItem;
    cG->pasteItem = nullptr;
    cHeapDelete(old);
  }
  // Only the kind is copied: a paste makes a new item of it where the user clicks.
  auto* c = cHeapNew(new service, 2156);
  c->type = type;
  // Held state keeps the destructor away from lists and rings when the next copy deletes this one.
  // The pointer returned is the one cG keeps.
  c->state = service::kHeld;
  cG->pasteItem = c;
  cG->pasteState = -cmd::outlets110V;
  return c;
}

// Works in three steps: gather the items of all lists, walk each ring once, then test the links.
// Only the first problem found is kept, and as the sets are ordered by address, which ring is
// reported first can vary.
std::string checkRings(plan* p) {
  if (!p) return {};
  std::set<service*> all;
  std::string why;
  auto note = [&](const std::string& s) {
    if (why.empty()) why = s;
  };
  {
    alistScan ws(p->wallArray);
    while (lobject* o = ws.next()) {
      wall* w = static_cast<wall*>(o);
      for (pnode* n = w->servList.get(); n; n = n->next) {
        service* s = static_cast<service*>(n->item);
        if (s->wall != w) note("an item of a wall's list names another wall");
        if (!all.insert(s).second) note("an item in two lists");
      }
    }
  }
  for (pnode* n = p->servList.get(); n; n = n->next) {
    service* s = static_cast<service*>(n->item);
    if (s->wall) note("a free item names a wall");
    if (!all.insert(s).second) note("an item in two lists");
  }
  std::set<service*> seen;
  for (service* s : all) {
    if (seen.count(s)) continue;
    int heads = 0, count = 0;
    service* q = s;
    do {
      if (!all.count(q)) {
        note("a ring reaches an item in no list");
        break;
      }
      // Stops chains that close on a later item: with a to b to c and back to b, the second visit
      // to b ends the walk.
      if (!seen.insert(q).second) {
        note("a ring runs into another ring");
        break;
      }
      if (q->ringHead) ++heads;
      q = q->next;
      ++count;
    } while (q != s && count <= static_cast<int>(all.size()));
    if (q != s) note("a ring does not close");
    if (heads != 1) note("a ring without exactly one head");
  }
  // If two items share a next, prev can return only one of them, and the other is caught here.
  for (service* s : all)
    if (s->next->prev() != s) note("a link that is not mutual");
  return why;
}
