// Free-standing fireplaces: how the cabinet follows the fireplace record, the size operations
// and their limits, the footing on the foundation floor and the record.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../plan/planfixture.h"
#include "cabinets/fireplacec.h"
#include "geometry/classcode.h"
#include "geometry/drawprim.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "plan/foundation.h"

// Heights are in sixteenths of an inch, so 48 inches is stored as 768, while width and length are
// in whole inches. South is direction code -2 with a unit vector of y = -1.
TEST(FirePlaceC, ANewFireplaceIsTheDefaultRecordsBlockFacingSouth) {
  planFixture t;
  firePlaceC f(location(100, 50), 48);
  EXPECT_EQ(f.which(), cc::firePlaceC);
  EXPECT_EQ(f.width, 48);
  EXPECT_DOUBLE_EQ(f.length, 31);
  EXPECT_DOUBLE_EQ(f.vector::y, -1);
  EXPECT_EQ(f.angle, -2);
  EXPECT_EQ(f.topHeight, 48 * 16);
  EXPECT_EQ(f.bottomHeight, 0);
  const pvector loc = f.getLocator();
  EXPECT_DOUBLE_EQ(loc.location::x, 100);
  EXPECT_DOUBLE_EQ(loc.location::y, 50);
  EXPECT_DOUBLE_EQ(loc.length, 31);
}

TEST(FirePlaceC, WidthDepthAndHeightFollowTheRecordsRules) {
  planFixture t;
  firePlaceC f(location(0, 0), 48);
  double step, lo, hi;
  f.getWidthVals(step, lo, hi);
  EXPECT_EQ(step, 1);
  EXPECT_EQ(lo, 48);
  EXPECT_EQ(hi, 240);
  // A width of 61 comes out as 60. The firebox is 24 inches narrower than the fireplace, 60 - 24 =
  // 36, and the hearth is as wide as the whole.
  f.setWidth(61);
  EXPECT_EQ(f.width, 60);
  EXPECT_EQ(f.fire.fireboxWidth, 36);
  EXPECT_EQ(f.fire.hearthWidth, 60);
  f.getDepthVals(step, lo, hi);
  EXPECT_EQ(lo, 31);
  EXPECT_EQ(hi, 240);
  // The least depth depends on the firebox width: 31 inches at 36 wide, 33 at 48. Limits read
  // before a width change are therefore out of date after it.
  f.fire.fireboxWidth = 48;
  f.getDepthVals(step, lo, hi);
  EXPECT_EQ(lo, 33);
  // The depth is the sum of firebox and back, 18 + 22 = 40.
  f.setCDepth(40);
  EXPECT_DOUBLE_EQ(f.length, 40);
  EXPECT_EQ(f.fire.fireboxDepth, 18);
  EXPECT_EQ(f.fire.backDepth, 22);
  // The arguments are top and bottom in sixteenths. Only their difference counts, (1344 - 864) /
  // 16 = 30 inches, and the fireplace is put back on the floor with its bottom at 0.
  f.setHeight(1344, 864);
  EXPECT_EQ(f.topHeight, 480);
  EXPECT_EQ(f.bottomHeight, 0);
  EXPECT_EQ(f.fire.fireHeight, 30);
  f.setHeight(800, 0);
  EXPECT_EQ(f.fire.fireHeight, 50);
  // The dialog changed the record: the cabinet takes it.
  f.fire.fireWidth = 72;
  f.fire.fireHeight = 60;
  f.fire.backDepth = 20;
  // The record is in inches: height 60 becomes 60 * 16 = 960, and the length is firebox 18 plus
  // back 20, which gives 38.
  f.setFromFire();
  EXPECT_EQ(f.width, 72);
  EXPECT_EQ(f.topHeight, 960);
  EXPECT_DOUBLE_EQ(f.length, 38);
}

TEST(FirePlaceC, OnTheFoundationFloorTheFootingIsAClosedRectangleAroundTheMasonry) {
  planFixture t;
  firePlaceC f(location(100, 100), 48);
  t.p.foundSetup = new foundation;
  const std::string file = ::testing::TempDir() + "fireplacec.dxf";
  pictIO out;
  ASSERT_GE(out.open(file.c_str(), 4, 0), 0);
  // Drawing goes to the global dxfOut, so it is pointed at the test's file for this one call and
  // restored before the file is closed and read back.
  pictIO* keep = dxfOut;
  dxfOut = &out;
  f.drawFoundation(nullptr, f.getLocator());
  dxfOut = keep;
  out.close();
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  // Four lines: x from 64 to 136 (72 wide), y from 112 behind the back to 57 (55 deep).
  double xs[2] = {1e9, -1e9}, ys[2] = {1e9, -1e9};
  int lines = 0;
  for (std::size_t at = text.find("LINE\n"); at != std::string::npos; at = text.find("LINE\n", at + 1)) {
    ++lines;
    for (const char* g : {"\n 10\n", "\n 11\n"}) {
      // DXF group codes 10 and 11 hold a line's start and end x, 20 and 21 the matching y.
      // Replacing the character at index 2 turns "\n 10\n" into "\n 20\n", and adding 5 skips the
      // marker to reach the number.
      const std::size_t x = text.find(g, at), y = text.find(std::string(g).replace(2, 1, "2"), at);
      const double vx = std::stod(text.substr(x + 5)), vy = std::stod(text.substr(y + 5));
      xs[0] = std::min(xs[0], vx), xs[1] = std::max(xs[1], vx), ys[0] = std::min(ys[0], vy), ys[1] = std::max(ys[1], vy);
    }
  }
  EXPECT_EQ(lines, 4);
  // The footing stands 12 inches out on every side. The masonry covers x 76 to 124 and y 69 to
  // 100, which gives 64 to 136 and 57 to 112.
  EXPECT_NEAR(xs[0], 64, 1e-6);
  EXPECT_NEAR(xs[1], 136, 1e-6);
  EXPECT_NEAR(ys[1], 112, 1e-6);
  EXPECT_NEAR(ys[0], 57, 1e-6);
}

TEST(FirePlaceC, ACopyKeepsBodyHeightsAndRecordButNoPlaceInTheListNorLinks) {
  planFixture t;
  firePlaceC f(location(30, 40), 48);
  f.setWidth(72);
  f.setCDepth(36);
  f.fire.hearthDepth = 16;
  f.listIndex = 3;
  f.colors[1] = 7;
  firePlaceC* c = f.copyFire();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->which(), cc::firePlaceC);
  EXPECT_EQ(c->width, 72);
  EXPECT_DOUBLE_EQ(c->length, 36);
  EXPECT_DOUBLE_EQ(c->location::x, 30);
  EXPECT_EQ(c->topHeight, f.topHeight);
  EXPECT_EQ(c->fire.hearthDepth, 16);
  EXPECT_EQ(c->fire.backDepth, f.fire.backDepth);
  EXPECT_EQ(c->colors[1], 7);
  // A copy belongs to no list yet, so it must not carry the index of the original.
  EXPECT_EQ(c->listIndex, -1);
  // The 3 was set by hand without adding f to a list at that place, so it is taken back before f
  // is destroyed.
  f.listIndex = -1;
  cHeapDelete(c);
}
