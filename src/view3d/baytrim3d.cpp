// One casing round a whole bay or bow window on a wall face, in place of a casing round each of
// its windows: the two outer jambs, a face of trim over the wall between neighbouring windows, a
// head piece turning at the unit's corners and, above the floor, one stool.
#include <algorithm>
#include <cmath>
#include <vector>

#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "view3d/bay3d.h"
#include "view3d/plan3d.h"
#include "view3d/trim3d.h"
#include "view3d/walllines.h"

namespace {

constexpr int kPlaced = 20;

location along(const location& p, const vector& d, double k) { return location(p.x + d.x * k, p.y + d.y * k); }
location offsetBy(const location& p, const vector& v) { return location(p.x + v.x * v.length, p.y + v.y * v.length); }
vector3 flat(const vector& v, double sign = 1.0) {
  return vector3(static_cast<float>(v.x * sign), static_cast<float>(v.y * sign), 0.0f, 1.0f);
}

// The outward normal of face f of a segment (the face the trim stands out from).
vector outwardOf(const pvector& seg, int f) { return f == 0 ? seg.unitVectLeft() : seg.unitVectRight(); }

// The turn about the downward axis that takes the walk from direction a to direction b: a turn
// to the right is positive.
double signedTurn(const vector& a, const vector& b, double magnitude) {
  const double c = a.x * b.y - a.y * b.x;
  return c > 0 ? -magnitude : magnitude;
}

// A face of trim over the wall between the corner c1 of one window on line l1 and the corner c2
// of the next on line l2, standing depth out of the face, from the sill to the head.
void joinWindows(const location& c1, const pvector& l1, const vector& out1, const location& c2, const pvector& l2,
                 const vector& out2, double depth, double sill, double head) {
  const location o1 = along(c1, out1, depth), o2 = along(c2, out2, depth);
  int parallel = 0;
  location x = pvector(o1, l1.unitVector()).cross(pvector(o2, l2.unitVector()), parallel);
  if (parallel) x = location((o1.x + o2.x) / 2, (o1.y + o2.y) / 2);
  const location plan[5] = {c1, o1, x, o2, c2};
  location3 low[5], high[5];
  for (int i = 0; i < 5; ++i) {
    low[i] = location3(plan[i], static_cast<float>(sill));
    high[i] = location3(plan[i], static_cast<float>(head));
  }
  const unsigned char flags[5] = {trimSweepDrawn, trimSweepDrawn, trimSweepDrawn, trimSweepDrawn, trimSweepDrawn};
  int edgeWord = ewStartRing | ewEndRing;
  makeTrimSurfaces(low, high, flags, 5, leftSide, edgeWord);
}

// The outer jambs, the head from one to the other round the corners and the stool the same way.
// first and last are the outer windows, on faces fA (corner 0) and fB (corner 1).
// startDir is the walk's direction at the first window.
void sweepUnit(trimTable* casing, opening* first, whichSide fA, opening* last, whichSide fB, const vector& startDir,
               const std::vector<location>& corners, double turn) {
  location3 A[kPlaced], B[kPlaced];
  int edgeWord = 0;
  const trimRun& j = casing->jamb;
  makeTrim2(fA, leftSide, j.points, j.flags, j.count, first, 1, A, edgeWord);
  makeTrim2(fB, rightSide, j.points, j.flags, j.count, last, 1, B, edgeWord);
  makeMultiTrim(A, B, j.flags, j.count, flat(startDir), corners.data(), static_cast<int>(corners.size()), turn,
                edgeWord);
  const trimRun& s = casing->sill;
  if (first->bottom <= 0 || s.count < 2) return;
  // The stool the same way round, from the first window's outer corner to the last one's.
  makeSill2(fA, leftSide, s.points, s.count, first, A);
  makeSill2(fB, rightSide, s.points, s.count, last, B);
  makeMultiTrim(A, B, s.flags, s.count, flat(startDir), corners.data(), static_cast<int>(corners.size()), turn,
                ewStartRing | ewEndRing);
}

}  // namespace

bool bayCasingJoined(bayWindow* bay, whichSide s, const trimTable* casing) {
  if (!bay || !bay->owner || s == bay->side) return false;
  const nwindow* w = bay->bayWinds;
  for (int i = 0; i < 3; ++i)
    if (w[i].width <= 0.1 || w[i].top != w[0].top || w[i].bottom != w[0].bottom) return false;
  // One casing when a window's casing would run past the end of its segment and into the next
  // window's.
  const double c = casing->width / 16.0;
  for (int i : {0, 2}) {
    const double free = bay->bayWalls[i].vGetlength() - w[i].pos - w[i].width / 2 - bay->getExt(s);
    if (c > free) return true;
  }
  return false;
}

void makeBayTrim(whichSide s, trimTable* casing, bayWindow* bay) {
  if (!trimBuilding() || !bay || !bay->owner) return;
  const int first = s == 1 ? 0 : 1, last = 1 - first;
  const whichSide fA = static_cast<whichSide>(first == 1 ? 1 - s : s);
  const whichSide fB = static_cast<whichSide>(last == 1 ? 1 - s : s);
  subWall* seg = bay->bayWalls;
  const location k1 = offsetBy(seg[first].getLoc(endEnd), bay->getWCorner(first, s));
  const location k2 = offsetBy(seg[last].getLoc(endEnd), bay->getWCorner(last, s));
  // The walk goes out along the first side, across the front and back along the last side.
  const vector d1 = seg[first].unitVector();
  const vector front = s == 1 ? seg[2].unitVector() : -seg[2].unitVector();
  const double turn = signedTurn(d1, front, std::acos(std::clamp(bay->cosAngle, -1.0, 1.0)));
  nwindow* win = bay->bayWinds;
  const double sill = win[0].bottom + gBase, head = win[0].top + gBase;
  const double depth = casing->depth / 16.0;
  const int16 keep = gSideNo;
  gSideNo = 2;
  // Between each side window and the front window, at the two front corners.
  vector n;
  const location a1 = win[first].wcornerLoc(fA, rightSide, n);
  const location b1 = win[2].wcornerLoc(s, leftSide, n);
  joinWindows(a1, seg[first], outwardOf(seg[first], fA), b1, seg[2], outwardOf(seg[2], s), depth, sill, head);
  const location a2 = win[2].wcornerLoc(s, rightSide, n);
  const location b2 = win[last].wcornerLoc(fB, leftSide, n);
  joinWindows(a2, seg[2], outwardOf(seg[2], s), b2, seg[last], outwardOf(seg[last], fB), depth, sill, head);
  sweepUnit(casing, &win[first], fA, &win[last], fB, d1, {k1, k2}, turn);
  gSideNo = keep;
}

void makeBowTrim(whichSide s, trimTable* casing, bowWindow* bow, pvector* sections) {
  if (!trimBuilding() || !bow || !bow->owner || !sections) return;
  const int n = bow->segments;
  if (n < 1 || bow->bowWind.width <= 0.1) return;
  // The window's corners on face s, section by section, and the copies of the first and last
  // sections that the window is laid on for its outer jambs.
  std::vector<location> starts, ends;
  subWall firstSeg, lastSeg;
  for (int k = 0; k <= n; ++k) {
    location a[2], b[2];
    const bool more = bow->getBowLocs(a, b, k);
    const int k0 = s == bow->side ? 0 : 1;
    if (k > 0) ends.push_back(a[k0]);
    if (more) starts.push_back(b[k0]);
    if (k == 0) firstSeg = *bow->bowWind.owner;
    if (k == n - 1) lastSeg = *bow->bowWind.owner;
  }
  if (static_cast<int>(starts.size()) < n || static_cast<int>(ends.size()) < n) return;
  const double half = std::fabs(std::asin(std::clamp(bow->negSinStep, -1.0, 1.0))) / 2;
  // The walk runs along face 1 from the first section to the last, along face 0 the other way.
  const vector w0 = s == 1 ? sections[0].unitVector() : -sections[n - 1].unitVector();
  const vector w1 = n < 2 ? w0 : s == 1 ? sections[1].unitVector() : -sections[n - 2].unitVector();
  const double turn = signedTurn(w0, w1, half);
  nwindow& win = bow->bowWind;
  subWall* own = win.owner;
  const double sill = win.bottom + gBase, head = win.top + gBase;
  const double depth = casing->depth / 16.0;
  const int16 keep = gSideNo;
  gSideNo = 2;
  // Over the wall between each section's window and the next one's.
  for (int k = 1; k < n; ++k) {
    const bool fwd = s == 1;
    const int p = fwd ? k - 1 : k, q = fwd ? k : k - 1;
    const location c1 = fwd ? ends[k - 1] : starts[k], c2 = fwd ? starts[k] : ends[k - 1];
    joinWindows(c1, sections[p], outwardOf(sections[p], s), c2, sections[q], outwardOf(sections[q], s), depth,
                sill, head);
  }
  // The head turns at both ends of every piece of wall between two windows.
  std::vector<location> corners;
  for (int k = 1; k < n; ++k) {
    corners.push_back(ends[k - 1]);
    corners.push_back(starts[k]);
  }
  if (s == 0) std::reverse(corners.begin(), corners.end());
  // The outer jambs: corner 0 on face 1 is the first section's start, on face 0 the last
  // section's end.
  subWall* segA = s == 1 ? &firstSeg : &lastSeg;
  subWall* segB = s == 1 ? &lastSeg : &firstSeg;
  const vector dA = w0;
  // Both jambs are made on the segment they stand on; the window gets its own back at the end.
  location3 A[kPlaced], B[kPlaced];
  int edgeWord = 0;
  const trimRun& j = casing->jamb;
  win.owner = segA;
  makeTrim2(s, leftSide, j.points, j.flags, j.count, &win, 1, A, edgeWord);
  win.owner = segB;
  makeTrim2(s, rightSide, j.points, j.flags, j.count, &win, 1, B, edgeWord);
  makeMultiTrim(A, B, j.flags, j.count, flat(dA), corners.data(), static_cast<int>(corners.size()), turn, edgeWord);
  const trimRun& sl = casing->sill;
  if (win.bottom > 0 && sl.count >= 2) {
    win.owner = segA;
    makeSill2(s, leftSide, sl.points, sl.count, &win, A);
    win.owner = segB;
    makeSill2(s, rightSide, sl.points, sl.count, &win, B);
    makeMultiTrim(A, B, sl.flags, sl.count, flat(dA), corners.data(), static_cast<int>(corners.size()), turn,
                  ewStartRing | ewEndRing);
  }
  win.owner = own;
  gSideNo = keep;
}
