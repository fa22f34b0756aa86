// Counting a plan into its materials list: a room of four walls with a door, a window and
// electrical items; a foundation; builds of an area and of one room; rebuilding; unit conversion.
#include <gtest/gtest.h>

#include <cmath>

#include "../plan/curvelines.h"
#include "../plan/walldoor.h"
#include "geometry/geometry.h"
#include "items/nwindow.h"
#include "items/pier.h"
#include "items/service.h"
#include "matfixture.h"
#include "plan/curvewall.h"
#include "plan/foundation.h"
#include "plan/room.h"

namespace {

// A room 240 by 144 inches between the centre lines of four 6-inch walls, a 36-inch hinged door
// in the south wall and a 36 by 48 inch window in the north wall, both facing outside; an outlet
// on the east wall and a ceiling light in the middle.
struct OneRoom : ::testing::Test, matFixture {
  wall* walls[4] = {};
  door* d = nullptr;
  nwindow* win = nullptr;
  OneRoom() {
    walls[0] = stroke(0, 0, 240, 0);
    walls[1] = stroke(240, 0, 240, 144);
    walls[2] = stroke(240, 144, 0, 144);
    walls[3] = stroke(0, 144, 0, 0);
    d = wallDoor(60, 36, rightSide, walls[0], 0);
    d->doorKind = door::hinged;
    d->thickness = 28;
    d->top = 80;
    d->bottom = 0;
    d->hinge = d->swing;
    win = new nwindow(120, 200, rightSide, walls[2]);
    walls[2]->openAdd(win);
    win->width = 36;
    win->top = 80;
    win->bottom = 32;
    win->windType = 7;
    new service(1, walls[1], 72, leftSide, 12);
    new service(3, location(120, 72), 96);
    p.makeAllRooms(nullptr);
  }
  room* inner() {
    alistScan s(p.roomList);
    while (lobject* o = s.next())
      if (static_cast<room*>(o)->roomType != 0) return static_cast<room*>(o);
    return nullptr;
  }
};

TEST_F(OneRoom, TheFixtureIsWhatTheFiguresAssume) {
  EXPECT_EQ(wallCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(walls[i]->vGetlength(), i % 2 ? 144 : 240);
  ASSERT_NE(inner(), nullptr);
  // The plan measures a room to the outside faces of its exterior walls.
  EXPECT_DOUBLE_EQ(inner()->area, 246.0 * 150.0);
  EXPECT_EQ(inner()->numEntries, 4);
  EXPECT_EQ(win->getTrimWidth16(), 56);
}

TEST_F(OneRoom, WholeFloor) {
  list->matBuild(nullptr, 0);
  room* outline = nullptr;
  alistScan s(p.roomList);
  while (lobject* o = s.next())
    if (static_cast<room*>(o)->roomType == 0) outline = static_cast<room*>(o);
  ASSERT_NE(outline, nullptr);
  const int A = outline->livingArea;
  EXPECT_EQ(A, 246 * 150 / 144);
  // Casing runs: door 2 x 80 + 36 = 196, window 2 x 48 + 36 = 132, each + 4 x N (N = 4 for the
  // 56-sixteenths casing); apron and sills 36 + 2 x 56 / 16 = 43; headers 36 + 5 twice.
  const std::vector<std::string> want = sorted({
      "5|4x8'x3/4\"|plywood subfloor|" + std::to_string(A / 32 + 1) + "|",
      "5|2x10\"|floor joists - fir|" + std::to_string(A * 12 / 16 + 768 / 12) + "|ft",
      "6|2x6-92 1/2\"|fir, std & better|64|",       // 20 + 12 + 20 + 12 studs
      "6|2x6-12ft+|fir, std & better|196|ft",        // 61 + 37 + 61 + 37 feet of plates
      "6|4x12\"|door/window header|7|ft",            // 82 inches
      "7|4x8' sheets|ext. wall sheathing|19|",       // (96 + 12) x 768 / 144 = 576 sq ft
      "7||exterior siding|576|sf",
      "8|1x6-36in|door threshhold|1|",
      "8||ext. door casing|18|ft",                   // 212 inches
      "8|6 in|ext. door jamb|18|ft",
      "8||exterior sill|4|ft",                       // 43 inches
      "8||ext. window casing|13|ft",                 // 148 inches
      "11||carpet 1|256|sf",                         // 36900 / 144
      "12|4x8'-1/2\"|wall board|25|",                // runs 5 + 3 + 5 + 3 = 16: (16 x 4 + 3) / 4 + 36900 / 4608 + 1
      "13|36x48|double hung|1|",
      "14|36x80x1 3/4R|ext. hinged|1|",
      "16|1x4-16ft+|interior casing|31|ft",          // 212 + 148 = 360 inches
      "16|1x4-12ft+|window apron|4|ft",
      "16|1x2-12ft+|sill|4|ft",
      "16|1x6-16ft+|base moulding|65|ft",            // 768 inches
      "20|wall mount|110V duplex outlet|1|",
      "20|ceiling mount|std light|1|",
  });
  EXPECT_EQ(lines(), want);
}

TEST_F(OneRoom, ARebuildRecountsAndADeletedWallLeavesZeroCounts) {
  list->matBuild(nullptr, 0);
  const std::vector<std::string> first = lines();
  list->categories[catDoors].records[0].priceCents = 25000;
  list->matBuild(nullptr, 0);
  EXPECT_EQ(lines(), first);
  EXPECT_EQ(list->record(catDoors, 0)->priceCents, 25000);
  // Without the north wall and its window, the window's lines are counted no more.
  cHeapDelete(walls[2]);
  list->matBuild(nullptr, 0);
  EXPECT_EQ(count(catWindows, "36x48"), 0);
  EXPECT_EQ(count(catExtTrim, "", "ext. window casing"), 0);
  EXPECT_EQ(count(catFraming, "2x6-92 1/2\""), 20 + 12 + 12);
  EXPECT_EQ(count(catDoors, "36x80x1 3/4R"), 1);
}

TEST_F(OneRoom, AnAreaCountsTheWallsInsideItAndThePartsThatReachIn) {
  // The box takes the west part of the plan: the south wall from 0 to 110, the north wall (which
  // runs west) from 130 to its end, the whole west wall.
  tagFRECT r{-10, 200, 110, -10};
  pvector edges[4];
  frectToPvect(edges, r);
  list->matBuild(edges, 4);
  EXPECT_EQ(count(catFraming, "2x6-92 1/2\""), 9 + 12 + 9);
  EXPECT_EQ(count(catFraming, "2x6-12ft+"), 28 + 37 + 28);
  // The door at 60 is inside, the window at 120 along the north wall is not.
  EXPECT_EQ(count(catDoors, "36x80x1 3/4R"), 1);
  EXPECT_EQ(count(catWindows, "36x48"), 0);
  EXPECT_EQ(count(catElectrical, "wall mount"), 0);
  EXPECT_EQ(count(catElectrical, "ceiling mount"), 0);
}

TEST_F(OneRoom, ABoxThatNoWallReachesStillCountsItsItems) {
  tagFRECT r{100, 90, 140, 50};
  pvector edges[4];
  frectToPvect(edges, r);
  list->matBuild(edges, 4);
  EXPECT_EQ(count(catFraming, "2x6-92 1/2\""), 0);
  EXPECT_EQ(count(catElectrical, "ceiling mount", "std light"), 1);
}

TEST_F(OneRoom, ARoomCountsItsFacesAndWhatStandsInIt) {
  gMatRoom = inner();
  list->matBuild(nullptr, 0);
  gMatRoom = nullptr;
  EXPECT_EQ(count(catFraming, "2x6-92 1/2\""), 64);
  EXPECT_EQ(count(catDoors, "36x80x1 3/4R"), 1);
  EXPECT_EQ(count(catWallBoard, "4x8'-1/2\"", "wall board"), 25);
  EXPECT_EQ(count(catElectrical, "ceiling mount"), 1);
  // The outline's sheathing and siding belong to the whole floor.
  EXPECT_EQ(count(catSiding, "", "exterior siding"), 0);
}

TEST(MatBuild, LengthsBecomeFeetAndVolumesYardsInTheirCategoriesOnly) {
  matFixture f;
  struct row {
    int category;
    char unit;
    int count, want;
    const char* letters;
  };
  const row rows[] = {{catFraming, unitInches, 144, 13, "ft"},     {catFraming, unitInches, 145, 13, "ft"},
                      {catFraming, unitInches, 143, 12, "ft"},     {catIntTrim, unitInches, 24, 3, "ft"},
                      {catFoundation, unitCubicFeet, 27, 2, "yd"}, {catDecks, unitInches, 11, 1, "ft"},
                      {catWallBoard, unitInches, 144, 144, "\1"}};
  int slot[7];
  for (int i = 0; i < 7; ++i) {
    matRecord r;
    r.setSize("row" + std::to_string(i));
    r.setUnitCode(rows[i].unit);
    int before = 0;
    slot[i] = f.list->matLookup(r, rows[i].category, before, rows[i].count);
    f.list->categories[rows[i].category].records[slot[i]].origin = 10;  // kept through the build
  }
  f.list->matBuild(nullptr, 0);
  for (int i = 0; i < 7; ++i) {
    const matRecord* r = f.list->record(rows[i].category, slot[i]);
    EXPECT_EQ(r->count, rows[i].want) << i;
    EXPECT_EQ(std::string(r->unit, rows[i].letters[1] ? 2 : 1), rows[i].letters) << i;
  }
}

// A foundation plan: an 8-inch wall 480 inches long, 24 inches high.
struct Foundation : ::testing::Test, matFixture {
  wall* w = nullptr;
  Foundation() {
    p.foundSetup = new foundation;
    p.foundSetup->wallHeight = 24;
    p.foundSetup->footingWidth = 18;
    p.foundSetup->depth = 96;
    w = stroke(0, 0, 480, 0, 8);
  }
};

TEST_F(Foundation, WallOnFootings) {
  p.foundSetup->foundType = 0;
  list->matBuild(nullptr, 0);
  EXPECT_EQ(lines(catFoundation), sorted({
                                      "3|8x24\"h|concrete found. wall|3|yd",  // 8 x 24 x 480 / 1728 + 1 = 54 cu ft
                                      "3|18x10\"h|concrete footing|2|yd",     // 18 x 10 x 480 / 1728 + 1 = 51
                                      "3||post support concret|1|yd",         // no piers: 1 cu ft; the text cut to its field
                                  }));
  EXPECT_EQ(count(catFraming, "2x8-92 1/2\""), 0);
}

TEST_F(Foundation, PiersAndAFireplaceSlab) {
  p.foundSetup->foundType = 1;
  pierO* a = new pierO(100, 12, leftSide, w);
  a->pierKind = 1;
  w->openAdd(a);
  pierO* b = new pierO(300, 12, leftSide, w);
  b->pierKind = 1;
  w->openAdd(b);
  list->loadFoundationWall(w, nullptr);
  // Two holes; 2 x 96 x 144 x 0.785 = 21715 cu in: 12.6 + 1 cu ft.
  EXPECT_EQ(count(catFoundation, "12\" x 96\" deep", "drilled pier hole"), 2);
  EXPECT_EQ(count(catFoundation, "", "concrete for piers"), 13);
  EXPECT_EQ(count(catFoundation, "8x24\"h", "concrete grade beam"), 54);
  EXPECT_EQ(count(catFoundation, "18x10\"h"), 0);
  // A range takes the piers in it only.
  const double range[2] = {0, 200};
  list->loadFoundationWall(w, range);
  EXPECT_EQ(count(catFoundation, "12\" x 96\" deep"), 3);
}

}  // namespace

namespace {

TEST(MatBuild, ACurvedWallIsFramedAlongItsCurve) {
  matFixture f;
  curveWall* c = FormCurveWall(endLine(240, 0, 0, 1), endLine(0, 0, 0, 1));
  ASSERT_NE(c, nullptr);
  const double arc = c->curveLength();
  EXPECT_NEAR(arc, 120 * M_PI, 1e-6);  // a half circle over its 240-inch chord
  f.list->matBuild(nullptr, 0);
  const std::string W = std::to_string(static_cast<int>(c->thick / 16.0 + 0.6));
  EXPECT_EQ(f.count(catFraming, "2x" + W + "-92 1/2\""), 31);
  EXPECT_EQ(f.count(catFraming, "2x" + W + "-12ft+"), 95);
}

}  // namespace

namespace {

TEST_F(Foundation, ARoomBuildCountsConcreteNotStuds) {
  wall* w2 = stroke(480, 0, 480, 240, 8);
  const double range[2] = {0, 240};
  list->loadWallData(w2, range, 0);
  EXPECT_EQ(count(catFraming, "2x8-92 1/2\""), 0);
  EXPECT_EQ(count(catFoundation, "8x24\"h"), static_cast<int>(8 * 24 * 240 / 1728.0 + 1));
}

TEST_F(OneRoom, ARailingListsNoFraming) {
  wall* r = stroke(0, 300, 240, 300, 4, wfRailing);
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->wallFlags & wfRailing);
  list->loadWallData(r, nullptr, 4);
  list->loadWallData(r, nullptr, 0);
  EXPECT_TRUE(lines(catFraming).empty());
}

}  // namespace
