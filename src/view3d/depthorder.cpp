#include "view3d/depthorder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "geometry/messages.h"
#include "geometry/devtrans3.h"
#include "view3d/pairsearch.h"
#include "view3d/plan3d.h"
#include "view3d/setup3d.h"
#include "view3d/surface.h"
#include "view3d/surfsplit.h"
#include "view3d/viewscene.h"

namespace {

// What the box order reads of the view, taken once for a whole ordering.
struct boxView {
  int tolerance = 0;
  bool persp = false;
  float view[3] = {0, 0, 0}, eye[3] = {0, 0, 0};
};

boxView currentBoxView() {
  boxView v;
  v.tolerance = debugVal[10];
  v.persp = conv3D && conv3D->perspective;
  if (conv3D) {
    const vector3 u = conv3D->viewVector.unitVector();
    v.view[0] = u.x, v.view[1] = u.y, v.view[2] = u.z;
    v.eye[0] = conv3D->eye.x * 8, v.eye[1] = conv3D->eye.y * 8, v.eye[2] = conv3D->eye.z * 8;
  }
  return v;
}

modelBounds boxOrderBounds(const surface* a, const boxView& v);

// An ordering pass works on the display list as a plain array (entries 0 to n - 1, no holes)
// and puts it back when it ends, however it ends.
using orderArray = std::vector<surface*>;
static_assert(alist::maxSlots <= 65536, "the boxes' ids of a full list fit in 16 bits");
struct orderList {
  explicit orderList(viewScene& sc) : scene(sc) {
    const surfList& l = sc.displayList;
    d.reserve(static_cast<std::size_t>(l.lastIndex() + 1));
    for (int i = 0; i <= l.lastIndex(); ++i) d.push_back(l.at(i));
  }
  ~orderList() {
    catchUp();
    surfList& l = scene.displayList;
    l.clearList();
    for (surface* s : d)
      if (s && l.pAdd(s) < 0 && (s->surfFlags & kSurfSplitPiece)) freeSurf(s);
  }
  orderList(const orderList&) = delete;
  orderList& operator=(const orderList&) = delete;
  int size() const { return follow ? static_cast<int>(d.size()) : boxes.size(); }
  surface*& operator[](int i) { return d[static_cast<std::size_t>(i)]; }
  surface* at(int i) const { return follow ? d[static_cast<std::size_t>(i)] : boxes.at(i); }

  // The changes of the pair scan, made to the boxes alike and told to the index when it has one.
  void replace(int i, surface* s) {
    if (follow) d[static_cast<std::size_t>(i)] = s;
    boxes.set(i, s);
    if (index) index->replaced(i);
  }
  void insert(int i, surface* s) {
    if (follow) d.insert(d.begin() + i, s);
    boxes.insert(i, s);
    if (index) index->inserted(i);
  }
  void moveToFront(int j, int i) {
    if (follow) {
      surface* moved = d[static_cast<std::size_t>(j)];
      std::copy_backward(d.begin() + i, d.begin() + j, d.begin() + j + 1);
      d[static_cast<std::size_t>(i)] = moved;
    }
    boxes.moveToFront(i, j);
    if (index) index->movedToFront(i, j);
  }
  // While the walk by runs alone reads the list, the boxes hold it and d stays as it was; the
  // index and the walk over every entry read d, which then follows every change.
  void catchUp() {
    if (follow) return;
    d.resize(static_cast<std::size_t>(boxes.size()));
    for (int p = 0; p < boxes.size(); ++p) d[static_cast<std::size_t>(p)] = boxes.at(p);
    follow = true;
  }
  // The next position from j on that the scan of position i tests; -1 when the scan ends. The
  // list is walked a run at a time; once the walks have cost more than an index would, the index
  // takes over.
  int nextPair(int i, int j, int furthest, int m) {
    if (search == pairSearch::entryByEntry) return nextPairByWalk(d, i, j, furthest, m);
    if (!index && search != pairSearch::walk && walkCost >= walkBudget) {
      catchUp();
      index = &made.emplace(d, m);
    }
    if (index) return index->next(i, j, furthest);
    if (!scan || !scan->holds(i, boxes.version)) scan.emplace(boxes, i, m, boxOrderBounds(at(i), view));
    return scan->next(j, furthest, &walkCost);
  }

  viewScene& scene;
  orderArray d;
  bool follow = true;
  // The device boxes of the list's surfaces in the same order, which the walk reads a run at a
  // time; kept by the pair scan only.
  boxColumns boxes;
  pairSearch search = pairSearch::walk;
  long walkCost = 0, walkBudget = 0;
  std::optional<runScan> scan;  // the walk's scan of the position asked about last
  boxView view;  // with which the walk also passes over the entries that the box order passes over
  std::optional<pairIndex> made;
  pairIndex* index = nullptr;
};

bool sameSign(int32 a, int32 b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

void setEdgeDrawn(surface* s, int e, bool drawn) {
  if (e < 0 || e >= 12) return;  // edges from 12 on are always drawn
  const uint16 bit = static_cast<uint16>(1u << e);
  if (drawn)
    s->edgeBits |= bit;
  else
    s->edgeBits &= static_cast<uint16>(~bit);
}

surface* modelSurf(plan3D* model, int index) {
  return model ? model->at(index) : nullptr;
}

// What one call of fineOrder remembers of its splits.
struct splitPair {
  int16 split, by;  // owners: of the surface split, and of the surface whose plane split it
};
struct orderMemory {
  splitPair history[kSplitHistory];
  int historyCount = 0;
  splitPair last{-1, -1};  // the last crossing pair
  int repeats = 0;         // splits of pieces of that same pair in a row

  bool inHistory(int16 split, int16 by) const {
    for (int i = 0; i < historyCount; ++i)
      if (history[i].split == split && history[i].by == by) return true;
    return false;
  }
  void remember(int16 split, int16 by) {
    const int keep = historyCount < kSplitHistory ? historyCount : kSplitHistory - 1;
    for (int i = keep; i > 0; --i) history[i] = history[i - 1];
    history[0] = {split, by};
    historyCount = keep + 1;
  }
};
orderMemory memory;

// A move of one pass: the surface moved to the front, and when a plane test found one surface
// crossing the other's plane, that surface and the one whose plane it crosses.
struct orderMove {
  int16 moved;
  int16 target;  // -1 none
  int16 by;
};

int findListIndex(orderList& l, int from, int to, int16 listIndex) {
  for (int p = from; p <= to && p < l.size(); ++p)
    if (l.at(p)->listIndex == listIndex) return p;
  return -1;
}

bool isTrimOrMoulding(const surface* s) { return s->partCode == 40 || s->partCode == 45; }

// Splits entry i along the plane of entry j; the piece reaching less deep takes position i and
// the other i + 1. 1 done, 0 not split, -1 no room for one more entry.
int splitManage(orderList& l, int i, int j, int mutual, int mode) {
  surface* s = l.at(i);
  surface* t = l.at(j);
  surface *first, *second;
  if (!splitSurface(s, t, mutual, first, second, mode)) return 0;
  if (second->devMin[2] < first->devMin[2]) std::swap(first, second);
  if (l.size() + 1 > alist::maxSlots) {
    freeSurf(first);
    freeSurf(second);
    return -1;
  }
  l.replace(i, first);
  l.insert(i + 1, second);
  // The display list owns the pieces it made; a model surface or clip piece stays in its list.
  if (s->surfFlags & kSurfSplitPiece) freeSurf(s);
  if (debugVal[13]) t->colorByte = 1;
  if (debugVal[14]) first->colorByte = second->colorByte = 1;
  return 1;
}

// The plane test of the surfaces at positions i (A, drawn earlier) and j (B): 1 when B must be
// drawn before A, 0 when not, 2 when B was split (the list changed), -1 when the list is full.
// aCrosses and bCrosses tell which crosses the other's plane.
int swapCheck(orderList& l, int j, int i, int& aCrosses, int& bCrosses) {
  surface* a = l.at(i);
  surface* b = l.at(j);
  aCrosses = bCrosses = 0;
  const int32 m = int32(debugVal[1]) * 100;
  int32 nB = 0, nA = 0;
  const int32 sB = sideOfSurface(b, a, nB);
  const int32 sA = sideOfSurface(a, b, nA);
  bool bC = !sameSign(sB, nB) && std::labs(nB) > m;
  bool aC = !sameSign(sA, nA) && std::labs(nA) > m;
  // Of two that cross, the one that reaches less far through the other's plane stops counting.
  auto dropSmallerNear = [&] {
    if (std::labs(nB) >= std::labs(nA))
      aC = false;
    else
      bC = false;
  };
  if (aC && bC) {
    const int16 ownerB = surfOrigin(b), ownerA = surfOrigin(a);
    bool split = true;
    if (memory.inHistory(ownerB, ownerA)) {
      split = false;
    } else if ((b->surfFlags & kSurfSplitPiece) && ownerB == memory.last.split) {
      ++memory.repeats;
      if (ownerA == memory.last.by && memory.repeats < 4) memory.repeats = 4;
      if (memory.repeats > 4) {
        memory.remember(ownerB, ownerA);
        dropSmallerNear();
        memory.repeats = 0;
        split = false;
      }
    } else {
      memory.repeats = 0;
      memory.last = {ownerB, ownerA};
    }
    if (split) {
      if (debugVal[11]) return 0;
      const int r = splitManage(l, j, i, 1, kSplitCrossing);
      if (r == 1) return 2;
      if (r < 0) return -1;
      dropSmallerNear();
    }
  }
  aCrosses = aC;
  bCrosses = bC;
  if (!bC) {
    if (!(sB <= -m && std::abs(a->devNormal[2]) >= 100)) return 0;
  } else if (!aC) {
    if (!(sA >= m && std::abs(b->devNormal[2]) >= 100)) return 0;
  }
  if (aC || bC) return 1;
  if (!sameSign(sB, sA)) return 1;
  const int bc = b->partCode;
  if (isTrimOrMoulding(a) && ((bc >= 43 && bc <= 50 && bc != 45) || bc == 60 || bc == 61)) {
    if (debugVal[4]) return 1;
    error(15562);
  }
  return 0;
}

}  // namespace

// The walk by runs costs a camera view of 20 x 20 rooms some 10 entries' worth per entry of its
// list, the overview of 5 x 5 rooms some 100, of 10 x 10 rooms 170, of 20 x 20 rooms 220, where
// it still takes less than half of the time the grid takes; the grid pays only for a walk that
// costs several times that.
int orderWalkBudget = 1024;

void suppressEdges(plan3D& model) {
  if (!model.edgePairs) return;
  for (int p = 0; p + 1 < model.edgePairCount; p += 2) {
    const edgePair& e0 = model.edgePairs[p];
    const edgePair& e1 = model.edgePairs[p + 1];
    surface* a = model.at(e0.surf);
    surface* b = model.at(e1.surf);
    if (!a || !b) continue;
    const int az = a->devNormal[2], bz = b->devNormal[2];
    const bool hide = sameSign(az, bz) && std::abs(az) > kEdgeFacingLimit &&
                      std::abs(bz) > kEdgeFacingLimit;
    setEdgeDrawn(a, e0.edge, !hide);
    setEdgeDrawn(b, e1.edge, !hide);
  }
}

void propHorizon(surface* s, int e, plan3D* model, int depth) {
  if (s->vertexCount != 4 || !s->hasNeighbours()) return;
  const devVert* v = s->devVerts();
  const devVert& a = v[e];
  const devVert& b = v[(e + 1) % 4];
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::fabs(dx) + std::fabs(dy);
  if (len <= 0) return;
  auto offLine = [&](const devVert& p) { return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / len; };
  const double slack = conv3D && conv3D->subPixel > 0 ? conv3D->subPixel : 1;  // one pixel
  if (offLine(v[(e + 3) % 4]) > slack || offLine(v[(e + 2) % 4]) > slack) return;
  // The quad shows as a thin strip: its opposite edge lies on the horizon as well.
  const int opposite = (e + 2) % 4;
  setEdgeDrawn(s, opposite, true);
  surface* n = modelSurf(model, s->neighbours()[opposite]);
  if (!n || !n->hasNeighbours()) return;
  for (int f = 0; f < n->vertexCount; ++f) {
    if (n->neighbours()[f] != s->listIndex) continue;
    setEdgeDrawn(n, f, true);
    if (depth < 2) propHorizon(n, f, model, depth + 1);
    return;
  }
}

void fixHorizon(surface* s, plan3D* model) {
  const int sz = s->devNormal[2];
  const bool sEdgeOn = std::abs(sz) < std::labs(s->planeConst / 200000);
  for (int e = 0; e < s->vertexCount; ++e) {
    surface* n = modelSurf(model, s->neighbours()[e]);
    if (!n) continue;
    const int nz = n->devNormal[2];
    const bool drawn = !sameSign(sz, nz) || sEdgeOn || std::abs(nz) < std::labs(n->planeConst / 200000);
    if (!drawn) continue;
    setEdgeDrawn(s, e, true);
    if (s->vertexCount == 4) propHorizon(s, e, model, 0);
  }
}

namespace {

int boxOrder(const surface* a, const surface* b, const boxView& v) {
  const int t = v.tolerance;
  const bool persp = v.persp;
  const float(&view)[3] = v.view;
  const float(&eye)[3] = v.eye;
  int found = 3;
  bool behind = false, before = false;
  for (int c = 0; c < 3; ++c) {
    const int aMin = a->logMin[c], aMax = a->logMax[c], bMin = b->logMin[c], bMax = b->logMax[c];
    int r = 3;
    if (aMax - t <= bMin) {
      if (bMax - t <= aMin)
        r = 2;
      else if (!persp)
        r = std::fabs(view[c]) < kCrossingTolerance ? 2 : view[c] > 0 ? 0 : 1;
      else
        r = eye[c] < aMax ? 1 : eye[c] > bMin ? 0 : 2;
    } else if (bMax - t <= aMin) {
      if (!persp)
        r = std::fabs(view[c]) < kCrossingTolerance ? 2 : view[c] > 0 ? 1 : 0;
      else
        r = eye[c] < bMax ? 0 : eye[c] > aMin ? 1 : 2;
    }
    if (r == 2) return 2;
    if (r == 0) behind = true;
    if (r == 1) before = true;
    if (r != 3) found = r;
  }
  if (behind && before) return 2;
  return found;
}

// For each axis, what boxOrder needs of b's model box for that axis not to find a wholly behind
// b, nor the two apart: every axis must do so for the order to test the pair further.
modelBounds boxOrderBounds(const surface* a, const boxView& v) {
  modelBounds k;
  auto bound = [](int value) { return static_cast<int16>(std::clamp(value, INT16_MIN, INT16_MAX)); };
  const int t = v.tolerance;
  for (int c = 0; c < 3; ++c) {
    const int aMin = a->logMin[c], aMax = a->logMax[c];
    // Which of b lying beyond a's greatest coordinate (aMax - t <= bMin) and b lying below its
    // least (bMax - t <= aMin) the axis may let through.
    bool beyond, below;
    if (!v.persp) {
      const bool across = std::fabs(v.view[c]) < kCrossingTolerance;
      beyond = !across && !(v.view[c] > 0);
      below = !across && v.view[c] > 0;
    } else {
      beyond = v.eye[c] < aMax;
      below = v.eye[c] > aMin;
    }
    if (!beyond) k.minAtMost[c] = bound(aMax - t - 1);
    if (!below) k.maxAtLeast[c] = bound(aMin + t + 1);
  }
  return k;
}

}  // namespace

int logOrder(const surface* a, const surface* b) { return boxOrder(a, b, currentBoxView()); }
modelBounds logOrderBounds(const surface* a) { return boxOrderBounds(a, currentBoxView()); }

void orderTab(viewScene& scene) {
  orderList l(scene);
  for (surface* s : l.d) {
    if (!s || !s->hasNeighbours()) continue;
    for (int e = 0; e < s->vertexCount; ++e)
      if (s->neighbours()[e] >= 0) setEdgeDrawn(s, e, false);
  }
  const bool persp = conv3D && conv3D->perspective;
  for (int i = 0; i < l.size();) {
    surface* s = l[i];
    const bool keep = s && (s->devNormal[2] >= debugVal[12] || s->colorByte == 254 ||
                            ((s->edgeBits & kEdgeWallFace) && !persp));
    if (keep) {
      ++i;
      continue;
    }
    // The last entry fills the place; a back-facing split piece goes with its place.
    if (s && (s->surfFlags & kSurfSplitPiece)) freeSurf(s);
    l[i] = l.d.back();
    l.d.pop_back();
  }
  for (surface* s : l.d)
    if (s->hasNeighbours()) fixHorizon(s, scene.sceneModel);
  const int n = l.size();
  int h = 1;
  while (h <= n / 9) h = 3 * h + 1;
  for (; h > 0; h /= 3)
    for (int i = h; i < n; ++i) {
      surface* v = l[i];
      int k = i;
      for (; k >= h && l[k - h]->devMin[2] > v->devMin[2]; k -= h) l[k] = l[k - h];
      l[k] = v;
    }
}

int fineOrder(viewScene& scene, pairSearch search) {
  orderList l(scene);
  memory = orderMemory{};
  const int m = debugVal[0];
  const boxView view = currentBoxView();
  l.view = view;
  for (surface* s : l.d) l.boxes.push(s);
  l.search = search;
  l.follow = search == pairSearch::entryByEntry;
  l.walkBudget = search == pairSearch::screenGrid ? 0 : orderWalkBudget * static_cast<long>(l.size());
  int furthest = 0;
  std::vector<orderMove> moves;
  moves.reserve(kMaxOrderMoves);
  for (int i = 0; i < l.size() - 1; ++i) {
    l.boxes.freeze(i);
    // The next scan starts by reading its surface, which in a large list lies out of the cache.
    if (i + 1 < l.size()) __builtin_prefetch(l.at(i + 1));
    // A scan that keeps meeting cycles after cutting one stops after this many cuts rather than
    // cutting forever.
    int cycleCuts = 0;
  rescan:
    surface* a = l.at(i);
    moves.clear();
    moves.push_back({a->listIndex, -1, -1});
    // Only entries not wholly nearer whose screen boxes meet a's come here; past the furthest
    // position moved, one wholly nearer ends the scan.
    for (int j = l.nextPair(i, i + 1, furthest, m); j >= 0; j = l.nextPair(i, j, furthest, m)) {
      surface* b = l.at(j);
      const int lo = boxOrder(a, b, view);
      if (lo == 0 || lo == 2) {
        ++j;
        continue;
      }
      int aC = 0, bC = 0;
      const int r = swapCheck(l, j, i, aC, bC);
      if (r == 0) {
        ++j;
        continue;
      }
      if (r == 2) {  // j holds a piece now; the entries behind it moved up one
        if (j <= furthest) ++furthest;
        continue;
      }
      if (r < 0) {
        userErrStack(31017);
        return 0;
      }
      bool cycle = false;
      for (const orderMove& mv : moves)
        if (mv.moved == b->listIndex) cycle = true;
      if (cycle) {
        // Cut one of the surfaces that were found crossing another's plane on the way here, a
        // trim or moulding first, along that other's plane.
        int target = -1, by = -1;
        for (const orderMove& mv : moves) {
          if (mv.target < 0) continue;
          const int pt = findListIndex(l, i, j, mv.target);
          const int pb = findListIndex(l, 0, j, mv.by);
          if (pt < 0 || pb < 0) continue;
          if (target >= 0 && isTrimOrMoulding(l.at(target)) && !isTrimOrMoulding(l.at(pt))) continue;
          target = pt;
          by = pb;
        }
        if (target < 0) {
          if (debugVal[8]) error(14142);
          break;
        }
        const int cut = splitManage(l, target, by, 0, kSplitCycle);
        if (cut < 0) {
          userErrStack(31018);
          return 0;
        }
        if (cut == 1 && ++cycleCuts < kMaxOrderMoves) {
          ++furthest;
          goto rescan;
        }
        break;
      }
      // b goes to the front of position i; i to j - 1 move up one.
      l.moveToFront(j, i);
      if (j > furthest) furthest = j;
      int16 target = -1, by = -1;
      if (bC) {
        target = b->listIndex;
        by = a->listIndex;
      } else if (aC) {
        target = a->listIndex;
        by = b->listIndex;
      }
      moves.push_back({b->listIndex, target, by});
      if (static_cast<int>(moves.size()) >= kMaxOrderMoves) {
        error(14145);
        break;
      }
      a = l.at(i);
      j = i + (debugVal[16] ? static_cast<int>(moves.size()) : 2);
    }
  }
  return 1;
}
