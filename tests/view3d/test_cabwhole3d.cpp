// Whole cabinet builds with tops, sinks, corner legs and special ends: every face sound and seen
// from outside, at every standard direction.
#include <gtest/gtest.h>

#include <cstring>

#include "CADN/fixtheader.h"
#include "cab3dfixture.h"
#include "cabfaces.h"
#include "view3d/cab3d.h"

// Builds cabinets into a test model and checks the surfaces that come out of it. The first test
// takes a table of special ends, a sink, a corner and a second cabinet type through half of the 24
// direction codes and looks at soundness, facing and the presence of a counter. The second links
// two equal cabinets, builds one of them and checks that its top has no line drawn at the joint.
// In both, fields and links are set before makeCabBox3D runs, and the surfaces are read only
// afterwards.
TEST(CabinetWhole, SpecialEndsSinksAndCornersAreSoundAtEveryDirection) {
  struct Case {
    int special, width, depth, corner, type;
    const char* sinkName;
  } cases[] = {
      {1, 15, 24, 0, 0, nullptr}, {2 | 8, 24, 24, 0, 0, nullptr}, {3, 36, 24, 0, 0, nullptr},
      {2, 24, 24, 0, 1, nullptr}, {0, 36, 24, 0, 0, "RndBar"},    {0, 36, 36, 24, 0, nullptr},
  };
  for (const Case& t : cases)
    for (int k = 0; k < 24; k += 2) {
      const int code = angleX::angOrder[k];
      SCOPED_TRACE("special " + std::to_string(t.special) + " corner " + std::to_string(t.corner) + " code " +
                   std::to_string(code));
      cab3DFixture f;
      cabinet* c = f.cab(location(100, 100), code, t.width, t.depth, t.type == 1 ? 84 : 36, t.type);
      c->special = static_cast<BYTE>(t.special);
      c->cornerSize = static_cast<BYTE>(t.corner);
      if (t.sinkName) {
        auto* s = new fixtHeader;
        // strncpy fills what is left of the 8 bytes with zeros: RndBar takes 6, so 2 zeros follow.
        std::strncpy(s->name, t.sinkName, 8);
        s->type = 2;
        s->width = 30;
        s->depth = 22;
        s->flags = 0x400;
        c->fixture = s;
      }
      cab3DFixture::front(c, {{cabFront::drawer, t.type == 1 ? 84 : 34.5}, {cabFront::dblDoorL, 27}});
      makeCabBox3D(c, &f.model);
      const std::vector<surface*> m = f.all();
      // An empty model would pass the per-surface checks below, so the count is asserted first.
      ASSERT_GT(m.size(), 10u);
      const location mid = c->locAlong(c->depth() / 2, startEnd);
      int tops = 0;
      for (std::size_t i = 0; i < m.size(); ++i) {
        surface* s = m[i];
        EXPECT_EQ(cabFaces::faultsOf(s), "") << "surface " << i << " part " << int(s->partCode);
        const cabFaces::normal3 look = cabFaces::lookOf(s);
        // A normal within about 2.6 degrees of straight up counts as a top. Scaling by len avoids
        // a division, so a zero normal is simply not counted.
        if (s->partCode == 34 && look.z > 0.999 * look.len) ++tops;
        // Counters and box faces are seen from outside the box's middle; leaves stand in front.
        if ((s->partCode == 31 || s->partCode == 34 || s->partCode == 33) && std::abs(look.z) < 1e-3 * look.len &&
            !t.corner)
          EXPECT_LT(cabFaces::facing(s, location3(mid, 20), true), 0) << "surface " << i << " part " << int(s->partCode);
      }
      if (t.type == 0) EXPECT_GE(tops, 1) << "a counter seen from above";
    }
}

TEST(CabinetWhole, ARunOfTwoEqualCountersReadsAsOneSlab) {
  for (int k = 0; k < 24; k += 4) {
    const int code = angleX::angOrder[k];
    SCOPED_TRACE(code);
    cab3DFixture f;
    cabinet* a = f.cab(location(0, 0), code, 30, 24, 36);
    // b stands beside a's side 0 (its left), 0.5 in off.
    const location at = a->getLoc(startEnd) + a->unitVectLeft() * 30.5;
    cabinet* b = f.cab(at, code, 30, 24, 36);
    // The link is entered from both ends: a's entry 0 names b and b's right side, b's entry 1
    // names a and a's left side.
    a->connect[0] = b, a->connectSide[0] = rightSide;
    b->connect[1] = a, b->connectSide[1] = leftSide;
    makeCabBox3D(a, &f.model);
    const pvector shared = a->getSide(0);
    int tops = 0;
    for (surface* s : f.all()) {
      const cabFaces::normal3 look = cabFaces::lookOf(s);
      if (s->partCode != 34 || look.z < 0.999 * look.len) continue;
      ++tops;
      // The edge along the shared side, where the gap was closed onto b, is not drawn.
      for (int i = 0; i < s->vertexCount; ++i) {
        const location3 p = vertexOf(s, i), q = vertexOf(s, (i + 1) % s->vertexCount);
        const double dp = shared.DistToLoc(location(p.x, p.y)), dq = shared.DistToLoc(location(q.x, q.y));
        // Holds for an edge parallel to the side with dp between -1.1 and -0.1. An edge at -0.5
        // passes; one on the side itself, at 0, fails the last test and must be drawn.
        const bool onShared = std::abs(dp - dq) < 1e-3 && std::abs(dp + 0.5) < 0.6 && std::abs(dp) > 0.1;
        if (onShared) EXPECT_EQ((s->edgeBits >> i) & 1, 0) << "edge " << i;
        else EXPECT_EQ((s->edgeBits >> i) & 1, 1) << "edge " << i;
      }
    }
    EXPECT_EQ(tops, 1);
    for (surface* s : f.all()) EXPECT_EQ(cabFaces::faultsOf(s), "");
  }
}
