/*
 * Turns a cabinet's front items, stored from the top down, into leaves, panels, hollows and
 * shelves. Item edges come from getDoorHeight, so leaves and openings agree. makeFront picks the
 * lines to cover and makeFrontFace lays the items along each. For open items cabOpeningLines runs
 * first, since makeOpenShelves relies on its alternating points and on shelfFlags in the same
 * bottom-first order.
 */
#include "view3d/cabfront3d.h"

#include <algorithm>
#include <cmath>

#include "cabinets/cabinet.h"
#include "plan/plan.h"
#include "view3d/doorwin3d.h"
#include "view3d/fire3d.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"

namespace {

int itemCount(const cabinet* c) { return std::min(c->frontCount(), cabFront::maxItems); }

location moved(const location& p, const vector& dir, double d) {
  return location(p.x + dir.x * d, p.y + dir.y * d);
}

// The line less `atStart` at its start and `atEnd` at its end.
pvector cut(pvector line, double atStart, double atEnd) {
  line.extendEnd(startEnd, -atStart);
  line.extendEnd(endEnd, -atEnd);
  return line;
}

bool isDouble(int kind) {
  return kind == cabFront::dblDrawer || kind == cabFront::dblDoorL || kind == cabFront::dblDoorR;
}

}  // namespace

void cabStamp(surface* s, int owner, int part, int subIndex) {
  s->ownerNo = static_cast<int16>(owner);
  s->partCode = static_cast<BYTE>(part);
  s->subIndex = static_cast<BYTE>(subIndex);
}

int cabPanelGap() {
  const plan* p = buildPlan3D ? buildPlan3D->ownerPlan : nullptr;
  return p && p->cabDefaults ? p->cabDefaults->panelGap : 16;
}

int getDoorHeight(const cabinet* c, int n, int& top, int& bottom) {
  const int count = itemCount(c);
  if (n < 0 || n >= count) return -1;
  top = cabFront::top(c->front[n]);
  // The lowest item stands on the cabinet's bottom, taken as at least 64 sixteenths (4 in). With a
  // gap of 16 and a bottomHeight of 0 its bottom is 80, or 5 in; above an item whose top is 480
  // the next one starts at 496, or 31 in.
  const int below = n + 1 < count ? cabFront::top(c->front[n + 1]) : std::max<int>(64, c->bottomHeight);
  bottom = below + cabPanelGap();
  return cabFront::kind(c->front[n]);
}

void makeFrontFace(cabinet* c, const pvector& line, double offset, int shortened, int subIndex) {
  const vector out = line.unitVectRight();
  pvector base = line;
  const location start = moved(line.getLoc(startEnd), out, offset);
  base.location::x = start.x;
  base.location::y = start.y;
  for (int n = 0; n < itemCount(c); ++n) {
    int t = 0, b = 0;
    const int kind = getDoorHeight(c, n, t, b);
    if (kind < cabFront::cuttingBoard || kind == cabFront::appliance) continue;
    const float top = t / 16.0f, bottom = b / 16.0f;
    const bool door = kind >= cabFront::leftDoor;
    // A door lower than 7 in becomes a slab even with faceStyle 1, and kinds below leftDoor are
    // slabs at any height.
    const bool framed = c->faceStyle == 1 && top - bottom >= 7.0f && door;
    const bool glass = (c->frontInfo & fiGlass) && door && kind <= cabFront::dblDoorR;
    auto leaf = [&](pvector& l) {
      if (framed)
        makeFrameDoor(l, offset, top, bottom, 2.5f, 2.5f, glass ? 2 : 0, c->listIndex, 32, subIndex);
      else
        makeSlabDoor(l, 1.0, top, bottom, leafHingeEnd | leafFarEnd | leafBottom | leafTop, c->listIndex,
                     glass ? 35 : 32, subIndex);
    };
    pvector l = base;
    // A blind corner's double item keeps one leaf until its free front is wide enough for two.
    if (isDouble(kind) && (shortened == 0 || l.length > 25)) {
      // Halving the length first makes the line's end the middle of the front, where the second
      // leaf starts: a 30 in line gives leaves from 0 to 15 and 15 to 30.
      l.length /= 2;
      leaf(l);
      const location mid = l.getLoc(endEnd);
      l.location::x = mid.x;
      l.location::y = mid.y;
    }
    leaf(l);
  }
}

void makeFront(cabinet* c, cabStruct& cs) {
  if (c->width <= 5) return;
  const double s = cabPanelGap() / 16.0;
  if (c->isCorner()) {
    const location p = cs.sides[1].getLoc(startEnd), q = cs.sides[3].getLoc(endEnd);
    if (c->type == 2) {
      makeFrontFace(c, cut(pvector(p, q, 0), s, s), 1.0, 0, 21);
      return;
    }
    const location m = moved(p, c->unitVectLeft(), c->depth() - c->cornerSize);
    // The leaves of both legs stand 1 in in front of their lines, so their planes meet 1 in from m
    // along each leg. The cut of 1.0 ends them there instead of letting them cross.
    makeFrontFace(c, cut(pvector(p, m, 0), s, 1.0), 1.0, 0, 21);
    makeFrontFace(c, cut(pvector(m, q, 0), 1.0, s), 1.0, 0, 21);
    return;
  }
  int shortened = 0;
  const pvector front = c->getFrontPV(shortened);
  makeFrontFace(c, cut(front, s, s), 1.0, shortened, 3);
  // The side is negated because makeFrontFace moves the leaves along the line's right normal,
  // which must point out of the back.
  if (c->frontInfo & fiBackDoors) makeFrontFace(c, cut(-cs.sides[2], s, s), 1.0, 0, 2);
}

int cabOpeningLines(cabinet* c, cabStruct& cs, wallLines* lineA, wallLines* lineB, int* shelfFlags) {
  const int count = itemCount(c);
  bool open = false;
  for (int n = 0; n < count; ++n) open = open || cabFront::kind(c->front[n]) < cabFront::blank;
  if (!open) return 0;
  // Whole inches, at least one: the integer division makes a gap of 24 a 1 in stile and a gap of
  // 32 a 2 in one.
  const int stile = std::max(cabPanelGap(), 16) / 16;
  const vector dir = cs.sides[3].unitVector();
  const vector3 r(static_cast<float>(dir.x * stile), static_cast<float>(dir.y * stile), 0.0f, 1.0f);
  location3 a0 = cs.boxBottom[3], b0 = cs.boxBottom[0], a1 = cs.boxTop[3], b1 = cs.boxTop[0];
  a0 += r, a1 += r, b0 -= r, b1 -= r;
  int k = 0, f = 0;
  auto put = [&](const location3& a, const location3& b, float z, uint16 flags) {
    lineA[k] = wallLines{location3(a.x, a.y, z), flags};
    lineB[k] = wallLines{location3(b.x, b.y, z), flags};
    ++k;
  };
  put(a0, b0, a0.z, 0);
  // Going backwards through the top-down items keeps z rising along both lines. One open item
  // gives four points: box bottom, its bottom, its top, box top.
  for (int n = count - 1; n >= 0; --n) {
    int t = 0, b = 0;
    const int kind = getDoorHeight(c, n, t, b);
    if (kind >= cabFront::blank) continue;
    shelfFlags[f++] = kind == cabFront::shelves ? 1 : 0;
    put(a0, b0, static_cast<float>(b / 16.0 + gBase), wallLines::drawUp);
    put(a0, b0, static_cast<float>(t / 16.0 + gBase), 0);
  }
  put(a1, b1, a1.z, 0);
  return k;
}

void makeOpenShelves(cabinet* c, wallLines* lineA, wallLines* lineB, int count, int* shelfFlags) {
  const int owner = c->listIndex;
  // The panels below, between and above the openings: level edges drawn, the sides not, as they
  // run on in the stiles.
  for (int j = 0; j + 1 < count; j += 2) {
    const location3 q[4] = {lineB[j + 1].loc, lineA[j + 1].loc, lineA[j].loc, lineB[j].loc};
    static constexpr int16 edges[4] = {1, 0, 1, 0};
    if (surface* s = plan3D::makeGenSurf(buildPlan3D, q, edges, 4, 0)) cabStamp(s, owner, 31, 3);
  }
  const vector back = -c->unitVector();
  const double reach = c->depth() - 1;
  float ignored = 0;
  const location a0 = lineA[0].loc.getPlanLoc(ignored), b0 = lineB[0].loc.getPlanLoc(ignored);
  const location hollow[4] = {b0, moved(b0, back, reach), moved(a0, back, reach), a0};
  static constexpr unsigned char subs[8] = {3, 3, 3, 3, 3, 3, 3, 3};
  // Openings lie between points 1 and 2, 3 and 4 and so on, where the panel loop leaves gaps. With
  // count 6, j takes 1 and 3 while o takes 0 and 1.
  for (int j = 1, o = 0; j < count - 2; j += 2, ++o) {
    const float bottom = lineA[j].loc.z - gBase, top = lineA[j + 1].loc.z - gBase;
    // Open at the front; its walls, floor and ceiling are seen from inside it.
    polyVertSurface(hollow, 4, bottom, top, 0, 0x3, owner, 31, subs, 1);
    if (!shelfFlags[o]) continue;
    const vector toFront = c->unitVector();
    // The shelf's rear edge stops 0.125 in short of the hollow's back wall, so the two faces do
    // not coincide.
    const location shelf[4] = {a0, moved(hollow[2], toFront, 0.125), moved(hollow[1], toFront, 0.125), b0};
    const double h = top - bottom;
    // A 30 in opening gets 3 spaces of 10 in and shelves at 10 and 20 in; with type 2 it gets 4
    // spaces of 7.5 in and three shelves. A single space means no shelf.
    const int spaces = std::max(1, static_cast<int>(h / (c->type == 2 ? 7.5 : 9.5)));
    const double spacing = h / spaces;
    for (int i = 1; i < spaces; ++i) {
      const float z = static_cast<float>(bottom + i * spacing);
      polyVertSurface(shelf, 4, z, z + 0.75f, 1, 0x3, owner, 31, subs, 1);
    }
  }
}
