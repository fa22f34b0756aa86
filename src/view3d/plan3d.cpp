/*
 * Holds a 3D model's surfaces and a two-way record of which item's build made them: pAdd files a
 * new list index under the key of the build under way, and pRemNo takes it out again. freeMadeBy
 * uses the record to free one item's surfaces, while clear3D frees whole groups by part code and
 * then has cleanup drop the edge pairs and clip pieces that refer to them. This relies on a list
 * index staying put when other surfaces are removed.
 */
#include "view3d/plan3d.h"

#include <algorithm>
#include <new>

#include "plan/dimenline.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "shell/shelllink.h"
#include "view3d/camera.h"
#include "view3d/viewscene.h"

plan3D* buildPlan3D = nullptr;

plan* planBeingBuilt() { return buildPlan3D && buildPlan3D->ownerPlan ? buildPlan3D->ownerPlan : currentPlan(); }

plan3D::plan3D(plan* p, int kind) : surfList(kCapacity), ownerPlan(p), privateModel(kind == 1 ? 1 : 0) {
  if (!privateModel && p) p->model3D = this;
  setup();
}

// Scenes are dismissed while the model is still whole. The plan's pointer is cleared only if it
// still names this model, so that a newer shared model stays attached.
plan3D::~plan3D() {
  if (!privateModel) {
    for (int k = 0; k < kSceneSlots; ++k)
      if (scenes[k]) delViewScene(scenes[k]);
    // A scene that no window showed outlives the model: it lets go of it.
    for (int k = 0; k < kSceneSlots; ++k)
      if (viewScene* v = scenes[k]) v->detach();
    if (ownerPlan && ownerPlan->model3D == this) ownerPlan->model3D = nullptr;
  }
  if (buildPlan3D == this) buildPlan3D = nullptr;
  clear3D(0);
  for (int k = 0; k < kCameraSlots; ++k) {
    camera* c = cameras[k];
    cameras[k] = nullptr;
    cHeapDelete(c);
  }
}

// With highest wall slot 11 there are 11 + 1 + 20 = 32 marks, for indexes 0 to 31; without a plan
// there are 20. A failed allocation leaves the count at 0, so the count is the bound to test
// before a mark is read.
void plan3D::setup() {
  cHeapDeleteArray(wallMarks);
  wallMarks = nullptr;
  const int n = (ownerPlan ? ownerPlan->wallArray.lastSlot() : -1) + 1 + 20;
  wallMarks = cHeapNewArray<BYTE>(n, 7102);
  wallMarkCount = static_cast<int16>(wallMarks ? n : 0);
}

surface* plan3D::makeGenSurf(plan3D* model, const location3* vertices, const int16* edgeFlags, int n, int reverse) {
  if (!model || !vertices || !edgeFlags) return nullptr;
  surface* s = newSurf(n, false);
  if (!s) return nullptr;
  location3* v = s->modelVerts();
  uint16 bits = 0;
  for (int i = 0; i < n; ++i) {
    // Four vertices reversed come out as 3, 2, 1, 0: new edges 0, 1 and 2 take given flags 2, 1
    // and 0, and edge 3 keeps flag 3.
    v[i] = reverse ? vertices[n - 1 - i] : vertices[i];
    // Reversed, edge i joins the vertices that given edge n - 2 - i joined; the closing edge
    // stays the closing edge.
    const int from = !reverse ? i : (i == n - 1 ? n - 1 : n - 2 - i);
    // Bits 13 to 15 mark wall faces; an edge from 12 on is always drawn anyway.
    if (i < 13 && edgeFlags[from]) bits = static_cast<uint16>(bits | (1u << i));
  }
  s->edgeBits = bits;
  logExtSurface(s);
  const int at = model->pAdd(s);
  if (at < 0) {
    freeSurf(s);
    return nullptr;
  }
  s->listIndex = static_cast<int16>(at);
  return s;
}

int plan3D::pAdd(surface* s) {
  const int at = surfList::pAdd(s);
  if (at < 0) return at;
  if (madeAt_.size() <= static_cast<std::size_t>(at)) madeAt_.resize(static_cast<std::size_t>(at) + 1, 0u);
  const std::uint32_t key = building.key();
  madeAt_[at] = key;
  if (key) {
    if (key != lastKey_ || !lastMade_) {
      // Elements of an unordered_map keep their address when it grows, so the pointer stays good
      // until its entry is erased; code that erases one must drop the pointer too.
      lastMade_ = &made_[key];
      lastKey_ = key;
    }
    lastMade_->push_back(static_cast<int16>(at));
  }
  if (added) added->push_back(static_cast<int16>(at));
  return at;
}

int plan3D::pRem(const surface* s) {
  const int at = position(s);
  return at < 0 ? -1 : pRemNo(at);
}

int plan3D::pRemNo(int n) {
  if (n >= 0 && static_cast<std::size_t>(n) < madeAt_.size() && madeAt_[n]) {
    const auto it = made_.find(madeAt_[n]);
    if (it != made_.end()) {
      std::vector<int16>& list = it->second;
      const auto at = std::find(list.begin(), list.end(), static_cast<int16>(n));
      if (at != list.end()) {
        *at = list.back();
        list.pop_back();
      }
      if (list.empty()) {
        if (lastMade_ == &list) lastMade_ = nullptr;
        made_.erase(it);
      }
    }
    madeAt_[n] = 0;
  }
  return surfList::pRemNo(n);
}

madeBy plan3D::builderOf(int n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= madeAt_.size() || !madeAt_[n]) return madeBy{};
  const std::uint32_t key = madeAt_[n];
  // Key 0x20007 gives kind 2, a cabinet, with number 7. The int16 cast also brings back a negative
  // number: 0xFFFF becomes -1.
  return madeBy{static_cast<BYTE>(key >> 16), static_cast<int16>(key & 0xFFFFu)};
}

int plan3D::freeMadeBy(madeBy item) {
  const auto it = made_.find(item.key());
  if (it == made_.end()) return 0;
  // The list is moved out and its entry erased before any surface goes, so the base pRemNo is
  // enough below. Edge pairs and clip pieces are not touched here; they keep naming the freed
  // indexes until cleanup runs.
  const std::vector<int16> list = std::move(it->second);
  if (lastMade_ == &it->second) lastMade_ = nullptr;
  made_.erase(it);
  int freed = 0;
  for (int16 n : list) {
    madeAt_[n] = 0;
    surface* s = at(n);
    if (!s) continue;
    surfList::pRemNo(n);
    freeSurf(s);
    ++freed;
  }
  return freed;
}

void plan3D::forgetBuilds() {
  madeAt_.clear();
  made_.clear();
  lastMade_ = nullptr;
}

// The order of the tests decides: 38 lies within 30 to 39 but is caught earlier as a wall code.
// With flags 0x08, code 39 goes and 38 stays. Code 25, in no group, goes with any flags, so 512
// alone still frees such codes.
bool clearsCode(int flags, int c) {
  if (flags == 0) return true;
  if (c >= 52 && c <= 58) return false;
  // A fireplace set in a wall is built with its wall, so it goes with the walls.
  if (c == 38 || (c >= 40 && c <= 50) || c == 62 || c == 63) return (flags & 0x01) != 0;
  if (c == 60 || c == 61) return (flags & 0x04) != 0;
  if (c >= 30 && c <= 39) return (flags & 0x08) != 0;
  if (c >= 1 && c <= 16) return (flags & 0x10) != 0;
  if (c >= 17 && c <= 24) return (flags & 0x20) != 0;
  return true;
}

void plan3D::clear3D(int flags) {
  if (flags == 0) {
    for (viewScene* v : scenes)
      if (v) v->clear();
    freeAll();
    forgetBuilds();
    cHeapDeleteArray(edgePairs);
    edgePairs = nullptr;
    // No marks are left after flags 0; whoever fills the model again calls setup first, as
    // paintPreviewScene does.
    cHeapDeleteArray(wallMarks);
    wallMarks = nullptr;
    wallMarkCount = 0;
    cHeapDeleteArray(cabMarks);
    cabMarks = nullptr;
    cabMarkCount = 0;
    edgePairCount = edgePairCapacity = 0;
    modelState = 0;
    shadedFlag = 0;
    return;
  }
  for (viewScene* v : scenes)
    if (v) v->tempclear(0);
  for (int i = lastIndex(); i >= 0; --i) {
    surface* s = at(i);
    if (!s) continue;
    // What a wall's build made is made again only with the walls, whatever its code.
    const bool goes = builderOf(i).kind == madeBy::wall ? (flags & 0x01) != 0 : clearsCode(flags, s->partCode);
    if (!goes) continue;
    pRemNo(i);
    freeSurf(s);
  }
  cleanup();
  if (flags != 512) modelState = 0;
  if (flags & 0x01) setup();
}

void plan3D::cleanup() {
  int kept = 0;
  for (int i = 0; i < edgePairCount; ++i) {
    if (!at(edgePairs[i].surf)) continue;
    edgePairs[kept++] = edgePairs[i];
  }
  edgePairCount = static_cast<int16>(kept);
  // A piece's owner number is the index of the model surface it was cut from; only scenes of
  // this model number their pieces so.
  for (viewScene* v : scenes) {
    if (!v) continue;
    surfList& clip = v->clipList;
    for (int i = clip.lastIndex(); i >= 0; --i) {
      surface* piece = clip.at(i);
      if (!piece || at(piece->ownerNo)) continue;
      clip.pRemNo(i);
      // Nothing may go on drawing a piece that is gone.
      while (v->displayList.pRem(piece) >= 0) {
      }
      freeSurf(piece);
    }
  }
}

void plan3D::edgeVisible(surface* s1, surface* s2, whichEnd end) {
  if (!s1 || !s2 || s1->vertexCount != 8) return;
  if (edgePairCapacity - edgePairCount < 4) fixVisEdge();
  if (edgePairCapacity - edgePairCount < 4) return;
  static constexpr int16 kEdges[2][4] = {{1, 3, 3, 3}, {7, 1, 5, 1}};
  const int16* e = kEdges[end == endEnd ? 1 : 0];
  // The fourth pair goes to the surface just ahead of s2 in the list, 11 when s2 is 12, so the
  // builder must have added that one directly before s2.
  const int16 before = static_cast<int16>(s2->listIndex - 1);
  const edgePair add[4] = {{s1->listIndex, e[0]}, {s2->listIndex, e[1]}, {s1->listIndex, e[2]}, {before, e[3]}};
  for (const edgePair& a : add) edgePairs[edgePairCount++] = a;
}

void plan3D::fixVisEdge() {
  // Capacity runs 0, 40, 60, 90 and stops at 32760, which still fits int16. If the allocation
  // fails the old array stays in use.
  const int grown = std::min(std::max(40, edgePairCapacity * 3 / 2), 32760);
  if (grown <= edgePairCapacity) return;
  edgePair* a = cHeapNewArray<edgePair>(grown, 7103);
  if (!a) return;
  std::copy(edgePairs, edgePairs + edgePairCount, a);
  cHeapDeleteArray(edgePairs);
  edgePairs = a;
  edgePairCapacity = static_cast<int16>(grown);
}

void plan3D::lightVectSet(const vector3& v) {
  if (lightSet) return;
  lightVect = v;
  lightSet = 1;
}

void memCheckX() {
  if (!cPlan) return;
  viewScene* v = dynamic_cast<viewScene*>(cPlan);
  if (!v) {
    if (plan* p = currentPlan()) p->memCheckAll();
    return;
  }
  if (v->scenePlan) v->scenePlan->memCheckAll();
  v->memCheck();
  if (v->sceneModel) {
    surfScan m(*v->sceneModel);
    while (surface* s = m.next()) memSurfCheck(s);
  }
  for (surfList* l : {&v->clipList, &v->displayList}) {
    surfScan c(*l);
    while (surface* s = c.next()) memSurfCheck(s);
  }
}
