/*
 * Joins flights of stairs with landings, reads staircases from plan records and checks the result.
 * makeLanding picks two flights near a click, lets lineUpSections move them into position, builds
 * the landing's ring of edges between them and links it into the staircase. The parts of a
 * staircase alternate, beginning and ending with a flight, and the linking, reading and checking
 * code all rest on that order. When reading, caseRecord comes first, partRecord and edgeRecord
 * fill the staircase, and finish tests what can be known only once the records are in.
 */
#include <cmath>
#include <cstring>
#include <set>

#include "cabinets/stairs.h"
#include "geometry/anglex.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "platform/bytes.h"
#include "shell/shelllink.h"

namespace {

bool isFlight(const lobject* o) { return o && o->which() == cc::stairSection; }
bool isLanding(const lobject* o) { return o && o->which() == cc::landing; }

pvector lineFrom(const location& a, const vector& dir, double len) {
  return pvector(a, vector(dir.x, dir.y, len, dir.angle));
}

// Gives the line an angle code when its direction lies within 0.0001 of a coded one; otherwise the
// line stays as it is.
void codeOf(pvector& e) {
  const int c = angleX::closeAngle(&static_cast<vector&>(e), 0.0001);
  if (c) e.setAngle(c);
}

double ptDist(const location& a, const location& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool hasWall(const stairSection* s) { return s->sideWall[0] >= 0 || s->sideWall[1] >= 0; }

// Makes the line end at p, keeping its start.
void endAt(pvector& e, const location& p) {
  const location s = e.getLoc(startEnd);
  e = pvector(s, p, 0);
  codeOf(e);
}

}  // namespace

// The flags repeat on the edges what loEdge and hiEdge say by index: 0x100 for the lower flight's
// edge, 0x200 for the upper one's. fixLoHi finds the indices again from them.
landing::landing(const pvector* lines, int count, int lo, int hi) : polyVector(lines, count, 1) {
  loEdge = static_cast<int16>(lo);
  hiEdge = static_cast<int16>(hi);
  if (pvEdge* e = edge(lo)) e->flags |= 0x100;
  if (pvEdge* e = edge(hi)) e->flags |= 0x200;
}

landing::~landing() {
  if (stair) {
    stairCase* s = stair;
    // The index is read before the landing leaves the list, because split needs the place where it
    // stood. A staircase left without parts is deleted instead. A landing that was not linked
    // skips all this.
    const int k = listIndex;
    s->parts.pRemComp(this);
    stair = nullptr;
    if (s->parts.numNodes() == 0)
      cHeapDelete(s);
    else
      s->split(k);
  }
}

void landing::fixLoHi() {
  // An edge that carries no such flag leaves its index at -1, which finish takes as unmarked.
  loEdge = hiEdge = -1;
  for (int i = 0; i <= edges.lastSlot(); ++i)
    if (pvEdge* e = edge(i)) {
      if (e->flags & 0x100) loEdge = static_cast<int16>(i);
      if (e->flags & 0x200) hiEdge = static_cast<int16>(i);
    }
}

void landing::snapIfCan() {
  // Edges keep a wall only while they still run along it.
  plan* p = currentPlan();
  for (int i = 0; i <= edges.lastSlot() && i < maxEdges; ++i) {
    pvEdge* e = edge(i);
    if (!e || e->wallNo < 0) continue;
    lobject* o = p ? p->wallArray.at(e->wallNo) : nullptr;
    // A number that finds no wall is cleared too, and so is one whose wall has turned away from
    // the edge.
    if (!o || o->which() != cc::wall || !static_cast<wall*>(o)->unitVector().parallelTo(e->unitVector(), 0.0001))
      e->wallNo = -1;
  }
}

void landing::setRect(RECT& r) {
  if (stair)
    stair->setRect(r);
  else
    setRectLand(this, r);
}

// Collects up to three flights in order of distance from the click, measured to the nearer end of
// each. On success it returns 0 with the lower flight in found[0] and the upper in found[1];
// otherwise it shows a message and returns 1.
int landing::findLandSections(const location& click, stairSection* found[3]) {
  plan* p = currentPlan();
  double dist[3] = {0, 0, 0};
  int end[3] = {0, 0, 0};
  int held = 0;
  found[0] = found[1] = found[2] = nullptr;
  if (p)
    for (pnode* n = p->stairList.get(); n; n = n->next) {
      auto* s = static_cast<stairCase*>(n->item);
      for (int i = 0; i <= s->parts.lastSlot(); ++i) {
        box2* b = s->part(i);
        if (!isFlight(b)) continue;
        auto* f = static_cast<stairSection*>(b);
        const double d0 = ptDist(click, f->getLoc(startEnd)), d1 = ptDist(click, f->getLoc(endEnd));
        const double d = std::min(d0, d1);
        const int e = d1 < d0 ? 1 : 0;
        // Finds the slot that keeps the distances ascending. With 10 and 30 held, a flight at 20
        // goes to slot 1 and the 30 moves to slot 2; equal distances keep the order they were
        // found in.
        int at = held;
        for (int k = 0; k < held; ++k)
          if (dist[k] > d) {
            at = k;
            break;
          }
        if (at >= 3) continue;
        // Moves entries from the back so none is overwritten before it is copied; when three are
        // held, the farthest drops out.
        for (int k = std::min(held, 2); k > at; --k) {
          found[k] = found[k - 1];
          dist[k] = dist[k - 1];
          end[k] = end[k - 1];
        }
        found[at] = f;
        dist[at] = d;
        end[at] = e;
        if (held < 3) ++held;
      }
    }
  // The second flight may be no farther away than twice its width: 72 for a flight 36 wide. The
  // count is tested first because found[1] is null with fewer than two flights.
  if (held < 2 || dist[1] > 2 * found[1]->width) {
    userErr2(17001);
    return 1;
  }
  if (found[0]->drawnDown != found[1]->drawnDown) {
    userErr2(17005);
    return 1;
  }
  // A landing joins the end of one flight to the start of the other, so two starts or two ends at
  // the click cannot be joined.
  if (end[0] == end[1]) {
    userErr2(17002);
    return 1;
  }
  // A flight that has its start at the click leads away from the landing, so it is the upper one.
  if (end[0] == 0) std::swap(found[0], found[1]);
  return 0;
}

// Sorts the joint by the angle between the flights and moves or stretches them to suit. turn
// becomes 0 for nearly straight, 1 for a bend up to about 45 degrees, 2 for a sharper one and 3
// for a reversal; side tells makeLanding which flight's edge begins the ring. Returns 1 when
// refused.
int landing::lineUpSections(const location&, stairSection* found[], int& turn, int& side) {
  stairSection* L = found[0];
  stairSection* U = found[1];
  const vector uL = L->unitVector(), uU = U->unitVector();
  const double dot = uL.x * uU.x + uL.y * uU.y;
  const double sine = uL.x * uU.y - uL.y * uU.x;
  const location uStart = U->getLoc(startEnd);
  // For flights running almost opposite ways the sign of the sine means little, so the side of L
  // on which U starts decides instead.
  if (std::fabs(sine) < 0.01 && !uL.sameAngleAs(uU, 0.0001))
    side = L->DistToLoc(uStart) > 0 ? 0 : 1;
  else
    side = sine > 0 ? 1 : 0;
  auto tooShort = [&](double e1, double e2) {
    // e1 and e2 are the changes in length, negative when shortening, and both flights must stay at
    // least 5 long. This is tested before either is moved: a flight of 40 shortened by 36 would be
    // 4 and is refused.
    if (L->length + e1 < 5 || U->length + e2 < 5) {
      userErr2(17008);
      return true;
    }
    return false;
  };
  auto centreRule = [&]() {
    int par = 0;
    const location C = static_cast<pvector&>(*L).cross(static_cast<pvector&>(*U), par);
    const double x1 = L->distAlong(startEnd, C) - L->length;
    const double x2 = U->distAlong(startEnd, C);
    // Leaves both flight ends equally far from the crossing of the centre lines and the summed
    // length unchanged. If L ends 50 short of the crossing and U starts 30 past it, e is 10: L
    // grows by 10, U shrinks by 10, and both stand 40 away.
    const double e = (x1 + x2) / 2;
    if (par || tooShort(e, -e)) return 1;
    L->moveSecSide(static_cast<whichSide>(3), e);
    U->moveSecSide(static_cast<whichSide>(2), -e);
    return 0;
  };
  if (dot > 0.95) {
    turn = 0;
    const bool wl = hasWall(L), wu = hasWall(U);
    // Flights along walls stay where they are. With two of them nothing moves, and the landing has
    // to take up the offset.
    if (wl && wu) return 0;
    double off = L->DistToLoc(uStart);
    // An offset of 6 is shared as 3 and 3 when neither flight has a wall; otherwise the free one
    // moves the full 6.
    if (!wl && !wu) off /= 2;
    if (!wl) {
      vector r = L->unitVectRight();
      r.length = off;
      L->moveObject(r);
      L->setTreads();
    }
    if (!wu) {
      vector l = U->unitVectLeft();
      l.length = off;
      U->moveObject(l);
      U->setTreads();
    }
    return 0;
  }
  if (dot > 0.708) {
    turn = 1;
    return 0;
  }
  if (dot >= -0.708) {
    turn = 2;
    // These are the two sides on the inside of the bend. Side 1 is reversed so that, like side 0,
    // it runs the way its flight does and distances along it count from the flight's start.
    const pvector li = sine > 0 ? L->getSide(0) : -L->getSide(1);
    const pvector ui = sine > 0 ? U->getSide(0) : -U->getSide(1);
    int par = 0;
    const location C = li.cross(ui, par);
    if (par) return centreRule();
    const double D = ptDist(li.getLoc(endEnd), ui.getLoc(startEnd));
    // The inner corner lies beyond both flights and the gap is 12 or more, so there is room to
    // keep them apart and centre the landing between them.
    if (li.distAlong(startEnd, C) > li.length && ui.distAlong(startEnd, C) < 0 && D >= 12) return centreRule();
    // Otherwise both flights are brought to the inner corner. On an L 100 long with the corner at
    // 92, e1 is -8; with the corner 5 past the start of U, e2 is -5.
    const double e1 = L->distAlong(startEnd, C) - L->length;
    const double e2 = -U->distAlong(startEnd, C);
    if (tooShort(e1, e2)) return 1;
    L->moveSecSide(static_cast<whichSide>(3), e1);
    U->moveSecSide(static_cast<whichSide>(2), e2);
    return 0;
  }
  if (dot >= -0.95) {
    turn = 2;
    return centreRule();
  }
  turn = 3;
  const double p = L->distAlong(startEnd, uStart);
  // Brings the end of L and the start of U level by sharing the difference. With L 100 long and U
  // starting at 110 along it, e is 5: L grows to 105 and U gives up 5.
  const double e = (p - L->length) / 2;
  if (tooShort(e, -e)) return 1;
  L->moveSecSide(static_cast<whichSide>(3), e);
  U->moveSecSide(static_cast<whichSide>(2), -e);
  return 0;
}

landing* landing::makeLanding(const location& click) {
  plan* p = currentPlan();
  if (!p) return nullptr;
  stairSection* found[3] = {};
  if (findLandSections(click, found)) return nullptr;
  stairSection* L = found[0];
  stairSection* U = found[1];
  stairCase* S1 = L->stair;
  stairCase* S2 = U->stair;
  if (!S1 || !S2) return nullptr;
  // The joined staircase may have at most 4 flights.
  if (S1 != S2 && S1->flightCount() + S2->flightCount() > 4) {
    userErr(17009);
    return nullptr;
  }
  // Whether the flights can be joined is known before anything moves: a refused landing leaves
  // the flights where they were.
  if (S1 == S2) {
    // The landing goes between the two flights, so within one staircase they must be neighbours in
    // its list.
    if (U->listIndex != L->listIndex + 1) {
      userErr(17003);
      return nullptr;
    }
  } else if (L->listIndex != S1->last() || U->listIndex != 0) {
    userErr(17004);
    return nullptr;
  }
  p->update3D(L, 1, 0);
  p->update3D(U, 1, 0);
  const pvector beforeL = *L, beforeU = *U;
  int turn = 0, side = 0;
  if (lineUpSections(click, found, turn, side)) {
    // The comparison is exact, so any shift of the start or change of length counts.
    auto same = [](const pvector& a, const pvector& b) {
      return a.location::x == b.location::x && a.location::y == b.location::y && a.length == b.length;
    };
    // A flight that moved before the refusal is a change to save.
    if (!same(beforeL, *L) || !same(beforeU, *U)) p->update3D(S1, 2, 0);
    return nullptr;
  }
  // The end side of the lower flight and the start side of the upper are reversed, because the
  // landing's ring passes them in the opposite direction to the flights' own outlines.
  pvector a = -L->getSide(3);
  pvector b = -U->getSide(2);
  pvector E[8];
  int count = 0, lo = 0, hi = 0;
  if (turn == 0) {
    E[0] = a;
    E[1] = pvector(a.getLoc(endEnd), b.getLoc(startEnd), 0);
    E[2] = b;
    E[3] = pvector(b.getLoc(endEnd), a.getLoc(startEnd), 0);
    codeOf(E[1]);
    codeOf(E[3]);
    count = 4;
    lo = 0;
    hi = 2;
  } else {
    // E[0] and E[N] are the flights' sides, the edges between them form the outer boundary, and
    // E[N + 1] closes the ring on the inside. A reversal needs three outer edges, the other bends
    // two. Swapping a and b by side keeps the ring running the same way round for both directions
    // of bend.
    const int N = turn == 3 ? 4 : 3;
    E[0] = side == 0 ? a : b;
    E[N] = side == 0 ? b : a;
    lo = side == 0 ? 0 : N;
    hi = side == 0 ? N : 0;
    codeOf(E[0]);
    codeOf(E[N]);
    const double far = 1000.0;
    // Both outer edges start as lines far longer than needed, square to the flights' sides, and
    // endAt then cuts them at their crossing.
    E[1] = lineFrom(E[0].getLoc(endEnd), E[0].unitVectRight(), far);
    E[N - 1] = lineFrom(E[N].getLoc(startEnd), E[N].unitVectRight(), far);
    int par = 0;
    if (N == 3) {
      const location K = E[1].cross(E[2], par);
      if (par) return nullptr;
      endAt(E[1], K);
      endAt(E[2], K);
      // This edge was built outward from E[3], so it is reversed to follow on from E[1] round the
      // ring.
      E[2] = -E[2];
    } else {
      const vector u4 = E[4].unitVector(), u0 = E[0].unitVector();
      vector v(u4.x + u0.x, u4.y + u0.y, 0);
      const double vl = std::hypot(u4.x + u0.x, u4.y + u0.y);
      if (vl < 1e-6) return nullptr;
      // Sets the landing's depth from the flight's width. When the two sides run the same way vl
      // is 2, so a side of 36 gives a depth of 36; a small angle between them makes it slightly
      // more.
      const double s = 2 * E[0].length / vl;
      const location P = E[1].locAlong(s, startEnd);
      vector mv = -unitOf(v);
      E[2] = lineFrom(P, mv, far);
      const location K = E[2].cross(E[3], par);
      if (par) return nullptr;
      endAt(E[2], K);
      endAt(E[1], P);
      endAt(E[3], K);
      E[3] = -E[3];
    }
    E[N + 1] = pvector(E[N].getLoc(endEnd), E[0].getLoc(startEnd), 0);
    codeOf(E[N + 1]);
    // When the flights meet at the inner corner the closing edge has no length and is left out: a
    // bend then has 4 edges instead of 5, a reversal 5 instead of 6.
    count = E[N + 1].length < 0.01 ? N + 1 : N + 2;
  }
  landing* l = cHeapNew(new landing(E, count, lo, hi), 74);
  if (l->linkToSections(found)) {
    // The landing has no staircase yet, so its destructor leaves the parts list alone. The flights
    // have already moved, which is why the update follows.
    cHeapDelete(l);
    p->update3D(S1, 2, 0);
    return nullptr;
  }
  l->snapIfCan();
  p->update3D(l->stair, 2, 0);
  return l;
}

int landing::linkToSections(stairSection* found[]) {
  stairCase* S1 = found[0]->stair;
  stairCase* S2 = found[1]->stair;
  if (!S1 || !S2) return 1;
  if (S1 == S2) {
    if (found[1]->listIndex != found[0]->listIndex + 1) {
      userErr(17003);
      return 1;
    }
    // Taking the upper flight's index puts the landing between the two.
    S1->parts.pAddNo(this, found[1]->listIndex);
  } else {
    if (found[0]->listIndex != S1->last() || found[1]->listIndex != 0) {
      userErr(17004);
      return 1;
    }
    // The landing is added before the second staircase's parts are merged in, so it ends up
    // between the flights.
    S1->parts.pAdd(this);
    S1->mergeSection(S2);
  }
  stair = S1;
  S1->setHeights();
  return 0;
}

std::vector<std::uint8_t> landing::record(int edgeCount) const {
  plat::ByteWriter w(recordSize);
  w.putI16(0, recordSize);
  w.putI16(2, cc::landing);
  putImage(w, 4);
  w.putI16(84, edgeCount);
  // Bytes that setRecord read are written back unchanged, so a plan keeps them when saved.
  w.putBytes(94, reserved, 12);
  w.putI16(110, loEdge);
  w.putI16(112, hiEdge);
  return w.take();
}

// Before version 106 the record has its edge indices at other offsets and no count of edges. The
// count then comes back as -1, and the edges arrive later through edgeRecord.
bool landing::setRecord(const std::uint8_t* rec, std::size_t size, int version, int& edgeCount) {
  if (size != static_cast<std::size_t>(recordSize)) return false;
  plat::ByteReader r(rec, size);
  int16 n = 0, lo = -1, hi = -1;
  if (!getImage(r, 4)) return false;
  if (version >= 106) {
    if (!r.getI16(84, n) || !r.getBytes(94, reserved, 12) || !r.getI16(110, lo) || !r.getI16(112, hi)) return false;
  } else {
    n = -1;  // the edges that follow are counted as they come
    if (!r.getI16(102, lo) || !r.getI16(104, hi)) return false;
  }
  edgeCount = n;
  loEdge = lo;
  hiEdge = hi;
  closed = 1;
  return true;
}

// ---- Reading ----

namespace {

bool readEdge(landing* l, const std::uint8_t* rec, std::size_t size, std::string& why) {
  if (!rec || size != pvEdge::recordSize) {
    why = "a landing edge record of the wrong size";
    return false;
  }
  plat::ByteReader r(rec, size);
  int16 code = 0;
  pvEdge* e = cHeapNew(new pvEdge(), 75);
  if (!(r.getI16(2, code) && code == 3 && e->getImage(r, 4))) {
    cHeapDelete(e);
    why = "a damaged landing edge";
    return false;
  }
  // Tested before the edge is added, so the landing never grows past maxEdges here. Up to that
  // point the edge belongs to this function, which deletes it on failure.
  if (l->edges.lastSlot() + 1 >= landing::maxEdges) {
    cHeapDelete(e);
    why = "a landing of more than 40 edges";
    return false;
  }
  l->edges.pAdd(e);
  return true;
}

// No flight of a plan is anywhere near this long; it bounds the step count of a damaged one.
constexpr double kMaxFlight = 4800.0;

bool saneLength(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

}  // namespace

stairCase* stairRead::caseRecord(plan& p, const std::uint8_t* rec, std::size_t size, int version,
                                 std::string& why) {
  // Records before version 106 are 2 bytes shorter, though the full size is accepted for them as
  // well.
  const std::size_t want = version >= 106 ? stairCase::recordSize : stairCase::recordSize - 2;
  if (size != want && size != static_cast<std::size_t>(stairCase::recordSize)) {
    why = "a staircase record of the wrong size";
    return nullptr;
  }
  stairCase* s = cHeapNew(new stairCase(), 76);
  if (!s->setRecord(rec, size, version)) {
    cHeapDelete(s);
    why = "a damaged staircase record";
    return nullptr;
  }
  // Riser height, tread and floor height divide and multiply every flight's steps.
  if (!saneLength(s->riserHeight, 1.0, 24.0) || !saneLength(s->stairTread, 2.0, 480.0) ||
      !saneLength(s->totalRise, 1.0, 2000.0) || !std::isfinite(s->spareTread)) {
    cHeapDelete(s);
    why = "a staircase with impossible riser or tread sizes";
    return nullptr;
  }
  // Numbers name the staircase's 3D surfaces: a number outside 0 to 39 or taken twice is
  // replaced by a free one.
  const int want_no = s->stairNo;
  bool taken = want_no < 0 || want_no >= stairCase::maxNumbers;
  for (pnode* n = p.stairList.get(); n && !taken; n = n->next)
    if (static_cast<stairCase*>(n->item)->stairNo == want_no) taken = true;
  if (taken) {
    if (s->pAdd(&p) < 0) {
      // pAdd did not add it: 40 are there already.
      cHeapDelete(s);
      why = "more than 40 staircases";
      return nullptr;
    }
    // pAdd was wanted for its free number; the staircase leaves the list again so that it can go
    // to the end.
    p.stairList.pRem(s);
  }
  // Kept in file order, so that a plan read and saved again gives the same file.
  p.stairList.pAddEnd(s);
  return s;
}

bool stairRead::partRecord(stairCase* s, const std::uint8_t* rec, std::size_t size, int version,
                           const std::uint8_t* (*next)(void*, int&), void* ctx, std::string& why) {
  if (!s) {
    why = "a stair part without its staircase";
    return false;
  }
  const int code = plat::i16At(rec + 2);
  const int at = s->parts.lastSlot() + 1;
  box2* prev = at > 0 ? s->part(at - 1) : nullptr;
  if (code == cc::stairSection) {
    // A flight may come first or after a landing. prev is null for the first part, which also
    // makes the landing test below fail, so a staircase cannot begin with a landing.
    if (at > 0 && !isLanding(prev)) {
      why = "two flights without a landing between them";
      return false;
    }
    stairSection* f = cHeapNew(new stairSection(), 77);
    if (!f->setRecord(rec, size) || f->length > kMaxFlight || f->width > kMaxFlight ||
        std::fabs(f->location::x) > 1e6 || std::fabs(f->location::y) > 1e6) {
      cHeapDelete(f);
      why = "a damaged flight record";
      return false;
    }
    f->listIndex = -1;
    s->parts.pAdd(f);
    f->stair = s;
    // Older plans keep the tread in the flights, so the staircase takes it from there, the last
    // flight read deciding. This comes before setTreads, which lays out the steps.
    if (version < 106) s->stairTread = f->treadWidth;
    f->setTreads();
    return true;
  }
  if (code != cc::landing) {
    why = "a record of the wrong kind among stair parts";
    return false;
  }
  if (!isFlight(prev)) {
    why = "a landing that follows no flight";
    return false;
  }
  landing* l = cHeapNew(new landing(), 78);
  int count = 0;
  if (!l->setRecord(rec, size, version, count)) {
    cHeapDelete(l);
    why = "a damaged landing record";
    return false;
  }
  if (version >= 106 && (count < 3 || count > landing::maxEdges)) {
    cHeapDelete(l);
    why = "a landing with an impossible number of edges";
    return false;
  }
  // The edges are read before the landing joins the staircase, so a failure deletes just the
  // landing. With a count of -1 the loop does not run.
  for (int i = 0; i < count; ++i) {
    int len = 0;
    const std::uint8_t* e = next(ctx, len);
    if (!e || !readEdge(l, e, static_cast<std::size_t>(len), why)) {
      if (!e) why = "a landing whose edges are missing";
      cHeapDelete(l);
      return false;
    }
  }
  s->parts.pAdd(l);
  l->stair = s;
  return true;
}

bool stairRead::edgeRecord(stairCase* s, const std::uint8_t* rec, std::size_t size, std::string& why) {
  // The edge goes to the staircase's last part, so edge records have to follow their landing
  // directly.
  box2* b = s ? s->part(s->last()) : nullptr;
  if (!isLanding(b)) {
    why = "an edge record outside a landing";
    return false;
  }
  return readEdge(static_cast<landing*>(b), rec, size, why);
}

// Turns a single stair of the old form into a staircase with one flight: position, direction,
// depth as length, and width.
stairCase* stairRead::oldStair(plan& p, const std::uint8_t* rec, std::size_t size, std::string& why) {
  if (size != 144) {
    why = "an old stair record of the wrong size";
    return nullptr;
  }
  plat::ByteReader r(rec, size);
  double x = 0, y = 0, ux = 0, uy = 0, depth = 0;
  int16 code = 0, wd = 0;
  // The direction must be a unit vector to within 0.001, because the depth is used as the length
  // along it.
  if (!(r.getF64(6, x) && r.getF64(14, y) && r.getF64(24, ux) && r.getF64(32, uy) && r.getF64(40, depth) &&
        r.getI16(48, code) && r.getI16(50, wd)) ||
      !allFinite({x, y, ux, uy, depth}) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6 || depth <= 0 || depth > 100000 ||
      std::fabs(std::hypot(ux, uy) - 1) > 0.001 || wd <= 0) {
    why = "a damaged old stair record";
    return nullptr;
  }
  stairCase* s = cHeapNew(new stairCase(), 84);
  if (s->pAdd(&p) < 0) {
    cHeapDelete(s);
    why = "more than 40 staircases";
    return nullptr;
  }
  s->stairTread = 10.0;
  stairSection* f = cHeapNew(new stairSection(), 85);
  static_cast<pvector&>(*f) = pvector(location(x, y), vector(ux, uy, depth, code));
  f->width = wd;
  s->parts.pAdd(f);
  f->stair = s;
  f->setTreads();
  return s;
}

// Runs after reading, when the last part and the number of edges are settled. It stops at the
// first staircase that cannot be used and says why.
bool stairRead::finish(plan& p, std::string& why) {
  for (pnode* n = p.stairList.get(); n; n = n->next) {
    auto* s = static_cast<stairCase*>(n->item);
    if (s->last() < 0 || !isFlight(s->part(s->last()))) {
      why = "a staircase that does not end with a flight";
      return false;
    }
    for (int i = 0; i <= s->last(); ++i) {
      box2* b = s->part(i);
      if (!isLanding(b)) continue;
      auto* l = static_cast<landing*>(b);
      if (l->numEdges() < 3) {
        why = "a landing of fewer than 3 edges";
        return false;
      }
      // The stored indices must name edges; the edge flags are what the indices stand for.
      const int n2 = l->numEdges();
      // Indices out of range or equal, such as hiEdge 4 on a landing of 4 edges, are rebuilt from
      // the edge flags. If the flags do not name two different edges either, the plan is refused.
      if (l->loEdge < 0 || l->loEdge >= n2 || l->hiEdge < 0 || l->hiEdge >= n2 || l->loEdge == l->hiEdge) {
        l->fixLoHi();
        if (l->loEdge < 0 || l->hiEdge < 0 || l->loEdge == l->hiEdge) {
          why = "a landing whose flight edges are not marked";
          return false;
        }
      }
    }
  }
  return true;
}

// ---- Checking ----

std::string stairFaults(plan& p) {
  // Gathers faults one to a line and carries on after each, so an empty result means that none was
  // found. It changes nothing in the plan.
  std::string out;
  auto fault = [&](const std::string& s) { out += s + "\n"; };
  std::set<int> numbers;
  int idx = 0;
  for (pnode* n = p.stairList.get(); n; n = n->next, ++idx) {
    auto* s = static_cast<stairCase*>(n->item);
    const std::string name = "staircase " + std::to_string(idx);
    if (s->stairNo < 0 || s->stairNo >= stairCase::maxNumbers) fault(name + ": number out of range");
    if (!numbers.insert(s->stairNo).second) fault(name + ": number taken twice");
    if (s->last() < 0) fault(name + ": no parts");
    if (!allFinite({s->riserHeight, s->stairTread, s->totalRise})) fault(name + ": NaN");
    for (int i = 0; i <= s->last(); ++i) {
      box2* b = s->part(i);
      const std::string pn = name + " part " + std::to_string(i);
      if (!b) {
        fault(pn + ": hole");
        continue;
      }
      if (b->listIndex != i) fault(pn + ": list index " + std::to_string(b->listIndex));
      if (stairOf(b) != s) fault(pn + ": wrong staircase");
      // Flights stand at even places and landings at odd ones.
      const bool wantFlight = i % 2 == 0;
      if (wantFlight != isFlight(b)) fault(pn + ": flights and landings do not alternate");
      if (isFlight(b)) {
        auto* f = static_cast<stairSection*>(b);
        if (!allFinite({f->location::x, f->location::y, f->length, f->width, f->treadWidth}))
          fault(pn + ": NaN");
        // A flight has one step more than it has treads: 12 treads go with slots 0 to 12.
        if (f->steps.lastSlot() != f->treads) fault(pn + ": steps do not match treads");
        for (int k = 0; k <= f->steps.lastSlot(); ++k) {
          stepObj* st = f->step(k);
          if (!st || st->owner != f) fault(pn + ": bad step");
          else if (!allFinite({st->location::x, st->location::y, st->length})) fault(pn + ": NaN step");
        }
      } else if (isLanding(b)) {
        auto* l = static_cast<landing*>(b);
        const int ne = l->numEdges();
        if (ne < 3) fault(pn + ": fewer than 3 edges");
        if (i == s->last()) fault(pn + ": ends the staircase");
        for (int e = 0; e < ne; ++e) {
          pvEdge* g = l->edge(e);
          // The remainder makes the last edge's neighbour the first, so the closing joint is
          // tested too. Ends up to 0.05 apart count as joined.
          pvEdge* h = l->edge((e + 1) % ne);
          if (!g || !h) {
            fault(pn + ": edge hole");
            continue;
          }
          if (!allFinite({g->location::x, g->location::y, g->length})) fault(pn + ": NaN edge");
          else if (ptDist(g->getLoc(endEnd), h->getLoc(startEnd)) > 0.05) fault(pn + ": ring open at edge " + std::to_string(e));
        }
        // The index must name an existing edge that carries the matching flag, since the two are
        // meant to agree.
        auto flagged = [&](int at, int bit) {
          pvEdge* g = l->edge(at);
          return at >= 0 && at < ne && g && (g->flags & bit);
        };
        if (!flagged(l->loEdge, 0x100) || !flagged(l->hiEdge, 0x200)) fault(pn + ": lo/hi edges not flagged");
      }
    }
  }
  return out;
}
