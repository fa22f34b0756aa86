/*
 * Places, picks, moves, turns and links electrical items on a plan. editService::find is the hub:
 * it resolves a point to an item or a wall position and leaves wall, face and distance in
 * file-level variables, which create and finishEdit read afterwards, so find must have run for the
 * same point first. A drag hides the real item and shows the ghost copy instead; finishEdit then
 * takes the item out of its list and puts it back where find says. Linked items form circular
 * lists, which connectItems splices at their ends.
 */
#include "items/editservice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "items/opening.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/roomentry.h"
#include "plan/wall.h"
#include "platform/window.h"
#include "shell/shelllink.h"

wall* clWall = nullptr;
int clSide = 0;
int clii = 0;
double distAlongW[2] = {0, 0};

namespace {
// Index 0 and 1 here match gDists and distAlongW. The sign of gDists picks the face: above 0 is
// face 1, otherwise face 0.
wall* gFound[2] = {nullptr, nullptr};
int gFoundCount = 0;
double gDists[2] = {0, 0};

// Null unless the current conversion is a devTrans, so the cast is checked by its class code;
// callers treat null as nothing to do.
devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }
HWND currentWindow() { return wAp ? wAp->hWnd : nullptr; }
bool shown() { return wAp && (wAp->displayed & 0x200); }

location devPoint(LPARAM position) {
  const POINT p = editGen::unpack(position);
  return location(static_cast<double>(p.x), static_cast<double>(p.y));
}

// The first item of w's list on face s within 4.5 inches of d.
service* itemNear(wall* w, int s, double d) {
  for (pnode* n = w->servList.get(); n; n = n->next) {
    service* v = static_cast<service*>(n->item);
    // A nonzero side counts as face 1. The list order decides between two items in reach, not the
    // distance, and a gap of exactly 4.5 is a miss.
    if ((v->side != 0 ? 1 : 0) == s && std::fabs(v->along - d) < 4.5) return v;
  }
  return nullptr;
}

// The top height in inches of the first cabinet without a library item in face s's list of w that
// spans d, or -1.
double cabinetTopAt(wall* w, int s, double d) {
  for (pnode* n = w->cabs[s ? 1 : 0].get(); n; n = n->next) {
    if (!n->item || n->item->which() != cc::cabinet) continue;
    const cabinet* c = static_cast<const cabinet*>(n->item);
    if (c->fixture) continue;
    const location at(c->location::x, c->location::y);
    double m = w->distAlong(startEnd, at);
    const vector u = w->unitVector();
    // The cross product with the wall's direction is near 0 when the cabinet's own direction runs
    // along the wall. Then its length lies on the wall and its location is one end, so m moves
    // half a length to the middle. Otherwise its width lies on the wall, centred on the location.
    const double par = c->vector::x * u.y - c->vector::y * u.x;
    double a = c->width / 2;
    if (std::fabs(par) < 1e-6) {
      a = c->length / 2;
      m += (c->vector::x * u.x + c->vector::y * u.y) > 0 ? a : -a;
    }
    // The range includes its start but not its end, so where two cabinets touch the one that
    // begins there is taken. topHeight is in sixteenths of an inch: 576 gives 36.
    if (d >= m - a && d < m + a) return c->topHeight / 16.0;
  }
  return -1;
}
}  // namespace

editService::editService(service* s, location& p) : item(s) {
  dragLoc = p;
  ghost.state = service::kToolCopy;
  // Type -1 means the ghost has no image on screen. initEdit gives it a real type and finishEdit
  // sets -1 again, and the destructor erases only when the type is 0 or more.
  ghost.type = -1;
  mode = cState;
}

editService::~editService() {
  // The copy's last image goes with it.
  if (ghost.type >= 0 && currentWindow()) ghost.tdraw(currentWindow(), 1);
  ghost.type = -1;
}

// Returns the item at p, or null with clWall, clSide and clii set for placing a new one. A null
// clWall means the point belongs to no wall. p itself may be moved, so callers must go on with the
// changed point.
service* editService::find(location& p) {
  wall* walls[2] = {nullptr, nullptr};
  double alongs[2] = {0, 0};
  gFoundCount = plan::findWall2(p, walls, gDists, alongs, 12);
  distAlongW[0] = alongs[0];
  distAlongW[1] = alongs[1];
  clWall = gFoundCount > 0 ? walls[0] : nullptr;
  // Where a bay or bow window comes down to the floor the wall line is open: the item goes onto
  // the window's projecting faces, through the wall that holds it.
  if (clWall) {
    opening* o = nullptr;
    clWall->findOpening(p, o, 0);
    // Dropping the wall here sends the point into the bay search below, which also runs when no
    // wall was found at all.
    if (o && (o->which() == cc::bayWindow || o->which() == cc::bowWindow) && o->bottom == 0) clWall = nullptr;
  }
  if (!clWall) {
    opening* bay = nullptr;
    int part = 3;
    double dist = 0;
    plan* pl = currentPlan();
    if (wall* w = pl ? pl->findBayWall(p, bay, part, dist, 12) : nullptr) {
      // Wall, distance along and signed distance of slot 0 are replaced together, because the
      // later steps read them by the same index.
      clWall = w;
      distAlongW[0] = w->distAlong(startEnd, p);
      // The window's own signed distance tells the faces apart: a point inside the bay is on the
      // room's face, though it lies beyond the wall's line.
      gDists[0] = dist;
    }
  }
  gFound[0] = clWall;
  gFound[1] = gFoundCount > 1 ? walls[1] : nullptr;
  // On a door or a fireplace the point moves to the opening's nearer edge.
  if (clWall) {
    for (pnode* n = clWall->openList.get(); n; n = n->next) {
      opening* o = static_cast<opening*>(n->item);
      const int code = o->which();
      if (code != cc::door && code != cc::firePlaceO) continue;
      // e is the offset from the opening's middle. With pos 50 and width 32, a point at 60 has e
      // 10 and shift 6 and lands on 66; a point at 45 has e -5 and shift -11 and lands on 34. The
      // first opening that spans the point ends the loop.
      const double e = distAlongW[0] - o->pos;
      if (std::fabs(e) > o->width / 2) continue;
      const double shift = e >= 0 ? o->width / 2 - e : -o->width / 2 - e;
      const vector u = clWall->unitVector();
      p = location(p.x + u.x * shift, p.y + u.y * shift);
      distAlongW[0] += shift;
      break;
    }
  }
  clii = 0;
  if (!gFound[0] && gFound[1]) {
    clii = 1;
    clWall = gFound[1];
  }
  for (int k = 0; k < 2; ++k) {
    // The preferred wall is searched first, then the other. A hit rewrites clii, clWall and clSide
    // so that they describe the wall the item is on.
    const int i = k == 0 ? clii : 1 - clii;
    if (!gFound[i]) continue;
    const int s = gDists[i] > 0 ? 1 : 0;
    if (service* v = itemNear(gFound[i], s, distAlongW[i])) {
      clii = i;
      clWall = gFound[i];
      clSide = s;
      return v;
    }
  }
  if (clWall) clSide = gDists[clii] > 0 ? 1 : 0;
  if (plan* pl = currentPlan()) {
    service* best = nullptr;
    double bestD = 32766;
    for (pnode* n = pl->servList.get(); n; n = n->next) {
      service* v = static_cast<service*>(n->item);
      // Items without a wall keep their plan x in along and y in offset. The distance is the sum
      // of both differences, so 10 and 7 is a hit under 18 while 10 and 8 is not. Here the nearest
      // item wins, not the first.
      const double d = std::fabs(v->along - p.x) + std::fabs(v->offset - p.y);
      if (d < bestD) {
        bestD = d;
        best = v;
      }
    }
    if (best && bestD < 18) {
      // A free item was hit, so the wall found earlier no longer applies.
      clWall = nullptr;
      return best;
    }
  }
  return nullptr;
}

editService* editService::startEdit(location& p, int mode, fixtHeader** symbol, int& stop) {
  stop = 0;
  const bool chosen = symbol && *symbol;
  if (!shown()) {
    // Hidden items can't be picked, but find still has to run, because create takes its wall and
    // distance from it.
    find(p);
    return nullptr;
  }
  service* s = find(p);
  // A chosen symbol can't go on top of an existing item; stop tells the caller that the click is
  // used up though no tool came back.
  if (s && mode == cmd::symbolLibrary && chosen) {
    userErr(14108);
    stop = 1;
    return nullptr;
  }
  if (s) {
    auto* t = cHeapNew(new editService(s, p), 59);
    if (!t) return nullptr;
    t->makeHandles();
    t->drawHandles(currentWindow(), 6);
    return t;
  }
  if (mode == cmd::symbolLibrary && !chosen) stop = 1;
  return nullptr;
}

// Kinds 0 to 3 give types 1 to 4, and kind 8 places the chosen symbol. Except when pasting, the
// wall comes from whatever find saw last. Null means nothing was placed.
service* editService::create(int kind, location& p, fixtHeader** symbol) {
  int t = 0;
  const bool paste = cG && cG->pasteState == cmd::outlets110V && cG->pasteItem;
  if (paste) {
    // Negating the state makes the paste count once; it happens before the checks, so a refused
    // paste isn't tried again by the next click.
    cG->pasteState = -cmd::outlets110V;
    int stop = 0;
    // This call also refreshes the wall variables for p. A tool coming back means an item is
    // already there, so the tool is dropped and the paste refused.
    if (editService* e = startEdit(p, 462, nullptr, stop)) {
      userErr(14116);
      cHeapDelete(e);
      return nullptr;
    }
    t = static_cast<service*>(cG->pasteItem)->type;
    // Types from 10 up are symbols, with their drawing in slot type - 10. A paste brings no
    // drawing along, so the slot must already be filled.
    if (t >= 10 && (t - 10 >= service::kSymbols || !service::servArray[t - 10])) {
      userErr(14117);
      return nullptr;
    }
  } else if (kind == 8 && symbol && *symbol) {
    t = (*symbol)->type + 10;
    if (t < 10 || t >= 10 + service::kSymbols) return nullptr;
  } else {
    if (kind < 0 || kind > 3) return nullptr;
    static const int types[4] = {1, 2, 3, 4};
    t = types[kind];
  }
  // The first item of a symbol brings its drawing into the symbol table, where it stays.
  if (!paste && kind == 8 && !service::servArray[t - 10]) service::servArray[t - 10] = (*symbol)->copyFixt();
  const int c = service::getTypeS(t);
  service* made = nullptr;
  if (clWall) {
    int h = 0;
    switch (c) {
      case 1:
      case 2: {
        h = 12;
        const double top = cabinetTopAt(clWall, clSide, distAlongW[clii]);
        // Over a cabinet the item sits 6 inches above its top, so a top of 36 gives 42. With no
        // cabinet there the height stays 12.
        if (top >= 0) h = static_cast<int>(top) + 6;
        break;
      }
      case 3: h = 72; break;
      case 4: h = 48; break;
      case 6: h = 12; break;
      case 5: userErr(14113); return nullptr;
      default: error(14310); break;
    }
    made = cHeapNew(new service(t, clWall, distAlongW[clii], static_cast<whichSide>(clSide), h), 2151);
  } else {
    // Groups 4 and 6 need a wall, and finishEdit keeps the same rule for moves. Group 5 is the
    // reverse: the switch above refuses it on a wall.
    if (c == 4) {
      userErr(14112);
      return nullptr;
    }
    if (c == 6) {
      userErr(14114);
      return nullptr;
    }
    made = cHeapNew(new service(t, p, c == 1 ? 0 : 96), 2152);
  }
  // The room the item faces decides an outdoor or a bathroom type.
  if (made->wall && (t == 1 || t == 4 || t == 10 || t == 55)) {
    wall* w = made->wall;
    // Room entries number the faces the other way, and entries of face 1 run from the wall's end.
    const int face = otherSide(made->side != 0 ? 1 : 0);
    // On a wall 120 long, an item at 30 is looked up at 90 when face is 1.
    double d = face == 1 ? w->vGetlength() - made->along : made->along;
    // Keeps the lookup just inside the wall's ends. The inner max holds the upper bound at 0.01 or
    // more, since std::clamp needs its bounds in order even on a very short wall.
    d = std::clamp(d, 0.01, std::max(0.01, w->vGetlength() - 0.01));
    if (roomentry* e = w->getRoomEntry(static_cast<whichEnd>(face), d); e && e->ownerRoom) {
      const int rc = e->ownerRoom->roomClass();
      if (rc == 0 && made->getType() == 4) made->setNewType(60);
      else if (rc == 0 && made->getType() == 1) made->setNewType(12);
      else if (rc == 5 && made->getType() == 1) made->setNewType(11);
    }
  }
  if (plan* pl = currentPlan()) ++pl->changeCount;
  if (HWND w = currentWindow()) {
    // If items were hidden, the new one switches them on and the whole window is repainted;
    // otherwise drawing the one item is enough.
    if (!shown()) {
      wAp->displayed |= 0x200;
      InvalidateRect(w, nullptr, TRUE);
    } else {
      made->tdraw(w, 0);
    }
  }
  made->invalRect(0);
  return made;
}

void editService::makeHandles() {
  devTrans* t = view();
  if (!t || !item) return;
  location base;
  vector out, across;
  const location c = item->getServLocs(base, out, across);
  handleLoc = c;
  // Handles 0 and 1 both move the item. Handle 2, farther out, turns it and exists only for items
  // without a wall, which keep an angle of their own.
  const int n = item->wall ? 2 : 3;
  editHandle* hs = editGen::makeHandles(n);
  const location pts[3] = {location(c.x + out.x * 9, c.y + out.y * 9), c, location(c.x + out.x * 21, c.y + out.y * 21)};
  for (int i = 0; i < n; ++i) {
    const location q = t->toDev(pts[i]);
    hs[i].x = static_cast<int16>(std::trunc(q.x + 0.5));
    hs[i].y = static_cast<int16>(std::trunc(q.y + 0.5));
    hs[i].tag = static_cast<int16>(i);
    hs[i].kind = i == 0 ? 10 : i == 1 ? 1 : 2;
    hs[i].help = i == 2 ? 162 : 161;
    hs[i].cursor = static_cast<BYTE>(graphics::arrowCur(1, i == 2 ? 3 : 2));
  }
  handleSize = static_cast<int16>(std::max(1.0, std::trunc(2.5 * t->toDevT.sx)));
  hitTol = handleSize;
}

editGen* editService::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  devTrans* t = view();
  drawHandles(w, 1);
  if (!t || !item || currHandle < 0) return nullptr;
  if (cG && cG->cursors[0]) SetCursor(cG->cursors[0]);
  const location press = t->toLog(devPoint(position));
  location base;
  vector out, across;
  const location c = item->getServLocs(base, out, across);
  // For a turn dragLoc is the fixed pivot, the item's centre; for a move it follows the mouse.
  dragLoc = currHandle == 2 ? c : press;
  // The item leaves the screen while its copy follows the mouse.
  service* keep = item->next;
  // Pointing next at the item itself makes it a ring of one while it is erased. The saved link
  // must go straight back, or the rest of the ring would be lost.
  item->next = item;
  textSignal = 2;
  item->tdraw(w, 1);
  item->next = keep;
  item->invalRect(1);
  ghost.type = item->type;
  ghost.angle = item->angle;
  // The ghost stands on no wall, so along and offset hold plan x and y.
  ghost.along = static_cast<float>(dragLoc.x);
  ghost.offset = static_cast<float>(dragLoc.y);
  ghost.tdraw(w, 0);
  return this;
}

void editService::execEdit(HWND w, LPARAM position) {
  devTrans* t = view();
  if (!t || !item) return;
  ghost.tdraw(w, 1);
  const location q = t->toLog(devPoint(position));
  if (currHandle == 2) {
    location to = q;
    // With the mouse exactly on the pivot there is no direction, so the last angle stays.
    if (std::hypot(q.x - dragLoc.x, q.y - dragLoc.y) > 0) ghost.angle = static_cast<int16>(angleX::stdAngle(dragLoc, to));
  } else {
    dragLoc = q;
    ghost.along = static_cast<float>(q.x);
    ghost.offset = static_cast<float>(q.y);
  }
  ghost.tdraw(w, 0);
}

void editService::finishEdit(HWND w) {
  if (!item) return;
  ghost.tdraw(w, 1);
  ghost.type = -1;
  service* keep = item->next;
  // initEdit took the item off the screen alone, so it is drawn back alone at its old place before
  // the whole ring is erased.
  item->next = item;
  item->tdraw(w, 0);
  item->next = keep;
  item->tdrawRing(w, 1);
  wall* oldWall = item->wall;
  const float oldAlong = item->along, oldOffset = item->offset;
  const int16 oldSide = item->side;
  // The item must leave its list before find runs, or find could hit the item itself and set the
  // wall variables from that.
  item->servRemove(1);
  location at = currHandle == 2 ? handleLoc : dragLoc;
  find(at);
  const int c = item->getType();
  if (clWall) {
    item->along = static_cast<float>(distAlongW[clii]);
    item->side = static_cast<int16>(clSide);
    item->offset = 0;
    item->servAdd(clWall);
  } else if (c == 4 || c == 6) {
    // The move is refused and the saved position, face and wall go back. They were read before
    // servRemove for this case.
    userErr(14111);
    item->along = oldAlong;
    item->offset = oldOffset;
    item->side = oldSide;
    item->servAdd(oldWall);
  } else {
    item->wall = nullptr;
    item->along = static_cast<float>(at.x);
    item->offset = static_cast<float>(at.y);
    item->angle = ghost.angle;
    item->servAdd(nullptr);
  }
  item->setup();
  item->tdrawRing(w, 0);
  item->invalRect(0);
}

void editService::dblClick(HWND w) { (void)w; }
lobject* editService::getObject() { return item; }
void editService::tmpDraw(HWND w, int how) {
  (void)w;
  (void)how;
}
void editService::deleteObject() {
  if (!item) return;
  if (HWND w = currentWindow()) item->tdrawRing(w, 1);
  cHeapDelete(item);
  item = nullptr;
}
void editService::memCheck() { memCheckBlock(this, sizeof(editService)); }
int16 editService::which() const { return cc::editService; }

// A ring is a circular list whose head carries ringHead and whose last item points back to the
// head.
int connectItems(service* a, service* b) {
  if (!a || !b) return 0;
  plan* p = currentPlan();
  HWND w = wAp && (wAp->displayed & 0x200) ? wAp->hWnd : nullptr;
  if (a == b) {
    a->disconnect();
    if (w) a->tdraw(w, 0);
    if (p) ++p->changeCount;
    return 0;
  }
  auto isEnd = [](service* s) { return s->ringHead || s->next->ringHead; };
  if (!isEnd(a) || !isEnd(b)) return 14109;
  // The head and the last item of one ring are neighbours, so this also refuses to join a ring to
  // itself.
  if (a->next == b || b->next == a) return 14110;
  if (w) {
    a->tdrawRing(w, 1);
    b->tdrawRing(w, 1);
  }
  // Two heads or two last items can't be spliced directly, so one ring is reversed; a last item
  // and a head just trade places.
  if (!a->ringHead && b->ringHead) std::swap(a, b);
  else if (a->ringHead && b->ringHead) reverseConnect(b);
  else if (!a->ringHead && !b->ringHead) reverseConnect(a);
  // a is now a head and b a last item (a single item is both).
  service* before = a->prev();
  a->ringHead = 0;
  // With rings A1 A2 and B1 B2, a is A1 and b is B2: A2 now points to B1 and B2 to A1, giving B1
  // B2 A1 A2. Clearing a's ringHead leaves B1 as the one head.
  before->next = b->next;
  b->next = a;
  a->convertRing();
  if (w) a->tdrawRing(w, 0);
  if (p) ++p->changeCount;
  return 0;
}

editConnect* editConnect::startEdit(int mode) {
  (void)mode;
  editConnect* t = cHeapNew(new editConnect, 53);
  if (!t) return nullptr;
  t->armed = 1;
  return t;
}

void editConnect::finishEdit(HWND w) {
  if (captured) {
    ReleaseCapture();
    captured = 0;
  }
  band.draw(w);
  devTrans* t = view();
  if (!t) return;
  location A = t->toLog(location(band.x0, band.y0));
  location B = t->toLog(location(band.x1, band.y1));
  service* sA = editService::find(A);
  service* sB = editService::find(B);
  // Both ends of the line must hit an item, or nothing changes.
  if (!sA || !sB) return;
  if (const int m = connectItems(sA, sB)) userErr2(m);
}

void editConnect::dblClick(HWND w) { (void)w; }
lobject* editConnect::getObject() { return nullptr; }
void editConnect::memCheck() { memCheckBlock(this, sizeof(editConnect)); }
int16 editConnect::which() const { return cc::editConnect; }
