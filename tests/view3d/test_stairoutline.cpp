// The outline of a staircase's two sides around its landings, and where it runs on straight
// past the end of a flight or of a landing edge.
#include "geometry/messages.h"
#include "heapguard.h"
#include "stair3dfixture.h"

namespace {

// One expected record. partNo counts flights and landings in the order they were added; edgeNo is
// the side for a flight, and for a landing the edge that runs from corner edgeNo to the next
// corner.
struct rec {
  location from, to;
  int edgeNo, partNo;
};

// Compares one side with the expected records in order. Side 0 is listed from the foot of the
// staircase up and side 1 from the top back down, so the two together run round the stairs in one
// sense. A wrong count ends the comparison before any record is read by index.
void expectOutline(int side, const std::vector<rec>& want) {
  ASSERT_EQ(wholeCount[side], static_cast<int>(want.size())) << "side " << side;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const stairEdge& r = wholeSide[side][i];
    const location a = r.getLoc(startEnd), b = r.getLoc(endEnd);
    EXPECT_NEAR(a.x, want[i].from.x, 1e-6) << "side " << side << " record " << i;
    EXPECT_NEAR(a.y, want[i].from.y, 1e-6) << "side " << side << " record " << i;
    EXPECT_NEAR(b.x, want[i].to.x, 1e-6) << "side " << side << " record " << i;
    EXPECT_NEAR(b.y, want[i].to.y, 1e-6) << "side " << side << " record " << i;
    EXPECT_EQ(r.edgeNo, want[i].edgeNo) << "side " << side << " record " << i;
    EXPECT_EQ(r.partNo, want[i].partNo) << "side " << side << " record " << i;
  }
}

// A 36-inch flight east to x = 100, a landing from x = 100 to 136 whose west edge (0) the flight
// meets, and a second flight: on east from the landing's east edge (2), or north from its north
// edge (1). lowerWidth narrows the first flight.
struct straightOrL : stair3DFixture {
  stairSection* a = nullptr;
  landing* l = nullptr;
  stairSection* b = nullptr;
  straightOrL(bool turnLeft, double lowerWidth = 36) {
    a = addFlight({0.0, 0.0}, {100.0, 0.0}, lowerWidth);
    l = addLanding({{100.0, -18.0}, {100.0, 18.0}, {136.0, 18.0}, {136.0, -18.0}}, 0, turnLeft ? 1 : 2);
    b = turnLeft ? addFlight({118.0, 18.0}, {118.0, 118.0}) : addFlight({136.0, 0.0}, {236.0, 0.0});
    // The outline is held last, once both flights and the landing are in place, because the tests
    // read their records from it.
    holdOutline();
  }
};

}  // namespace

TEST(StairOutline, OneFlightAtEveryDirectionHasOneRecordASideAndNothingStraightOn) {
  for (int k = 0; k < 24; ++k) {
    const int deg = k * 15;
    stair3DFixture f;
    stairSection* a = f.addFlight(turned(0, 0, deg, 50, -20), turned(120, 0, deg, 50, -20));
    f.holdOutline();
    for (int side = 0; side < 2; ++side) {
      ASSERT_EQ(wholeCount[side], 1) << deg;
      const pvector want = a->getSide(side);
      const stairEdge& r = wholeSide[side][0];
      EXPECT_NEAR(r.location::x, want.location::x, 1e-9) << deg;
      EXPECT_NEAR(r.location::y, want.location::y, 1e-9) << deg;
      EXPECT_NEAR(r.length, 120, 1e-9) << deg;
      EXPECT_EQ(r.angle, want.angle) << deg;
      EXPECT_EQ(r.edgeNo, side);
      EXPECT_EQ(r.partNo, 0);
      // A single flight has nothing to run on into, so both ends of both sides must answer 0.
      for (int end = 0; end < 2; ++end)
        EXPECT_EQ(a->isParallel(static_cast<whichEnd>(end), static_cast<whichSide>(side)), 0) << deg;
    }
    EXPECT_FALSE(f.shown(4345));
  }
}

TEST(StairOutline, StraightThroughALandingGoesRoundItsOuterEdges) {
  straightOrL f(false);
  expectOutline(0, {{{0, 18}, {100, 18}, 0, 0}, {{100, 18}, {136, 18}, 1, 1}, {{136, 18}, {236, 18}, 0, 2}});
  expectOutline(1, {{{236, -18}, {136, -18}, 1, 2}, {{136, -18}, {100, -18}, 3, 1}, {{100, -18}, {0, -18}, 1, 0}});
  for (int side = 0; side < 2; ++side) {
    const whichSide sd = static_cast<whichSide>(side);
    EXPECT_EQ(f.a->isParallel(endEnd, sd), 1) << "the landing edge continues the flight's side";
    EXPECT_EQ(f.b->isParallel(startEnd, sd), 1);
    EXPECT_EQ(f.a->isParallel(startEnd, sd), 0) << "the foot of the staircase";
    EXPECT_EQ(f.b->isParallel(endEnd, sd), 0) << "its top";
  }
}

TEST(StairOutline, AQuarterTurnKeepsTheLandingOnTheOuterSideOnly) {
  straightOrL f(true);
  // The upper flight's left side lies at x = 118 - 18 = 100, so it starts at the very corner where
  // the lower flight's left side ends, and the landing adds no record between them.
  expectOutline(0, {{{0, 18}, {100, 18}, 0, 0}, {{100, 18}, {100, 118}, 0, 2}});
  expectOutline(1, {{{136, 118}, {136, 18}, 1, 2},
                    {{136, 18}, {136, -18}, 2, 1},
                    {{136, -18}, {100, -18}, 3, 1},
                    {{100, -18}, {0, -18}, 1, 0}});
  EXPECT_EQ(f.a->isParallel(endEnd, leftSide), 0) << "the inner side turns at the landing's corner";
  EXPECT_EQ(f.b->isParallel(startEnd, leftSide), 0);
  EXPECT_EQ(f.a->isParallel(endEnd, rightSide), 1) << "the landing's south edge runs on from the flight";
  EXPECT_EQ(f.b->isParallel(startEnd, rightSide), 1) << "and its east edge into the upper flight";
}

TEST(StairOutline, ANarrowerFlightLeavesAStubOfTheEdgeItArrivesAt) {
  // 30 wide: its sides end 3 inches inside the landing's corners.
  straightOrL f(false, 30);
  // The lower flight's side is at y = 15 and the landing's corner at y = 18, so a 3-inch piece of
  // west edge 0 joins them before north edge 1 begins.
  expectOutline(0, {{{0, 15}, {100, 15}, 0, 0},
                    {{100, 15}, {100, 18}, 0, 1},
                    {{100, 18}, {136, 18}, 1, 1},
                    {{136, 18}, {236, 18}, 0, 2}});
  expectOutline(1, {{{236, -18}, {136, -18}, 1, 2},
                    {{136, -18}, {100, -18}, 3, 1},
                    {{100, -18}, {100, -15}, 0, 1},
                    {{100, -15}, {0, -15}, 1, 0}});
  EXPECT_EQ(f.a->isParallel(endEnd, leftSide), 0) << "the stub turns off the flight's side";
  EXPECT_EQ(f.b->isParallel(startEnd, leftSide), 1);
}

TEST(StairOutline, GapsOfHalfAnInchOrLessCountAsNone) {
  // The gap on each side is (36 - width) / 2: 0.4 inches for 35.2, exactly 0.5 for 35.0 and 0.6
  // for 34.8. Only the last is over the limit and adds a stub, the fourth record.
  const struct {
    double width;
    int records;
  } cases[] = {{35.2, 3}, {35.0, 3}, {34.8, 4}};
  for (const auto& c : cases) {
    straightOrL f(false, c.width);
    EXPECT_EQ(wholeCount[0], c.records) << c.width;
    EXPECT_EQ(wholeCount[1], c.records) << c.width;
    // Without a stub the record after the lower flight is the landing's north edge 1; with one it
    // is the piece of west edge 0.
    EXPECT_EQ(wholeSide[0][1].edgeNo, c.records == 3 ? 1 : 0) << c.width;
  }
}

TEST(StairOutline, AFlightMissingFromTheOutlineIsAnInternalError) {
  stair3DFixture f;
  // holdOutline is deliberately not called here, so the flight cannot be found in any outline and
  // isParallel has to answer 0 and show the message.
  stairSection* a = f.addFlight({0.0, 0.0}, {100.0, 0.0});
  lastError = 0;  // an error repeated often is no longer shown
  EXPECT_EQ(a->isParallel(endEnd, leftSide), 0) << "no outline is held";
  EXPECT_TRUE(f.shown(4345));
}

TEST(StairOutline, TheArraysAreRegisteredWithTheHeapChecker) {
  // Declared before the staircase so that it is in force while the outline arrays are made, and is
  // destroyed after the staircase.
  withHeap h;
  straightOrL f(true);
  EXPECT_TRUE(cHeap->registered(wholeSide[0]));
  // Side 1 of a quarter turn has four records: the upper flight, the landing's east and south
  // edges, and the lower flight. The block must be exactly that long.
  EXPECT_EQ(cHeap->sizeOf(wholeSide[1]), sizeof(stairEdge) * 4);
}

TEST(StairOutline, FlightsWiderThanTheLandingLeaveNoBackwardRecords) {
  // 40-inch flights on a 36-inch landing: their sides end 2 inches beyond its corners.
  stair3DFixture f;
  f.addFlight({0.0, 0.0}, {100.0, 0.0}, 40);
  f.addLanding({{100.0, -18.0}, {100.0, 18.0}, {136.0, 18.0}, {136.0, -18.0}}, 0, 2);
  f.addFlight({136.0, 0.0}, {236.0, 0.0}, 40);
  f.holdOutline();
  // The flight ends at y = 20 and the landing's edge starts at y = 18. A joining piece would run
  // against the direction of west edge 0, so none is made and the records are left 2 inches apart.
  expectOutline(0, {{{0, 20}, {100, 20}, 0, 0}, {{100, 18}, {136, 18}, 1, 1}, {{136, 20}, {236, 20}, 0, 2}});
  expectOutline(1, {{{236, -20}, {136, -20}, 1, 2}, {{136, -18}, {100, -18}, 3, 1}, {{100, -20}, {0, -20}, 1, 0}});
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < wholeCount[side]; ++i) EXPECT_GT(wholeSide[side][i].length, 0) << side << " " << i;
}

TEST(StairOutline, AQuarterTurnAnswersTheSameAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const double deg = 15 * k;
    auto at = [&](double x, double y) { return turned(x, y, deg, -40, 25); };
    stair3DFixture f;
    stairSection* a = f.addFlight(at(0, 0), at(100, 0));
    landing* l = f.addLanding({at(100, -18), at(100, 18), at(136, 18), at(136, -18)}, 0, 1);
    stairSection* b = f.addFlight(at(118, 18), at(118, 118));
    f.holdOutline();
    ASSERT_EQ(wholeCount[0], 2) << deg;
    ASSERT_EQ(wholeCount[1], 4) << deg;
    // Side 1 comes down from the top, so the record after the upper flight is the landing's east
    // edge, its full 36 inches long.
    EXPECT_EQ(wholeSide[1][1].edgeNo, 2) << deg;
    EXPECT_NEAR(wholeSide[1][1].length, 36, 1e-6) << deg;
    EXPECT_EQ(a->isParallel(endEnd, leftSide), 0) << deg;
    EXPECT_EQ(a->isParallel(endEnd, rightSide), 1) << deg;
    EXPECT_EQ(b->isParallel(startEnd, rightSide), 1) << deg;
    whichSide side = side2;
    // Edge 2 starts at the corner (136, 18), where the upper flight's right side carries it
    // straight on, and ends at (136, -18), where the outline turns into the south edge. Hence 1 at
    // its start and 0 at its end, with side naming the outer side after both calls.
    EXPECT_EQ(l->isParallel(startEnd, 2, side), 1) << deg;
    EXPECT_EQ(l->isParallel(endEnd, 2, side), 0) << deg;
    EXPECT_EQ(side, rightSide) << deg;
  }
}
