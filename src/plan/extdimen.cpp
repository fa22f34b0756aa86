/*
 * Rebuilds the rows of dimension lines round each building outline that is large enough.
 * extDimenMaster deletes the old rows, refreshes the rooms and runs extDimenGen for each chosen
 * outline. There every direction k takes the same path: dimenSide fills tags with faces and cross
 * walls, extDimenSort moves one group to the front of ptrs and sets the row's offset, extDimenLoad
 * turns the group into marks, and keepRow leaves the row in the plan or deletes it. The sorts
 * reorder ptrs and not tags, so the indices in ends stay valid.
 */
#include "plan/extdimen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "geometry/alist.h"
#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/messages.h"
#include "items/opening.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/roomentry.h"
#include "plan/roomfind.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

namespace {

constexpr double kTooClose = 4.0;
constexpr int kNotedWalls = 40;
constexpr int kOpeningsPerWall = 256;

int itrunc(double v) { return static_cast<int>(std::trunc(v)); }
// Holds a value at the 16-bit limits instead of letting it wrap, and cuts the fraction toward
// zero: -36.8 gives -36.
int16 clamp16(double v) { return static_cast<int16>(std::clamp(std::trunc(v), -32768.0, 32767.0)); }

vector unitOf(int k) { return vector(angleX::unitX(k), angleX::unitY(k), 1.0, k); }

bool isWallCode(const lobject* o) { return o && (o->which() == cc::wall || o->which() == cc::curveWall); }

// The first and the last vertex of a candidate.
vertex* firstVertex(const ListTag& t) {
  if (t.wallEnd) return static_cast<wall*>(t.tagItem)->vert(t.wallEnd - 1);
  const roomentry* e = static_cast<const roomentry*>(t.tagItem);
  return e->entryWall->vert(e->startVert);
}
vertex* lastVertex(const ListTag& t) {
  if (t.wallEnd) return static_cast<wall*>(t.tagItem)->vert(t.wallEnd - 1);
  const roomentry* e = static_cast<const roomentry*>(t.tagItem);
  return e->entryWall->vert(e->endVert);
}

// A row's end mark at vertex v, measured out to the candidate t (start: error 12305, end 12306
// when t is a wall with no wall across v).
void endMark(dimenLine& row, const ListTag& t, vertex* v, int k, int off, dimenMark& m, double pos, int err) {
  m = dimenMark{};
  m.pos = static_cast<float>(pos);
  // dist is negative outward, so off + dist is the gap between row and candidate: off 156 and dist
  // -120 give 36, stored as -36.
  m.extension = clamp16(-(off + t.dist));
  m.spare = 0;
  if (wall* w = getPerp(v, k)) {
    m.faceOffset = row.setExt(w, m.markKind);
    m.item = w;
  } else {
    if (t.wallEnd) error(err);
    m.faceOffset = 0;
    m.markKind = 0;
    m.item = t.wallEnd ? static_cast<wall*>(t.tagItem) : static_cast<roomentry*>(t.tagItem)->entryWall;
  }
}

location along(const pvector& R, double d) { return R.locAlong(d, startEnd); }

// A row's own line: made registered, filled, kept in the plan or deleted.
dimenLine* newRow(const location& a, const location& b, int k, int site) {
  return cHeapNew(new dimenLine(a, b, k), site);
}

// Keeps a row that got at least two marks; deletes it otherwise. The kept row or null.
dimenLine* keepRow(dimenLine* d, int n, dimenMark* marks) {
  d->extMarkLoad(n, marks);
  // extMarkLoad returns early below two marks, so a shorter row has not entered the plan's list
  // and is simply deleted.
  if (n >= 2) return d;
  cHeapDelete(d);
  return nullptr;
}

}  // namespace

// Looks through the walls meeting at v and stops at the second that fits. A single match is
// returned whichever way it faces; the sign of k only decides between two.
wall* getPerp(vertex* v, int k) {
  if (!v) return nullptr;
  wall* found[2] = {nullptr, nullptr};
  int n = 0;
  const vector u = unitOf(k);
  for (pnode* p = v->wallsHere.get(); p && n < 2; p = p->next) {
    wall* w = static_cast<wall*>(p->item);
    bool counts = false;
    if (w->which() == cc::wall) {
      counts = std::abs(w->perpen()) == std::abs(k) && (w->wallFlags & 0xC4) == 0;
    } else if (w->which() == cc::curveWall) {
      for (int e = 0; e < 2 && !counts; ++e) {
        if (w->vert(e) != v) continue;
        const vector d = w->unitVector(static_cast<whichEnd>(e));
        counts = std::fabs(d.sinewith(u)) > 0.0001;
      }
    }
    if (counts) found[n++] = w;
  }
  if (n < 2) return found[0];
  int c = found[0]->perpen();
  // The direction is taken as seen from v, so the sign turns when the wall ends there. With perpen
  // 2 and v at its end, c is -2: this wall wins for k = -2, the other for k = 2.
  if (found[0]->vert(1) == v) c = -c;
  return c == k ? found[0] : found[1];
}

// ---- the rows of one line ----

void dimenLine::extMarkLoad(int n, dimenMark* src) {
  if (n < 2) return;
  dimenMark* arr = cHeapNew(new dimenMark[n], 39);
  std::copy(src, src + n, arr);
  setMarks(arr, n);
  if (plan* pl = currentPlan()) pl->dimenList.pAddStart(this);
  fixLength();
}

// Cuts the sections that run from wall to wall with no opening between: marks wall, wall, door,
// wall lose the first section. A cut may split off another line, on which the scan starts afresh.
// Pieces left with fewer than two marks are deleted, except this line, whose method is still
// running.
void dimenLine::openDimClean() {
  dimenLine* cur = this;
  int i = 1;
  bool flag = false;
  while (cur) {
    bool cut = false;
    for (; i < cur->numMarks; ++i) {
      lobject* it = cur->marks[i].item;
      if (it && it->which() >= cc::door && it->which() <= cc::pierO) {
        flag = true;
      } else if (isWallCode(it)) {
        if (!flag) {
          cut = true;
          break;
        }
        flag = false;
      }
    }
    if (!cut) break;
    dimenLine* split = cur->delSection(i - 1);
    if (split) {
      if (cur != this && cur->numMarks < 2) cHeapDelete(cur);
      cur = split;
      if (cur->numMarks < 2) {
        cHeapDelete(cur);
        break;
      }
    } else if (cur != this && cur->numMarks < 2) {
      cHeapDelete(cur);
      break;
    }
    i = 1;
    flag = false;
  }
  if (numMarks >= 2) fixLength();
}

// ---- candidates, groups and marks ----

int room::dimenSide(int k, ListTag* tags, ListTag** ptrs, int* ends) {
  // Collects the candidates of direction k, measured along a line through labelLoc, and returns
  // their number. ends receives the indices in tags of those reaching farthest back and farthest
  // forward. When no face looks this way the result is 0 and both stay -1.
  const pvector R(labelLoc, unitOf(k));
  int n = 0;
  wall* noted[kNotedWalls];
  int numNoted = 0;
  const bool square = std::abs(k) == 1 || std::abs(k) == 2;
  ends[0] = ends[1] = -1;
  for (int i = 0; i < numEntries; ++i) {
    roomentry& e = entries[i];
    wall* W = e.entryWall;
    if (!W) continue;
    // An outline that uses the wall's other side runs against the wall, so the angle changes sign.
    const int face = e.side ? -W->getAngle() : W->getAngle();
    if (face == k) {
      vertex* a = W->vert(e.startVert);
      vertex* b = W->vert(e.endVert);
      if (!a || !b) continue;
      const double s = R.distAlong(startEnd, *a), en = R.distAlong(startEnd, *b);
      if (en - s < 3.0) continue;
      if (n >= kSideCandidates) {
        userErr(30004);
        return n;
      }
      ListTag& t = tags[n];
      t = ListTag{};
      t.dist = clamp16(-std::trunc(R.DistToLoc(*b)));
      t.start = static_cast<float>(s);
      t.end = static_cast<float>(en);
      t.tagItem = &e;
      ptrs[n] = &t;
      if (ends[0] < 0 || t.start < tags[ends[0]].start) ends[0] = n;
      if (ends[1] < 0 || t.end > tags[ends[1]].end) ends[1] = n;
      ++n;
    } else if (square && std::abs(W->perpen()) == std::abs(k) && !(W->wallFlags & wfNoLocate) &&
               W->wallFlags < wfRailing && numNoted < kNotedWalls) {
      noted[numNoted++] = W;
    }
  }
  if (!square || n == 0 || numNoted == 0) return n;
  const double lo = tags[ends[0]].start, hi = tags[ends[1]].end;
  const int faceStart = ends[0], faceEnd = ends[1];
  // Starting from the last noted wall gives the first one a predecessor, as if the list were a
  // ring.
  double q = R.distAlong(startEnd, noted[numNoted - 1]->getLoc(startEnd));
  int lastWall = -1;  // the wall candidate made last, while it is the last candidate made
  for (int i = 0; i < numNoted; ++i) {
    wall* w = noted[i];
    const double p = R.distAlong(startEnd, w->getLoc(startEnd));
    const double prevQ = q;
    q = p;
    if (p >= lo - 4.0 && p <= hi + 4.0) continue;
    const double hs = R.DistToLoc(w->getLoc(startEnd)), he = R.DistToLoc(w->getLoc(endEnd));
    double g = -std::max(hs, he);
    int slot = n;
    if (p < lo) {
      // A wall farther out than its predecessor takes over that candidate: with lo 0, walls at -10
      // and then -30 leave just the one at -30.
      if (p <= prevQ && prevQ < lo && lastWall >= 0) slot = lastWall;
      // The wall counts as at least as far out as the face at that end: with a face dist of -120,
      // wall ends 100 and 110 out give -120, ends 100 and 140 give -140.
      g = std::min(g, static_cast<double>(tags[faceStart].dist));
    } else {
      // Past hi the nearer wall of such a pair is skipped: with hi 100, one at 110 following one
      // at 130.
      if (p <= prevQ && prevQ > hi) continue;
      g = std::min(g, static_cast<double>(tags[faceEnd].dist));
    }
    if (slot == n && n >= kSideCandidates) {
      userErr(30004);
      return n;
    }
    ListTag& t = tags[slot];
    t = ListTag{};
    t.start = t.end = static_cast<float>(p);
    t.tagItem = w;
    t.wallEnd = static_cast<uint8_t>(hs >= he ? 1 : 2);
    t.dist = clamp16(g);
    ptrs[slot] = &t;
    if (slot == n) ++n;
    lastWall = slot;
    if (p < lo && t.start <= tags[ends[0]].start) ends[0] = slot;
    if (p > hi && t.end >= tags[ends[1]].end) ends[1] = slot;
  }
  return n;
}

// Picks candidates that can share one row and moves them to the front of ptrs, ordered along the
// side, with their number in cnt. The farthest out starts the group; another joins if it is within
// autoReach of it and overlaps no member by more than an inch. The rest stay behind for a later
// call. With n above 0, cnt is at least 1, so the caller's loop advances.
void plan::extDimenSort(ListTag** ptrs, int n, int maxGap, int& off, int& cnt) {
  static_assert(offsetof(ListTag, dist) % 2 == 0 && offsetof(ListTag, start) % 2 == 0);
  cnt = 0;
  if (n <= 0) return;
  for (int i = 0; i < n; ++i) ptrs[i]->inGroup = 0;
  // The key's offset is passed in 16-bit words, hence the halving and the assert above. The
  // smallest dist, the farthest out, comes first.
  shel9(reinterpret_cast<void**>(ptrs), n, offsetof(ListTag, dist) / 2);
  ptrs[0]->inGroup = 1;
  for (int i = 1; i < n; ++i) {
    ListTag* c = ptrs[i];
    if (c->dist - ptrs[0]->dist > autoReach) break;
    bool overlaps = false;
    for (int j = 0; j < i && !overlaps; ++j) {
      const ListTag* x = ptrs[j];
      overlaps = x->inGroup && x->end - 1 > c->start && c->end - 1 > x->start;
    }
    if (!overlaps) c->inGroup = 1;
  }
  off = firstLineOffset - ptrs[0]->dist;
  std::stable_partition(ptrs, ptrs + n, [](const ListTag* t) { return t->inGroup != 0; });
  while (cnt < n && ptrs[cnt]->inGroup) ++cnt;
  shell9(reinterpret_cast<void**>(ptrs), cnt, offsetof(ListTag, start) / 2);
  for (int i = 1; i < cnt; ++i) {
    // With maxGap 12, a candidate starting at 113 after one ending at 100 is left for a later row.
    // The farthest out member may be among those cut off, so off is worked out again from the ones
    // kept.
    if (ptrs[i]->start > ptrs[i - 1]->end + maxGap) {
      cnt = i;
      int least = ptrs[0]->dist;
      for (int j = 1; j < cnt; ++j) least = std::min<int>(least, ptrs[j]->dist);
      off = firstLineOffset - least;
      break;
    }
  }
}

// Appends marks from marks[j] on for the first cnt candidates; j may come in above zero, as
// extDimenGen can put an end mark first. A face is walked vertex by vertex from its start to its
// end, with its openings merged in by position when asked for.
void plan::extDimenLoad(ListTag** ptrs, int cnt, int& off, dimenLine* line, dimenMark* marks, int& j,
                        bootC withOpenings) {
  double depth = 0.0;
  int openings = 0;
  int lastOpening = -1;  // the opening mark just appended
  for (int c = 0; c < cnt && j < kRowMarks; ++c) {
    const ListTag& t = *ptrs[c];
    if (t.wallEnd) {
      wall* W = static_cast<wall*>(t.tagItem);
      const double pos = line->distAlong(startEnd, W->getLoc(startEnd));
      if (j > 0 && pos - marks[j - 1].pos < kTooClose) continue;
      dimenMark& m = marks[j];
      m = dimenMark{};
      m.pos = static_cast<float>(pos);
      m.extension = line->setMark(W);
      m.faceOffset = line->setExt(W, m.markKind);
      m.item = W;
      ++j;
      lastOpening = -1;
      continue;
    }
    const roomentry& e = *static_cast<const roomentry*>(t.tagItem);
    wall* W = e.entryWall;
    std::vector<opening*> ops;
    double base = 0.0, sigma = 1.0;
    if (withOpenings) {
      for (pnode* p = W->openList.get(); p && ops.size() < kOpeningsPerWall; p = p->next)
        if (p->item->which() != cc::whatch) ops.push_back(static_cast<opening*>(p->item));
      // Against the wall's direction the openings are met in reverse and their positions count
      // down from its start: base 240 and pos 60 give 180.
      if (e.side) std::reverse(ops.begin(), ops.end());
      sigma = e.side ? -1.0 : 1.0;
      base = line->distAlong(startEnd, W->getLoc(startEnd));
    }
    std::size_t oi = 0;
    vlistScan scan(W, static_cast<whichEnd>(e.side ? 1 : 0), e.startVert);
    while (j < kRowMarks) {
      vertex* v = scan.next();
      if (!v) break;
      const int m = scan.last;
      const double pv = line->distAlong(startEnd, *v);
      for (; withOpenings && oi < ops.size(); ++oi) {
        const double tpos = sigma * ops[oi]->pos + base;
        if (tpos > pv) break;
        // Openings before the face's first vertex lie outside this face, so they are passed over.
        if (m == e.startVert || j >= kRowMarks) continue;
        if (j > 0 && tpos - marks[j - 1].pos < kTooClose) continue;
        dimenMark& om = marks[j];
        om = dimenMark{};
        om.extension = line->setMark(ops[oi]);
        om.pos = static_cast<float>(tpos);
        om.item = ops[oi];
        depth = std::max(depth, std::max(ops[oi]->depth - 8.0, 0.0));
        ++openings;
        lastOpening = j;
        ++j;
      }
      if (j >= kRowMarks) break;
      dimenMark mk{};
      mk.extension = clamp16(-(off + t.dist));
      mk.pos = static_cast<float>(pv);
      int slot = j;
      if (j > 0 && pv - marks[j - 1].pos < kTooClose) {
        // Of two close marks the one with the shorter extension stays, but a vertex mark may
        // replace an opening's whatever its length.
        if (std::abs(mk.extension) >= std::abs(marks[j - 1].extension) && lastOpening != j - 1) {
          if (m == e.endVert) break;
          continue;
        }
        slot = j - 1;
      }
      bool made = true;
      if (wall* w = getPerp(v, line->getAngle())) {
        mk.extension = line->setMark(w);
        mk.faceOffset = line->setExt(w, mk.markKind);
        int parallel = 0;
        const location x = w->cross(*line, parallel);
        if (!parallel && w->locInPvect(x)) mk.extension = 0;
        mk.item = w;
      } else if (m == e.startVert || m == e.endVert) {
        mk.markKind = static_cast<BYTE>(m + 4);
        mk.faceOffset = 0;
        mk.item = W;
      } else {
        // Between the face's ends, a vertex is marked only when a wall stands across it.
        made = false;
      }
      if (made) {
        if (slot == j - 1 && lastOpening == slot) --openings;
        marks[slot] = mk;
        j = slot + 1;
        if (lastOpening == slot) lastOpening = -1;
      }
      if (m == e.endVert) break;
    }
  }
  if (!withOpenings) return;
  if (depth <= 1.0) {
    // A row asked for openings that marked none reports no marks, and extDimenGen then deletes it.
    if (openings == 0) j = 0;
    return;
  }
  off = itrunc(off - depth);
  const vector right = line->unitVectRight();
  // Assigning just the location part moves the row outward and leaves its direction alone. The
  // extensions below grow to match: an opening 18 inches deep gives depth 10, and -36 becomes -46.
  static_cast<location&>(*line) = static_cast<location&>(*line) + right * depth;
  for (int i = 0; i < j; ++i) marks[i].extension = clamp16(marks[i].extension - depth);
}

// ---- one outline and the command ----

int room::extDimenGen() {
  plan* pl = currentPlan();
  if (!pl) return 1;
  const unsigned opts = shellLink::windowOptions ? shellLink::windowOptions() : 0u;
  const bool withOpenings = (opts & 0x100) != 0, overall = (opts & 0x200) != 0;
  std::vector<ListTag> tags(kSideCandidates);
  std::vector<ListTag*> ptrs(kSideCandidates);
  std::vector<dimenMark> marks(kRowMarkSlots), marks2(kRowMarkSlots);
  for (int k = -angleX::numAngles; k <= angleX::numAngles; ++k) {
    if (k == 0) continue;
    int ends[2];
    int n = dimenSide(k, tags.data(), ptrs.data(), ends);
    if (n < 1) continue;
    const pvector R(labelLoc, unitOf(k));
    const vector u = unitOf(k), right = R.unitVectRight();
    int off = 0, cnt = 0;
    pl->extDimenSort(ptrs.data(), n, 32766, off, cnt);
    const ListTag A = tags[ends[0]], B = tags[ends[1]];
    const double s0 = A.start, e0 = B.end;
    location P0 = along(R, s0) + right * static_cast<double>(off);
    location P1 = P0 + u * (e0 - s0);
    // The openings row nearest the house; the rows after it stand a separation farther out.
    auto openingsRow = [&](int site, double len) {
      dimenLine* D = newRow(P0, P1, k, site);
      int jo = 0;
      pl->extDimenLoad(ptrs.data(), cnt, off, D, marks.data(), jo, 1);
      if (jo > 0) {
        // Read from the line because extDimenLoad may have moved it, and before keepRow, which may
        // delete it.
        P0 = D->getLoc(startEnd) + right * static_cast<double>(pl->lineSeparation);
        P1 = P0 + u * len;
        if (keepRow(D, jo, marks.data())) D->openDimClean();
      } else {
        cHeapDelete(D);
      }
    };
    if (withOpenings) openingsRow(38, e0 - s0);
    int j2 = 0;
    if (overall) {
      dimenLine* D2 = newRow(P0, P1, k, 38);
      pl->extDimenLoad(ptrs.data(), cnt, off, D2, marks2.data(), j2, 0);
      const location at = D2->getLoc(startEnd);
      keepRow(D2, j2, marks2.data());
      P0 = at + right * static_cast<double>(pl->lineSeparation);
      P1 = P0 + u * (e0 - s0);
    }
    dimenLine* D3 = newRow(P0, P1, k, 38);
    int j = 0;
    bool x = false;
    // The group may stop short of the side's ends. The row then gets end marks measured to A and
    // B, the outermost candidates; x makes the far mark follow once the near one is made.
    if (ptrs[0]->start > s0 + 1.0 && A.dist < 0) {
      x = true;
      endMark(*D3, A, firstVertex(A), k, off, marks[0], 0.0, 12305);
      j = 1;
    } else if (overall && j2 > 0) {
      marks[0] = marks2[0];
      j = 1;
    }
    if (!overall) pl->extDimenLoad(ptrs.data(), cnt, off, D3, marks.data(), j, 0);
    if ((ptrs[cnt - 1]->end < e0 - 1.0 && B.dist < 0) || x) {
      x = true;
      vertex* v = lastVertex(B);
      endMark(*D3, B, v, k, off, marks[j], v ? D3->distAlong(startEnd, *v) : 0.0, 12306);
      ++j;
    } else if (overall && j2 > 0) {
      marks[j++] = marks2[j2 - 1];
    }
    // An overall row of two marks already shows the full length, so this row would only repeat it.
    if (overall && !x && j2 <= 2)
      cHeapDelete(D3);
    else
      keepRow(D3, j, marks.data());
    // Recessed parts of the side get rows of their own.
    std::rotate(ptrs.begin(), ptrs.begin() + cnt, ptrs.begin() + n);
    n -= cnt;
    while (n > 0) {
      pl->extDimenSort(ptrs.data(), n, 12, off, cnt);
      if (cnt < 1) break;
      const ListTag& F = *ptrs[0];
      const double len = ptrs[cnt - 1]->end - F.start;
      P0 = along(R, F.start) + right * static_cast<double>(off);
      P1 = P0 + u * len;
      if (withOpenings) openingsRow(40, len);
      dimenLine* W = newRow(P0, P1, k, 40);
      int jw = 0;
      pl->extDimenLoad(ptrs.data(), cnt, off, W, marks.data(), jw, 0);
      keepRow(W, jw, marks.data());
      std::rotate(ptrs.begin(), ptrs.begin() + cnt, ptrs.begin() + n);
      n -= cnt;
    }
  }
  for (pnode* p = pl->dimenList.get(); p; p = p->next) static_cast<dimenLine*>(p->item)->fixMarks(bTrue);
  return 1;
}

int plan::extDimenMaster() {
  {
    // Nothing is erased on screen meanwhile: the window is repainted afterwards.
    const unsigned keep = wAp ? wAp->displayed : 0u;
    if (wAp) wAp->displayed = 0;
    // Collected first, so that deleting a line cannot disturb the walk over dimenList. Lines of
    // other kinds stay.
    std::vector<dimenLine*> old;
    for (pnode* p = dimenList.get(); p; p = p->next) {
      dimenLine* d = static_cast<dimenLine*>(p->item);
      if (d->kind == 0) old.push_back(d);
    }
    for (dimenLine* d : old) cHeapDelete(d);
    if (wAp) wAp->displayed = keep;
  }
  updateRooms(1);
  // The outlines wanted have negative areas, so a large one lies below the limit: 50 square feet
  // give -7200 square inches.
  const double least = -144.0 * static_cast<double>(minDimenArea);
  std::vector<room*> outlines;
  alistScan s(roomList);
  while (lobject* o = s.next()) {
    room* r = static_cast<room*>(o);
    if (r->roomType == 0 && r->area < least) outlines.push_back(r);
  }
  int made = 0;
  for (room* r : outlines) {
    room* e = r->setExtRoom();
    // A separate room from setExtRoom lasts for this one run: it takes over the label point, from
    // which dimenSide measures, and is deleted afterwards.
    if (e != r) e->labelLoc = r->labelLoc;
    made |= e->extDimenGen();
    if (e != r) cHeapDelete(e);
  }
  return made;
}
