// Fireplaces in walls: the width rule with its firebox and hearth, placing, the projection, the
// plan drawing program and the record.
#include <gtest/gtest.h>

#include <cmath>

#include "../plan/planfixture.h"
#include "../plan/roomcheck.h"
#include "geometry/classcode.h"
#include "items/editopening.h"
#include "items/fireplace.h"
#include "openingcheck.h"
#include "plan/foundation.h"
#include "plan/planalloc.h"

TEST(FireRecord, TheWidthRule) {
  struct {
    double in, out;
    int16 record;
  } cases[] = {{61.5, 60, 60}, {40, 48, 48}, {11, 0, 10}, {48, 48, 48}, {97, 96, 96}};
  for (auto& c : cases) {
    firePlace f;
    double w = c.in;
    f.adjust(w);
    EXPECT_DOUBLE_EQ(w, c.out) << c.in;
    EXPECT_EQ(f.fireWidth, c.record) << c.in;
  }
}

TEST(FireRecord, WideningKeepsTheDifferences) {
  firePlace f;
  double w = 60;
  f.adjust(w);
  EXPECT_EQ(f.fireboxWidth, 36);
  EXPECT_EQ(f.hearthWidth, 60);
}

TEST(FireRecord, NarrowingNeverLeavesANegativeFirebox) {
  firePlace f;
  f.fireWidth = 96;
  f.fireboxWidth = 24;
  f.hearthWidth = 80;
  double w = 48;
  f.adjust(w);
  EXPECT_EQ(f.fireWidth, 48);
  EXPECT_EQ(f.fireboxWidth, 24);
  EXPECT_EQ(f.hearthWidth, 48);
  // A firebox wider than the fireplace allows is cut to width - 6.
  f.fireboxWidth = 94;
  f.fireWidth = 96;
  w = 48;
  f.adjust(w);
  EXPECT_EQ(f.fireboxWidth, 42);
}

TEST(FireRecord, TheBodyDrawsJambsSixDeepAndABackWallTenNarrower) {
  firePlace f;  // 48 wide, a 24-inch firebox 18 deep, 31 back to face
  int body[28], hearth[12];
  f.programs(body, hearth);
  const pvector loc(location(0, 0), vector(0.0, 1.0, 1.0, 0));  // the face lies toward +y
  const std::vector<location> p = genPoints(loc, body);
  ASSERT_EQ(p.size(), 11u);  // the splay moves back without a vertex of its own
  auto len = [&](int i) { return std::hypot(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y); };
  EXPECT_NEAR(len(0), 48, 1e-9);  // the back edge
  EXPECT_NEAR(len(1), 31, 1e-9);  // the left side
  EXPECT_NEAR(len(3), 6, 1e-9);   // the left jamb
  EXPECT_NEAR(len(5), 14, 1e-9);  // the firebox's back wall
  EXPECT_NEAR(len(7), 6, 1e-9);   // the right jamb
  EXPECT_NEAR(p[5].y, 31 - 18, 1e-9);
  const std::vector<location> h = genPoints(loc, hearth);
  ASSERT_EQ(h.size(), 4u);
  EXPECT_NEAR(h[0].y, 31, 1e-9);
  EXPECT_NEAR(h[1].y, 51, 1e-9);
  EXPECT_NEAR(std::fabs(h[2].x - h[1].x), 48, 1e-9);
}

namespace {

struct fireFixture : planFixture {
  wall* south = nullptr;
  fireFixture(double thick = 4.5) {
    roomPlan::box(*this, 0, 0, 240, 120, thick);
    p.updateRooms(1);
    location at(120, 0);
    south = p.findWall(at, bFalse);
  }
  opening* place(const location& at) {
    editOpening* tool = nullptr;
    opening* o = south->newOpening(at, 457, tool);
    if (o) south->openAdd(o);
    if (tool) {
      tool->finishEdit(nullptr);
      cHeapDelete(tool);
    }
    return o;
  }
};

}  // namespace

TEST(FireInWall, ANarrowStretchRefusesIt) {
  fireFixture f;
  ASSERT_NE(f.south, nullptr);
  firePlaceO a(100, 47, leftSide, f.south, leftSide);
  EXPECT_EQ(a.width, 0.0);
  EXPECT_EQ(a.fire.fireWidth, 0);
  firePlaceO b(100, 48, leftSide, f.south, leftSide);
  EXPECT_EQ(b.width, 48.0);
  EXPECT_EQ(b.top, 48);
  EXPECT_EQ(b.trimWidth, 0);
  b.owner = a.owner = nullptr;
}

TEST(FireInWall, AClickOutsideStillOpensTheFireboxInside) {
  fireFixture f;
  ASSERT_NE(f.south, nullptr);
  const int outside = f.south->checkOpenSide(120, 457);
  ASSERT_LT(outside, 2);
  // A point on the outside face, a little off the line.
  const vector r = f.south->unitVectRight();
  const double k = outside == 1 ? 1.0 : -1.0;
  auto* o = static_cast<firePlaceO*>(f.place(location(120 + r.x * k, r.y * k)));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->which(), cc::firePlaceO);
  EXPECT_EQ(o->fire.fireSide, 1 - outside);
  // The locator points from the back, outside, into the room.
  const pvector loc = o->getLocator();
  const double inward = outside == 1 ? -1.0 : 1.0;  // to the right is positive
  EXPECT_NEAR(loc.vGetx() * r.x + loc.vGety() * r.y, inward, 1e-9);
  EXPECT_EQ(openingCheck::check(f.p), "");
}

TEST(FireInWall, TheProjectionStopsAtTheFacesDepth) {
  for (int found = 0; found < 2; ++found) {
    fireFixture f;
    if (found) f.p.foundSetup = new foundation;
    firePlaceO o(120, 200, leftSide, f.south, rightSide);
    o.setDepth(100);
    EXPECT_NEAR(o.depth, found ? 30.5 : 26.5, 1e-9);
    o.setDepth(-3);
    EXPECT_EQ(o.depth, 0.0);
    o.owner = nullptr;
  }
}

TEST(FireInWall, TheRecordKeepsEveryFieldAndTheReaderKeepsTheFirebox) {
  fireFixture f;
  auto* o = new firePlaceO(120, 200, leftSide, f.south, rightSide);
  f.south->openAdd(o);
  o->fire.fireboxDepth = 30;
  o->fire.backDepth = 20;
  o->fire.fireboxOffset = -6;
  o->fire.spare2 = 5;
  o->setDepth(12);
  const std::vector<std::uint8_t> rec = o->record();
  ASSERT_EQ(rec.size(), 70u);
  EXPECT_EQ(rec[44 + 2], 30);  // fireboxDepth, the second value
  firePlaceO* back = firePlaceO::readRecord(rec.data(), rec.size());
  ASSERT_NE(back, nullptr);
  back->owner = f.south;
  back->afterRead();
  EXPECT_EQ(back->fire.fireboxDepth, 30);
  EXPECT_EQ(back->depth, 12.0);
  EXPECT_EQ(back->record(), rec);
  back->owner = nullptr;
  delete back;
  std::vector<std::uint8_t> bad = rec;
  bad[44 + 10] = 7;  // fireSide
  EXPECT_EQ(firePlaceO::readRecord(bad.data(), bad.size()), nullptr);
  bad = rec;
  bad[44 + 1] = 0x80;  // a negative firebox width
  EXPECT_EQ(firePlaceO::readRecord(bad.data(), bad.size()), nullptr);
}

TEST(FireInWall, FoundUnderAPointInFrontOfTheWall) {
  fireFixture f;
  auto* o = new firePlaceO(120, 200, leftSide, f.south, rightSide);
  f.south->openAdd(o);
  const vector r = f.south->unitVectRight();
  const double k = o->fire.fireSide == 1 ? 1.0 : -1.0;
  const location at = f.south->locAlong(120, startEnd);
  opening* found = nullptr;
  int part = 3;
  double d = 0;
  // 20 inches into the room, inside the 31-inch body.
  EXPECT_EQ(f.p.findBayWall(location(at.x + r.x * k * 20, at.y + r.y * k * 20), found, part, d, 5.0), f.south);
  EXPECT_EQ(found, o);
  EXPECT_EQ(part, 2);
  // 40 inches in lies beyond it.
  EXPECT_EQ(f.p.findBayWall(location(at.x + r.x * k * 40, at.y + r.y * k * 40), found, part, d, 5.0), nullptr);
}
