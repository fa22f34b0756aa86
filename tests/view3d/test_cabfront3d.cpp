// Cabinet fronts in 3D: leaves laid out from the front items, blind corners, framed and glass
// doors, and open fronts with their hollows and shelves.
#include <gtest/gtest.h>

#include <algorithm>

#include "cab3dfixture.h"
#include "view3d/cabfront3d.h"

namespace {

using namespace cabFront;

// The leaf faces among the surfaces: those whose normal points along dir in the cabinet's frame
// (1 out of the front, -1 out of the back), every vertex `at` from the back middle.
std::vector<cabExtent> leafFaces(const cabinet& c, const std::vector<surface*>& all, double dir, double at) {
  std::vector<cabExtent> out;
  for (surface* s : all) {
    if (localLookOf(c, s).along * dir < 0.999) continue;
    const cabExtent e = extentOf(c, s);
    if (std::abs(e.lo.along - at) < 1e-3 && std::abs(e.hi.along - at) < 1e-3) out.push_back(e);
  }
  std::sort(out.begin(), out.end(), [](const cabExtent& a, const cabExtent& b) {
    return a.hi.up != b.hi.up ? a.hi.up > b.hi.up : a.lo.left < b.lo.left;
  });
  return out;
}

TEST(CabinetFront, ItemHeightsLeaveThePanelGapAboveTheItemBelow) {
  cab3DFixture f;
  cabinet* c = f.cab(location(0, 0), -2, 30, 24, 36);
  cab3DFixture::front(c, {{drawer, 34.5}, {dblDoorL, 28.5}});
  int t = 0, b = 0;
  EXPECT_EQ(getDoorHeight(c, 0, t, b), drawer);
  EXPECT_EQ(t, 552);
  EXPECT_EQ(b, 456 + 16);
  EXPECT_EQ(getDoorHeight(c, 1, t, b), dblDoorL);
  EXPECT_EQ(t, 456);
  EXPECT_EQ(b, 64 + 16) << "the last item stands on the toe kick";
  EXPECT_EQ(getDoorHeight(c, 2, t, b), -1);
  EXPECT_EQ(getDoorHeight(c, -1, t, b), -1);
  // Raised, the last item stands on the cabinet's bottom; a wider gap lifts every bottom.
  c->bottomHeight = 12 * 16;
  f.p.cabDefaults->panelGap = 24;
  EXPECT_EQ(getDoorHeight(c, 1, t, b), dblDoorL);
  EXPECT_EQ(b, 192 + 24);
  EXPECT_EQ(getDoorHeight(c, 0, t, b), drawer);
  EXPECT_EQ(b, 456 + 24);
}

TEST(CabinetFront, DrawerOverDoubleDoorGivesThreeSlabsOneInchOutAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    cab3DFixture f;
    cabinet* c = f.cab(location(120, -40), code, 30, 24, 36);
    cab3DFixture::front(c, {{drawer, 34.5}, {dblDoorR, 28.5}});
    cabStruct cs;
    cabSetRings(*c, cs);
    makeFront(c, cs);
    const std::vector<surface*> m = f.all();
    ASSERT_EQ(m.size(), 15u) << "three slabs, each a face and four edges; code " << code;
    for (surface* s : m) {
      EXPECT_EQ(s->ownerNo, c->listIndex);
      EXPECT_EQ(s->partCode, 32);
      EXPECT_EQ(s->subIndex, 3);
    }
    const std::vector<cabExtent> faces = leafFaces(*c, m, 1, 25);
    ASSERT_EQ(faces.size(), 3u) << "code " << code;
    // The drawer spans the front less the panel gap at each end, the doors half of that each.
    const double want[3][4] = {{-14, 14, 29.5, 34.5}, {-14, 0, 5, 28.5}, {0, 14, 5, 28.5}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(faces[i].lo.left, want[i][0], 1e-3) << "code " << code << " leaf " << i;
      EXPECT_NEAR(faces[i].hi.left, want[i][1], 1e-3) << "code " << code << " leaf " << i;
      EXPECT_NEAR(faces[i].lo.up, want[i][2], 1e-4) << "code " << code << " leaf " << i;
      EXPECT_NEAR(faces[i].hi.up, want[i][3], 1e-4) << "code " << code << " leaf " << i;
    }
    // The slabs are 0.8 in deep: their edge faces reach back to 0.2 in before the box.
    double back = 1e9;
    for (surface* s : m) back = std::min(back, extentOf(*c, s).lo.along);
    EXPECT_NEAR(back, 24.2, 1e-3);
  }
}

TEST(CabinetFront, DoubleItemsOnABlindCornerSplitOnlyWhenWideEnough) {
  struct Case {
    double length;
    int shortened, kind;
    std::size_t leaves;
  } cases[] = {{20, 1, dblDoorL, 1}, {26, 1, dblDoorL, 2}, {20, 0, dblDoorL, 2},
               {25, 1, dblDrawer, 1}, {20, 0, dblDrawer, 2}, {20, 0, dblDoorR, 2}, {30, 0, rightDoor, 1}};
  for (const Case& t : cases) {
    cab3DFixture f;
    cabinet* c = f.cab(location(0, 0), -2, 36, 24, 36);
    cab3DFixture::front(c, {{t.kind, 30}});
    // The front of a cabinet facing -y runs from its end at side 1 toward +x.
    const pvector line(location(-18, -24), vector(1, 0, t.length, 1));
    makeFrontFace(c, line, 1.0, t.shortened, 3);
    EXPECT_EQ(leafFaces(*c, f.all(), 1, 25).size(), t.leaves) << t.length << " " << t.shortened << " " << t.kind;
  }
}

TEST(CabinetFront, BlindCornerLeavesStopShortOfThePartnersFront) {
  cab3DFixture f;
  // Facing -y, its front from (-20, -24) at side 1 to (20, -24) at side 0; the partner joined
  // at side 0 faces +x with its front middle 8 in in from that end.
  cabinet* c = f.cab(location(0, 0), -2, 40, 24, 36);
  cabinet* partner = f.cab(location(-12, -24), 1, 24, 24, 36);
  ASSERT_NEAR(partner->getLoc(endEnd).x, 12, 1e-9);
  c->cornerCab[0] = partner;
  cab3DFixture::front(c, {{dblDoorL, 30}});
  cabStruct cs;
  cabSetRings(*c, cs);
  makeFront(c, cs);
  const std::vector<cabExtent> faces = leafFaces(*c, f.all(), 1, 25);
  // The free front: 32 in, less 1.5, truncated to 30; less the 1 in gap at each end: 28, two leaves.
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_NEAR(faces[0].lo.left, -19, 1e-3);
  EXPECT_NEAR(faces[1].hi.left, 9, 1e-3);
  c->cornerCab[0] = nullptr;
}

TEST(CabinetFront, FramedOnlyForTallDoorsGlassOnlyForDoors) {
  struct Case {
    int faceStyle, kind;
    double height;
    bool glass;
    bool framed;
    int slabPart;  // part code of a slab leaf; framed leaves: whether an infill of 35 is there
  } cases[] = {
      {1, leftDoor, 20, false, true, 32},  {1, leftDoor, 6.5, false, false, 32}, {1, drawer, 20, false, false, 32},
      {1, panel, 20, false, false, 32},    {0, leftDoor, 20, false, false, 32},  {0, rightDoor, 20, true, false, 35},
      {0, drawer, 20, true, false, 32},    {1, leftDoor, 20, true, true, 35},    {1, leftDoor, 7, false, true, 32},
  };
  for (const Case& t : cases) {
    cab3DFixture f;
    cabinet* c = f.cab(location(0, 0), -2, 20, 24, 40);
    c->faceStyle = static_cast<BYTE>(t.faceStyle);
    if (t.glass) c->frontInfo |= fiGlass;
    // The item's bottom is the toe kick line and the panel gap: 5 in.
    cab3DFixture::front(c, {{t.kind, 5 + t.height}});
    cabStruct cs;
    cabSetRings(*c, cs);
    makeFront(c, cs);
    const std::vector<surface*> m = f.all();
    const std::string what = std::to_string(t.faceStyle) + " kind " + std::to_string(t.kind) + " " +
                             std::to_string(t.height) + (t.glass ? " glass" : "");
    if (!t.framed) {
      ASSERT_EQ(m.size(), 5u) << what;
      for (surface* s : m) EXPECT_EQ(s->partCode, t.slabPart) << what;
      continue;
    }
    EXPECT_GT(m.size(), 5u) << what;
    const bool infill35 = std::any_of(m.begin(), m.end(), [](surface* s) { return s->partCode == 35; });
    EXPECT_EQ(infill35, t.slabPart == 35) << what;
    for (surface* s : m) {
      EXPECT_TRUE(s->partCode == 32 || s->partCode == 35) << what;
      EXPECT_EQ(s->ownerNo, c->listIndex) << what;
      EXPECT_EQ(s->subIndex, 3) << what;
      // The frame stands on the front, within 1 in of the box face.
      const cabExtent e = extentOf(*c, s);
      EXPECT_GE(e.lo.along, 24 - 1e-3) << what;
      EXPECT_LE(e.hi.along, 25 + 1e-3) << what;
    }
  }
}

TEST(CabinetFront, NarrowCabinetsGetNoLeavesAndNoLeafKindsAreSkipped) {
  cab3DFixture f;
  cabinet* c = f.cab(location(0, 0), -2, 5, 24, 36);
  cab3DFixture::front(c, {{drawer, 34.5}});
  cabStruct cs;
  cabSetRings(*c, cs);
  makeFront(c, cs);
  EXPECT_TRUE(f.all().empty());
  cabinet* d = f.cab(location(100, 0), -2, 30, 24, 36);
  cab3DFixture::front(d, {{blank, 34.5}, {appliance, 30}, {shelves, 20}, {cabFront::opening, 12}});
  cabSetRings(*d, cs);
  makeFront(d, cs);
  EXPECT_TRUE(f.all().empty());
}

TEST(CabinetFront, DoorsOnTheBackFaceOutOfTheBack) {
  cab3DFixture f;
  cabinet* c = f.cab(location(0, 0), 11, 30, 24, 36);
  cab3DFixture::front(c, {{leftDoor, 34.5}});
  c->frontInfo |= fiBackDoors;
  cabStruct cs;
  cabSetRings(*c, cs);
  makeFront(c, cs);
  const std::vector<surface*> m = f.all();
  ASSERT_EQ(m.size(), 10u);
  const std::vector<cabExtent> front = leafFaces(*c, m, 1, 25), back = leafFaces(*c, m, -1, -1);
  ASSERT_EQ(front.size(), 1u);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_NEAR(back[0].lo.left, -14, 1e-3);
  EXPECT_NEAR(back[0].hi.left, 14, 1e-3);
  for (std::size_t i = 5; i < 10; ++i) EXPECT_EQ(m[i]->subIndex, 2);
}

TEST(CabinetFront, CornerCabinetsHaveLeavesOnBothInnerFacesOrOnTheDiagonal) {
  for (int type : {0, 2}) {
    cab3DFixture f;
    // Faces +x; the back leg spans the back 24 in deep, the side leg the end at side 0.
    cabinet* c = f.cab(location(0, 0), 1, 36, 36, type == 2 ? 84 : 36, type, type == 2 ? 54 : 0);
    c->cornerSize = 24;
    cab3DFixture::front(c, {{leftDoor, type == 2 ? 83 : 34.5}});
    cabStruct cs;
    cabSetRings(*c, cs);
    makeFront(c, cs);
    const std::vector<surface*> m = f.all();
    for (surface* s : m) EXPECT_EQ(s->subIndex, 21);
    if (type == 2) {
      ASSERT_EQ(m.size(), 5u);
      // The diagonal from (24, -18) to (36, -6), 1 in off at each end, 1 in out.
      const cabExtent e = extentOf(*c, m[0]);
      const double in = 1 / std::sqrt(2.0), out = 1 / std::sqrt(2.0);
      EXPECT_NEAR(e.lo.along, 24 + in + out, 1e-3);
      EXPECT_NEAR(e.hi.along, 36 - in + out, 1e-3);
      EXPECT_NEAR(e.lo.left, -18 + in - out, 1e-3);
      EXPECT_NEAR(e.hi.left, -6 - in - out, 1e-3);
      const cabLocal n = localLookOf(*c, m[0]);
      EXPECT_NEAR(n.along, out, 1e-4);
      EXPECT_NEAR(n.left, -out, 1e-4);
      continue;
    }
    ASSERT_EQ(m.size(), 10u);
    // The back leg's inner face at 24 along, the side leg's at -6 to the left.
    const std::vector<cabExtent> back = leafFaces(*c, m, 1, 25);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(back[0].lo.left, -17, 1e-3);
    EXPECT_NEAR(back[0].hi.left, -7, 1e-3);
    int side = 0;
    for (surface* s : m) {
      const cabExtent e = extentOf(*c, s);
      if (localLookOf(*c, s).left < -0.999 && std::abs(e.lo.left + 7) < 1e-3 && std::abs(e.hi.left + 7) < 1e-3) {
        ++side;
        EXPECT_NEAR(e.lo.along, 25, 1e-3);
        EXPECT_NEAR(e.hi.along, 35, 1e-3);
      }
    }
    EXPECT_EQ(side, 1);
  }
}

TEST(OpenFront, LinesRunAStileInFromEachEndWithTheOpeningsBottomFirst) {
  struct Case {
    int gap;
    double stile;
  } cases[] = {{16, 1}, {8, 1}, {24, 1}, {32, 2}, {40, 2}};
  for (const Case& t : cases) {
    cab3DFixture f;
    f.p.cabDefaults->panelGap = static_cast<BYTE>(t.gap);
    cabinet* c = f.cab(location(0, 0), 13, 30, 24, 36);
    cab3DFixture::front(c, {{drawer, 34.5}, {shelves, 28}, {leftDoor, 20}, {cabFront::opening, 10}});
    cabStruct cs;
    cabSetRings(*c, cs);
    wallLines a[cabOpeningLineMax], b[cabOpeningLineMax];
    int flags[cabFront::maxItems] = {};
    ASSERT_EQ(cabOpeningLines(c, cs, a, b, flags), 6);
    EXPECT_EQ(flags[0], 0) << "the opening at the bottom";
    EXPECT_EQ(flags[1], 1) << "the shelves above it";
    const double g = t.gap / 16.0;
    const double z[6] = {4, 4 + g, 10, 20 + g, 28, 34.5};
    const uint16 fl[6] = {0, wallLines::drawUp, 0, wallLines::drawUp, 0, 0};
    for (int k = 0; k < 6; ++k) {
      const cabLocal pa = localOf(*c, a[k].loc), pb = localOf(*c, b[k].loc);
      EXPECT_NEAR(pa.along, 24, 1e-3);
      EXPECT_NEAR(pb.along, 24, 1e-3);
      EXPECT_NEAR(pa.left, 15 - t.stile, 1e-3) << "gap " << t.gap;
      EXPECT_NEAR(pb.left, -15 + t.stile, 1e-3) << "gap " << t.gap;
      EXPECT_NEAR(pa.up, z[k], 1e-4) << "gap " << t.gap << " point " << k;
      EXPECT_NEAR(pb.up, z[k], 1e-4);
      EXPECT_EQ(a[k].flags, fl[k]) << "point " << k;
      EXPECT_EQ(b[k].flags, fl[k]) << "point " << k;
    }
  }
  // A front without an open item is one plain face.
  cab3DFixture f;
  cabinet* c = f.cab(location(0, 0), 13, 30, 24, 36);
  cab3DFixture::front(c, {{drawer, 34.5}, {blank, 28}});
  cabStruct cs;
  cabSetRings(*c, cs);
  wallLines a[cabOpeningLineMax], b[cabOpeningLineMax];
  int flags[cabFront::maxItems] = {};
  EXPECT_EQ(cabOpeningLines(c, cs, a, b, flags), 0);
}

TEST(OpenFront, ShelvesAreSpacedByTheCabinetKind) {
  struct Case {
    int type;
    double bottom, height;  // of the opening, inches
    int shelves;
  } cases[] = {{0, 5, 30, 2}, {2, 55, 30, 3}, {0, 5, 8, 0}, {2, 55, 8, 0}, {1, 5, 60, 5}, {0, 5, 9.4, 0}, {0, 5, 19, 1}};
  for (const Case& t : cases) {
    cab3DFixture f;
    const double cabTop = t.bottom + t.height + 1;
    cabinet* c = f.cab(location(0, 0), -2, 30, 24, cabTop, t.type, t.type == 2 ? t.bottom - 1 : 0);
    cab3DFixture::front(c, {{shelves, t.bottom + t.height}});
    cabStruct cs;
    cabSetRings(*c, cs);
    wallLines a[cabOpeningLineMax], b[cabOpeningLineMax];
    int flags[cabFront::maxItems] = {};
    const int n = cabOpeningLines(c, cs, a, b, flags);
    ASSERT_EQ(n, 4);
    makeOpenShelves(c, a, b, n, flags);
    const std::vector<surface*> m = f.all();
    const std::string what = "type " + std::to_string(t.type) + " height " + std::to_string(t.height);
    // Two panels (below and above), the hollow's three walls, floor and ceiling, six faces a shelf.
    ASSERT_EQ(m.size(), 2u + 5u + 6u * t.shelves) << what;
    std::vector<float> lows;
    for (std::size_t i = 7; i < m.size(); i += 6) lows.push_back(static_cast<float>(extentOf(*c, m[i]).lo.up));
    const int spaces = t.shelves + 1;
    for (int i = 0; i < t.shelves; ++i) EXPECT_NEAR(lows[i], t.bottom + (i + 1) * t.height / spaces, 1e-3) << what;
    for (surface* s : m) {
      EXPECT_EQ(s->partCode, 31);
      EXPECT_EQ(s->subIndex, 3);
      EXPECT_EQ(s->ownerNo, c->listIndex);
    }
    // A plain opening gets the hollow only.
    cab3DFixture g;
    cabinet* d = g.cab(location(0, 0), -2, 30, 24, cabTop, t.type, t.type == 2 ? t.bottom - 1 : 0);
    cab3DFixture::front(d, {{cabFront::opening, t.bottom + t.height}});
    cabSetRings(*d, cs);
    makeOpenShelves(d, a, b, cabOpeningLines(d, cs, a, b, flags), flags);
    EXPECT_EQ(g.all().size(), 7u) << what;
  }
}

TEST(OpenFront, PanelsLookOutHollowsLookInShelvesLookOutAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    cab3DFixture f;
    cabinet* c = f.cab(location(-60, 30), code, 30, 24, 38);
    cab3DFixture::front(c, {{shelves, 34.5}, {drawer, 14}, {cabFront::opening, 10}});
    cabStruct cs;
    cabSetRings(*c, cs);
    wallLines a[cabOpeningLineMax], b[cabOpeningLineMax];
    int flags[cabFront::maxItems] = {};
    const int n = cabOpeningLines(c, cs, a, b, flags);
    ASSERT_EQ(n, 6);
    makeOpenShelves(c, a, b, n, flags);
    const std::vector<surface*> m = f.all();
    // Three panels, two hollows, the shelves of the upper opening (19.5 in: one shelf).
    ASSERT_EQ(m.size(), 3u + 5u + 5u + 6u) << "code " << code;
    for (int i = 0; i < 3; ++i) {
      const cabLocal nrm = localLookOf(*c, m[i]);
      EXPECT_NEAR(nrm.along, 1, 1e-4) << "panel " << i << " code " << code;
      EXPECT_EQ(m[i]->edgeBits & 0xF, 0x5) << "level edges drawn, sides not";
    }
    // The hollow of the lower opening: its walls and floor look into the box.
    for (int i = 3; i < 8; ++i) {
      const cabLocal g = localOf(*c, centroidOf(m[i])), nrm = localLookOf(*c, m[i]);
      const double into = nrm.along * (12.5 - g.along) + nrm.left * (0 - g.left) + nrm.up * (7.5 - g.up);
      EXPECT_GT(into, 0) << "hollow face " << i << " code " << code;
      const cabExtent e = extentOf(*c, m[i]);
      EXPECT_GE(e.lo.along, 1 - 1e-3) << "the hollow stops 1 in before the back";
    }
    // The shelf: a closed slab seen from outside.
    const double mid = 15 + 19.5 / 2;
    for (std::size_t i = 13; i < 19; ++i) {
      const cabLocal g = localOf(*c, centroidOf(m[i])), nrm = localLookOf(*c, m[i]);
      const double out = nrm.along * (g.along - 12.5) + nrm.left * g.left + nrm.up * (g.up - mid - 0.375);
      EXPECT_GT(out, 0) << "shelf face " << i << " code " << code;
      const cabExtent e = extentOf(*c, m[i]);
      EXPECT_NEAR(e.hi.up - e.lo.up, i < 17 ? 0.75 : 0, 1e-4);
    }
  }
}

}  // namespace
