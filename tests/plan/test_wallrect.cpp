// The area a wall repaints: the curves joined to it, its footing on a floor of footings, and the
// box it stands in when the window is a 3D view.
#include <gtest/gtest.h>

#include <cmath>

#include "curvelines.h"
#include "geometry/devtrans3.h"
#include "plan/curvewall.h"
#include "plan/foundation.h"
#include "toolfixture.h"

namespace {

struct WallRect : ::testing::Test, toolFixture {
  WallRect() {
    p.snapDist = 5.5;
    g.wallThickness = 4.0;
    slots[0].displayed = 0;
  }
  static RECT rectOf(wall* w) {
    RECT r;
    w->setRect(r);
    return r;
  }
  static bool holds(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
  }
};

}  // namespace

TEST_F(WallRect, ACurveAtTheWallsVertexRepaintsWithIt) {
  wall* w = stroke(20, 20, 20, 60, 4);
  ASSERT_NE(w, nullptr);
  const RECT alone = rectOf(w);
  // A half circle from (120, 60) to the wall's end, and one standing apart.
  curveWall* joined = FormCurveWall(endLine(120, 60, 0, 1), endLine(20, 60, 0, 1));
  curveWall* apart = FormCurveWall(endLine(130, 10, 0, 1), endLine(110, 10, 0, 1));
  ASSERT_TRUE(joined && apart);
  ASSERT_EQ(joined->vert(1), w->vert(1));
  const RECT r = rectOf(w);
  EXPECT_TRUE(holds(r, alone));
  EXPECT_TRUE(holds(r, rectOf(joined))) << "a move of the wall retrims the curve's faces";
  EXPECT_FALSE(holds(r, rectOf(apart)));
}

TEST_F(WallRect, OnAFloorOfFootingsTheWallIsAsWideAsItsFooting) {
  // A wall east along y = 100, 4 inches thick: 6 inches beyond its face, 2 pixels to the inch.
  wall* w = stroke(20, 100, 120, 100, 4);
  ASSERT_NE(w, nullptr);
  const RECT plain = rectOf(w);
  struct row {
    int type, width;
    long grow;  // pixels more on each side
  };
  for (const row& k : {row{0, 18, (9 - 2) * 2}, row{0, 30, (15 - 2) * 2}, row{1, 30, 0}}) {
    p.foundSetup = new foundation;
    p.foundSetup->foundType = static_cast<int16>(k.type);
    p.foundSetup->footingWidth = static_cast<int16>(k.width);
    const RECT r = rectOf(w);
    EXPECT_NEAR(plain.top - r.top, k.grow, 1) << k.type << " " << k.width;
    EXPECT_NEAR(r.bottom - plain.bottom, k.grow, 1) << k.type << " " << k.width;
    EXPECT_EQ(w->thick, 64) << "the wall keeps its own thickness";
    delete p.foundSetup;
    p.foundSetup = nullptr;
  }
}

TEST_F(WallRect, InA3DWindowTheWallsBoxStandsFromBelowTheFloorToAStoreyUp) {
  wall* w = stroke(-50, 0, 50, 0, 4);
  ASSERT_NE(w, nullptr);
  devTrans3 elev(400, 300);
  elev.makeDevTrans(location3(0, 0, 48), 0, 90, 0, 200, 0);  // looking north, 2 pixels to the inch
  conv = &elev;
  const RECT r = rectOf(w);
  conv = &view;
  // 8 inches beyond each end, from 12 below the floor to 108 above it.
  EXPECT_NEAR(r.right - r.left, (100 + 2 * 8) * 2, 4);
  EXPECT_NEAR(r.bottom - r.top, (108 + 12) * 2, 4);
  float depth;
  const location floor = elev.toDev(location3(location(0, 0), 0), depth);
  EXPECT_NEAR(r.bottom - floor.y, 12 * 2, 3) << "the box reaches a foot below the floor";
}
