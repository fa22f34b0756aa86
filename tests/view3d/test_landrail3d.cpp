// Landing railings in 3D: one run a free outer edge, mitred corners whose post the later run
// places, an intermediate post between runs in line, the stretch a wall covers left out, and
// the runs counted into a materials list instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../output/matfixture.h"
#include "stair3dfixture.h"
#include "view3d/railing3d.h"

namespace {

// The rails, posts and balusters of the landing railings of both sides, from the outline held.
void landRails(stair3DFixture& f, materialList* list = nullptr) {
  railSpecify rail;
  railSetup(1, f.s->railSize / 32.0, rail);
  f.s->landRail3D(list ? nullptr : &f.model, leftSide, rail, list);
  f.s->landRail3D(list ? nullptr : &f.model, rightSide, rail, list);
}

struct post {
  double x, y;
};

// The centres of the posts: every four consecutive post faces make one post (no caps: posts
// stand under the top rail).
std::vector<post> posts(stair3DFixture& f) {
  std::vector<post> out;
  const auto faces = f.withPart(57);
  for (size_t i = 0; i + 4 <= faces.size(); i += 4) {
    double x = 0, y = 0;
    int n = 0;
    for (size_t k = i; k < i + 4; ++k)
      for (int v = 0; v < vertexCountOf(faces[k]); ++v, ++n) x += vertexOf(faces[k], v).x, y += vertexOf(faces[k], v).y;
    out.push_back({x / n, y / n});
  }
  std::sort(out.begin(), out.end(), [](const post& a, const post& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return out;
}

void expectPosts(stair3DFixture& f, const std::vector<post>& want) {
  const auto got = posts(f);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << "post " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << "post " << i;
  }
}

// A 36-inch flight east to x = 100, a 36-inch square landing, a second flight on east (or north
// with turnLeft) from it.
void straightOrL(stair3DFixture& f, bool turnLeft) {
  f.addFlight({0.0, 0.0}, {100.0, 0.0});
  f.addLanding({{100.0, -18.0}, {100.0, 18.0}, {136.0, 18.0}, {136.0, -18.0}}, 0, turnLeft ? 1 : 2);
  if (turnLeft)
    f.addFlight({118.0, 18.0}, {118.0, 118.0});
  else
    f.addFlight({136.0, 0.0}, {236.0, 0.0});
  f.holdOutline();
}

}  // namespace

TEST(LandRail3D, EachFreeOuterEdgeGetsOneRunWithAPostInsideEachEnd) {
  stair3DFixture f;
  straightOrL(f, false);
  landRails(f);
  // The north and south edges, 36 in long: 2-inch posts 1 in inside the run's ends, on the rail's
  // centre line half an inch inside the edge.
  expectPosts(f, {{101, -17.5}, {101, 17.5}, {135, -17.5}, {135, 17.5}});
  const float top = static_cast<float>(f.s->part(1)->topHeight / 16.0);
  for (surface* s : f.withPart(56)) {
    EXPECT_EQ(s->ownerNo, f.s->stairNo);
    for (int v = 0; v < vertexCountOf(s); ++v) {
      EXPECT_GE(vertexOf(s, v).z, top - 1e-3);
      EXPECT_LE(vertexOf(s, v).z, top + 36 + 1e-3);
      EXPECT_LE(std::fabs(vertexOf(s, v).y), 18.5 + 1e-3);
    }
  }
  EXPECT_FALSE(f.withPart(58).empty());
}

TEST(LandRail3D, AQuarterTurnMitresTheOuterCornerAndTheLaterRunPlacesItsPost) {
  stair3DFixture f;
  straightOrL(f, true);
  landRails(f);
  // Side 1 runs down the east edge and then west along the south edge: a free post at the north
  // end of the east run, the corner post where the two centre lines cross, a free post at the
  // west end of the south run. The inner side has no landing record.
  expectPosts(f, {{101, -17.5}, {135.5, -17.5}, {135.5, 17}});
}

TEST(LandRail3D, TwoRecordsInLineShareAnIntermediatePost) {
  stair3DFixture f;
  f.addFlight({0.0, 0.0}, {100.0, 0.0});
  // The north edge in two pieces meeting at x = 118.
  f.addLanding({{100.0, -18.0}, {100.0, 18.0}, {118.0, 18.0}, {136.0, 18.0}, {136.0, -18.0}}, 0, 3);
  f.addFlight({136.0, 0.0}, {236.0, 0.0});
  f.holdOutline();
  ASSERT_EQ(wholeCount[0], 4);
  landRails(f);
  expectPosts(f, {{101, -17.5}, {101, 17.5}, {118, 17.5}, {135, -17.5}, {135, 17.5}});
}

TEST(LandRail3D, AWallAlongTheMiddleOfAnEdgeSplitsItsRunAndIsLeftOut) {
  struct Case {
    int from, to;  // the wall's stretch of the north edge, sixteenths from its start at x = 100
    std::vector<post> north;
  };
  const Case cases[] = {
      {10 * 16, 26 * 16, {{101, 17.5}, {109, 17.5}, {127, 17.5}, {135, 17.5}}},  // runs of 10 in each side
      {1 * 16, 35 * 16, {}},                                                     // 1 in free: nothing
      {0, 33 * 16, {{134, 17.5}, {135, 17.5}}},                                  // 3 in free at the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    stair3DFixture f;
    straightOrL(f, false);
    pvEdge* e = static_cast<landing*>(f.s->part(1))->edge(1);
    e->wallNo = 0, e->wallFrom = static_cast<int16>(c.from), e->wallTo = static_cast<int16>(c.to);
    landRails(f);
    std::vector<post> want = {{101, -17.5}, {135, -17.5}};
    want.insert(want.end(), c.north.begin(), c.north.end());
    std::sort(want.begin(), want.end(), [](const post& a, const post& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    expectPosts(f, want);
  }
}

TEST(LandRail3D, WithAListTheRunsAreCountedAndNothingIsBuilt) {
  stair3DFixture f;
  straightOrL(f, false);
  matFixture m;
  landRails(f, m.list);
  EXPECT_TRUE(f.all().empty());
  // Two runs of 36 in, free at both ends: 2 posts, 4 balusters at 9 in, 36 in of rail and shoe each.
  EXPECT_EQ(m.lines(), m.sorted({"16|2\" square|newel post|4|", "16|1\" diam|baluster|8|",
                                 "16|2\" wide|int. railing|72|in", "16|2\" wide|railing shoe|72|in"}));
}

TEST(LandRail3D, AWallBesideAShortenedRecordLeavesTheRecordRailedWhole) {
  // A 30-inch lower flight leaves 3-inch stubs of the landing's west edge on both sides; a wall
  // covers that edge from its south end to 20 in along it, so it covers the south stub only.
  stair3DFixture f;
  f.addFlight({0.0, 0.0}, {100.0, 0.0}, 30);
  landing* l = f.addLanding({{100.0, -18.0}, {100.0, 18.0}, {136.0, 18.0}, {136.0, -18.0}}, 0, 2);
  f.addFlight({136.0, 0.0}, {236.0, 0.0});
  pvEdge* e = l->edge(0);
  e->wallNo = 0, e->wallFrom = 0, e->wallTo = 20 * 16;
  f.holdOutline();
  ASSERT_EQ(wholeCount[0], 4);
  landRails(f);
  // North: the stub railed whole and joined to the north edge by a corner post; south: the stub
  // left out and the south run ending free before it.
  expectPosts(f, {{100.5, 16}, {100.5, 17.5}, {101, -17.5}, {135, -17.5}, {135, 17.5}});
}
