/*
 * Builds the 3D box of one cabinet from six rings of plan points: bottom and top of the toe, the
 * box and the counter. makeCabBox3D drives the work: the sides are first linked and stretched to
 * what they stand against, then shared edges are marked, then ring corners are filled, and only
 * after that are faces made from them. All intermediate results travel in one cabStruct, so each
 * step relies on those before it. Ring points 0 and 1 are the ends of side 1, points 2 and 3 the
 * ends of side 0, and a corner cabinet adds point 4 and, unless its type is 2, point 5.
 */
#include "view3d/cab3d.h"

#include <algorithm>
#include <cmath>

#include "cabinets/cabinet.h"
#include "geometry/classcode.h"
#include "plan/plan.h"
#include "plan/subwall.h"
#include "view3d/cab3dparts.h"
#include "view3d/cabfront3d.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"

namespace {

cabinet* asCab(lobject* o) { return o && o->which() == cc::cabinet ? static_cast<cabinet*>(o) : nullptr; }

// A model of one room marks the cabinets it holds; any other cabinet is not there.
bool inModel(const cabinet* n) {
  const plan3D* m = buildPlan3D;
  // Without marks every cabinet counts as present; with them, an index outside the mark table
  // counts as absent.
  if (!m || !m->cabMarks) return true;
  return n->listIndex >= 0 && n->listIndex < m->cabMarkCount && m->cabMarks[n->listIndex] != 0;
}

int specialKind(const cabinet* c) { return c->special & 7; }
int specialSide(const cabinet* c) { return (c->special & 0x08) ? 1 : 0; }
bool hasToe(const cabinet* c) { return (c->type == 0 && c->bottomHeight == 0) || c->type == 1; }
bool hasBox(const cabinet* c) { return c->type != 3; }
bool hasCounter(const cabinet* c) { return c->type == 0 || c->type == 3; }
// The side of a neighbour that faces side i, within the four a cabinet has.
int facing(const cabinet* c, int i) { return std::clamp<int>(c->connectSide[i], 0, 3); }

void moveLine(pvector& l, const vector& dir, double d) {
  l.location::x += dir.x * d;
  l.location::y += dir.y * d;
}

// The build globals that the leaf builders change, put back when the cabinet is done.
struct buildGlobalsKept {
  int16 wallNo = gWallNo, trimType = gTrimType, trimNo = gTrimNo;
  ~buildGlobalsKept() { gWallNo = wallNo, gTrimType = trimType, gTrimNo = trimNo; }
};

}  // namespace

// Fills the side lines, links and cover ranges, and sets build[i] to 0 only where a neighbouring
// cabinet hides the whole side. The shifts are gathered first and applied in a later loop, so each
// gap is measured against the cabinet's unstretched sides.
void cabLinkSides(cabinet* c, cabStruct& cs, int build[4]) {
  double shift[4] = {};
  for (int i = 0; i < 4; ++i) {
    cs.sides[i] = c->getSide(i);
    cs.links[i] = c->connect[i];
    // The value stands for no neighbouring cabinet: being far below zero, it can't pass the tests
    // for an uncovered stretch.
    cs.coverRange[i][0] = cs.coverRange[i][1] = -1000.0;
    build[i] = 1;
    lobject* n = c->connect[i];
    if (!n) continue;
    const int their = facing(c, i);
    if (cabinet* nb = asCab(n)) {
      if (!inModel(nb)) {
        // The side is then treated as standing free: no link, no shift, and its face is built.
        cs.links[i] = nullptr;
        continue;
      }
      const pvector s = nb->getSide(their);
      shift[i] = -cs.sides[i].DistToLoc(s.getLoc(startEnd));
      // Of two abutting cabinets the lower-numbered one closes the gap.
      if (c->isCorner() || (c->listIndex > nb->listIndex && !nb->isCorner())) shift[i] = 0;
      // Abutting sides run in opposite directions, so this side's start is compared with the
      // neighbour's end and the reverse. A positive range means that this side sticks out past the
      // neighbour at that end.
      cs.coverRange[i][0] = cs.sides[i].distAlong(startEnd, s.getLoc(endEnd));
      cs.coverRange[i][1] = cs.sides[i].distAlong(endEnd, s.getLoc(startEnd));
      const bool uncovered = cs.coverRange[i][0] > 0.01 || cs.coverRange[i][1] > 0.01;
      // For example, with equal ends and both cabinets reaching from 0 to 552, the face is left
      // out; if the neighbour stops at 480, the strip above it would show, so the face is built.
      build[i] = uncovered || c->topHeight > nb->topHeight || c->bottomHeight < nb->bottomHeight ? 1 : 0;
    } else if (const subWall* w = dynamic_cast<const subWall*>(n)) {
      // The gap runs to the face of the wall, not its centre line, hence the half thickness taken
      // off. The sign is turned for face 0 because the distance is signed by the side of the line.
      shift[i] = w->DistToLoc(cs.sides[i].getLoc(startEnd)) - w->shalfthick(c->connectSide[i]);
      if (c->connectSide[i] == 0) shift[i] = -shift[i];
    }
  }
  for (int i = 0; i < 2; ++i) {
    cabinet* pt = c->cornerCab[i];
    cs.partners[i] = pt && inModel(pt) ? pt : nullptr;
  }
  // The side moves out onto what it stands against; the two sides that meet it grow to follow.
  // Each grows by the shift on its own length, which keeps the short sides of an L-shaped
  // corner cabinet the leg's length.
  static constexpr int grownAtEnd[4] = {2, 3, 1, 0}, grownAtStart[4] = {3, 2, 0, 1};
  // Gaps of up to 0.01 are left as they are. If side 0 moves out by 2, side 2 grows by 2 at its
  // end and side 3 by 2 at its start, so the outline stays closed.
  for (int j = 0; j < 4; ++j) {
    if (shift[j] <= 0.01) continue;
    moveLine(cs.sides[j], cs.sides[j].unitVectLeft(), shift[j]);
    cs.sides[grownAtEnd[j]].extendEnd(endEnd, shift[j]);
    cs.sides[grownAtStart[j]].extendEnd(startEnd, shift[j]);
  }
  // A plain box has its front built whatever stands before it.
  if (!c->isCorner()) {
    build[3] = 1;
    // The front keeps its link even to a cabinet outside the model.
    cs.links[3] = c->connect[3];
  }
}

// Moves a corner along the cabinet's depth and width by x: outward when x is positive, as for the
// counter's overhang, and inward when negative, as for the toe. A direction is skipped where the
// side is linked, so that counters and toes of neighbours meet flush.
location sideOffset(cabinet* c, cabStruct& cs, const location& at, double x, int side, int end) {
  const vector u = c->unitVector(), right = c->unitVectRight();
  const vector p = u * x, q = right * x;
  location r = at;
  if (side == 0 || side == 1) {
    const bool atBack = (side == 0 && end == 0) || (side == 1 && end == 1);
    if (atBack) {
      bool open = !cs.links[2];
      // A back against a cabinet's side 0 or 1 still counts as open when that neighbour leaves
      // part of it uncovered.
      if (!open && asCab(cs.links[2]) && c->connectSide[2] <= 1)
        open = cs.coverRange[2][0] > 0.01 || cs.coverRange[2][1] > 0.01;
      if (specialKind(c) == 0 && open) r = r - p;
    } else if (side == 1 || !c->connect[3]) {
      r = r + p;
    }
    const bool free = !cs.links[side] && !cs.partners[side];
    if (free) {
      // A cabinet narrower than 9 keeps its toe at full width, while an overhang is applied at any
      // width.
      if (c->width >= 9 || x > 0) r = side == 0 ? r - q : r + q;
    } else if (cs.links[side] && c->connectSide[side] == 2 &&
               (cs.coverRange[side][0] < -0.01 || cs.coverRange[side][1] < -0.01)) {
      r = side == 0 ? r + q : r - q;
    }
    return r;
  }
  if (side == 3) {
    r = r + q;
    if (!c->connect[3]) r = r + p;
    return r;
  }
  return r + q + p;
}

namespace {

// The six ring points at corner k from the plan point at, which lies at end e of side s.
void fillCorner(cabinet* c, cabStruct& cs, int k, const location& at, int s, int e) {
  const cabHeights h = cabRingHeights(*c);
  const location toe = hasToe(c) ? sideOffset(c, cs, at, -toeDepth, s, e) : at;
  const location over = hasCounter(c) ? sideOffset(c, cs, at, counterOver, s, e) : at;
  cs.toeBottom[k] = location3(toe, float(h.toeBottom));
  cs.toeTop[k] = location3(toe, float(h.toeTop));
  cs.boxBottom[k] = location3(at, float(h.boxBottom));
  cs.boxTop[k] = location3(at, float(h.boxTop));
  cs.counterBottom[k] = location3(over, float(h.counterBottom));
  cs.counterTop[k] = location3(over, float(h.counterTop));
}

}  // namespace

// Side 2 needs no case, because its ends are the corners filled for sides 1 and 0.
void getSide3D(cabinet* c, int side, cabStruct& cs) {
  switch (side) {
    case 0:
      fillCorner(c, cs, 2, cs.sides[0].getLoc(startEnd), 0, 0);
      fillCorner(c, cs, 3, cs.sides[0].getLoc(endEnd), 0, 1);
      break;
    case 1:
      fillCorner(c, cs, 0, cs.sides[1].getLoc(startEnd), 1, 0);
      fillCorner(c, cs, 1, cs.sides[1].getLoc(endEnd), 1, 1);
      break;
    case 3: fillCorner(c, cs, 4, cs.sides[3].getLoc(endEnd), 3, 1); break;
    case 4: fillCorner(c, cs, 5, cabRingPoint(*c, 5), 4, 0); break;
    default: break;
  }
}

// Mitres the end that joins a corner partner: the back and front lines of both cabinets are
// crossed, and the crossings replace the corners that getSide3D put there. It must therefore run
// after getSide3D for the same side. Heights stay this cabinet's own; only the plan points change.
void getFrontBack3D(cabinet* c, int side, cabStruct& cs) {
  cabinet* pt = cs.partners[side & 1];
  if (!pt) return;
  const cabHeights h = cabRingHeights(*c);
  for (int i = 2; i <= 3; ++i) {
    const int k = side == 0 ? (i == 2 ? 2 : 3) : (i == 2 ? 1 : 0);
    const pvector mine = cs.sides[i], theirs = pt->getSide(i);
    // A line moved along its own cabinet's depth: inward toward the middle of the cabinet for
    // d > 0, outward for d < 0.
    auto shifted = [&](pvector l, const cabinet* owner, bool linked, double d) {
      // A linked line isn't moved, since it has neither overhang nor toe recess there.
      if (!linked) moveLine(l, owner->unitVector(), i == 2 ? d : -d);
      return l;
    };
    // Parallel lines have no crossing; the corner then keeps the point it already had.
    auto crossing = [&](const pvector& a, const pvector& b, location& at) {
      int parallel = 0;
      const location x = a.cross(b, parallel);
      if (!parallel) at = x;
      return !parallel;
    };
    location at;
    if (hasToe(c) && crossing(shifted(mine, c, cs.links[i], toeDepth), shifted(theirs, pt, pt->connect[i], toeDepth), at)) {
      cs.toeBottom[k] = location3(at, float(h.toeBottom));
      cs.toeTop[k] = location3(at, float(h.toeTop));
    }
    if (hasBox(c) && crossing(mine, theirs, at)) {
      cs.boxBottom[k] = location3(at, float(h.boxBottom));
      cs.boxTop[k] = location3(at, float(h.boxTop));
    }
    if (hasCounter(c) &&
        crossing(shifted(mine, c, cs.links[i], -counterOver), shifted(theirs, pt, pt->connect[i], -counterOver), at)) {
      cs.counterBottom[k] = location3(at, float(h.counterBottom));
      cs.counterTop[k] = location3(at, float(h.counterTop));
    }
  }
}

// Decides which vertical lines are drawn at each ring corner. In cornerEdges, bit 0x1 is the toe's
// line, 0x2 the box's, and 0x4 is cleared where both tops are level. Where two cabinets meet flush
// the shared line is dropped, and the clips record where the neighbour ends so that the part
// beyond it still shows.
void suppressLine3D(cabinet* c, cabStruct& cs) {
  std::fill(std::begin(cs.cornerEdges), std::end(cs.cornerEdges), int16(7));
  std::fill(std::begin(cs.topClip), std::end(cs.topClip), 10000.0f);
  std::fill(std::begin(cs.bottomClip), std::end(cs.bottomClip), -10000.0f);
  const int n = cabRingCount(*c);
  static constexpr int firstCorner[4] = {2, 0, 1, 3};
  for (int i = 0; i < 4; ++i) {
    cabinet* nb = asCab(cs.links[i]);
    if (!nb) continue;
    const int their = facing(c, i);
    const pvector s = nb->getSide(their);
    for (int e = 0; e < 2; ++e) {
      // The front of a plain box ends at ring point 0, where the ring closes.
      const int k = (firstCorner[i] + e) % n;
      const location other = s.getLoc(e == 0 ? endEnd : startEnd);
      // Only corners that coincide lose their line; an offset of 0.01 or more is a real step and
      // stays drawn.
      if (std::abs(cs.sides[i].distAlong(static_cast<whichEnd>(e), other)) >= 0.01) continue;
      if (specialKind(nb) == 1) continue;
      if (nb->isCorner() && nb->type == 2 && ((their == 1 && e == 1) || (their == 3 && e == 0))) continue;
      cs.cornerEdges[k] = static_cast<int16>(cs.cornerEdges[k] & ~0x2);
      if (c->bottomHeight == 0 && nb->bottomHeight == 0)
        cs.cornerEdges[k] = static_cast<int16>(cs.cornerEdges[k] & ~0x1);
      else if (c->bottomHeight < nb->bottomHeight)
        cs.bottomClip[k] = static_cast<float>(nb->bottomHeight / 16.0 + gBase);
      if (c->topHeight == nb->topHeight)
        cs.cornerEdges[k] = static_cast<int16>(cs.cornerEdges[k] & ~0x4);
      else if (nb->topHeight < c->topHeight)
        cs.topClip[k] = static_cast<float>(nb->topHeight / 16.0 + gBase);
    }
  }
}

// Writes the corner's vertical line from bottom to top, split where drawing starts or stops, and
// returns the number of points, 2 to 4. For a hidden corner from 0 to 84 with clips at 30 and 60,
// the points are 0, 30, 60 and 84, and only 0 to 30 and 60 to 84 are drawn.
int cabWallLine(int corner, wallLines* line, cabStruct& cs) {
  const location3 bottom = cs.boxBottom[corner], top = cs.boxTop[corner];
  const bool hidden = !(cs.cornerEdges[corner] & 0x2);
  auto at = [&](float z) { return location3(bottom.x, bottom.y, z); };
  int n = 0;
  line[0] = wallLines{bottom, 0};
  const float low = cs.bottomClip[corner], high = cs.topClip[corner];
  // A clip outside the box's own height has nothing to show.
  if (hidden && low > bottom.z && low < top.z) {
    line[0].flags = wallLines::drawUp;
    line[++n] = wallLines{at(low), 0};
  }
  line[n].flags = hidden ? 0 : wallLines::drawUp;
  if (hidden && high < top.z && high > line[n].loc.z) line[++n] = wallLines{at(high), wallLines::drawUp};
  line[++n] = wallLines{top, 0};
  return n + 1;
}

// Makes the toe and box faces between ring points k and k + 1. A side that ends where the ring
// closes reads entry n, so makeCabBox3D has to copy entry 0 there first.
void makeSide3D(cabinet* c, int side, cabStruct& cs) {
  static constexpr int startPoint[6] = {2, 0, 1, 3, 4, 5};
  if (side < 0 || side > 5) return;
  const int k = startPoint[side];
  const int sub = side >= 4 ? 21 : side;
  const int owner = c->listIndex;
  const int kind = specialKind(c);
  const bool special = kind != 0 && (((kind == 1 || kind == 2) && (side == 3 || side == specialSide(c))) ||
                                     (kind == 3 && side != 2));
  if ((c->type == 0 || c->type == 1) && c->bottomHeight == 0) {
    if (special) {
      // The special builder gets the whole ring once, when the front is reached; the other special
      // sides add nothing here.
      if (side == 3) special3D(c, cs, cs.toeBottom, cs.toeTop, 33);
    } else {
      // Each edge flag belongs to the line from its point to the next, so the vertical at k + 1
      // comes second and the one at k last.
      const location3 q[4] = {cs.toeBottom[k], cs.toeBottom[k + 1], cs.toeTop[k + 1], cs.toeTop[k]};
      const int16 edges[4] = {1, static_cast<int16>(cs.cornerEdges[k + 1] & 0x1), 1,
                              static_cast<int16>(cs.cornerEdges[k] & 0x1)};
      if (surface* s = plan3D::makeGenSurf(buildPlan3D, q, edges, 4, 0)) cabStamp(s, owner, 33, sub);
    }
  }
  if (c->type == 3) return;
  if (special) {
    if (side == 3) special3D(c, cs, cs.boxBottom, cs.boxTop, 31);
    return;
  }
  auto label = [&](surface* s) {
    if (!s) return;
    cabStamp(s, owner, 31, sub);
    s->edgeBits = static_cast<uint16>(s->edgeBits & ~kEdgeWallFace);
  };
  // A wall polygon is seen from the right of its first line to its second; the ring runs with the
  // cabinet on its right, so the lines are exchanged to show the face from outside.
  wallLines a[wallLines::maxPoints], b[wallLines::maxPoints];
  const int na = cabWallLine(k, a, cs), nb = cabWallLine(k + 1, b, cs);
  if (side == 3) {
    wallLines lineA[cabOpeningLineMax], lineB[cabOpeningLineMax];
    int shelfFlags[cabFront::maxItems] = {};
    if (const int n = cabOpeningLines(c, cs, lineA, lineB, shelfFlags)) {
      // An open front leaves two strips of face, one on each side of the opening, and the shelves
      // go between them.
      label(createWallSurf(a, na, lineA, n, endEnd));
      label(createWallSurf(lineB, n, b, nb, endEnd));
      makeOpenShelves(c, lineA, lineB, n, shelfFlags);
      return;
    }
  }
  label(createWallSurf(a, na, b, nb, endEnd));
}

void makeCabBox3D(cabinet* c, plan3D* model) {
  if (!c) return;
  buildPlan3D = model;
  const buildGlobalsKept kept;
  const plan* p = model ? model->ownerPlan : nullptr;
  if (p && p->cabDefaults) {
    // Plan defaults are in sixteenths, so 24 becomes 1.5. They are read before any corner is
    // filled, because fillCorner uses the overhang.
    counterThick = p->cabDefaults->counterThick / 16.0;
    counterOver = p->cabDefaults->counterOverhang / 16.0;
  }
  cabStruct cs;
  cabSetRings(*c, cs);
  int build[4];
  cabLinkSides(c, cs, build);
  suppressLine3D(c, cs);
  for (int j = 0; j < 2; ++j) {
    getSide3D(c, j, cs);
    // Sides 0 and 1 can be built at once, as each uses only the two corners just filled. The back
    // and front take corners from both and wait until the ring is closed.
    if (!cs.partners[j] && build[j]) makeSide3D(c, j, cs);
    // An end joined to a cabinet at a corner is mitred to it and has no face of its own.
    if (cs.partners[j]) getFrontBack3D(c, j, cs);
  }
  int n = 4;
  if (c->isCorner()) {
    getSide3D(c, 3, cs);
    if (c->type == 2) {
      n = 5;
      // Both ends of the face from point 4 back to point 0 are drawn in full, whatever
      // suppressLine3D cleared there.
      cs.cornerEdges[0] = cs.cornerEdges[4] = 7;
    } else {
      n = 6;
      getSide3D(c, 4, cs);
    }
  }
  for (location3* ring : {cs.toeBottom, cs.toeTop, cs.boxBottom, cs.boxTop, cs.counterBottom, cs.counterTop})
    ring[n] = ring[0];
  // The clips and edge flags are closed like the rings, since cabWallLine reads all of them by the
  // same corner number.
  cs.topClip[n] = cs.topClip[0];
  cs.bottomClip[n] = cs.bottomClip[0];
  cs.cornerEdges[n] = cs.cornerEdges[0];
  for (int k = 2; k <= 3; ++k)
    if (build[k]) makeSide3D(c, k, cs);
  if (c->isCorner()) {
    makeSide3D(c, 4, cs);
    if (c->type != 2) makeSide3D(c, 5, cs);
  }
  const bool counter = c->type == 0 || c->type == 3;
  makeTop3D(c, cs, counter ? cs.counterTop : cs.boxTop, 1);
  if (c->type <= 2 && specialKind(c) == 0) makeFront(c, cs);
  if (c->bottomHeight > 0) makeTop3D(c, cs, c->type == 3 ? cs.counterBottom : cs.boxBottom, 0);
}
