// A wall's vertex list: a tee point added twice leaves the list as it was, tee points at the same
// distance keep the order they came in, and a curved wall letting go of an end forgets the offset
// of the join there (a snapshot that puts the walls back keeps it).
#include <gtest/gtest.h>

#include <vector>

#include "curvelines.h"
#include "plan/curvewall.h"
#include "plan/planalloc.h"
#include "plan/wallsnapshot.h"
#include "planfixture.h"

namespace {

std::vector<vertex*> listOf(wall* w) {
  std::vector<vertex*> v;
  for (pnode* n = w->vertList.get(); n; n = n->next) v.push_back(static_cast<vertex*>(n->item));
  return v;
}

vertex* teeAt(wall* w, double x) {
  vertex* v = cHeapNew(new vertex(location(x, 0.0)), 51);
  w->vertAdd(v);
  return v;
}

TEST(WallVertices, AVertexAddedTwiceIsReportedAndChangesNothing) {
  planFixture f;
  wall* w = f.stroke(0, 0, 200, 0);
  ASSERT_NE(w, nullptr);
  vertex* t1 = teeAt(w, 50);
  vertex* t2 = teeAt(w, 120);
  ASSERT_EQ(listOf(w), (std::vector<vertex*>{w->vert(0), w->vert(1), t1, t2}));
  // The last tee point taken along by another wall to lie before the first: an insertion point
  // comes up before the vertex itself is met in the list.
  t2->setlocation(30, 0);
  const std::vector<vertex*> before = listOf(w);
  // Each already listed: both tee points and an end.
  for (vertex* again : {t2, t1, w->vert(1)}) {
    const int walls = again->wallsHere.numNodes();
    f.boxes.clear();
    w->vertAdd(again);
    EXPECT_TRUE(f.shown(13501));
    EXPECT_EQ(listOf(w), before);
    EXPECT_EQ(again->wallsHere.numNodes(), walls);
  }
}

TEST(WallVertices, ATeePointAtTheSameDistanceComesAfterTheOneThere) {
  planFixture f;
  wall* w = f.stroke(0, 0, 200, 0);
  ASSERT_NE(w, nullptr);
  vertex* a = teeAt(w, 80);
  vertex* c = teeAt(w, 150);
  vertex* b = teeAt(w, 80);
  vertex* first = teeAt(w, 10);
  EXPECT_EQ(listOf(w), (std::vector<vertex*>{w->vert(0), w->vert(1), first, a, b, c}));
}

struct curveJoin : planFixture {
  wall* w = nullptr;
  curveWall* c = nullptr;
  curveJoin() {
    p.snapDist = 5.5;
    // A wall pointing north, its reference line 2 inches east of centre; the curve starts at its end.
    w = stroke(0, -100, 0, 0);
    if (!w) return;
    w->refOffset = 64;
    c = FormCurveWall(endLine(0, 0, 0, 1), endLine(-80, 0, 0, 1));
  }
};

TEST(WallVertices, ACurvedWallLettingGoOfAnEndForgetsTheOffsetOfThatJoin) {
  curveJoin f;
  ASSERT_NE(f.c, nullptr);
  ASSERT_EQ(f.c->endOffset[0], 2);
  f.c->endOffset[1] = 3;  // the other end as if joined off centre too
  // The end alone at its vertex: the vertex goes, and the offset of that end with it.
  vertex* e = f.c->vert(1);
  ASSERT_EQ(e->wallsHere.numNodes(), 1);
  EXPECT_EQ(f.c->vertRem(e), nullptr);
  EXPECT_EQ(f.c->endOffset[1], 0);
  EXPECT_EQ(f.c->endOffset[0], 2);
  // The start, shared with the straight wall, which keeps the vertex.
  vertex* v = f.c->vert(0);
  ASSERT_EQ(v->wallsHere.numNodes(), 2);
  EXPECT_EQ(f.c->vertRem(v), v);
  EXPECT_EQ(f.c->endOffset[0], 0);
  EXPECT_EQ(v->wallsHere.numNodes(), 1);
}

TEST(WallVertices, ASnapshotPutsTheOffsetsOfACurvedWallBack) {
  curveJoin f;
  ASSERT_NE(f.c, nullptr);
  ASSERT_EQ(f.c->endOffset[0], 2);
  wallSnapshot snap;
  snap.take(f.p);
  snap.finish();
  snap.restore(f.p);
  EXPECT_EQ(f.c->endOffset[0], 2);
  EXPECT_EQ(f.c->vert(0), f.w->vert(1));
  EXPECT_EQ(f.faults(), "");
}

}  // namespace
