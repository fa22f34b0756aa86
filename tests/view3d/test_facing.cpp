// The shared facing check agrees with the renderer: a face it calls seen from the eye reaches a
// camera's display list, one it calls unseen is culled as seen from behind.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/devtrans3.h"
#include "modelcheck.h"
#include "plan/plan.h"
#include "view3d/plan3d.h"
#include "view3d/scenedraw.h"
#include "view3d/setup3d.h"
#include "view3d/surface.h"
#include "view3d/viewscene.h"

namespace {

// A camera at the origin, eye 60 inches up, looking north into a plan of its own.
struct eyeFixture {
  plan p{20, 5, 5, 5};
  viewScene scene{&p, 2};
  devTrans3 view{400, 300};
  const location3 eye{0, 0, 60};

  eyeFixture() {
    debugValDefaults();
    conv3D = &view;
    vScene = &scene;
    scene.displayed = -1;
    view.makeDevTransP(pvector(location(0, 0), location(0, 100), 0), 60);
    view.perspective = 1;
    view.setDevPers();
    view.subPixel = 16;
    view.clipState = 1;
  }
  ~eyeFixture() {
    scene.clear();
    conv3D = nullptr;
    vScene = nullptr;
    debugValDefaults();
  }
  surface* add(std::vector<location3> v, int reverse) {
    std::vector<int16> flags(v.size(), 1);
    surface* s = plan3D::makeGenSurf(scene.sceneModel, v.data(), flags.data(), int(v.size()), reverse);
    if (s) s->partCode = 25;
    return s;
  }
  bool loaded(const surface* s) const { return scene.displayList.position(s) >= 0; }
};

TEST(Facing, WhatTheCheckCallsSeenIsWhatTheCameraDraws) {
  eyeFixture t;
  // An upright square ahead, a level square below the eye and one above it, each
  // made both ways round, well inside the view.
  const std::vector<std::vector<location3>> quads = {
      {{-20, 100, 40}, {20, 100, 40}, {20, 100, 80}, {-20, 100, 80}},
      {{-20, 100, 30}, {20, 100, 30}, {20, 140, 30}, {-20, 140, 30}},
      {{-20, 100, 90}, {20, 100, 90}, {20, 140, 90}, {-20, 140, 90}},
  };
  std::vector<surface*> made;
  for (const auto& q : quads)
    for (int reverse : {0, 1}) made.push_back(t.add(q, reverse));
  setWorkingTransforms(t.view);
  RECT all{0, 0, 400, 300};
  ASSERT_EQ(t.scene.loadDevice(all), 1);
  for (std::size_t i = 0; i < made.size(); i += 2) {
    SCOPED_TRACE(i / 2);
    ASSERT_NE(made[i], nullptr);
    ASSERT_NE(made[i + 1], nullptr);
    EXPECT_NE(modelCheck::seenFrom(made[i], t.eye), modelCheck::seenFrom(made[i + 1], t.eye));
    for (const surface* s : {made[i], made[i + 1]}) EXPECT_EQ(t.loaded(s), modelCheck::seenFrom(s, t.eye));
  }
  // The floor is seen from above when it runs clockwise from above: its normal points down.
  const surface* floor = modelCheck::seenFrom(made[2], t.eye) ? made[2] : made[3];
  EXPECT_LT(getNormal(floor).z, 0);
  EXPECT_TRUE(modelCheck::facesOutOf(floor, location3(0, 120, 25)));
}

}  // namespace
