#pragma once
// A cabinet turned to any standard direction with its plain rings, in a model being built.
#include <gtest/gtest.h>

#include "build3dfixture.h"
#include "cabfaces.h"
#include "geometry/anglex.h"
#include "view3d/cab3dparts.h"

struct cabPartsFixture : ::testing::Test, build3DFixture {
  double savedThick = counterThick, savedOver = counterOver;
  cabPartsFixture() {
    counterThick = 1.5;
    counterOver = 1.0;
  }
  ~cabPartsFixture() override {
    counterThick = savedThick;
    counterOver = savedOver;
  }

  // The cabinet's back middle at `at`, its depth along the standard direction `code`.
  static void aim(cabinet& c, const location& at, int code, double depth) {
    c.setlocation(at);
    static_cast<vector&>(c) = vector(angleX::unitX(code), angleX::unitY(code), depth, code);
  }
  // A cabinet of that size and top height (inches) aimed as aim does.
  static void shape(cabinet& c, const location& at, int code, int width, int depth, int top = 36) {
    c.width = static_cast<int16>(width);
    c.topHeight = static_cast<int16>(top * 16);
    aim(c, at, code, depth);
  }
  // A point inside the box at mid height.
  static location3 inside(const cabinet& c, double z) {
    const location m = c.locAlong(c.depth() / 2, startEnd);
    return location3(m, static_cast<float>(z));
  }
};
