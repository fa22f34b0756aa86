#pragma once
// A current plan with a model to build into, the build globals set for one wall face and put
// back to neutral values afterwards.
#include <gtest/gtest.h>

#include <cmath>

#include "../plan/planfixture.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "modelcheck.h"
#include "modelview.h"
#include "view3d/setup3d.h"
#include "view3d/walllines.h"

struct build3DFixture : planFixture {
  plan3D model{&p, 1};
  int16 savedTrim = debugVal[2];

  build3DFixture() {
    buildPlan3D = &model;
    gWallNo = 7;
    gSideNo = 0;
    gRoomInd = 3;
    gWallBot = 0;
    gCeiling = 96;
    gTrimNo = 2;
    gTrimType = 40;
    debugVal[2] = 1;
  }
  ~build3DFixture() {
    model.setup();  // the walls came after the model: its wall marks follow them now
    EXPECT_EQ(modelCheck::check(model), "");
    buildPlan3D = nullptr;
    gWallBot = 0;
    gSideNo = 0;
    debugVal[2] = savedTrim;
  }

  std::vector<surface*> all() { return surfacesOf(model); }

  // A window or door of exact size in w; the wall owns it.
  static nwindow* window(subWall* w, double pos, double width, int sill, int head) {
    auto* o = new nwindow();
    o->pos = pos, o->width = width, o->bottom = static_cast<int16>(sill), o->top = static_cast<int16>(head);
    w->openAdd(o);
    return o;
  }
  static door* doorIn(subWall* w, double pos, double width, int kind = door::hinged) {
    auto* d = new door();
    d->pos = pos, d->width = width, d->bottom = 0, d->top = 80, d->doorKind = static_cast<int16>(kind);
    w->openAdd(d);
    return d;
  }
};

// The heights of a surface's vertices, in order.
inline std::vector<float> heightsOf(const surface* s) {
  std::vector<float> z;
  for (int i = 0; i < vertexCountOf(s); ++i) z.push_back(vertexOf(s, i).z);
  return z;
}
