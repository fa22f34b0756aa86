#pragma once
// A small 3D scene for the tests of ordering, splitting and hidden lines: polygons put straight
// into a private model, seen through an orthographic view turned by h degrees about the vertical
// and v degrees about the screen's x axis, loaded into the display list as a load would.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <vector>

#include "geometry/devtrans3.h"
#include "geometry/heapcheck.h"
#include "modelcheck.h"
#include "plan/plan.h"
#include "view3d/depthorder.h"
#include "view3d/plan3d.h"
#include "view3d/setup3d.h"
#include "view3d/surface.h"
#include "view3d/surfsplit.h"
#include "view3d/viewscene.h"

namespace scene3dTest {

constexpr int kSubPixel = 16;

struct scene3d {
  plan p{20, 5, 5, 5};
  viewScene scene{&p, 1};
  devTrans3 view;

  explicit scene3d(float h = 0.0f, float v = 0.0f) {
    debugValDefaults();
    view.toDevT.identity();
    view.toDevT.rotate(2, 2, h);
    view.toDevT.rotate(2, 0, v);
    view.subPixel = kSubPixel;
    view.perspective = 0;
    // Device z grows toward the viewer: the model direction that maps onto device z.
    const float(&m)[4][4] = view.toDevT.matrix;
    view.viewVector = vector3(m[2][0], m[2][1], m[2][2]);
    view.stamp = 0;
    conv3D = &view;
    vScene = &scene;
  }
  ~scene3d() {
    scene.tempclear(0);
    conv3D = nullptr;
    vScene = nullptr;
    debugValDefaults();
  }
  scene3d(const scene3d&) = delete;
  scene3d& operator=(const scene3d&) = delete;

  plan3D& model() { return *scene.sceneModel; }

  // A polygon of the model, every edge drawn.
  surface* add(std::initializer_list<location3> pts, int code = 36) {
    std::vector<location3> v(pts);
    std::vector<int16> flags(v.size(), 1);
    surface* s = plan3D::makeGenSurf(scene.sceneModel, v.data(), flags.data(), int(v.size()), 0);
    EXPECT_NE(s, nullptr);
    if (s) s->partCode = static_cast<BYTE>(code);
    return s;
  }

  // Device coordinates of every model surface, and all of them into the display list.
  void load() {
    scene.tempclear(0);
    scene.nextPieceNo = static_cast<int16>(model().lastIndex() + 1 + 500);
    for (int i = 0; i <= model().lastIndex(); ++i)
      if (surface* s = model().at(i)) {
        transSurface(s);
        scene.displayList.pAdd(s);
      }
  }

  int order() {
    suppressEdges(model());
    orderTab(scene);
    return fineOrder(scene);
  }

  std::vector<surface*> drawn() const {
    std::vector<surface*> d;
    for (int i = 0; i <= scene.displayList.lastIndex(); ++i) d.push_back(scene.displayList.at(i));
    return d;
  }
};

// Depth of the surface's device plane at device (x, y).
inline double depthAt(const surface* s, double x, double y) {
  return (double(s->planeConst) - double(s->devNormal[0]) * x - double(s->devNormal[1]) * y) /
         double(s->devNormal[2]);
}

// Whether device (x, y) lies inside the polygon on the screen by more than margin.
inline bool covers(const surface* s, double x, double y, double margin) {
  const int n = s->vertexCount;
  const devVert* d = s->devVerts();
  double area = 0;
  for (int i = 0; i < n; ++i) area += double(d[i].x) * d[(i + 1) % n].y - double(d[(i + 1) % n].x) * d[i].y;
  if (std::fabs(area) < 1) return false;
  const double turn = area > 0 ? 1 : -1;
  for (int i = 0; i < n; ++i) {
    const devVert& a = d[i];
    const devVert& b = d[(i + 1) % n];
    const double ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
    if (len < 1e-9) continue;
    if (turn * (ex * (y - a.y) - ey * (x - a.x)) / len <= margin) return false;
  }
  return true;
}

// The painter's rule on a grid of screen points: where two entries of the list cover the same
// point, the one drawn later is not farther. Returns the number of violations.
inline int painterFaults(const std::vector<surface*>& list, double tolerance = 8.0) {
  int lo[2] = {32767, 32767}, hi[2] = {-32767, -32767};
  for (const surface* s : list)
    for (int c = 0; c < 2; ++c) {
      lo[c] = std::min<int>(lo[c], s->devMin[c]);
      hi[c] = std::max<int>(hi[c], s->devMax[c]);
    }
  int faults = 0;
  const double step = std::max(1.0, (hi[0] - lo[0]) / 80.0);
  for (double x = lo[0] + step / 2; x < hi[0]; x += step)
    for (double y = lo[1] + step / 2; y < hi[1]; y += step) {
      double nearest = -1e30;
      for (const surface* s : list) {
        if (!covers(s, x, y, 2.0)) continue;
        const double z = depthAt(s, x, y);
        if (z < nearest - tolerance) ++faults;
        nearest = std::max(nearest, z);
      }
    }
  return faults;
}

// Twice the model area of a planar polygon, from its Newell normal.
inline double modelArea(const surface* s) {
  const vector3 n = getNormal(s);
  return 0.5 * std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z) * n.length;
}

// The display list after ordering: no holes, no surface twice, each split piece (and only a
// split piece) held by nothing but the display list, cut from a surface that is in the model,
// and numbered apart from the model's surfaces and from every other piece.
inline void expectDisplayListSound(scene3d& t) {
  EXPECT_EQ(modelCheck::check(t.model()), "");
  const surfList& d = t.scene.displayList;
  std::set<const surface*> seen;
  std::set<int> pieceNumbers;
  for (int i = 0; i <= d.lastIndex(); ++i) {
    SCOPED_TRACE(i);
    const surface* s = d.at(i);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(seen.insert(s).second) << "held twice";
    EXPECT_EQ(t.model().position(s) >= 0, !(s->surfFlags & kSurfSplitPiece));
    EXPECT_LT(t.scene.clipList.position(s), 0);
    if (s->surfFlags & kSurfSplitPiece) {
      EXPECT_FALSE(s->surfFlags & kSurfClipPiece);
      EXPECT_NE(t.model().at(s->ownerNo), nullptr) << "cut from a surface that is gone";
      EXPECT_GT(s->listIndex, t.model().lastIndex());
      EXPECT_TRUE(pieceNumbers.insert(s->listIndex).second) << "piece number given twice";
      if (cHeap) {
        EXPECT_TRUE(cHeap->registered(s));
      }
      memSurfCheck(s);
    } else {
      EXPECT_EQ(t.model().at(s->listIndex), s);
    }
    EXPECT_GE(s->vertexCount, 3);
  }
}

}  // namespace scene3dTest
