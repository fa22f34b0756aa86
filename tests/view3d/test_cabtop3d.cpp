// Cabinet tops: counters with their edge bands, neighbours that hide the shared edge, sink
// openings, L-shaped corner cabinets and the outline of a special end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "cabpartsfixture.h"

namespace {

using cabFaces::facing;
using cabFaces::faultsOf;
using cabFaces::lookOf;
using cabFaces::normalOf;

// Sorts the built faces by their geometry and not by the builder's labels: level faces through
// level() and levelArea(), upright ones through bands(). All three read what all() returns, so a
// test that builds more than once clears the model before each build, or the faces of the earlier
// one would be counted too.
struct CabTop : cabPartsFixture {
  // The plain rings of c and its counter from them.
  static void counter(cabinet& c, cabStruct& cs) {
    // The rings come first, since makeTop3D takes its outline from one of them.
    cabSetRings(c, cs);
    makeTop3D(&c, cs, cs.counterTop, 1);
  }
  // The plan area of the level faces of a part code facing up (or down).
  double levelArea(int part, bool up) {
    // The length of a face's unnormalised normal is twice its area, so half of it is summed: a 30
    // x 24 top has a length of 1440 and adds 720. Faces of the part that look the other way are
    // left out, not subtracted.
    double a = 0;
    for (surface* s : all()) {
      const cabFaces::normal3 n = lookOf(s);
      if (s->partCode == part && std::abs(n.z) > 0.999 * n.len && (n.z > 0) == up) a += n.len / 2;
    }
    return a;
  }
  // Takes faces looking up and faces looking down alike, so a count of one also shows that the
  // part has no second level face on the other side.
  std::vector<surface*> level(int part) {
    std::vector<surface*> out;
    for (surface* s : all()) {
      const cabFaces::normal3 n = normalOf(s);
      if (s->partCode == part && std::abs(n.z) > 0.999 * n.len) out.push_back(s);
    }
    return out;
  }
  // Any upright face counts, whatever its part code; a test that cares about the code checks it
  // separately.
  std::vector<surface*> bands() {
    std::vector<surface*> out;
    for (surface* s : all())
      if (std::abs(normalOf(s).z) < 1e-3) out.push_back(s);
    return out;
  }
  static void sink(cabinet& c, const char* name, int type, double width, double depth) {
    auto* f = new fixtHeader;
    std::strncpy(f->name, name, 8);
    f->type = static_cast<BYTE>(type);
    f->width = static_cast<float>(width);
    f->depth = static_cast<float>(depth);
    c.fixture = f;
  }
  // Whether the top has a level face over the plan point.
  bool covered(const location& p) {
    // Tests the point against one face at a time, in plan. The same-side test holds for convex
    // faces only, which is why a top with an opening or a notch has to arrive in convex pieces.
    for (surface* s : level(34)) {
      const int n = vertexCountOf(s);
      int sign = 0;
      bool inside = true;
      for (int i = 0; i < n && inside; ++i) {
        const location3 a = vertexOf(s, i), b = vertexOf(s, (i + 1) % n);
        const double t = (double(b.x) - a.x) * (p.y - a.y) - (double(b.y) - a.y) * (p.x - a.x);
        // A point on the line of an edge is on neither side of it, so that edge has no say and a
        // point on the rim counts as covered.
        if (std::abs(t) < 1e-9) continue;
        const int sg = t > 0 ? 1 : -1;
        // The first edge that decides sets the sign and the others must agree with it, so the
        // winding of the face doesn't matter.
        if (sign && sg != sign) inside = false;
        sign = sg;
      }
      if (inside) return true;
    }
    return false;
  }
};

}  // namespace

TEST_F(CabTop, PlainCounterFacesUpWithFourBandsFacingOutAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    SCOPED_TRACE(code);
    model.clear3D(0);
    cabinet c;
    // An index that can be recognised again: the bands must carry it as their ownerNo.
    c.listIndex = 6;
    shape(c, location(-20, 50), code, 30, 24);
    cabStruct cs;
    counter(c, cs);
    const std::vector<surface*> top = level(34), side = bands();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]->subIndex, 8);
    EXPECT_EQ(top[0]->edgeBits & 0xF, 0xF);
    EXPECT_NEAR(levelArea(34, true), 30 * 24, 1e-2);
    ASSERT_EQ(side.size(), 4u);
    // One bit per side label. With exactly four bands, 0xF can only come from the labels 0 to 3
    // used once each; a repeated label would leave a bit unset.
    int subs = 0;
    for (surface* s : side) {
      EXPECT_EQ(faultsOf(s), "");
      EXPECT_EQ(s->partCode, 34);
      EXPECT_EQ(s->ownerNo, 6);
      EXPECT_LT(facing(s, inside(c, 35), true), -0.99);
      EXPECT_FLOAT_EQ(cabFaces::minZ(s), 34.5f);
      EXPECT_FLOAT_EQ(cabFaces::maxZ(s), 36);
      subs |= 1 << s->subIndex;
    }
    EXPECT_EQ(subs, 0xF) << "one band per side, labelled with it";
    c.listIndex = -1;
  }
}

// The pass picks the ring as well as the facing: 1 builds at counterTop with sub-index 8, 0 at
// boxBottom with sub-index 9. Only the counter and the upper face of the shelf board bring edge
// bands.
TEST_F(CabTop, PartCodesAndFacingByKindAndPass) {
  struct Case {
    int type, bottom, pass;
    int part, sub;
    bool up;
    std::size_t bands;
  } cases[] = {
      {0, 0, 1, 34, 8, true, 4},   // counter
      {0, 12, 0, 31, 9, false, 0}, // bottom of a raised base cabinet
      {1, 0, 1, 31, 8, true, 0},   // top of a full-height cabinet
      {2, 54, 0, 31, 9, false, 0}, // bottom of a wall cabinet
      {3, 60, 1, 37, 8, true, 4},  // shelf board, with its band
      {3, 60, 0, 37, 9, false, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.type * 10 + t.pass);
    model.clear3D(0);
    cabinet c(location(0, 0), 24, 24, 72);
    c.type = static_cast<cabType>(t.type);
    // Heights are stored in sixteenths of an inch, so 54 in becomes 864.
    c.bottomHeight = static_cast<int16>(t.bottom * 16);
    cabStruct cs;
    cabSetRings(c, cs);
    makeTop3D(&c, cs, t.pass ? cs.counterTop : cs.boxBottom, t.pass);
    const std::vector<surface*> lv = level(t.part);
    ASSERT_EQ(lv.size(), 1u);
    EXPECT_EQ(lv[0]->subIndex, t.sub);
    EXPECT_EQ(lookOf(lv[0]).z > 0, t.up) << "seen from above or from below";
    EXPECT_EQ(bands().size(), t.bands);
  }
}

// The shared edge is split where the cover begins and ends, and only the covered stretch loses its
// line. With 3 and 4 on the 24 in side it becomes 3 drawn, 17 hidden and 4 drawn: two extra points
// make 6, and 5 of the 6 edges are drawn.
TEST_F(CabTop, EdgeAlongANeighbourOfTheSameHeightIsHiddenOutsideItsCoverRange) {
  struct Case {
    double r0, r1;
    int height;     // the neighbour's top, inches
    int points;     // of the top outline
    int drawnEdges;
  } cases[] = {
      {-1000, -1000, 36, 4, 3},  // the whole side shared: that edge hidden
      {3, 0, 36, 5, 4},          // shorter at the start: drawn for 3 in
      {3, 4, 36, 6, 5},          // short at both ends
      {0, 0, 40, 4, 4},          // a taller neighbour hides nothing
  };
  for (const Case& t : cases) {
    model.clear3D(0);
    // Both cabinets are 24 wide and centred 24 apart, so they touch at x = 12, the line of side 0.
    cabinet c(location(0, 0), 24, 24, 36), nb(location(24, 0), 24, 24, t.height);
    cabStruct cs;
    cabSetRings(c, cs);
    cs.links[0] = &nb;
    cs.coverRange[0][0] = t.r0;
    cs.coverRange[0][1] = t.r1;
    makeTop3D(&c, cs, cs.counterTop, 1);
    const std::vector<surface*> top = level(34);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(faultsOf(top[0]), "");
    EXPECT_EQ(top[0]->vertexCount, t.points) << t.r0 << " " << t.r1;
    int drawn = 0;
    for (int i = 0; i < top[0]->vertexCount; ++i) drawn += (top[0]->edgeBits >> i) & 1;
    EXPECT_EQ(drawn, t.drawnEdges);
  }
}

// The partner stands 16 in clear of the cabinet, so it is the entry in partners that hides the
// edge, not any contact between the two.
TEST_F(CabTop, CornerPartnerHidesTheEndEdge) {
  cabinet c(location(0, 0), 24, 24, 36), partner(location(40, 0), 24, 24, 36);
  cabStruct cs;
  cabSetRings(c, cs);
  cs.partners[1] = &partner;
  makeTop3D(&c, cs, cs.counterTop, 1);
  const std::vector<surface*> top = level(34);
  ASSERT_EQ(top.size(), 1u);
  const pvector end = c.getSide(1);
  for (int i = 0; i < 4; ++i) {
    const location3 a = vertexOf(top[0], i), b = vertexOf(top[0], (i + 1) % 4);
    // An edge lies on the end only if both its points do; the two edges next to it touch that line
    // with one point each and must stay drawn.
    const bool onEnd = std::abs(end.DistToLoc(location(a.x, a.y))) < 1e-4 && std::abs(end.DistToLoc(location(b.x, b.y))) < 1e-4;
    EXPECT_EQ((top[0]->edgeBits >> i) & 1, onEnd ? 0 : 1) << "edge " << i;
  }
}

// The opening is 2 in smaller than the item each way. The 22 in item gives 20 in, centred at 2 to
// 22; set back 4 in from the front it would run from 0 to 20. The 16 in item gives 14 in, set back
// at 6 to 20, where centring would give 5 to 19. So each case tells the two placements apart.
TEST_F(CabTop, SinkOpeningIsCentredOrSetBackFourInchesBehindTheFront) {
  struct Case {
    double itemDepth;
    double back, front;  // of the opening, along the depth from the back
  } cases[] = {{22, 2, 22}, {16, 6, 20}};
  for (const Case& t : cases)
    for (int k = 0; k < 24; k += 5) {
      model.clear3D(0);
      cabinet c;
      shape(c, location(0, 0), angleX::angOrder[k], 36, 24);
      sink(c, "KitSnk", 1, 30, t.itemDepth);
      cabStruct cs;
      counter(c, cs);
      const std::vector<surface*> top = level(34);
      ASSERT_EQ(top.size(), 4u) << "a trapezoid on each side of the opening";
      for (surface* s : top) {
        EXPECT_EQ(faultsOf(s), "");
        EXPECT_GT(lookOf(s).z, 0);
        EXPECT_EQ(s->subIndex, 8);
      }
      EXPECT_NEAR(levelArea(34, true), 36 * 24 - 28 * (t.itemDepth - 2), 0.05);
      // Turns a depth from the back middle and an offset to the left into a plan point, so the
      // same probes serve every direction.
      auto at = [&](double along, double left) {
        return c.getLoc(startEnd) + c.unitVector() * along + c.unitVectLeft() * left;
      };
      EXPECT_FALSE(covered(at((t.back + t.front) / 2, 0)));
      EXPECT_TRUE(covered(at(t.back - 0.2, 0)));
      // The opening is 28 wide, so its side edge is 14 from the middle; 13.8 here and 14.2 below
      // fall just either side of it.
      EXPECT_FALSE(covered(at(t.back + 0.2, 13.8)));
      EXPECT_TRUE(covered(at(t.front + 0.2, 0)));
      EXPECT_TRUE(covered(at(t.front - 0.2, 14.2)));
      EXPECT_EQ(bands().size(), 4u);
    }
}

// The triangles fill corners of the rectangular opening: four for the round sink, one for the
// corner sink, none for the double one. The area check after the loop reads the model left by the
// last case, so the double sink has to stay last in the table.
TEST_F(CabTop, RoundAndCornerSinksFillTheirOpeningsCorners) {
  struct Case {
    const char* name;
    int type;
    int triangles;
  } cases[] = {{"RndBar", 2, 4}, {"CrnKtSnk", 1, 1}, {"DblKit32", 1, 0}};
  for (const Case& t : cases) {
    model.clear3D(0);
    cabinet c(location(0, 0), 36, 24, 36);
    sink(c, t.name, t.type, 30, 22);
    cabStruct cs;
    counter(c, cs);
    int tri = 0;
    for (surface* s : level(34)) {
      EXPECT_EQ(faultsOf(s), "");
      if (s->vertexCount == 3) {
        ++tri;
        EXPECT_EQ(s->edgeBits & 0x7, 0) << "no edge drawn";
      }
    }
    EXPECT_EQ(tri, t.triangles) << t.name;
  }
  // The double kitchen sink's opening is 1 in wider: 29 x 20.
  EXPECT_NEAR(levelArea(34, true), 36 * 24 - 29 * 20, 0.05);
}

TEST_F(CabTop, ItemTooSmallForAnOpeningLeavesTheCounterWhole) {
  // Mended: an item 2 in across would cut an opening of no width (or a negative one).
  cabinet c(location(0, 0), 24, 24, 36);
  sink(c, "KitSnk", 1, 2, 22);
  cabStruct cs;
  counter(c, cs);
  // The item is 2 in wide, which leaves 0 for the opening, so the top must remain one uncut face.
  ASSERT_EQ(level(34).size(), 1u);
  EXPECT_NEAR(levelArea(34, true), 24 * 24, 1e-2);
  cabFaces::expectSound(all(), "small item");
}

TEST_F(CabTop, LShapedCornerTopIsCutIntoConvexPiecesWithTheCutsNotDrawn) {
  for (int k = 0; k < 24; k += 3) {
    model.clear3D(0);
    cabinet c;
    c.cornerSize = 24;
    shape(c, location(10, 10), angleX::angOrder[k], 36, 36);
    cabStruct cs;
    counter(c, cs);
    const std::vector<surface*> top = level(34);
    ASSERT_EQ(top.size(), 2u);
    // The L: 36 x 36 less the 12 x 12 notch.
    EXPECT_NEAR(levelArea(34, true), 36 * 36 - 12 * 12, 0.05);
    // Adds up the drawn edges of both pieces. The notch only moves parts of the outline inwards,
    // so the L keeps the 144 in perimeter of the full square, and a drawn cut would push the sum
    // above that.
    int drawnLength = 0;
    for (surface* s : top) {
      EXPECT_EQ(faultsOf(s), "");
      for (int i = 0; i < s->vertexCount; ++i)
        if ((s->edgeBits >> i) & 1) {
          const location3 a = vertexOf(s, i), b = vertexOf(s, (i + 1) % s->vertexCount);
          // The sides of the L are whole inches, so rounding removes the float error of a turned
          // cabinet.
          drawnLength += static_cast<int>(std::lround(std::hypot(a.x - b.x, a.y - b.y)));
        }
    }
    EXPECT_EQ(drawnLength, 4 * 36 - 0) << "the outline's 6 edges, 144 in, and no cut";
    EXPECT_EQ(bands().size(), 6u);
  }
}

TEST_F(CabTop, SpecialEndTopFollowsItsOutline) {
  for (int special : {1, 2, 3})
    for (int k = 0; k < 24; k += 7) {
      model.clear3D(0);
      cabinet c;
      c.special = static_cast<BYTE>(special);
      shape(c, location(0, 0), angleX::angOrder[k], 24, 24);
      cabStruct cs;
      counter(c, cs);
      const std::vector<surface*> top = level(34);
      ASSERT_EQ(top.size(), 1u);
      EXPECT_EQ(faultsOf(top[0]), "");
      EXPECT_GT(lookOf(top[0]).z, 0);
      // Each outline point lies on a band's top edge: the top and its band meet.
      const std::vector<surface*> side = bands();
      // Without this, the checks over the bands at the end would pass with nothing to look at.
      ASSERT_FALSE(side.empty());
      for (int i = 0; i < top[0]->vertexCount; ++i) {
        const location3 p = vertexOf(top[0], i);
        bool onBand = false;
        // The inner loop stops at a match, because the assignment would otherwise let the next
        // vertex overwrite it. Height is part of the distance, so a point on the lower edge of a
        // band doesn't count.
        for (surface* s : side)
          for (int j = 0; j < s->vertexCount && !onBand; ++j) {
            const location3 q = vertexOf(s, j);
            onBand = std::hypot(p.x - q.x, p.y - q.y, p.z - q.z) < 1e-3;
          }
        EXPECT_TRUE(onBand) << "special " << special << " point " << i;
      }
      for (surface* s : side) {
        EXPECT_EQ(faultsOf(s), "");
        EXPECT_LT(facing(s, inside(c, 35), true), 0);
      }
    }
}

// The 28 x 20 opening loses a 12 x 12 square and so has six corners like the L around it, giving
// one trapezoid between each pair of matching edges. The area left is 1152 - 416 = 736.
TEST_F(CabTop, CornerCabinetSinkLosesATwelveInchSquareAtTheInnerCorner) {
  for (int k = 0; k < 24; k += 5) {
    model.clear3D(0);
    cabinet c;
    c.cornerSize = 24;
    shape(c, location(3, -7), angleX::angOrder[k], 36, 36);
    sink(c, "KitSnk", 1, 30, 22);  // opening 28 x 20, set back 12 from the back
    cabStruct cs;
    counter(c, cs);
    const std::vector<surface*> top = level(34);
    ASSERT_EQ(top.size(), 6u) << "a trapezoid per edge of the L";
    cabFaces::expectSound(top, "corner sink");
    for (surface* s : top) EXPECT_GT(lookOf(s).z, 0);
    EXPECT_NEAR(levelArea(34, true), (36 * 36 - 12 * 12) - (28 * 20 - 12 * 12), 0.05);
  }
}
