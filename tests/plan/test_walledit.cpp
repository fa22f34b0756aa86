// Moving wall ends: junctions passed become tee points, tee points become ends, refused and used-up moves, merging.
#include <gtest/gtest.h>

#include "planfixture.h"

namespace {

// A null vertex leaves that end unshared, while passing another wall's vertex joins the two walls
// there. The new wall enters the plan's wallList by itself, so a planFixture must exist before the
// call.
wall* makeWall(double x1, double y1, double x2, double y2, vertex* a = nullptr, vertex* b = nullptr, int code = 0) {
  return new wall(pvector(location(x1, y1), location(x2, y2), code), a, b, 6);
}

}  // namespace

TEST(WallEdits, EndPushedPastACornerKeepsItAsATeePoint) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0, nullptr, nullptr, 1);
  wall* b = makeWall(100, 0, 100, 100, a->vert(1), nullptr, 2);
  vertex* corner = a->vert(1);
  a->extendToLoc(endEnd, location(140, 0));
  EXPECT_DOUBLE_EQ(a->eGetx(), 140);
  // Places 0 and 1 in the vertex list are the wall's ends, and tee points follow from 2. The end
  // at 140 therefore has a vertex of its own, while the old corner moves to place 2 and still
  // joins b.
  ASSERT_EQ(a->numVerts(), 3);
  EXPECT_EQ(a->vert(2), corner);
  EXPECT_EQ(b->vert(0), corner);
  EXPECT_EQ(f.faults(), "");
}

TEST(WallEdits, EndMovedOntoItsOwnTeePointTakesThatVertex) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0, nullptr, nullptr, 1);
  wall* t = makeWall(60, 0, 60, 50, nullptr, nullptr, 2);
  vertex* tee = t->vert(0);
  a->vertAdd(tee);
  a->extendToLoc(endEnd, *tee);
  // The wall had three vertices before the move. The tee point becomes the end and the old end
  // vertex drops off, which leaves two.
  EXPECT_EQ(a->numVerts(), 2);
  EXPECT_EQ(a->vert(1), tee);
  EXPECT_DOUBLE_EQ(a->eGetx(), 60);
  EXPECT_EQ(f.faults(), "");
}

TEST(WallEdits, ExtendToCrossRefusesAnEndWithAContinuationAndASideWall) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0, nullptr, nullptr, 1);
  makeWall(100, 0, 200, 0, a->vert(1), nullptr, 1);
  makeWall(100, 0, 100, 80, a->vert(1), nullptr, 2);
  pvector line(location(150, -50), location(150, 50), 2);
  // The continuation could be taken along to x = 150, but the side wall at x = 100 also holds this
  // end. The null result must come with the end unmoved.
  EXPECT_EQ(a->extendToCross(line), nullptr);
  EXPECT_DOUBLE_EQ(a->eGetx(), 100);
  EXPECT_EQ(f.faults(), "");
}

TEST(WallEdits, ExtendToCrossTakesAContinuationAlong) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0, nullptr, nullptr, 1);
  wall* b = makeWall(100, 0, 130, 0, a->vert(1), nullptr, 1);
  pvector line(location(150, -50), location(150, 50), 2);
  vertex* v = a->extendToCross(line);
  ASSERT_NE(v, nullptr);
  EXPECT_DOUBLE_EQ(a->eGetx(), 150);
  EXPECT_DOUBLE_EQ(v->x, 150);
  // The continuation first ended at 130, short of the line, so its far end has to move to 150 as
  // well.
  EXPECT_DOUBLE_EQ(b->eGetx(), 150);
}

TEST(WallEdits, ContractDeletesAWallItUsesUp) {
  // The wall is used up when the move plus 1.01 x the snap distance exceeds its length.
  struct { double by; bool kept; } cases[] = {{100 - 1.01 * 5.5, true}, {100 - 1.01 * 5.5 + 0.01, false}, {30, true}};
  for (const auto& c : cases) {
    planFixture f;
    makeWall(0, 0, 100, 0, nullptr, nullptr, 1);
    wall* a = static_cast<wall*>(f.p.wallList.at(0));
    vector d(-1, 0, c.by, -1);
    // With a snap distance of 5.5 the margin is 5.555, so a move of 94.445 just keeps the wall and
    // 94.455 deletes it.
    EXPECT_EQ(a->contract(d) != nullptr, c.kept) << c.by;
    EXPECT_EQ(f.wallCount(), c.kept ? 1 : 0);
    // After a null result a points to a deleted wall, so its length may be read only when the wall
    // was kept.
    if (c.kept) {
      EXPECT_NEAR(a->vGetlength(), 100 - c.by, 1e-9);
    }
    EXPECT_EQ(f.faults(), "");
  }
}

TEST(WallEdits, ContractStopsExactlyAtANearTeePoint) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0, nullptr, nullptr, 1);
  wall* t = makeWall(60, 0, 60, 50, nullptr, nullptr, 2);
  a->vertAdd(t->vert(0));
  vector d(-1, 0, 38, -1);  // the end would land at 62, within the snap distance of the tee at 60
  ASSERT_EQ(a->contract(d), a);
  EXPECT_DOUBLE_EQ(a->eGetx(), 60);
  // The end takes over the tee's own vertex, so the two walls share one point and no second vertex
  // is left beside it.
  EXPECT_EQ(a->vert(1), t->vert(0));
  EXPECT_EQ(f.faults(), "");
}

TEST(WallEdits, MergeOnlyVerticesCloserThanATenThousandth) {
  for (double gap : {0.00005, 0.0001}) {
    planFixture f;
    wall* a = makeWall(0, 0, 100, 0, nullptr, nullptr, 1);
    wall* t = makeWall(100 + gap, 0, 100 + gap, 50, nullptr, nullptr, 2);
    vertex* end = a->vert(1);
    a->vertList.pAddEnd(t->vert(0));  // lay the other vertex on the wall by hand
    // The link runs both ways: the wall lists the vertex and the vertex lists the wall. Adding by
    // hand must set both sides.
    t->vert(0)->wallsHere.pAddStart(a);
    const int merged = a->mergeVert(end);
    // The limit is strict: a gap of 0.00005 merges, while 0.0001 leaves both vertices in place.
    EXPECT_EQ(merged, gap < 0.0001 ? 1 : 0) << gap;
    if (merged) {
      // The vertex passed in survives, and the other wall is switched over to it.
      EXPECT_EQ(t->vert(0), end);
      EXPECT_EQ(a->numVerts(), 2);
      EXPECT_EQ(f.faults(), "");
    }
  }
}
