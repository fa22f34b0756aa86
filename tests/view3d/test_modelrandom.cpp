// Random runs of the operations that edit a model and its scenes (making and freeing surfaces,
// clearing by groups, clip and split pieces, coincident edges, colouring, scenes made and ended),
// with polygons laid along each of the 24 standard directions, the model checked after every step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "heapguard.h"
#include "modelcheck.h"

namespace {

struct randomRun {
  std::mt19937 rng;
  plan p{20, 5, 5, 5};
  std::vector<std::unique_ptr<viewScene>> scenes;
  double angle = 0;

  explicit randomRun(unsigned seed, int direction) : rng(seed), angle(direction * M_PI / 12) {}

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  plan3D* shared() { return p.model3D; }

  // A polygon standing on a line along the run's direction, n corners, some edges drawn.
  surface* addSurface(plan3D& m) {
    const int n = 3 + pick(7);
    std::vector<location3> v;
    std::vector<int16> e;
    const double ux = std::cos(angle), uy = std::sin(angle);
    for (int i = 0; i < n; ++i) {
      const double t = 2 * M_PI * i / n;
      const double along = 40 * std::cos(t) + pick(100), up = 40 + 40 * std::sin(t);
      v.push_back(location3(float(along * ux), float(along * uy), float(up)));
      e.push_back(static_cast<int16>(pick(2)));
    }
    surface* s = plan3D::makeGenSurf(&m, v.data(), e.data(), n, pick(2));
    if (!s) return nullptr;
    s->partCode = static_cast<BYTE>(pick(65));
    s->ownerNo = static_cast<int16>(pick(5));
    s->subIndex = static_cast<BYTE>(pick(3));
    // Device vertices as a view would give them: the model vertices scaled, then set up.
    for (int i = 0; i < n; ++i) {
      const location3& a = s->modelVerts()[i];
      s->devVerts()[i] = devVert{static_cast<int16>(a.x * 16), static_cast<int16>(a.z * 16), static_cast<int16>(a.y * 16)};
    }
    surfaceSetup(s);
    return s;
  }

  surface* anyIn(const surfList& l) {
    if (l.numNodes() == 0) return nullptr;
    for (int tries = 0; tries < 50; ++tries)
      if (surface* s = l.at(pick(l.lastIndex() + 1))) return s;
    return nullptr;
  }

  surface* pieceOf(const surface* from, BYTE flag) {
    surface* s = newSurf(from->vertexCount, false);
    std::copy(from->modelVerts(), from->modelVerts() + from->vertexCount, s->modelVerts());
    std::copy(from->devVerts(), from->devVerts() + from->vertexCount, s->devVerts());
    s->surfFlags = flag;
    s->partCode = from->partCode;
    s->ownerNo = flag == kSurfClipPiece ? from->listIndex : from->ownerNo;
    surfaceSetup(s);
    return s;
  }

  viewScene* anyScene() { return scenes.empty() ? nullptr : scenes[pick(static_cast<int>(scenes.size()))].get(); }

  // One random step; returns what it did, for the failure message.
  std::string step() {
    viewScene* v = anyScene();
    plan3D* m = v && pick(3) == 0 ? v->sceneModel : shared();
    if (!m) m = cHeapNew(new plan3D(&p, 0), 1);
    switch (pick(12)) {
      case 0:
      case 1:
      case 2:
        if (m->numNodes() < 50) addSurface(*m);
        return "add";
      case 3: {
        static const int flags[] = {0, 0x01, 0x04, 0x08, 0x10, 0x20, 0x05, 0x3D, 512};
        const int f = flags[pick(9)];
        m->clear3D(f);
        if (f == 0) m->setup();
        return "clear " + std::to_string(f);
      }
      case 4:
        if (v && v->sceneModel && v->clipList.numNodes() < 20)
          if (surface* s = anyIn(*v->sceneModel)) v->clipList.pAdd(pieceOf(s, kSurfClipPiece));
        return "clip piece";
      case 5:
        if (v && v->sceneModel && v->displayList.numNodes() < 30) {
          const int k = pick(3);
          surface* s = k == 0 ? anyIn(*v->sceneModel) : k == 1 ? anyIn(v->clipList) : nullptr;
          if (k == 2)
            if (surface* from = anyIn(*v->sceneModel)) s = pieceOf(from, kSurfSplitPiece);
          if (s) v->displayList.pAdd(s);
        }
        return "display entry";
      case 6:
        if (v) v->tempclear(pick(2));
        return "tempclear";
      case 7: {
        // A surface replaced by an update: out of the model and freed, then the model cleaned up
        // (the display lists may still show the clip pieces that go with it).
        if (surface* s = anyIn(*m)) {
          for (auto& sc : scenes)
            if (sc->sceneModel == m) sc->tempclear(0);
          m->pRem(s);
          freeSurf(s);
          m->cleanup();
        }
        return "remove";
      }
      case 8: {
        surface* a = anyIn(*m);
        surface* b = anyIn(*m);
        if (a && b) m->edgeVisible(a, b, pick(2) ? endEnd : startEnd);
        return "edges";
      }
      case 9:
        m->lightVectSet(vector3(float(std::cos(angle)), float(std::sin(angle)), 1.0f));
        m->shadeAllSurfaces(pick(2));
        return "shade";
      case 10:
        if (scenes.size() < 6) {
          auto s = std::make_unique<viewScene>(&p, 1 + pick(3));
          if (s->scenePlan) scenes.push_back(std::move(s));
        }
        return "new scene";
      default:
        if (!scenes.empty()) {
          const int k = pick(static_cast<int>(scenes.size()));
          scenes.erase(scenes.begin() + k);
        }
        return "end scene";
    }
  }

  std::string faults() {
    std::string bad;
    if (shared()) bad += modelCheck::check(*shared());
    for (auto& s : scenes)
      if (s->sceneModel && s->sceneModel->privateModel) bad += modelCheck::check(*s->sceneModel);
    return bad;
  }
};

TEST(ModelRandom, EveryStepKeepsTheModelAndItsScenesSound) {
  withHeap heap;
  heapcheck& h = heap.h;
  for (int dir = 0; dir < 24; ++dir) {
    {
      randomRun run(1000u + static_cast<unsigned>(dir), dir);
      std::string trail;
      for (int i = 0; i < 150; ++i) {
        lastError = 0;
        const std::string did = run.step();
        trail += did + "; ";
        const std::string bad = run.faults();
        ASSERT_EQ(bad, "") << "direction " << dir << " step " << i << ": " << trail;
        ASSERT_EQ(lastError, 0) << "direction " << dir << " step " << i << ": " << trail;
      }
      run.scenes.clear();
    }
    EXPECT_EQ(h.nextFree(), 0) << "direction " << dir << ": every block of the run was freed";
  }
  EXPECT_EQ(heapTrackingStopped, 0) << "the run stayed within what the heap check can watch";
}

}  // namespace
