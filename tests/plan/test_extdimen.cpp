// Exterior dimensions: golden rows and marks for a plain rectangle, a jog with the overall row, a
// row of windows with a deep bay, a recess beyond the automatic reach, a small outline and the
// merge of marks closer than four inches.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "walldoor.h"
#include "dimenfixture.h"
#include "items/door.h"
#include "plan/extdimen.h"
#include "plan/room.h"

namespace {

struct ExtDims : ::testing::Test, dimenFixture {
  void SetUp() override { p.setDefaults(); p.setMin(); }
  void loop(std::initializer_list<std::pair<double, double>> pts, double thick = 6.0) {
    const auto* a = pts.begin();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const auto& s = a[i];
      const auto& e = a[(i + 1) % pts.size()];
      stroke(s.first, s.second, e.first, e.second, thick);
    }
  }
  // Each line: its code, start, length and its marks as position/extension.
  std::string dump() {
    std::ostringstream o;
    for (pnode* n = p.dimenList.get(); n; n = n->next) {
      const dimenLine* d = static_cast<const dimenLine*>(n->item);
      o << "k" << d->getAngle() << " (" << std::lround(d->location::x) << "," << std::lround(d->location::y) << ") L"
        << std::lround(d->vGetlength()) << ":";
      for (int i = 0; i < d->numMarks; ++i) o << " " << std::lround(d->marks[i].pos) << "/" << d->marks[i].extension;
      o << "\n";
    }
    return o.str();
  }
  wall* wallAt(double x, double y) {
    location q(x, y);
    return p.findWall(q, bFalse);
  }
};

TEST_F(ExtDims, RectangleGetsOneRowPerSideWithACornerMarkEach) {
  loop({{0, 0}, {240, 0}, {240, 180}, {0, 180}});
  ASSERT_EQ(faults(), "");
  EXPECT_EQ(p.extDimenMaster(), 1);
  EXPECT_EQ(dump(),
            "k2 (278,0) L180: 0/-38 180/-38\n"
            "k1 (0,-38) L240: 0/-38 240/-38\n"
            "k-1 (240,218) L240: 0/-38 240/-38\n"
            "k-2 (-38,180) L180: 0/-38 180/-38\n");
  // A second run replaces the lines instead of adding to them.
  EXPECT_EQ(p.extDimenMaster(), 1);
  EXPECT_EQ(lines(), 4);
}

TEST_F(ExtDims, AJogGetsADetailedRowAndAnOverallRowFartherOut) {
  slots[0].options = 0x200;
  loop({{0, 0}, {240, 0}, {240, 120}, {160, 120}, {160, 180}, {0, 180}});
  ASSERT_EQ(faults(), "");
  EXPECT_EQ(p.extDimenMaster(), 1);
  EXPECT_EQ(dump(),
            "k2 (296,0) L180: 0/-18 180/-18\n"
            "k2 (278,0) L180: 0/-38 120/-38 180/-118\n"
            "k1 (0,-38) L240: 0/-37 240/-37\n"
            "k-1 (240,236) L240: 0/-18 240/-18\n"
            "k-1 (240,218) L240: 0/-97 80/-37 240/-37\n"
            "k-2 (-38,180) L180: 0/-38 180/-38\n");
}

TEST_F(ExtDims, WindowsGetARowNearestTheHousePushedOutByADeepBay) {
  slots[0].options = 0x100;
  loop({{0, 0}, {240, 0}, {240, 180}, {0, 180}});
  wall* left = wallAt(0, 90);
  ASSERT_NE(left, nullptr);
  ASSERT_EQ(left->getAngle(), -2);
  wallDoor(60, 30, rightSide, left, 341);
  door* bay = wallDoor(150, 48, rightSide, left, 341);
  bay->depth = 14;
  EXPECT_EQ(p.extDimenMaster(), 1);
  EXPECT_EQ(dump(),
            "k2 (278,0) L180: 0/-38 180/-38\n"
            "k1 (0,-38) L240: 0/-38 240/-38\n"
            "k-1 (240,218) L240: 0/-38 240/-38\n"
            "k-2 (-62,180) L180: 0/-18 180/-18\n"
            "k-2 (-44,180) L180: 0/-44 60/-35 150/-21 180/-44\n");
}

TEST_F(ExtDims, ARecessBeyondTheReachGetsARowOfItsOwn) {
  loop({{0, 0}, {100, 0}, {100, 250}, {200, 250}, {200, 0}, {300, 0}, {300, 400}, {0, 400}});
  ASSERT_EQ(faults(), "");
  EXPECT_EQ(p.extDimenMaster(), 1);
  EXPECT_EQ(dump(),
            "k2 (138,0) L250: 0/-38 250/0\n"
            "k2 (338,0) L400: 0/-38 400/-38\n"
            "k1 (100,212) L100: 0/0 100/0\n"
            "k1 (0,-37) L300: 0/-37 100/-37 200/-37 300/-37\n"
            "k-1 (300,438) L300: 0/-37 300/-37\n"
            "k-2 (162,250) L250: 0/0 250/-38\n"
            "k-2 (-38,400) L400: 0/-38 400/-38\n");
}

TEST_F(ExtDims, SmallOutlinesAndInnerRoomsGetNone) {
  loop({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  EXPECT_EQ(p.extDimenMaster(), 0) << "about 69 square feet is below the least area of 100";
  EXPECT_EQ(lines(), 0);
  p.minDimenArea = 60;
  EXPECT_EQ(p.extDimenMaster(), 1);
  EXPECT_EQ(lines(), 4) << "the inner room of the same walls gets none";
}

TEST_F(ExtDims, MarksCloserThanFourInchesMerge) {
  slots[0].options = 0x100;
  loop({{0, 0}, {240, 0}, {240, 180}, {0, 180}});
  stroke(120, 0, 120, 100, 2);
  wall* bottom = wallAt(60, 0);
  ASSERT_NE(bottom, nullptr);
  ASSERT_EQ(bottom->getAngle(), 1);
  wallDoor(60, 30, rightSide, bottom, 341);
  wallDoor(117, 2, rightSide, bottom, 341);  // three inches before the tee
  EXPECT_EQ(p.extDimenMaster(), 1);
  // The tee's mark takes the place of the narrow door's; the stretch with no openings after the
  // tee is cut out of the openings row.
  EXPECT_EQ(dump(),
            "k2 (278,0) L180: 0/-38 180/-38\n"
            "k1 (0,-56) L240: 0/-18 120/-18 240/-56\n"
            "k1 (0,-38) L120: 0/-38 60/-29 120/-38\n"
            "k-1 (240,218) L240: 0/-38 240/-38\n"
            "k-2 (-38,180) L180: 0/-38 180/-38\n");
}

// A facade so busy that its row fills up, with a recessed part at its start beyond the reach:
// the row's end marks still have their places after the 96 it holds.
TEST_F(ExtDims, AFullRowStillTakesItsEndMarks) {
  loop({{0, 250}, {100, 250}, {100, 0}, {700, 0}, {700, 1000}, {0, 1000}});
  for (int i = 0; i < 98; ++i) stroke(106 + i * 6.0, 0, 106 + i * 6.0, 40, 1);
  ASSERT_EQ(faults(false), "");
  EXPECT_EQ(p.extDimenMaster(), 1);
  const dimenLine* full = nullptr;
  for (pnode* n = p.dimenList.get(); n; n = n->next)
    if (static_cast<const dimenLine*>(n->item)->numMarks > 5) full = static_cast<const dimenLine*>(n->item);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getAngle(), 1);
  ASSERT_EQ(full->numMarks, kRowMarks + 1) << "the start mark, 95 of the facade, the end mark";
  EXPECT_FLOAT_EQ(full->marks[0].pos, 0.0f);
  EXPECT_EQ(full->marks[0].extension, -250) << "the start mark reaches the recessed face";
  EXPECT_FLOAT_EQ(full->marks[kRowMarks].pos, 700.0f);
}

}  // namespace
