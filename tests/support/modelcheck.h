#pragma once
// Checks every invariant of a 3D model and the scenes that show it, and reports what is broken,
// one line each: each surface in exactly one owning list, list indexes right, record sizes as the
// heap holds them, bounds, marks and pairs in range, scene slots that point back.
#include <map>
#include <sstream>
#include <string>

#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"
#include "view3d/viewscene.h"

namespace modelCheck {

// Whether the renderer keeps the face for a viewer at eye: a face is drawn when it runs clockwise
// as the viewer sees it, that is when its right-hand normal points away from the viewer.
inline bool seenFrom(const surface* s, const location3& eye) {
  const vector3 n = getNormal(s);
  const location3& v = s->modelVerts()[0];
  return (v.x - eye.x) * n.x + (v.y - eye.y) * n.y + (v.z - eye.z) * n.z > 0;
}

// Whether the face bounds a solid that holds the point inside, seen from outside: its normal
// points into the solid, towards inside.
inline bool facesOutOf(const surface* s, const location3& inside) {
  const vector3 n = getNormal(s);
  const location3& v = s->modelVerts()[0];
  return (inside.x - v.x) * n.x + (inside.y - v.y) * n.y + (inside.z - v.z) * n.z > 0;
}

inline std::string check(plan3D& m) {
  std::ostringstream bad;
  // Where each surface is owned: the model's list, a clip list, or (split pieces) a display list.
  std::map<const surface*, std::string> owner;
  auto own = [&](const surface* s, const std::string& where) {
    auto [it, fresh] = owner.emplace(s, where);
    if (!fresh) bad << "a surface is held by " << it->second << " and by " << where << "\n";
  };
  auto record = [&](const surface* s, const std::string& where) {
    if (s->vertexCount < 1 || s->vertexCount > kMaxSurfVerts) {
      bad << where << ": vertex count " << s->vertexCount << "\n";
      return;
    }
    if (cHeap && cHeap->registered(s) &&
        cHeap->sizeOf(s) != surfaceBlockSize(s->vertexCount, s->hasNeighbours()))
      bad << where << ": record size " << cHeap->sizeOf(s) << " for " << s->vertexCount << " vertices\n";
    if (cHeap && !heapTrackingStopped && !cHeap->registered(s)) bad << where << ": record not registered\n";
    for (int k = 0; k < 3; ++k)
      if (s->logMin[k] > s->logMax[k]) bad << where << ": bounds reversed on axis " << k << "\n";
    if (const int16* nb = s->neighbours())
      for (int i = 0; i < s->vertexCount; ++i)
        if (nb[i] < -1) bad << where << ": neighbour " << nb[i] << "\n";
  };
  for (int i = 0; i <= m.lastIndex() + 1; ++i) {
    const surface* s = m.at(i);
    // A slot that holds nothing is nobody's build: an update must not free what comes there.
    if (!s && m.builderOf(i).kind != madeBy::nobody) bad << "empty slot " << i << " is recorded as built by an item\n";
    if (!s) continue;
    const std::string where = "model surface " + std::to_string(i);
    own(s, "the model");
    record(s, where);
    if (s->listIndex != i) bad << where << " has list index " << s->listIndex << "\n";
    if (s->surfFlags & (kSurfClipPiece | kSurfSplitPiece)) bad << where << " is marked a piece\n";
  }
  if (m.edgePairCount < 0 || m.edgePairCount > m.edgePairCapacity) bad << "edge pairs " << m.edgePairCount << " of " << m.edgePairCapacity << "\n";
  if (m.edgePairCapacity > 0 && (!m.edgePairs || (cHeap && cHeap->registered(m.edgePairs) &&
                                                   cHeap->sizeOf(m.edgePairs) != sizeof(edgePair) * m.edgePairCapacity)))
    bad << "edge pair array does not match its capacity\n";
  if (m.wallMarks && cHeap && cHeap->registered(m.wallMarks) && cHeap->sizeOf(m.wallMarks) != static_cast<std::size_t>(m.wallMarkCount))
    bad << "wall marks do not match their count\n";
  if (!m.wallMarks && m.wallMarkCount) bad << "wall mark count without marks\n";
  if (m.ownerPlan && m.wallMarks && m.wallMarkCount != m.ownerPlan->wallArray.lastSlot() + 21)
    bad << "wall marks " << m.wallMarkCount << " for highest wall " << m.ownerPlan->wallArray.lastSlot() << "\n";
  if (!m.privateModel && m.ownerPlan && m.ownerPlan->model3D != &m) bad << "the plan does not hold its shared model\n";
  for (int k = 0; k < kSceneSlots; ++k) {
    viewScene* v = m.scenes[k];
    if (!v) {
      if (k < kCameraSlots && m.cameras[k]) bad << "camera in slot " << k << " without a scene\n";
      continue;
    }
    const std::string name = "scene " + std::to_string(k);
    if (v->sceneSlot != k) bad << name << " thinks it is in slot " << v->sceneSlot << "\n";
    if (v->sceneModel != &m) bad << name << " shows another model\n";
    if (v->scenePlan != m.ownerPlan) bad << name << " shows another plan\n";
    for (int j = k + 1; j < kSceneSlots; ++j)
      if (m.scenes[j] == v) bad << name << " is also in slot " << j << "\n";
    for (int i = 0; i <= v->clipList.lastIndex(); ++i) {
      const surface* s = v->clipList.at(i);
      if (!s) continue;
      const std::string where = name + " clip piece " + std::to_string(i);
      own(s, name + "'s clip list");
      record(s, where);
      if (!(s->surfFlags & kSurfClipPiece)) bad << where << " is not marked a clip piece\n";
      if (!m.at(s->ownerNo)) bad << where << " was cut from surface " << s->ownerNo << ", which is gone\n";
    }
    for (int i = 0; i <= v->displayList.lastIndex(); ++i) {
      const surface* s = v->displayList.at(i);
      if (!s) continue;
      const std::string where = name + " display entry " + std::to_string(i);
      if (s->surfFlags & kSurfSplitPiece) {
        own(s, name + "'s display list");
        record(s, where);
        continue;
      }
      // Anything else drawn is held elsewhere: by the model or by this scene's clip list.
      const bool inModel = s->listIndex >= 0 && m.at(s->listIndex) == s;
      const bool inClip = v->clipList.position(s) >= 0;
      if (!inModel && !inClip) bad << where << " is held by no list\n";
    }
    if (v->wallFlags && cHeap && cHeap->registered(v->wallFlags) &&
        cHeap->sizeOf(v->wallFlags) != static_cast<std::size_t>(v->wallFlagCount))
      bad << name << " wall flags do not match their count\n";
  }
  return bad.str();
}

}  // namespace modelCheck
