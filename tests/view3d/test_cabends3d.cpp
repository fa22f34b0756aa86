// Special cabinet ends: the facets of an end cabinet, the quarter circle of a radius end and the
// half circle of a peninsula, each laid out for the ring it is given.
#include <gtest/gtest.h>

#include <cmath>

#include "cabpartsfixture.h"
#include "cabinets/cabinet.h"
#include "view3d/cabfront3d.h"

namespace {

using cabFaces::facing;
using cabFaces::faultsOf;

struct SpecialEnd : cabPartsFixture {};

double dist(const location& a, const location& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

TEST_F(SpecialEnd, EndCabinetFacetPointLiesOnTheQuarterEllipseAt45Degrees) {
  cabinet c(location(0, 0), 12, 24, 36);
  c.special = 1;  // linked at side 1: the end is at side 0
  cabStruct cs;
  cabSetRings(c, cs);
  location F, centre;
  double r = -1;
  specialLayout(&c, cs.boxTop, &F, centre, r);
  // Back middle at the origin, front toward -y; side 0 lies at +x.
  EXPECT_NEAR(F.x, 2.4853, 1e-3) << "2.49 in from the middle line toward side 0";
  EXPECT_NEAR(F.y, -16.9706, 1e-3) << "16.97 in in front of the back";
  special3D(&c, cs, cs.boxBottom, cs.boxTop, 33);
  ASSERT_EQ(cs.workCount, 3);
  EXPECT_NEAR(dist(cs.workPoints[0], location(6, 0)), 0, 1e-6) << "from the back corner at side 0";
  EXPECT_NEAR(dist(cs.workPoints[2], location(-6, -24)), 0, 1e-6) << "to the front corner at side 1";
  const std::vector<surface*> m = all();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0]->subIndex, 0);
  EXPECT_EQ(m[1]->subIndex, 3);
  for (surface* s : m) {
    EXPECT_EQ(faultsOf(s), "");
    EXPECT_EQ(s->partCode, 33);
    EXPECT_EQ(s->edgeBits & 0xF, 0xF);
    EXPECT_LT(facing(s, inside(c, 20), true), 0);
  }
}

TEST_F(SpecialEnd, EveryShapeFacesOutAndStaysFlatAtAllStandardDirections) {
  struct Case {
    int special, width, depth;
    std::size_t minFaces;
  } cases[] = {
      {1, 12, 24, 2}, {1 | 8, 18, 24, 2},    // end cabinets at either side
      {2, 24, 24, 7}, {2 | 8, 20, 30, 7},    // radius ends: a quarter of 6 facets and a run
      {2, 8, 24, 7},                         // too narrow for the 1 in inset
      {3, 36, 24, 12}, {3, 40, 12, 12},      // peninsulas: deep, and wider than twice the depth
  };
  for (const Case& t : cases)
    for (int k = 0; k < 24; ++k) {
      const int code = angleX::angOrder[k];
      SCOPED_TRACE("special " + std::to_string(t.special) + " width " + std::to_string(t.width) + " code " +
                   std::to_string(code));
      model.clear3D(0);
      cabinet c;
      c.special = static_cast<BYTE>(t.special);
      shape(c, location(30, -40), code, t.width, t.depth);
      cabStruct cs;
      cabSetRings(c, cs);
      special3D(&c, cs, cs.toeBottom, cs.toeTop, 33);
      special3D(&c, cs, cs.boxBottom, cs.boxTop, 31);
      special3D(&c, cs, cs.counterBottom, cs.counterTop, 34);
      const std::vector<surface*> m = all();
      ASSERT_GE(m.size(), 3 * t.minFaces);
      for (surface* s : m) {
        EXPECT_EQ(faultsOf(s), "");
        EXPECT_LT(facing(s, inside(c, 20), true), 0) << "faces away from the middle of the box";
        EXPECT_NEAR(cabFaces::normalOf(s).z, 0, 1e-3);
      }
      // The outline runs from the first corner to the second, every point on the cabinet or in it.
      ASSERT_GE(cs.workCount, 3);
      for (int i = 0; i < cs.workCount; ++i) {
        const double across = std::abs(c.DistToLoc(cs.workPoints[i])), along = c.distAlong(startEnd, cs.workPoints[i]);
        EXPECT_LE(across, t.width / 2.0 + 1e-4) << i;
        EXPECT_GE(along, -1e-4) << i;
        EXPECT_LE(along, t.depth + 1e-4) << i;
      }
    }
}

TEST_F(SpecialEnd, PeninsulaIsAHalfCircleOfHalfTheWidthAndTheCounterOneInchMore) {
  cabinet c(location(0, 0), 36, 24, 36);
  c.special = 3;
  cabStruct cs;
  cabSetRings(c, cs);
  location centre, none;
  double r = 0;
  specialLayout(&c, cs.boxTop, &none, centre, r);
  EXPECT_NEAR(r, 18, 1e-9);
  EXPECT_NEAR(centre.x, 0, 1e-9);
  EXPECT_NEAR(centre.y, -6, 1e-9) << "D - w/2 in front of the back";
  // The counter ring stands out by the overhang at the free ends.
  location3 counter[5];
  for (int k = 0; k <= 4; ++k) counter[k] = cs.counterTop[k];
  counter[2].x += 1;
  counter[1].x -= 1;
  specialLayout(&c, counter, &none, centre, r);
  EXPECT_NEAR(r, 19, 1e-9);
  EXPECT_NEAR(centre.y, -6, 1e-9);
}

TEST_F(SpecialEnd, RadiusEndOnARingDrawnInPastItsCentreHasNoCurveAndNoSliver) {
  // Mended: a ring drawn in by the toe recess on a cabinet too small for it gave a negative radius.
  cabinet c(location(0, 0), 4, 4, 36);
  c.special = 3;
  cabStruct cs;
  cabSetRings(c, cs);
  for (int k = 0; k <= 4; ++k) cs.toeTop[k].x *= 0.1f, cs.toeBottom[k].x *= 0.1f;
  location centre, none;
  double r = -1;
  specialLayout(&c, cs.toeTop, &none, centre, r);
  EXPECT_GE(r, 0);
  special3D(&c, cs, cs.toeBottom, cs.toeTop, 33);
  cabFaces::expectSound(all(), "tiny peninsula");
}

namespace {

// Leaves (parts 32 and 35) made by the box face of a special end.
std::vector<surface*> leavesOf(const std::vector<surface*>& m) {
  std::vector<surface*> out;
  for (surface* s : m)
    if (s->partCode == 32 || s->partCode == 35) out.push_back(s);
  return out;
}

void setFront(cabinet& c, std::initializer_list<std::pair<int, int>> items) {
  int n = 0;
  for (const auto& [kind, top] : items) c.front[n++] = cabFront::make(kind, top * 16);
  c.setFrontCount(n);
}

}  // namespace

TEST_F(SpecialEnd, RadiusEndGetsOneCurvedLeafPerItemWhenWiderThanEightInches) {
  struct Case {
    int width;
    std::size_t leaves;  // outer faces of curved leaves
  } cases[] = {{8, 0}, {24, 2}};
  for (const Case& t : cases) {
    model.clear3D(0);
    cabinet c(location(0, 0), t.width, 30, 36);  // a straight run along the end side before the arc
    c.special = 2;
    setFront(c, {{cabFront::drawer, 34}, {cabFront::leftDoor, 27}});
    cabStruct cs;
    cabSetRings(c, cs);
    special3D(&c, cs, cs.boxBottom, cs.boxTop, 31);
    const std::vector<surface*> leaves = leavesOf(all());
    std::size_t outer = 0;
    for (surface* s : leaves) {
      EXPECT_EQ(faultsOf(s), "");
      if (s->subIndex != 8) {
        ++outer;
        EXPECT_LT(facing(s, inside(c, 20), true), 0);
      }
    }
    // A quarter of 6 facets and a straight piece along the side: 7 outer faces per leaf.
    EXPECT_EQ(outer, t.leaves * 7) << "width " << t.width;
    if (t.leaves) {
      double hi = 0;
      for (surface* s : leaves) hi = std::max(hi, cabFaces::maxZ(s));
      EXPECT_EQ(hi, 34);
    }
  }
}

TEST_F(SpecialEnd, EndCabinetLeavesStandOnBothFacets) {
  cabinet c(location(0, 0), 12, 24, 36);
  c.special = 1;
  setFront(c, {{cabFront::leftDoor, 34}});
  cabStruct cs;
  cabSetRings(c, cs);
  special3D(&c, cs, cs.boxBottom, cs.boxTop, 31);
  const std::vector<surface*> leaves = leavesOf(all());
  ASSERT_FALSE(leaves.empty());
  int onFirst = 0, onSecond = 0;
  for (surface* s : leaves) {
    EXPECT_EQ(faultsOf(s), "");
    if (s->subIndex == 0) ++onFirst;
    if (s->subIndex == 3) ++onSecond;
  }
  EXPECT_GT(onFirst, 0);
  EXPECT_GT(onSecond, 0);
}

TEST_F(SpecialEnd, OpenItemOnACurveGetsAHollowWithShelvesWhateverItsKind) {
  for (int kind : {cabFront::shelves, cabFront::opening}) {
    model.clear3D(0);
    cabinet c(location(0, 0), 36, 24, 84);
    c.type = 1;
    c.special = 3;
    // A 30 in opening from 40 to 70 in: 3 spaces of 10 in, 2 shelves.
    setFront(c, {{cabFront::panel, 84}, {kind, 70}, {cabFront::leftDoor, 39}});
    cabStruct cs;
    cabSetRings(c, cs);
    special3D(&c, cs, cs.boxBottom, cs.boxTop, 31);
    int top, bottom;
    ASSERT_EQ(getDoorHeight(&c, 1, top, bottom), kind);
    const double z0 = bottom / 16.0, z1 = top / 16.0;
    int floors = 0, ceilings = 0, walls = 0, shelfFaces = 0, whole = 0;
    for (surface* s : all()) {
      if (s->partCode != 31) continue;
      EXPECT_EQ(faultsOf(s), "") << "kind " << kind;
      const cabFaces::normal3 n = cabFaces::lookOf(s);
      const double lo = cabFaces::minZ(s), hi = cabFaces::maxZ(s);
      if (s->subIndex == 8 && lo == z0 && n.z > 0) ++floors;
      else if (s->subIndex == 8 && hi == z1 && n.z < 0) ++ceilings;
      else if (lo == z0 && hi == z1 && std::abs(n.z) < 1e-3 && facing(s, inside(c, 50), true) > 0) ++walls;
      else if (hi - lo == 0.75f || (lo > z0 && hi < z1)) ++shelfFaces;
      // Only the first and last inch of the path cross the opening's heights.
      if (std::abs(n.z) < 1e-3 && s->subIndex != 3 && lo < z0 && hi > z1) ++whole;
    }
    EXPECT_EQ(floors, 2) << "one per quarter";
    EXPECT_EQ(ceilings, 2);
    EXPECT_EQ(walls, 2) << "one wall from each side of the opening to its quarter's centre; none at the seam";
    EXPECT_EQ(whole, 2);
    EXPECT_GT(shelfFaces, 0) << "kind " << kind;
  }
}

TEST_F(SpecialEnd, CabinetsOfNoWidthOrDepthBuildNothingUnsound) {
  // Mended: a side of no length gave no direction to lay the end out along.
  for (int special : {1, 2, 3, 2 | 8})
    for (auto [w, d] : {std::pair{0, 24}, std::pair{24, 0}, std::pair{0, 0}}) {
      SCOPED_TRACE(std::to_string(special) + " " + std::to_string(w) + " x " + std::to_string(d));
      model.clear3D(0);
      cabinet c(location(5, 5), w, d, 36);
      c.special = static_cast<BYTE>(special);
      setFront(c, {{cabFront::opening, 34}, {cabFront::leftDoor, 20}});
      cabStruct cs;
      cabSetRings(c, cs);
      special3D(&c, cs, cs.toeBottom, cs.toeTop, 33);
      special3D(&c, cs, cs.boxBottom, cs.boxTop, 31);
      makeTop3D(&c, cs, cs.counterTop, 1);
      makeTop3D(&c, cs, cs.boxBottom, 0);
      for (surface* s : all()) {
        EXPECT_EQ(faultsOf(s), "");
        for (int i = 0; i < s->vertexCount; ++i) {
          EXPECT_TRUE(std::isfinite(vertexOf(s, i).x) && std::isfinite(vertexOf(s, i).y));
        }
      }
    }
}
