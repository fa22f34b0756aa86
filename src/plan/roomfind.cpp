// Finding rooms from wall faces, keeping old rooms matched to new rings, and invalidation.
#include "plan/roomfind.h"

#include <cmath>
#include <vector>

#include "geometry/messages.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

// Traces closed rings of wall faces into rooms and keeps the plan's room list in step as walls
// change. A turning rule leads the walk from wall to wall, and each stretch of face walked becomes
// an entry; linked into the walls' chains, entries show later passes which faces are taken. An
// update traces new rings for invalid rooms, at their label points or over the whole plan, moves
// each into the best matching old room, if any, and deletes the old rooms left over.
vertCache* vertCache::active_ = nullptr;

vertCache::vertCache() {
  if (!active_) {
    active_ = this;
    owner_ = true;
  }
}

vertCache::~vertCache() {
  if (owner_) active_ = nullptr;
}

// Fills the array on the first request for a wall. Elements of an unordered_map stay in place when
// others are inserted, so a scan can hold the returned pointer while more walls are added.
const std::vector<vertex*>* vertCache::of(wall* w) {
  if (!active_) return nullptr;
  auto it = active_->map_.find(w);
  if (it != active_->map_.end()) return &it->second;
  std::vector<vertex*>& v = active_->map_[w];
  for (pnode* n = w->vertList.get(); n; n = n->next) v.push_back(static_cast<vertex*>(n->item));
  return &v;
}

int vertCache::indexOf(wall* w, const vertex* v) {
  const std::vector<vertex*>* vs = of(w);
  if (!vs) return w->vertList.position(v);
  for (std::size_t i = 0; i < vs->size(); ++i)
    if ((*vs)[i] == v) return static_cast<int>(i);
  return -1;
}

vertex* vertCache::at(wall* w, int i) {
  if (const std::vector<vertex*>* vs = of(w))
    return i >= 0 && i < static_cast<int>(vs->size()) ? (*vs)[i] : nullptr;
  pnode* n = w->vertList.get();
  for (; n && i > 0; --i) n = n->next;
  return n && i == 0 ? static_cast<vertex*>(n->item) : nullptr;
}

vlistScan::vlistScan(wall* w, whichEnd from, int startIndex)
    : scanWall(w), fromEnd(static_cast<int16>(from)), current(static_cast<int16>(from)), verts_(vertCache::of(w)) {
  numVerts = static_cast<int16>(verts_ ? verts_->size() : w->numVerts());
  if (startIndex < 0) return;
  while (current != -1 && current != startIndex) advance();
}

vertex* vlistScan::next() {
  if (current < 0 || current >= numVerts) {
    current = -1;
    return nullptr;
  }
  vertex* v = verts_ ? (*verts_)[current] : scanWall->vert(current);
  last = current;
  advance();
  return v;
}

// Index 0 is the wall's start, 1 its end, and the points between follow from 2. With five vertices
// the walk from the end goes 1, 4, 3, 2, 0; with two it goes 1, 0. After the far end the cursor is
// -1.
void vlistScan::advance() {
  int c = current;
  if (fromEnd == startEnd) {
    if (c == 1)
      c = -1;
    else if (c == 0)
      c = numVerts > 2 ? 2 : 1;
    else if (++c >= numVerts)
      c = 1;
  } else {
    if (c == 0)
      c = -1;
    else if (c == 1)
      c = numVerts > 2 ? numVerts - 1 : 0;
    else if (--c <= 1)
      c = 0;
  }
  current = static_cast<int16>(c);
}

int cmpVno(int a, int b) {
  if (a == b) return 0;
  // The end vertex has index 1 but lies last, so it ranks as 1000: comparing 1 with 5 gives 1, and
  // 0 with 2 gives -1. This holds for indexes below 1000.
  const int ka = a == 1 ? 1000 : a, kb = b == 1 ? 1000 : b;
  return ka < kb ? -1 : 1;
}

// ---- Turning rule ----

wall* wall::nextWall(vertex* v, whichEnd from, whichEnd& outFrom, int mode) {
  int index = 0;
  return nextWallAt(v, vertCache::indexOf(this, v), from, outFrom, mode, index);
}

// The sharpest right turn at v wins. With no right turn, a tee returns null, telling the caller to
// walk on, while a wall's end takes the turn nearest to straight on. outFrom is the end the next
// walk leaves from, which also names the face's side; outIndex is v's index in the next wall.
wall* wall::nextWallAt(vertex* v, int vIndex, whichEnd from, whichEnd& outFrom, int mode, int& outIndex) {
  // Arriving at v: the reverse of the direction leaving the far end (a curved wall's tangent there).
  const vector d = -unitVector(otherEnd(from));
  const bool curvedThis = which() == cc::curveWall;
  wall* right = nullptr;
  wall* left = nullptr;
  double rightC = 0, leftC = 0;
  int rightF = 0, leftF = 0, rightPos = 0, leftPos = 0;
  for (pnode* nd = v->wallsHere.get(); nd; nd = nd->next) {
    wall* w = static_cast<wall*>(nd->item);
    if (w == this) continue;
    if (w->wallFlags & wfNoRoom) continue;
    if (mode == 1 && (w->wallFlags & (wfInvisible | wfRailing))) continue;
    const int pos = vertCache::indexOf(w, v);
    if (pos < 0) continue;
    int f = pos > 1 ? 0 : pos;
    const vector s = w->unitVector(static_cast<whichEnd>(f));
    // g is the sine and c the cosine of the turn, g being negative to the right: arriving along
    // (1, 0), a wall leaving along (0, -1) gives g = -1 and c = 0.
    double g = d.x * s.y - d.y * s.x;
    double c = d.x * s.x + d.y * s.y;
    // Tangents that line up give no side, so a tiny one is set by the end this curve was walked
    // from: with c = 1, g becomes 0.0001 from the start, a left turn, and -0.0001 from the end, a
    // right turn.
    if (curvedThis && std::fabs(g) < 0.0001) {
      g = from == startEnd ? c * 0.0001 : c * -0.0001;
      c *= 0.9999;
    }
    if (w->which() == cc::curveWall) {
      if (std::fabs(g) >= 0.0001) {
        c = f == 0 ? c - 0.001 * g : c + 0.001 * g;
      } else {
        g = f == 0 ? c * 0.0001 : c * -0.0001;
        c *= 0.9999;
      }
    }
    // v lies between w's ends, so w can be followed either way. Where the direction from its start
    // is a left turn, the opposite one is a right turn and is taken instead, walking from the end.
    if (pos > 1 && g > 0) {
      g = -g;
      c = -c;
      f = 1;
    }
    if (g < 0) {
      if (!right || c < rightC) {
        right = w;
        rightC = c;
        rightF = f;
        rightPos = pos;
      }
    } else if (!right && (!left || c > leftC)) {
      left = w;
      leftC = c;
      leftF = f;
      leftPos = pos;
    }
  }
  if (right) {
    outFrom = static_cast<whichEnd>(rightF);
    outIndex = rightPos;
    return right;
  }
  // At a tee of this wall a left turn would lead off its other face, so the walk goes on.
  if (vIndex > 1) return nullptr;
  if (left) {
    outFrom = static_cast<whichEnd>(leftF);
    outIndex = leftPos;
    return left;
  }
  // Dead end: the walk turns round the tip and comes back along the other face.
  outFrom = otherEnd(from);
  outIndex = vIndex;
  return this;
}

// ---- Tracing ----

room* plan::makeRoom(wall* startWall, vertex* startVertex, whichEnd startEnd, int mode, int& failed) {
  // Null with failed at 0 means the ring was too small for a room; failed at 1 means the trace or
  // the linking broke down. Mode 1 returns the room unlinked, whatever its size or sign, and the
  // caller owns it.
  failed = 0;
  vertCache verts;
  std::vector<roomentry> ring;
  ring.reserve(16);
  wall* w = startWall;
  whichEnd e = startEnd;
  vertex* const cur = startVertex;
  wall* prev = nullptr;
  int closing = -1;
  int p = vertCache::indexOf(w, cur);
  for (;;) {
    if (p < 0) {
      error(12303);
      failed = 1;
      return nullptr;
    }
    vlistScan scan(w, e, p);
    scan.next();
    vertex* t = nullptr;
    wall* nw = nullptr;
    whichEnd nFrom = startEnd;
    int ti = -1, np = -1;
    while (vertex* v = scan.next()) {
      nw = w->nextWallAt(v, scan.last, e, nFrom, mode, np);
      if (nw) {
        t = v;
        ti = scan.last;
        break;
      }
    }
    if (!t) {
      // A walk that runs off the end of its wall is refused.
      error(12303);
      failed = 1;
      return nullptr;
    }
    // The first stretch is not recorded, since the start vertex may lie part way along it. It is
    // entered when the walk comes round to this face again, with the vertex where the ring really
    // joins it.
    if (prev) {
      if (static_cast<int>(ring.size()) >= maxRingEntries) {
        userErr2(30006, nullptr);
        failed = 1;
        return nullptr;
      }
      roomentry re;
      re.setup(w, e, p, ti);
      ring.push_back(re);
    }
    // One ring can use two stretches of the same face, so the leaving vertex must match as well
    // before the ring counts as closed.
    if (w == startWall && e == startEnd) {
      if (closing < 0)
        closing = ti;
      else if (ti == closing)
        break;
    }
    prev = w;
    w = nw;
    e = nFrom;
    p = np;
  }
  room* r = cHeapNew(new room, 2310);
  r->setEntries(ring.data(), static_cast<int>(ring.size()));
  r->setArea();
  if (mode == 1) return r;
  if (r->numEntries == 0 || std::fabs(r->area) <= 10) {
    cHeapDelete(r);
    return nullptr;
  }
  if (r->area < 0) {
    if (r->numEntries > outlineWarn) userErr2(30005, nullptr);
    r->setType(0, 0);
  } else {
    r->setType(0, room::noName);
  }
  if (!r->linkUp()) {
    cHeapDelete(r);
    failed = 1;
    return nullptr;
  }
  return r;
}

// Traces a ring wherever a face's chain of entries leaves a gap. A failed trace ends the search
// with result 0, but areas and holes are still settled and cPlan is put back.
int plan::makeAllRooms(std::vector<int>* newIndexes) {
  vertCache verts;
  masterPlan* saved = cPlan;
  cPlan = this;
  int result = 1;
  auto trace = [&](wall* w, int b, int s) {
    int failed = 0;
    room* r = makeRoom(w, w->vert(b), static_cast<whichEnd>(s), 2, failed);
    if (failed) return false;
    if (r) {
      r->listIndex = static_cast<int16>(roomList.pAdd(r));
      if (newIndexes) newIndexes->push_back(r->listIndex);
    }
    return true;
  };
  for (int n = 0; result && n <= wallArray.lastSlot(); ++n) {
    lobject* o = wallArray.at(n);
    if (!o) continue;
    wall* w = static_cast<wall*>(o);
    if (w->wallFlags & wfNoRoom) continue;
    for (int s = 0; result && s < 2; ++s) {
      // b is where the covered part of the face ends so far. With vertices 0, 2, 1 and one entry
      // from 0 to 2 on side 0, b becomes 2; the far end is 1, so a ring is traced from vertex 2.
      int b = s;
      for (roomentry* e = w->roomEntries[s]; e; e = e->next) {
        if (e->startVert != b && !trace(w, b, s)) {
          result = 0;
          break;
        }
        b = e->endVert;
      }
      if (result && b != (s == 0 ? 1 : 0) && !trace(w, b, s)) result = 0;
    }
  }
  // The correction depends on the rooms across the walls, so it waits until the rings are linked.
  alistScan rs(roomList);
  while (lobject* o = rs.next()) {
    room* r = static_cast<room*>(o);
    if (!r->areaCorrected) r->correctArea();
  }
  settleHoles();
  cPlan = saved;
  return result;
}

// ---- Rematching ----

namespace {

double areaRatio(const room* old, const room* now) {
  return now->area != 0 ? std::fabs(1 - old->area / now->area) : 1e300;
}

double dist2(const location& a, const location& b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

void collect(std::vector<room*>& rooms, room* r) {
  for (room* x : rooms)
    if (x == r) return;
  rooms.push_back(r);
}

bool collected(const std::vector<room*>& rooms, const room* r) {
  for (const room* x : rooms)
    if (x == r) return true;
  return false;
}

}  // namespace

// Returns 0 when no room was invalid and an outline exists, 1 when rooms were renewed at their
// label points, and 2 when the whole plan was traced. traceAll adds the faces still without a room
// in the first two cases.
int plan::updateRooms(int traceAll) {
  vertCache verts;
  masterPlan* saved = cPlan;
  cPlan = this;
  analyze(this);
  room::invalidFlag = 0;
  int r = 0;
  std::vector<room*> fresh;  // rings collected for matching, in the order collected
  bool anyOutline = false;
  {
    alistScan s(roomList);
    while (lobject* o = s.next()) {
      room* R = static_cast<room*>(o);
      if (!R->valid) R->cleanUp();
      if (R->roomType == 0) anyOutline = true;
    }
  }
  if (!anyOutline) r = 2;
  {
    alistScan s(roomList);
    while (lobject* o = s.next()) {
      room* R = static_cast<room*>(o);
      if (R->valid) continue;
      r = std::max(r, 1);
      // A hole is found again with the rings of the whole plan, as an outline is; one read back
      // from a file is known by its negative area.
      if (R->isOutline() || R->hole || R->area < 0) {
        r = 2;
        continue;
      }
      boolean created = bFalse;
      location at = R->labelLoc;
      room* N = setInSide(at, created, 0);
      if (!N) continue;
      if (created) collect(fresh, N);
      // An area more than a tenth off suggests that the label now lies in another ring. The search
      // is repeated past N's faces, and N2 wins if its area is nearer and its label close enough:
      // nearer than 25 for an area of 10000.
      if (!N->isOutline() && areaRatio(R, N) > 0.1) {
        ignoreRoom = N;
        boolean created2 = bFalse;
        location at2 = R->labelLoc;
        room* N2 = setInSide(at2, created2, 0);
        ignoreRoom = nullptr;
        if (N2) {
          if (created2) collect(fresh, N2);
          if (areaRatio(R, N2) < areaRatio(R, N) && 16 * dist2(N2->labelLoc, R->labelLoc) < N2->area) N = N2;
        }
      }
      // Only a ring collected here hands its old rooms on; an existing room would keep a
      // pointer to a room that is deleted below.
      if (collected(fresh, N)) N->oldRooms.pAddStart(R);
    }
  }
  if (r == 2) {
    std::vector<int> made;
    makeAllRooms(&made);
    // Rings just traced at label points may hold new holes: those are no outlines to match.
    settleHoles(&fresh);
    alistScan s(roomList);
    while (lobject* o = s.next()) {
      room* R = static_cast<room*>(o);
      if (!R->isOutline() || R->valid) continue;
      room* best = nullptr;
      double bestD = 32766.0 * 32766.0;
      for (int i : made) {
        room* N = static_cast<room*>(roomList.at(i));
        if (!N || !N->isOutline()) continue;
        const double d = dist2(N->labelLoc, R->labelLoc);
        if (d < bestD) {
          bestD = d;
          best = N;
        }
      }
      // For an old area of 8000 the squared distance between the labels must be below 1000, which
      // is about 31.6 units.
      if (best && bestD < std::fabs(R->area) / 8) {
        best->oldRooms.pAddStart(R);
        collect(fresh, best);
        // The loop below either adds a fresh ring to roomList or deletes it, so a ring to be
        // matched must not be listed already.
        roomList.pRem(best);
        best->listIndex = -1;
      }
    }
  } else if (traceAll) {
    makeAllRooms(nullptr);
  }
  for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) {
    room* N = *it;
    room* chosen = nullptr;
    double bestW = -1;
    // Several old rooms can meet in one ring, as when the wall between them is gone. An outline
    // counts as 2e8, others by area: of 12000 and 9000 the first lives on. The rest stay invalid
    // and are deleted in the last pass.
    while (pnode* nd = N->oldRooms.get()) {
      room* O = static_cast<room*>(nd->item);
      N->oldRooms.pRem(O);
      const double w = O->isOutline() ? 2e8 : std::fabs(O->area);
      if (w > bestW || (O->isOutline() && w >= bestW)) {
        bestW = w;
        chosen = O;
      }
    }
    if (!chosen || (N->isOutline() && !chosen->isOutline())) {
      N->orientation();
      N->listIndex = static_cast<int16>(roomList.pAdd(N));
      continue;
    }
    chosen->cleanUp();
    // The array changes hands whole because the walls' chains point at its elements. N must let go
    // of it before being deleted, and each entry has to name its new owner.
    chosen->entries = N->entries;
    chosen->numEntries = N->numEntries;
    N->entries = nullptr;
    N->numEntries = 0;
    chosen->area = N->area;
    chosen->areaCorrected = N->areaCorrected;
    chosen->labelLoc = N->labelLoc;
    chosen->valid = chosen->numEntries > 0 ? 1 : 0;
    for (int i = 0; i < chosen->numEntries; ++i) chosen->entries[i].ownerRoom = chosen;
    chosen->orientation();
    // The old room's class may differ from the ring's: it and its neighbours look again.
    chosen->exposureChanged = 1;
    chosen->markNeighbours();
    cHeapDelete(N);
  }
  {
    alistScan s(roomList);
    while (lobject* o = s.next()) {
      room* R = static_cast<room*>(o);
      R->oldRooms.clearList();
      if (R->valid) {
        // A room whose class, or a neighbour's, changed since its area was corrected holds the
        // correction of its old surroundings; it is corrected afresh from its traced area, so
        // that it shows what the same plan shows when its rooms are traced again (reopened).
        if (R->areaCorrected && R->exposureChanged) {
          const location at = R->labelLoc;
          R->setArea();
          R->labelLoc = at;
          R->orientation();
        }
        R->correctArea();
        R->exposureChanged = 0;
      } else {
        cHeapDelete(R);
      }
    }
  }
  settleHoles();
  analyze(this);
  cPlan = saved;
  return r;
}

void analyze(plan* p) {
  for (int n = 0; n <= p->wallArray.lastSlot(); ++n) {
    wall* w = static_cast<wall*>(p->wallArray.at(n));
    if (!w) continue;
    for (int s = 0; s < 2; ++s)
      for (roomentry* e = w->roomEntries[s]; e; e = e->next) {
        room* r = e->ownerRoom;
        if (!r || r->numEntries == 0) {
          error(555);
          continue;
        }
        if (e < r->entries || e >= r->entries + r->numEntries) error(556);
      }
  }
}

// ---- Invalidation ----

void wall::invalidateRoom() {
  for (int s = 0; s < 2; ++s) {
    // The head is read again on each pass, so the loop relies on invalRoom taking this entry out
    // or leaving the room empty.
    while (roomentry* e = roomEntries[s]) {
      room* r = e->ownerRoom;
      if (!r || r->numEntries == 0) {
        // A stray entry: take it out so the chain ends.
        error(444);
        roomEntries[s] = e->next;
        e->next = nullptr;
        continue;
      }
      r->invalRoom();
    }
  }
}

// ---- Rings through railings, and stubs ----

room* room::setExtRoom() {
  // Traces the ring again as if railings were not there, from its first face that is no railing.
  // The result is this when there is nothing to trace or the trace fails, otherwise a new unlinked
  // room, so a caller must compare the two before deleting it.
  int first = -1;
  bool railing = false;
  for (int i = 0; i < numEntries; ++i) {
    const wall* w = entries[i].entryWall;
    if (!w) continue;
    if (w->wallFlags & wfRailing)
      railing = true;
    else if (first < 0)
      first = i;
  }
  if (!railing || first < 0) return this;
  plan* p = roomPlan();
  if (!p) return this;
  const roomentry& e = entries[first];
  int failed = 0;
  room* r = p->makeRoom(e.entryWall, e.entryWall->vert(e.startVert), static_cast<whichEnd>(e.side), 1, failed);
  return r ? r : this;
}

room* room::roomMerge() {
  // A trace starts at a face that follows another unflagged one. For solid, solid, railing, solid,
  // solid the run counts 2, 3, 0, 1, 2, giving starts 0, 1 and 4. The first ring with more than
  // two faces and an area above 2500 goes to the caller, who owns it.
  plan* p = roomPlan();
  if (!p || numEntries <= 2) return nullptr;
  constexpr BYTE flagged = wfInvisible | wfRailing;
  std::vector<int> starts;
  const wall* last = entries[numEntries - 1].entryWall;
  int run = last && (last->wallFlags & wfInvisible) ? 0 : 1;
  bool anyFlagged = false;
  for (int i = 0; i < numEntries; ++i) {
    const wall* w = entries[i].entryWall;
    if (!w) continue;
    if (w->wallFlags & flagged) {
      anyFlagged = true;
      run = 0;
      continue;
    }
    ++run;
    if (run >= 2 && starts.size() < 40) starts.push_back(i);
  }
  if (!anyFlagged) return nullptr;
  for (int i : starts) {
    const roomentry& e = entries[i];
    int failed = 0;
    room* r = p->makeRoom(e.entryWall, e.entryWall->vert(e.startVert), static_cast<whichEnd>(e.side), 1, failed);
    if (!r) continue;
    r->roomType = roomType;
    if (r->numEntries > 2 && r->area > 2500) return r;
    cHeapDelete(r);
  }
  return nullptr;
}

void room::removeEntry(int i) {
  if (i < 0 || i >= numEntries) return;
  // Elements change slots here while wall chains point at slots, so the ring must be unlinked
  // first, as cleanRoom does.
  for (int k = i; k + 1 < numEntries; ++k) entries[k] = entries[k + 1];
  --numEntries;
  if (numEntries == 0) {
    cHeapDeleteArray(entries);
    entries = nullptr;
  }
}

void room::cleanRoom() {
  // Entries move inside the array, so a ring linked into its walls is unlinked for the work.
  bool linked = false;
  for (int i = 0; i < numEntries; ++i) {
    roomentry* e = &entries[i];
    if (!e->entryWall) continue;
    roomentry** p = &e->entryWall->roomEntries[e->side ? 1 : 0];
    while (*p && *p != e) p = &(*p)->next;
    if (*p) {
      *p = e->next;
      linked = true;
    }
    e->next = nullptr;
  }
  bool changed = true;
  // A dead-end wall shows as two neighbouring entries on its opposite faces. Removing such a pair
  // can bring another together, so the search starts again after each change.
  while (changed && numEntries >= 2) {
    changed = false;
    for (int i = 0; i < numEntries; ++i) {
      const int pi = i == 0 ? numEntries - 1 : i - 1;
      roomentry& P = entries[pi];
      roomentry& E = entries[i];
      if (P.entryWall != E.entryWall || P.side == E.side) continue;
      if (P.startVert == E.endVert) {
        // Remove the later index first so the earlier one stays where it is.
        removeEntry(std::max(i, pi));
        removeEntry(std::min(i, pi));
      } else {
        // Out and back differ in length, so one stretch remains. Side 0 from 0 to 1, then back to
        // 3, leaves 0 to 3 on side 0; from 3 to 1, then back to 0, leaves 3 to 0 on side 1.
        const int c = cmpVno(P.startVert, E.endVert);
        if ((P.side == 0 && c < 0) || (P.side == 1 && c > 0)) {
          P.endVert = E.endVert;
          removeEntry(i);
        } else {
          E.startVert = P.startVert;
          removeEntry(pi);
        }
      }
      changed = true;
      break;
    }
  }
  if (linked) linkUp();
}
