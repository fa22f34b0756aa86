/*
 * Keeps a staircase as an ordered chain of parts, flights with landings between them, and draws,
 * moves, measures, saves and reloads it. A part points back to its staircase, and
 * putInNewStaircase, split, mergeSection and the destructors keep that pointer in step with the
 * parts list. setHeights derives the riser height from the tread counts, gives the parts their
 * heights and calls setTreads, which rebuilds a flight's step lines. Drawing uses those lines, so
 * a flight whose length, place or base height changes needs setTreads afterwards. Moves travel
 * along the chain from part to part until a flight takes them up or the chain ends.
 */
#include "cabinets/stairs.h"

#include <cmath>
#include <cstring>

#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/dimennum.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

namespace {

bool isFlight(const lobject* o) { return o && o->which() == cc::stairSection; }
bool isLanding(const lobject* o) { return o && o->which() == cc::landing; }

// The position of a part in its staircase's list, -1 when it is in none.
int posOf(box2* part) { return part->listIndex; }

// With a null hdc the corners go to dxfPolygon first. Otherwise they are turned into device points
// for Polygon, which uses the pen and brush selected in hdc, so the caller selects its pen
// beforehand. When conv is not a devTrans, nothing is drawn.
void drawTriangle(HDC hdc, const location& a, const location& b, const location& c) {
  const location corners[3] = {a, b, c};
  // An outline, as the window draws it under the white brush.
  if (!hdc && dxfPolygon(corners, 3, false)) return;
  devTrans* t = dynamic_cast<devTrans*>(conv);
  if (!t) return;
  POINT pts[3];
  const location* in[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    const location d = t->toDev(*in[i]);
    pts[i].x = static_cast<long>(d.x);
    pts[i].y = static_cast<long>(d.y);
  }
  Polygon(hdc, pts, 3);
}

void writeRec(pictIO& io, const std::vector<std::uint8_t>& r) {
  io.write(reinterpret_cast<const char*>(r.data()), static_cast<int>(r.size()));
}

}  // namespace

stairCase* stairOf(box2* part) {
  if (isFlight(part)) return static_cast<stairSection*>(part)->stair;
  if (isLanding(part)) return static_cast<landing*>(part)->stair;
  return nullptr;
}

stairCase* putInNewStaircase(stairSection* f, plan* p) {
  // A flight that already has a staircase is refused, since two parts lists would then both hold
  // it and both delete it.
  if (!f || !p || f->stair) return nullptr;
  stairCase* s = cHeapNew(new stairCase(), 79);
  if (s->pAdd(p) < 0) {
    cHeapDelete(s);
    return nullptr;
  }
  s->parts.pAdd(f);
  f->stair = s;
  // Has to come last: it walks the parts list, and setTreads reads the riser height through
  // f->stair.
  s->setHeights();
  return s;
}

// ---- Staircase ----

stairCase::~stairCase() {
  for (int i = 0; i <= parts.lastSlot(); ++i) {
    box2* b = part(i);
    if (!b) continue;
    // The back pointer is cleared before the delete. Otherwise the flight's destructor would work
    // on this same list, delete its neighbours and, once the list was empty, delete this staircase
    // a second time.
    if (isFlight(b)) static_cast<stairSection*>(b)->stair = nullptr;
    if (isLanding(b)) static_cast<landing*>(b)->stair = nullptr;
    parts.pRemNo(i);
    cHeapDelete(b);
  }
  if (plan* p = currentPlan()) pRem(p);
}

int stairCase::pAdd(plan* p) {
  bool used[maxNumbers] = {};
  for (pnode* n = p->stairList.get(); n; n = n->next) {
    const int k = static_cast<stairCase*>(n->item)->stairNo;
    if (k >= 0 && k < maxNumbers) used[k] = true;
  }
  // Numbers given up by removed staircases are used again: with 0, 1 and 3 taken, the new one gets
  // 2. The list itself stays in order of adding, not of number.
  int k = 0;
  while (k < maxNumbers && used[k]) ++k;
  if (k == maxNumbers) return -1;
  stairNo = static_cast<int16>(k);
  p->stairList.pAddEnd(this);
  return k;
}

int stairCase::pRem(plan* p) {
  // A staircase that is not in the list is left as it is, so the destructor can call this after a
  // failed pAdd or an earlier removal.
  if (p->stairList.position(this) < 0) return stairNo;
  p->stairList.pRem(this);
  const int k = stairNo;
  stairNo = -1;
  return k;
}

stairCase* stairCase::at(int n, plan* p) {
  if (!p) return nullptr;
  for (pnode* e = p->stairList.get(); e; e = e->next)
    if (static_cast<stairCase*>(e->item)->stairNo == n) return static_cast<stairCase*>(e->item);
  return nullptr;
}

// Parts k and up move to a new staircase, and their back pointers follow. k must be at least 1, so
// that slot 0 stays behind. Heights are not worked out again: the parts keep the ones they had.
stairCase* stairCase::split(int k) {
  if (k < 1 || k > parts.lastSlot()) return nullptr;
  stairCase* s = cHeapNew(new stairCase(), 72);
  if (plan* p = currentPlan()) s->pAdd(p);
  // The upper staircase keeps the look of the lower one as well as its riser arithmetic.
  s->riserHeight = riserHeight;
  s->spareTread = spareTread;
  s->stairTread = stairTread;
  s->totalRise = totalRise;
  s->nosing = nosing;
  s->treadThick = treadThick;
  s->sideInset = sideInset;
  s->railSize = railSize;
  std::memcpy(s->style, style, sizeof style);
  std::memcpy(s->colors, colors, sizeof colors);
  // Taken once before the loop, because removing parts can lower lastSlot. The loop also relies on
  // a removal leaving the later parts in their slots.
  const int n = parts.lastSlot();
  for (int i = k; i <= n; ++i) {
    box2* b = part(i);
    if (!b) continue;
    parts.pRemNo(i);
    s->parts.pAdd(b);
    if (isFlight(b)) static_cast<stairSection*>(b)->stair = s;
    if (isLanding(b)) static_cast<landing*>(b)->stair = s;
  }
  return s;
}

// The parts of other are appended above this staircase's own, so other must be the upper one. This
// staircase keeps its number, look and riser height, and setHeights is not called here.
void stairCase::mergeSection(stairCase* other) {
  if (!other || other == this) return;
  for (int i = 0; i <= other->parts.lastSlot(); ++i) {
    box2* b = other->part(i);
    if (!b) continue;
    other->parts.pRemNo(i);
    parts.pAdd(b);
    if (isFlight(b)) static_cast<stairSection*>(b)->stair = this;
    if (isLanding(b)) static_cast<landing*>(b)->stair = this;
  }
  // By now other is empty, so its destructor deletes no parts and only takes it off the plan's
  // list.
  cHeapDelete(other);
}

void stairCase::reflect(const pvector& axis) {
  for (int i = 0; i <= parts.lastSlot(); ++i) {
    box2* b = part(i);
    if (isFlight(b)) {
      b->box2::reflect(axis);
      static_cast<stairSection*>(b)->setTreads();
    } else if (isLanding(b)) {
      static_cast<landing*>(b)->polyVector::reflect(axis);
      static_cast<landing*>(b)->fixLoHi();
    }
  }
}

// Runs in two passes: the first counts the risers of all flights, the second hands out base and
// top heights from the bottom up. The riser height must be known before the second pass, because
// setTreads uses it for the steps.
void stairCase::setHeights() {
  plan* p = currentPlan();
  int risers = 0;
  bool up = false;
  stairSection* first = nullptr;
  for (int i = 0; i <= parts.lastSlot(); ++i) {
    box2* b = part(i);
    if (!isFlight(b)) continue;
    auto* f = static_cast<stairSection*>(b);
    // The counts of the present lengths: a flight just drawn has none yet.
    int n = f->treads;
    f->treadRule(n, f->treadWidth);
    f->treads = static_cast<int16>(n);
    // A flight of 13 treads has 14 riser lines, one at each end and 12 between.
    risers += f->treads + 1;
    if (!f->drawnDown) up = true;
    if (!first) first = f;
  }
  double s = 0;
  if (up && risers > 0) {
    int ceiling = p ? p->roomDefaults.ceilingHeight : 96 * 16;
    if (p && first) {
      location at = first->getLoc(startEnd);
      boolean created = bFalse;
      room* r = p->setInSide(at, created, 0);
      // A room's own ceiling height wins over the plan's default, unless it holds the planHeight
      // marker. A room that setInSide made just for this question is deleted again.
      if (r && r->params.ceilingHeight != roomParam::planHeight) ceiling = r->params.ceilingHeight;
      if (r && created) cHeapDelete(r);
    }
    if (ceiling <= 0 || ceiling == roomParam::planHeight) ceiling = 96 * 16;
    totalRise = ceiling / 16.0 + 12.0;
    // With a ceiling of 1536 sixteenths the rise is 96 + 12 = 108 inches, and 14 risers give 7.71
    // each. With 10 risers the quotient 10.8 is cut to 8.5, and the stair then ends below
    // totalRise.
    riserHeight = std::min(totalRise / risers, 8.5);
  } else if (risers > 0) {
    riserHeight = 7.5;
    // When all flights are drawn down, the chain starts below the floor: 14 risers begin at -105,
    // and the last riser line comes out at 0.
    s = -7.5 * risers;
  }
  for (int i = 0; i <= parts.lastSlot(); ++i) {
    box2* b = part(i);
    if (!b) continue;
    // A flight climbs one riser per tread and a landing one more. The last flight's topHeight
    // therefore lies one riser below the full rise, which its final step line reaches.
    const int k = isFlight(b) ? static_cast<stairSection*>(b)->treads : 1;
    b->baseHeight = static_cast<int16>(static_cast<int>(s * 16 + 0.5));
    s += k * riserHeight;
    b->topHeight = static_cast<int16>(static_cast<int>(s * 16 + 0.5));
    if (isFlight(b)) static_cast<stairSection*>(b)->setTreads();
  }
}

// dir 0 passes the move to the part below, dir 1 to the part above. At either end of the chain it
// simply stops.
void stairCase::movePropCall(box2* p, int dir, const vector& v) {
  const int k = posOf(p);
  if (k < 0) return;
  box2* next = nullptr;
  if (dir == 0 && k > 0) next = part(k - 1);
  if (dir == 1 && k < parts.lastSlot()) next = part(k + 1);
  if (next) movePropogate(next, dir, v);
}

// A flight lying along v takes the move up by changing its length or sliding, and the chain beyond
// it stays put. A flight lying across v, or a landing, moves whole and passes v on.
void stairCase::movePropogate(box2* p, int dir, const vector& v) {
  if (isFlight(p)) {
    auto* f = static_cast<stairSection*>(p);
    const vector u = f->unitVector();
    const vector dv = unitOf(v);
    if (v.length > 0 && dv.parallelTo(u, 0.0001)) {
      // The side facing the part that moved: the upper end (3) when going down the chain, the
      // lower end (2) when going up.
      const whichSide s = static_cast<whichSide>(dir == 0 ? 3 : 2);
      const vector out = f->getSide(s).unitVectLeft();
      double d = v.length;
      // d counts outward from the side. If the part below moves 6 up along this flight, side 2
      // faces the other way, so d is -6 and a flight held above gets 6 shorter.
      if (!dv.sameAngleAs(out, 0.0001)) d = -d;
      f->moveSecSide(s, d);
    } else {
      f->moveObject(v);
      f->setTreads();
      movePropCall(f, dir, v);
    }
    f->snapIfCan();
  } else if (isLanding(p)) {
    p->moveObject(v);
    static_cast<landing*>(p)->snapIfCan();
    movePropCall(p, dir, v);
  }
}

void stairCase::moveAll(const vector& v) {
  for (int i = 0; i <= parts.lastSlot(); ++i)
    if (box2* b = part(i)) {
      b->moveObject(v);
      // Step lines hold their own coordinates and do not follow the box, so they are rebuilt at
      // the new place.
      if (isFlight(b)) static_cast<stairSection*>(b)->setTreads();
    }
}

void stairCase::draw(HDC hdc) {
  // In a DXF file a staircase, its label too, lies on the layer of the group it is drawn with.
  const int keep = setDXF(drawLayer);
  for (int i = 0; i <= parts.lastSlot(); ++i)
    if (box2* b = part(i)) b->draw(hdc);
  setDXF(keep);
}

void stairCase::setRect(RECT& r) {
  initRect(r);
  for (int i = 0; i <= parts.lastSlot(); ++i) {
    box2* b = part(i);
    RECT one;
    if (isFlight(b))
      setRectSec(static_cast<stairSection*>(b), one);
    else if (isLanding(b))
      setRectLand(static_cast<landing*>(b), one);
    else
      continue;
    mergeRect(r, one);
  }
}

std::vector<std::uint8_t> stairCase::record() const {
  plat::ByteWriter w(recordSize);
  w.putI16(0, recordSize);
  w.putI16(2, cc::stairCase);
  w.putF64(20, riserHeight);
  w.putF64(28, spareTread);
  w.putF64(36, stairTread);
  w.putF64(44, totalRise);
  w.putI16(52, nosing);
  w.putI16(54, treadThick);
  w.putI16(56, sideInset);
  w.putI16(58, railSize);
  w.putBytes(60, style, 6);
  w.putBytes(66, reserved, 4);
  w.putI16(70, stairNo);
  w.putBytes(72, colors, 8);
  return w.take();
}

bool stairCase::setRecord(const std::uint8_t* rec, std::size_t size, int version) {
  // Before version 106 every field stands two bytes earlier.
  const std::size_t o = version >= 106 ? 0 : 2;
  plat::ByteReader r(rec, size);
  // The numbers are read into locals and stored only when all reads have succeeded; the byte
  // arrays are filled directly.
  double rh = 0, sp = 0, st = 0, tr = 0;
  int16 no = 0, th = 0, si = 0, rs = 0, sn = 0;
  if (!(r.getF64(20 - o, rh) && r.getF64(28 - o, sp) && r.getF64(36 - o, st) && r.getF64(44 - o, tr) &&
        r.getI16(52 - o, no) && r.getI16(54 - o, th) && r.getI16(56 - o, si) && r.getI16(58 - o, rs) &&
        r.getBytes(60 - o, style, 6) && r.getBytes(66 - o, reserved, 4) && r.getI16(70 - o, sn) &&
        r.getBytes(72 - o, colors, 8)))
    return false;
  riserHeight = rh, spareTread = sp, stairTread = st, totalRise = tr;
  nosing = no, treadThick = th, sideInset = si, railSize = rs, stairNo = sn;
  return true;
}

void stairCase::write(pictIO& io) {
  writeRec(io, record());
  for (int i = 0; i <= parts.lastSlot(); ++i) {
    box2* b = part(i);
    if (isFlight(b)) {
      writeRec(io, static_cast<stairSection*>(b)->record());
    } else if (isLanding(b)) {
      auto* l = static_cast<landing*>(b);
      // Edges are collected first because the landing's record, which goes before them, needs
      // their count. Empty slots are skipped: edges in slots 0, 2 and 3 are numbered 0, 1 and 2.
      std::vector<std::vector<std::uint8_t>> edgeRecs;
      for (int e = 0; e <= l->edges.lastSlot(); ++e) {
        pvEdge* g = l->edge(e);
        if (!g) continue;
        plat::ByteWriter w(pvEdge::recordSize);
        w.putI16(0, pvEdge::recordSize);
        w.putI16(2, 3);
        g->putImage(w, 4);
        w.putI16(50, static_cast<int>(edgeRecs.size()));  // its place among the records written
        edgeRecs.push_back(w.take());
      }
      // The header's count is the number of edge records that really follow.
      writeRec(io, l->record(static_cast<int>(edgeRecs.size())));
      for (auto& e : edgeRecs) writeRec(io, e);
    }
  }
}

// ---- Flight ----

stairSection::~stairSection() {
  steps.deleteList();
  if (!stair) return;
  stairCase* s = stair;
  // The parts next to this flight go with it. The upper one is deleted first, while the index k
  // still holds for the lower one.
  const int k = posOf(this);
  if (k >= 0 && k < s->parts.lastSlot())
    if (box2* b = s->part(k + 1)) cHeapDelete(b);
  if (k > 0)
    if (box2* b = s->part(k - 1)) cHeapDelete(b);
  // Deleting a neighbouring landing split the staircase: this flight may be in another one now.
  s = stair;
  if (!s) return;
  s->parts.pRemComp(this);
  stair = nullptr;
  // The last part to leave takes the staircase with it.
  if (s->parts.numNodes() == 0) cHeapDelete(s);
}

void stairSection::memCheck() { memCheckBlock(this, sizeof(stairSection)); }

// Rounds the length to the nearest whole number of treads and spreads it evenly: 125 at a tread of
// 10 gives 13 treads of 9.62. Below half a tread n becomes 0 and w keeps its old value.
void stairSection::treadRule(int& n, double& w) const {
  const double t = stair && stair->stairTread > 0 ? stair->stairTread : 10.0;
  const double c = length / t + 0.5;
  // The count is a 16-bit field: a runaway length must not wrap it.
  n = c < 2000 ? static_cast<int>(c) : 2000;
  if (n > 0) w = length / n;
}

// Brings the steps in line with the flight's present length, place, base height and side walls.
// Existing step objects are reused, missing ones made and surplus ones deleted, so that treads
// equals steps.lastSlot() afterwards.
void stairSection::setTreads() {
  // The small surplus keeps the cut to whole sixteenths from losing one: 14 additions of 108/14
  // could end just under 108 and give 1727 instead of 1728.
  double b = baseHeight / 16.0 + 0.001;
  plan* p = currentPlan();
  pvector wallLine[2];
  bool hasWall[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    if (sideWall[i] < 0) continue;
    lobject* o = p ? p->wallArray.at(sideWall[i]) : nullptr;
    auto* w = o && (o->which() == cc::wall) ? static_cast<wall*>(o) : nullptr;
    if (!w || !w->unitVector().parallelTo(unitVector(), 0.0001)) {
      sideWall[i] = -1;
      continue;
    }
    // The wall's line is turned to run the same way as the flight, so that distances along it grow
    // towards the upper end.
    wallLine[i] = w->getAngle() != getAngle() ? -static_cast<pvector&>(*w) : static_cast<pvector&>(*w);
    hasWall[i] = true;
  }
  int n = treads;
  treadRule(n, treadWidth);
  treads = static_cast<int16>(n);
  const double r = stair ? stair->riserHeight : 7.5;
  pvector riser = -getSide(2);
  vector off = riser.unitVectLeft();
  off.length = treadWidth;
  for (int k = 0; k <= treads; ++k) {
    b += r;
    const int h = static_cast<int>(b * 16 + 0.0001);
    stepObj* s = step(k);
    if (!s) {
      s = cHeapNew(new stepObj(riser, h, this), 73);
      steps.pAddNo(s, k);
    } else {
      s->height = static_cast<int16>(h);
      static_cast<pvector&>(*s) = riser;
    }
    riser.location::x += off.x * off.length;
    riser.location::y += off.y * off.length;
    for (int e = 0; e < 2; ++e) {
      s->wallAt[e] = -1;
      if (!hasWall[e]) continue;
      const location end = s->getLoc(e == 0 ? startEnd : endEnd);
      // A step end lying more than 2 before the start of the wall's line gets no wall.
      if (wallLine[e].distAlong(startEnd, end) > -2.0) s->wallAt[e] = sideWall[e];
    }
  }
  for (int k = steps.lastSlot(); k > treads; --k)
    if (stepObj* s = step(k)) {
      steps.pRemNo(k);
      cHeapDelete(s);
    }
}

// Stretches the flight when its opposite side is held by a wall or by a neighbouring part, and
// otherwise shifts the whole box by d.
void stairSection::moveSecSide(whichSide side, double d) {
  const int si = static_cast<int>(side);
  const int other = si == 0 ? 1 : si == 1 ? 0 : si == 2 ? 3 : 2;
  const int k = posOf(this);
  const bool held = sideWall[other] >= 0 || (si == 3 && stair && k > 0) ||
                    (si == 2 && stair && k >= 0 && k < stair->parts.lastSlot());
  if (held) {
    moveSide(si, d, 0);
    setTreads();
  } else {
    moveBox(side, d);
    setTreads();
  }
}

void stairSection::snapIfCan() {
  // Walls are kept by number only while the side still lies along the wall's face.
  plan* p = currentPlan();
  for (int i = 0; i < 2; ++i) {
    if (sideWall[i] < 0) continue;
    lobject* o = p ? p->wallArray.at(sideWall[i]) : nullptr;
    if (!o || o->which() != cc::wall) {
      sideWall[i] = -1;
      continue;
    }
    auto* w = static_cast<wall*>(o);
    const pvector s = getSide(i);
    if (!w->unitVector().parallelTo(s.unitVector(), 0.0001)) sideWall[i] = -1;
  }
}

void stairSection::setRect(RECT& r) {
  if (stair)
    stair->setRect(r);
  else
    setRectSec(this, r);
}

void stairSection::draw(HDC hdc) {
  // Reports a tread count that does not match the steps, then goes on with the smaller of the two.
  if (treads != steps.lastSlot()) error(3403);
  // Never past the steps that exist: a repaint may come between a change and setTreads.
  const int n = std::min<int>(treads, steps.lastSlot());
  if (n < 0) {
    box2::draw(hdc);
    return;
  }
  for (int k = 0; k < n; ++k) {
    stepObj* a = step(k);
    stepObj* c = step(k + 1);
    if (!a || !c) continue;
    drawLine(hdc, a->getLoc(startEnd), c->getLoc(startEnd));
    drawLine(hdc, a->getLoc(startEnd), a->getLoc(endEnd));
    drawLine(hdc, a->getLoc(endEnd), c->getLoc(endEnd));
  }
  if (stepObj* e = step(n)) drawLine(hdc, e->getLoc(startEnd), e->getLoc(endEnd));
  if (treads < 2 || !stair || (cG && cG->refDrawing)) return;
  const int pos = posOf(this), last = stair->parts.lastSlot();
  auto treadsAt = [&](int i) {
    box2* b = stair->part(i);
    return isFlight(b) ? static_cast<stairSection*>(b)->treads : 0;
  };
  // Flights stand at even positions. The label belongs on the lowest flight when going up and on
  // the highest when drawn down, but moves to the next flight if that one has fewer than 2 treads.
  const bool labelled = (!drawnDown && pos == 0) || (drawnDown && pos == last) ||
                        (!drawnDown && pos == 2 && treadsAt(0) < 2) || (drawnDown && pos == last - 2 && treadsAt(last) < 2);
  if (!labelled) return;
  const double L = length;
  // The arrow keeps 7 clear at both ends: on a flight of 120 it is 106 long and runs from 7 to
  // 113. For a flight drawn down it starts at the top and points the other way.
  pvector arrow(locAlong(7.0, startEnd), vector(vector::x, vector::y, L - 14, angle));
  if (drawnDown) arrow = pvector(locAlong(L - 7.0, startEnd), vector(-vector::x, -vector::y, L - 14, -angle));
  location label = arrow.locAlong(3.0, startEnd);
  // Two treads leave no room for label and arrow in one line, so they are set side by side.
  if (treads == 2) {
    const vector rgt = arrow.unitVectRight(), lft = arrow.unitVectLeft();
    label = location(label.x + rgt.x * 4, label.y + rgt.y * 4);
    arrow.location::x += lft.x * 2;
    arrow.location::y += lft.y * 2;
  }
  plan* p = currentPlan();
  const COLORREF colour = p ? p->getColor(0) : 0;
  // The label stands over a riser line: solid on its own background, the line stops at its edges.
  drawNum2Solid(hdc, label, drawnDown ? "DN" : "UP", -5.5, colour);
  // On a narrow flight that background reaches over the long sides: they are drawn again.
  if (hdc)
    for (int side = 0; side < 2; ++side) {
      const pvector s = getSide(side);
      drawLine(hdc, s.getLoc(startEnd), s.getLoc(endEnd));
    }
  HPEN pen = CreatePen(PS_SOLID, 0, colour);
  HGDIOBJ old = SelectObject(hdc, pen);
  // The shaft runs from 12 to L - 17 along the arrow, so at a length of 29 or less nothing is left
  // of it and only the head is drawn.
  if (L - 14 > 15) drawLine(hdc, arrow.locAlong(12.0, startEnd), arrow.locAlong(L - 14 - 3, startEnd));
  const location tip = arrow.locAlong(L - 14 + 4, startEnd), base = arrow.locAlong(L - 14 - 3, startEnd);
  const vector side = arrow.unitVectLeft();
  const location b1(base.x + side.x * 2, base.y + side.y * 2), b2(base.x - side.x * 2, base.y - side.y * 2);
  drawTriangle(hdc, tip, b1, b2);
  // The old pen goes back first, since GDI does not delete a pen that is still selected.
  SelectObject(hdc, old);
  DeleteObject(pen);
}

void stairSection::tdraw(HWND hwnd, int) {
  if (length < 6.0 || width < 6.0) return;
  box2::tdraw(hwnd, 0);
}

void stairSection::tempOutline(HDC dc) {
  box2::draw(dc);
  // The count is worked out for the rubber band only: the steps are rebuilt by setTreads, and a
  // repaint in between must find the flight's counts matching its steps.
  int n = treads;
  double w = treadWidth;
  treadRule(n, w);
  const pvector base = -getSide(2);
  const vector up = base.unitVectLeft();
  // Only the inner lines are drawn, as the box already shows both ends: 13 treads give 12 lines.
  for (int k = 1; k < n; ++k) {
    const location a(base.location::x + up.x * w * k, base.location::y + up.y * w * k);
    const location b(a.x + base.vector::x * base.length, a.y + base.vector::y * base.length);
    drawLine(dc, a, b);
  }
}

std::vector<std::uint8_t> stairSection::record() const {
  plat::ByteWriter w(recordSize);
  w.putI16(0, recordSize);
  w.putI16(2, cc::stairSection);
  putImage(w, 4);
  w.putI16(50, listIndex);
  w.putBytes(80, reserved, 12);
  w.putF64(96, treadWidth);
  w.putI16(104, treads);
  w.putI16(106, drawnDown);
  return w.take();
}

bool stairSection::setRecord(const std::uint8_t* rec, std::size_t size) {
  if (size != static_cast<std::size_t>(recordSize)) return false;
  plat::ByteReader r(rec, size);
  double tw = 0;
  int16 n = 0, dn = 0;
  if (!getImage(r, 4) || !r.getBytes(80, reserved, 12) || !r.getF64(96, tw) || !r.getI16(104, n) ||
      !r.getI16(106, dn))
    return false;
  if (!std::isfinite(tw) || dn < 0 || dn > 1) return false;
  treadWidth = tw > 0 && tw < 1000 ? tw : 10.0;
  // Steps are not stored, so the count from the file is dropped. setTreads, usually through
  // setHeights, must run before the flight is drawn.
  treads = 0;
  drawnDown = dn;
  closed = 0;
  return true;
}

void setRectSec(stairSection* s, RECT& r) {
  const int16 t = s->topHeight;
  // Measures the flight as if it were 576 sixteenths, or 36 inches, taller, then restores the
  // height. The call names box2::setRect because the flight's own setRect would lead back here
  // through the staircase.
  s->topHeight = static_cast<int16>(t + 576);
  s->box2::setRect(r);
  s->topHeight = t;
}

void setRectLand(landing* l, RECT& r) {
  const int16 t = l->topHeight, b = l->baseHeight;
  l->topHeight = static_cast<int16>(t + 576);
  l->polyVector::setRect(r);
  l->topHeight = t;
  l->baseHeight = b;
}
