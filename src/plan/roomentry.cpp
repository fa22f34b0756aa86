/*
 * Answers geometric questions about one face of a wall in a room's ring. An entry holds a wall, a
 * side and two vertex indexes; walkDist turns an index into a distance in walking direction, and
 * most of the other measurements build on it. Corner calculations also need the neighbouring
 * entries, which are found by position in the owner room's array. Comparison with faces across the
 * wall works first on vertex order and then on distances.
 */
#include "plan/roomentry.h"

#include <algorithm>

#include "plan/room.h"
#include "plan/roomfind.h"
#include "plan/wall.h"

void roomentry::setup(wall* w, whichEnd s, int start, int end) {
  next = nullptr;
  ownerRoom = nullptr;
  entryWall = w;
  side = static_cast<int16>(s);
  startVert = static_cast<BYTE>(start);
  endVert = static_cast<BYTE>(end);
}

roomentry* roomentry::getPrev() {
  room* r = ownerRoom;
  if (!r || r->numEntries == 0) return this;
  // The position comes from pointer subtraction, so the entry must be an element of its room's own
  // array, not a copy. The ring wraps at both ends.
  const long i = this - r->entries;
  return &r->entries[i == 0 ? r->numEntries - 1 : i - 1];
}

roomentry* roomentry::getNext() {
  room* r = ownerRoom;
  if (!r || r->numEntries == 0) return this;
  const long i = this - r->entries;
  return &r->entries[i + 1 >= r->numEntries ? 0 : i + 1];
}

// The vertex at index i of a wall's list, or null past its end (plist::at would give the last).
static vertex* vertexAt(const wall* w, int i) { return vertCache::at(const_cast<wall*>(w), i); }

vertex* roomentry::getVert(whichEnd e) const {
  if (!entryWall) return nullptr;
  return vertexAt(entryWall, e == startEnd ? startVert : endVert);
}

// Vertex 0 is the wall's start and 1 its end; other indexes are measured along it. Side 1 is
// walked from the far end, so on a wall 100 long a vertex at 30 gives 70. A missing vertex counts
// as lying at the start.
double roomentry::walkDist(int i) const {
  const wall* w = entryWall;
  double d;
  if (i == 0)
    d = 0;
  else if (i == 1)
    d = w->vGetlength();
  else if (const vertex* v = vertexAt(w, i))
    d = w->distAlong(startEnd, *v);
  else
    d = 0;
  return side ? w->vGetlength() - d : d;
}

void roomentry::startStop(double out[2]) const {
  double a = walkDist(startVert), b = walkDist(endVert);
  // Undoes walkDist's reversal, so that both sides report from the wall's start.
  if (side) {
    a = entryWall->vGetlength() - a;
    b = entryWall->vGetlength() - b;
  }
  out[0] = a < b ? a : b;
  out[1] = a < b ? b : a;
}

pvector roomentry::roomEpVC() const {
  const vertex* a = getVert(startEnd);
  const vertex* b = getVert(endEnd);
  // Side 1 runs against the wall, so its angle code is negated to match the swapped direction.
  const int code = side ? -entryWall->getAngle() : entryWall->getAngle();
  pvector v(*a, *b, 0);
  v.setAngle(code);
  return v;
}

pvector roomentry::roomEpV() {
  wall* w = entryWall;
  roomentry* p = getPrev();
  roomentry* n = getNext();
  const whichSide face = otherSide(side);
  const location a = w->getCorner(face, static_cast<whichEnd>(side), p->entryWall, otherEnd(p->side));
  const location b = w->getCorner(face, otherEnd(side), n->entryWall, static_cast<whichEnd>(n->side));
  const int code = side ? -w->getAngle() : w->getAngle();
  pvector v(a, b, 0);
  v.setAngle(code);
  return v;
}

// The sine between the two walls, signed for the direction in which each is walked; near 0 means
// the ring goes nearly straight on.
double roomentry::cornerType(const roomentry* other) const {
  return entryWall->sinewith(*other->entryWall) * sideSign(side) * sideSign(other->side);
}

void roomentry::setDist(float pos[2], int kind[2]) {
  for (int i = 0; i < 2; ++i) {
    const int si = i == 0 ? 1 : -1;
    roomentry* n = i == 0 ? getPrev() : getNext();
    double p = walkDist(i == 0 ? startVert : endVert);
    const double g = entryWall->sinewith(*n->entryWall) * sideSign(side) * sideSign(n->side) * si;
    // Within 0.1 of zero the walls count as in line, kind 2; otherwise the sign picks kind 0 or 1.
    kind[i] = g > 0.1 ? 0 : g < -0.1 ? 1 : 2;
    const int s = sideSign(side) * g * si > 0 ? 1 : 0;
    // Moves the end by the neighbour's half thickness times the sine: with 3 and g of 1, the start
    // moves by +3 and the far end by -3.
    p += n->entryWall->halfthick(s) * g * si;
    pos[i] = static_cast<float>(p);
  }
}

// Turns a distance x from the face's starting corner into one from the wall's start. On side 1, a
// start at 70, half thickness 3, c of 1 and x of 10 give 70 - 3 - 10 = 57.
double roomentry::getAlong(double x) {
  roomentry* p = getPrev();
  const double start = side ? entryWall->vGetlength() - walkDist(startVert) : walkDist(startVert);
  const double c = -p->cornerType(this);
  const int s = sideSign(side) * c > 0 ? 1 : 0;
  return start + p->entryWall->halfthick(s) * c * sideSign(side) + x * sideSign(side);
}

double roomentry::lengthOutOpposite() const {
  const room* mine = ownerRoom;
  if (!mine || !entryWall) return 0;
  const int c = mine->roomClass();
  double a0 = 0, a1 = 0;
  bool measured = false;
  double total = 0;
  // The other side's chain runs backwards as seen from here: entries beyond this one come first
  // and are skipped, and the first one before it ends the scan.
  for (const roomentry* o = entryWall->roomEntries[side ? 0 : 1]; o; o = o->next) {
    const int where = oppositeOverlap(o);
    if (where > 0) continue;
    if (where < 0) break;
    const room* other = o->ownerRoom;
    if (!other) continue;
    const int b = other->roomClass();
    int weight = 0;
    if ((c != 0 && b == 0) || (c == 0 && other->isOutline()))
      weight = 1;
    else if (c == 0 && b != 0 && !other->isOutline())
      weight = -1;
    if (!weight) continue;
    if (!measured) {
      a0 = walkDist(startVert);
      a1 = walkDist(endVert);
      measured = true;
    }
    // The other entry's vertices measured in this entry's walking direction.
    const double len = entryWall->vGetlength();
    // Distances on the other side are reversed: on a wall 100 long, 20 to 60 there is 40 to 80
    // here, which overlaps a face from 0 to 50 by 10.
    double b0 = len - o->walkDist(o->startVert), b1 = len - o->walkDist(o->endVert);
    if (b0 > b1) std::swap(b0, b1);
    const double overlap = std::min(a1, b1) - std::max(a0, b0);
    if (overlap > 0) total += weight * overlap;
  }
  return total;
}

// Rank of vertex index i along the walking direction of side s.
static int walkRank(int i, int s) {
  // Index 1 is the wall's end, so it must rank after every vertex in between; 1000 exceeds any
  // BYTE index.
  const int r = i == 1 ? 1000 : i;
  return s ? -r : r;
}

int roomentry::oppositeOverlap(const roomentry* o) const {
  const int lo = walkRank(startVert, side), hi = walkRank(endVert, side);
  // The other face is walked the opposite way, so its end vertex is the nearer one here. Faces
  // that only share a vertex do not overlap.
  const int oLo = walkRank(o->endVert, side), oHi = walkRank(o->startVert, side);
  if (oLo >= hi) return 1;
  if (oHi <= lo) return -1;
  return 0;
}

long roomentry::chainKey() const {
  // On side 1 a face starting at the wall's end gets -10000 and so sorts ahead of one starting at
  // vertex 3, with key -3.
  const long k = startVert == 1 ? 10000 : startVert;
  return side ? -k : k;
}
