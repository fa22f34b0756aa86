// The outline of a staircase's two sides: the flights' side edges joined by the outer edges of
// the landings between them, and the test whether it runs on straight past the end of a flight.
#include <cmath>
#include <vector>

#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "view3d/stair3d.h"

stairEdge* wholeSide[2] = {nullptr, nullptr};
int16 wholeCount[2] = {0, 0};

namespace {

bool isFlight(const lobject* o) { return o && o->which() == cc::stairSection; }
bool isLanding(const lobject* o) { return o && o->which() == cc::landing; }

// Gaps this small between a flight's side and a landing corner count as none.
constexpr double kGapTol = 0.5;

// The signed distance along line from its start to the foot of p.
double along(const pvector& line, const location& p) { return line.distAlong(startEnd, p); }

// Steps 3 to 6 of the walk: the outer edges of l from its entry edge to its exit edge, cut back
// to where the next flight's side begins. next is that flight's side edge, or null.
void walkLanding(landing* l, whichSide side, std::vector<stairEdge>& out, const pvector* next) {
  const int n = l->numEdges();
  const int entry = side == leftSide ? l->loEdge : l->hiEdge;
  const int exit = side == leftSide ? l->hiEdge : l->loEdge;
  if (n < 3 || entry < 0 || entry >= n || exit < 0 || exit >= n || out.empty()) return;
  const int part = l->listIndex;
  const pvector E = l->getSide(entry);
  const location from = out.back().getLoc(endEnd);
  const double g = E.length - along(E, from);
  int taken;
  // A flight wider than the edge it arrives at leaves none of it bare: a record there would run
  // backwards, with a negative length.
  if (g > kGapTol) {
    out.emplace_back(pvector(from, vector(E.vector::x, E.vector::y, g, E.angle)), entry, part);
    taken = entry;
  } else {
    taken = (entry + 1) % n;
    out.emplace_back(l->getSide(taken), taken, part);
  }
  // A ring goes round once: the count bounds a landing whose exit edge is its entry edge.
  for (int guard = 0; taken != exit && guard < n; ++guard) {
    taken = (taken + 1) % n;
    out.emplace_back(l->getSide(taken), taken, part);
  }
  if (!next) return;
  stairEdge& last = out.back();
  const double h = along(last, *next);
  if (h > kGapTol)
    last.length = h;
  else
    out.pop_back();
}

}  // namespace

stairEdge* stairCase::getStairEdges(whichSide side, int& count) {
  std::vector<stairEdge> out;
  const int n = last();
  const int step = side == leftSide ? 1 : -1;
  const int first = side == leftSide ? 0 : n;
  const int stop = side == leftSide ? n : 0;
  count = 0;
  if (n < 0) return nullptr;
  if (box2* b = part(first)) out.emplace_back(b->getSide(side), side, first);
  for (int i = first; i != stop;) {
    i += step;
    box2* b = part(i);
    if (isFlight(b)) {
      out.emplace_back(b->getSide(side), side, i);
    } else if (isLanding(b)) {
      box2* after = i != stop ? part(i + step) : nullptr;
      const pvector next = isFlight(after) ? after->getSide(side) : pvector();
      walkLanding(static_cast<landing*>(b), side, out, isFlight(after) ? &next : nullptr);
    }
  }
  count = static_cast<int>(out.size());
  stairEdge* a = cHeapNewArray<stairEdge>(count, 88);
  if (!a) {
    count = 0;
    return nullptr;
  }
  for (int i = 0; i < count; ++i) a[i] = out[static_cast<std::size_t>(i)];
  return a;
}

int stairSection::isParallel(whichEnd end, whichSide side) const {
  const int s = side == leftSide ? 0 : 1;
  const stairEdge* recs = wholeSide[s];
  const int n = recs ? wholeCount[s] : 0;
  for (int i = 0; i < n; ++i) {
    if (recs[i].partNo != listIndex || recs[i].edgeNo != s) continue;
    // Side 0 runs up the staircase and side 1 down it: the bottom of a flight on side 0 and
    // its top on side 1 look back along the array.
    const int j = static_cast<int>(end) == s ? i - 1 : i + 1;
    if (j < 0 || j >= n) return 0;
    return recs[i].vector::parallelTo(recs[j], 0.0001) ? 1 : 0;
  }
  error(4345);
  return 0;
}
