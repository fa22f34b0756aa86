// Cabinet boxes in 3D: toe kick and box faces of free and fitted cabinets at every direction, the
// gap to a wall or a cabinet closed, shared corner edges hidden, mitred corner runs, and which
// kinds of item build what.
#include <gtest/gtest.h>

#include "cab3dfixture.h"
#include "CADN/fixtheader.h"
#include "geometry/heapcheck.h"
#include "plan/wall.h"
#include "view3d/buildhooks.h"
#include "view3d/cab3d.h"

namespace {

using namespace cabFront;

// The vertical box faces (part 31 on a side; not a top, bottom or open-front part).
std::vector<surface*> boxSides(const std::vector<surface*>& all) {
  std::vector<surface*> out;
  for (surface* s : withPart(all, 31))
    if (s->subIndex != 8 && s->subIndex != 9 && std::abs(unitNormalOf(s).z) < 1e-3) out.push_back(s);
  return out;
}
std::vector<surface*> withSub(const std::vector<surface*>& all, int sub) {
  std::vector<surface*> out;
  for (surface* s : all)
    if (s->subIndex == sub) out.push_back(s);
  return out;
}

// Whether a surface is seen from the side away from the point (local frame of the cabinet).
bool looksAwayFrom(const cabinet& c, const surface* s, double along, double left) {
  const cabLocal g = localOf(c, centroidOf(s)), n = localLookOf(c, s);
  return n.along * (g.along - along) + n.left * (g.left - left) > 0;
}

// Links two cabinets at the given sides, as the placement tool does.
void link(cabinet* a, int sa, cabinet* b, int sb) {
  a->connect[sa] = b, a->connectSide[sa] = static_cast<whichSide>(sb);
  b->connect[sb] = a, b->connectSide[sb] = static_cast<whichSide>(sa);
}

// Stands a cabinet's back against a face of the wall.
void againstWall(cabinet* c, wall* w, int side) {
  c->connect[2] = w, c->connectSide[2] = static_cast<whichSide>(side);
  w->cabs[side].pAddEnd(c);
}

TEST(CabinetBox, FreeBaseCabinetHasItsToeRecessedAndItsBoxFacesOutwardAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    cab3DFixture f;
    cabinet* c = f.cab(location(40, -70), code, 30, 24, 36);
    makeCabinet3D(c, &f.model, 0);
    const std::vector<surface*> m = f.all();
    const std::vector<surface*> toe = withPart(m, 33), box = boxSides(m);
    ASSERT_EQ(toe.size(), 4u) << "code " << code;
    ASSERT_EQ(box.size(), 4u) << "code " << code;
    for (surface* s : toe) {
      EXPECT_EQ(s->ownerNo, c->listIndex);
      EXPECT_TRUE(looksAwayFrom(*c, s, 12, 0)) << "toe side " << int(s->subIndex) << " code " << code;
      EXPECT_EQ(s->edgeBits & 0xF, 0xF) << "every edge of a free toe kick drawn";
      const cabExtent e = extentOf(*c, s);
      EXPECT_NEAR(e.lo.up, 0, 1e-4);
      EXPECT_NEAR(e.hi.up, 4, 1e-4);
      // Recessed by 3 in on every side: the back is free too.
      EXPECT_GE(e.lo.along, 3 - 1e-3);
      EXPECT_LE(e.hi.along, 21 + 1e-3);
      EXPECT_GE(e.lo.left, -12 - 1e-3);
      EXPECT_LE(e.hi.left, 12 + 1e-3);
    }
    for (surface* s : box) {
      EXPECT_EQ(s->ownerNo, c->listIndex);
      EXPECT_LE(s->subIndex, 3);
      EXPECT_TRUE(looksAwayFrom(*c, s, 12, 0)) << "box side " << int(s->subIndex) << " code " << code;
      EXPECT_EQ(s->edgeBits & kEdgeWallFace, 0);
      EXPECT_EQ(s->edgeBits & 0xF, 0xF);
      const cabExtent e = extentOf(*c, s);
      EXPECT_NEAR(e.lo.up, 4, 1e-4);
      EXPECT_NEAR(e.hi.up, 34.5, 1e-4);
      EXPECT_GE(e.lo.along, -1e-3);
      EXPECT_LE(e.hi.along, 24 + 1e-3);
    }
    // Each side's face lies on its side: 0 at +15 to the left, 1 at -15, 2 the back, 3 the front.
    const double at[4][2] = {{0, 15}, {0, -15}, {0, 0}, {24, 0}};
    for (surface* s : box) {
      const int side = s->subIndex;
      const cabExtent e = extentOf(*c, s);
      if (side < 2) EXPECT_NEAR(e.lo.left, at[side][1], 1e-3) << "code " << code;
      else EXPECT_NEAR(e.lo.along, at[side][0], 1e-3) << "code " << code;
    }
  }
}

TEST(CabinetBox, RingsOfAFreeBaseCabinetOverhangAndRecessByTheEndRules) {
  struct Case {
    int width;
    double toeLeft;  // the toe's end to the left at side 0
  } cases[] = {{30, 12}, {9, 1.5}, {8, 4}};
  for (const Case& t : cases) {
    cab3DFixture f;
    cabinet* c = f.cab(location(0, 0), 2, t.width, 24, 36);
    cabStruct cs;
    cabSetRings(*c, cs);
    int build[4];
    cabLinkSides(c, cs, build);
    getSide3D(c, 0, cs);
    getSide3D(c, 1, cs);
    // Ring points: 0 front at side 1, 1 back at side 1, 2 back at side 0, 3 front at side 0.
    const cabLocal back0 = localOf(*c, cs.toeTop[2]), front0 = localOf(*c, cs.toeTop[3]);
    const cabLocal top1 = localOf(*c, cs.counterTop[1]), top3 = localOf(*c, cs.counterTop[3]);
    EXPECT_NEAR(back0.along, 3, 1e-6) << t.width;
    EXPECT_NEAR(front0.along, 21, 1e-6) << t.width;
    EXPECT_NEAR(back0.left, t.toeLeft, 1e-6) << "narrow ends are not recessed; width " << t.width;
    EXPECT_NEAR(top1.along, -1, 1e-6);
    EXPECT_NEAR(top1.left, -t.width / 2.0 - 1, 1e-6) << "the counter overhangs every free side";
    EXPECT_NEAR(top3.along, 25, 1e-6);
    EXPECT_NEAR(top3.left, t.width / 2.0 + 1, 1e-6);
    EXPECT_NEAR(localOf(*c, cs.boxTop[3]).left, t.width / 2.0, 1e-6);
  }
}

TEST(CabinetBox, AgainstAWallTheBackClosesOnTheFaceAndTheFrontFacesTheRoom) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    cab3DFixture f;
    const double ux = angleX::unitX(code), uy = angleX::unitY(code);
    wall* w = f.stroke(0, 0, 240 * ux, 240 * uy);  // 6 in thick
    ASSERT_NE(w, nullptr);
    // On the wall's right, 2 in off its face, facing away from it.
    const vector out = vector(ux, uy, 1.0, code).unitVectRight();
    const location at(120 * ux + out.x * 5, 120 * uy + out.y * 5);
    cabinet* c = f.cab(at, out.angle, 30, 24, 36);
    againstWall(c, w, 1);
    cab3DFixture::front(c, {{drawer, 34.5}, {dblDoorL, 28.5}});
    makeCabinet3D(c, &f.model, 0);
    const std::vector<surface*> m = f.all();
    const std::vector<surface*> box = boxSides(m);
    ASSERT_EQ(box.size(), 4u) << "code " << code;
    for (surface* s : box) {
      const cabExtent e = extentOf(*c, s);
      EXPECT_NEAR(e.lo.along, s->subIndex == 3 ? 24 : -2, 1e-3) << "the box reaches the wall face; code " << code;
    }
    // Against the wall the toe kick and the counter stand on the face: no recess, no overhang.
    double toeBack = 1e9;
    for (surface* s : withPart(m, 33)) toeBack = std::min(toeBack, extentOf(*c, s).lo.along);
    EXPECT_NEAR(toeBack, -2, 1e-3) << "code " << code;
    cabStruct cs;
    cabSetRings(*c, cs);
    int build[4];
    cabLinkSides(c, cs, build);
    getSide3D(c, 0, cs);
    EXPECT_NEAR(localOf(*c, cs.counterTop[2]).along, -2, 1e-3);
    // Three leaves whose faces look into the room, away from the wall.
    int leaves = 0;
    for (surface* s : withPart(m, 32)) {
      const cabLocal n = localLookOf(*c, s);
      if (n.along > 0.999) {
        ++leaves;
        EXPECT_GT(w->DistToLoc(location(centroidOf(s).x, centroidOf(s).y)), 24);
      }
    }
    EXPECT_GE(leaves, 3) << "code " << code;
  }
}

TEST(CabinetBox, ARunOfTwoEqualCabinetsReadsAsOneBlock) {
  cab3DFixture f;
  // Side by side facing -y; a 0.5 in gap between a's side 0 (+x) and b's side 1.
  cabinet* a = f.cab(location(0, 0), -2, 30, 24, 36);
  cabinet* b = f.cab(location(30.5, 0.0), -2, 30, 24, 36);
  ASSERT_LT(a->listIndex, b->listIndex);
  link(a, 0, b, 1);
  makeCabinet3D(a, &f.model, 0);
  const std::vector<surface*> ma = f.all();
  // The shared side gets no faces; the lower-numbered cabinet closes the gap.
  EXPECT_TRUE(withSub(boxSides(ma), 0).empty());
  EXPECT_TRUE(withSub(withPart(ma, 33), 0).empty());
  for (surface* s : withSub(boxSides(ma), 3)) {
    const cabExtent e = extentOf(*a, s);
    EXPECT_NEAR(e.hi.left, 15.5, 1e-3);
    EXPECT_NEAR(e.lo.left, -15, 1e-3);
    // No vertical edge at the shared corner: the front face runs from corner 3 (side 0) to 0.
    EXPECT_EQ(s->edgeBits & 0xF, 0xD) << "the edge up the shared corner is not drawn";
  }
  for (surface* s : withSub(withPart(ma, 33), 3)) EXPECT_EQ(s->edgeBits & 0xF, 0x7) << "nor the toe's";
  cabStruct cs;
  cabSetRings(*a, cs);
  int build[4];
  cabLinkSides(a, cs, build);
  suppressLine3D(a, cs);
  EXPECT_EQ(build[0], 0);
  EXPECT_EQ(cs.cornerEdges[2], 0) << "back corner at the shared side: all three edges hidden";
  EXPECT_EQ(cs.cornerEdges[3], 0);
  EXPECT_EQ(cs.cornerEdges[0], 7);
  EXPECT_NEAR(cs.coverRange[0][0], -0.0, 1e-9);
  // The higher-numbered one keeps its side where it is.
  const std::size_t before = f.all().size();
  makeCabinet3D(b, &f.model, 0);
  const std::vector<surface*> all = f.all();
  const std::vector<surface*> mb(all.begin() + static_cast<long>(before), all.end());
  EXPECT_TRUE(withSub(boxSides(mb), 1).empty());
  for (surface* s : withSub(boxSides(mb), 3)) EXPECT_NEAR(extentOf(*b, s).hi.left, 15, 1e-3);
  // A cabinet of the run that is not in a one-room model counts as absent: the side is closed.
  cab3DFixture g;
  cabinet* c = g.cab(location(0, 0), -2, 30, 24, 36);
  cabinet* d = g.cab(location(30, 0), -2, 30, 24, 36);
  link(c, 0, d, 1);
  g.model.cabMarks = cHeapNewArray<BYTE>(2, 9100);
  g.model.cabMarks[0] = 1, g.model.cabMarks[1] = 0;
  g.model.cabMarkCount = 2;
  makeCabinet3D(c, &g.model, 0);
  EXPECT_EQ(withSub(boxSides(g.all()), 0).size(), 1u);
}

TEST(CabinetBox, ABaseCabinetBesideATallerOneHidesTheSharedEdgeOnlyBelowItsTop) {
  cab3DFixture f;
  cabinet* base = f.cab(location(0, 0), -2, 24, 24, 36, 0);
  cabinet* tall = f.cab(location(24, 0), -2, 24, 24, 84, 1);
  link(base, 0, tall, 1);
  cabStruct cs;
  cabSetRings(*tall, cs);
  int build[4];
  cabLinkSides(tall, cs, build);
  suppressLine3D(tall, cs);
  EXPECT_EQ(build[1], 1) << "the taller cabinet shows its side above the base";
  // Corner 0 (front at side 1): the box edge is drawn from the base's top up.
  EXPECT_FLOAT_EQ(cs.topClip[0], 36);
  EXPECT_EQ(cs.cornerEdges[0], 4);
  getSide3D(tall, 1, cs);
  wallLines line[wallLines::maxPoints];
  ASSERT_EQ(cabWallLine(0, line, cs), 3);
  EXPECT_EQ(line[0].loc.z, 4);
  EXPECT_EQ(line[0].flags, 0);
  EXPECT_EQ(line[1].loc.z, 36);
  EXPECT_EQ(line[1].flags, wallLines::drawUp);
  EXPECT_EQ(line[2].loc.z, 84);
  // The base cabinet hides its edge over its whole height and builds no face on that side.
  cabStruct bs;
  cabSetRings(*base, bs);
  cabLinkSides(base, bs, build);
  suppressLine3D(base, bs);
  EXPECT_EQ(build[0], 0);
  EXPECT_EQ(bs.cornerEdges[3], 4) << "the counter's edge stays: the tops differ";
  getSide3D(base, 0, bs);
  ASSERT_EQ(cabWallLine(3, line, bs), 2);
  EXPECT_EQ(line[0].flags, 0);
  // A raised cabinet beside one standing on the floor draws its edge below the other's bottom.
  cabinet* wallCab = f.cab(location(0.0, 100.0), -2, 24, 12, 84, 2, 54);
  cabinet* pantry = f.cab(location(24.0, 100.0), -2, 24, 12, 84, 2, 30);
  link(wallCab, 0, pantry, 1);
  cabStruct ws;
  cabSetRings(*pantry, ws);
  cabLinkSides(pantry, ws, build);
  suppressLine3D(pantry, ws);
  getSide3D(pantry, 1, ws);
  EXPECT_FLOAT_EQ(ws.bottomClip[0], 54);
  ASSERT_EQ(cabWallLine(0, line, ws), 3);
  EXPECT_EQ(line[0].loc.z, 30);
  EXPECT_EQ(line[0].flags, wallLines::drawUp);
  EXPECT_EQ(line[1].loc.z, 54);
  EXPECT_EQ(line[1].flags, 0);
}

TEST(CabinetBox, KindsOfCabinetStandOnTheirOwnHeights) {
  struct Case {
    int type;
    double bottom, top;
    std::size_t toeFaces;
    double boxLow, boxHigh;
  } cases[] = {
      {0, 0, 36, 4, 4, 34.5},   // base: toe kick, box under the counter
      {0, 12, 48, 0, 12, 46.5}, // raised base: no toe kick
      {0, 2, 36, 0, 4, 34.5},   // raised less than the toe: the box still starts at 4 in
      {1, 0, 84, 4, 4, 84},     // full height
      {2, 54, 84, 0, 54, 84},   // wall cabinet
      {3, 60, 72, 0, 0, 0},     // shelf and rod: the board only
  };
  for (const Case& t : cases) {
    cab3DFixture f;
    cabinet* c = f.cab(location(0, 0), 13, 30, 24, t.top, t.type, t.bottom);
    makeCabinet3D(c, &f.model, 0);
    const std::vector<surface*> m = f.all();
    EXPECT_EQ(withPart(m, 33).size(), t.toeFaces) << "type " << t.type << " bottom " << t.bottom;
    const std::vector<surface*> box = boxSides(m);
    EXPECT_EQ(box.size(), t.type == 3 ? 0u : 4u) << "type " << t.type;
    for (surface* s : box) {
      const cabExtent e = extentOf(*c, s);
      EXPECT_NEAR(e.lo.up, t.boxLow, 1e-4) << "type " << t.type << " bottom " << t.bottom;
      EXPECT_NEAR(e.hi.up, t.boxHigh, 1e-4) << "type " << t.type << " bottom " << t.bottom;
    }
  }
}

TEST(CabinetBox, OpenItemsCutTheFrontFaceBetweenItsStiles) {
  cab3DFixture f;
  cabinet* c = f.cab(location(0, 0), 11, 30, 24, 84, 1);
  // Seven items, every one open: each opening line holds 16 points.
  cab3DFixture::front(c, {{shelves, 83}, {cabFront::opening, 72}, {shelves, 61}, {cabFront::opening, 50},
                          {shelves, 39}, {cabFront::opening, 28}, {shelves, 17}});
  makeCabinet3D(c, &f.model, 0);
  const std::vector<surface*> front = withSub(boxSides(f.all()), 3);
  // Two stile faces from the corners to the opening lines, eight panels (below, between, above).
  std::size_t stiles = 0, panels = 0;
  for (surface* s : front) {
    const cabExtent e = extentOf(*c, s);
    if (std::abs(e.lo.along - 24) > 1e-3 || std::abs(e.hi.along - 24) > 1e-3) continue;
    EXPECT_GT(localLookOf(*c, s).along, 0.999);
    if (e.hi.left - e.lo.left < 1.001) {
      ++stiles;
      EXPECT_EQ(s->vertexCount, 18) << "a corner line of 2 points and an opening line of 16";
      EXPECT_NEAR(e.lo.up, 4, 1e-4);
      EXPECT_NEAR(e.hi.up, 84, 1e-4);
    } else {
      ++panels;
      EXPECT_NEAR(e.hi.left - e.lo.left, 28, 1e-3);
    }
  }
  EXPECT_EQ(stiles, 2u);
  EXPECT_EQ(panels, 8u);
}

TEST(CabinetBox, CornerPartnersMitreTheirEnds) {
  cab3DFixture f;
  // a along the wall y = 0 facing -y, its side 0 at x = 18; b along the wall x = 42 facing -x.
  cabinet* a = f.cab(location(0, 0), -2, 36, 24, 36);
  cabinet* b = f.cab(location(42, -30), -1, 36, 24, 36);
  a->cornerCab[0] = b;
  b->cornerCab[1] = a;
  cabStruct cs;
  cabSetRings(*a, cs);
  int build[4];
  cabLinkSides(a, cs, build);
  getSide3D(a, 0, cs);
  getFrontBack3D(a, 0, cs);
  auto expectXY = [](const location3& p, double x, double y, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-6) << what;
    EXPECT_NEAR(p.y, y, 1e-6) << what;
  };
  expectXY(cs.boxTop[2], 42, 0, "the back lines meet in the corner");
  expectXY(cs.boxTop[3], 18, -24, "the front lines meet at the inside corner");
  expectXY(cs.toeTop[2], 39, -3, "toe back lines 3 in in");
  expectXY(cs.toeTop[3], 21, -21, "toe front lines 3 in back");
  expectXY(cs.counterTop[2], 43, 1, "counter back lines 1 in out");
  expectXY(cs.counterTop[3], 17, -25, "counter front lines 1 in out");
  makeCabinet3D(a, &f.model, 0);
  EXPECT_TRUE(withSub(boxSides(f.all()), 0).empty()) << "the mitred end has no face of its own";
  for (surface* s : withSub(boxSides(f.all()), 3)) EXPECT_NEAR(extentOf(*a, s).hi.left, 18, 1e-3);
  a->cornerCab[0] = nullptr;
  b->cornerCab[1] = nullptr;
}

TEST(CabinetBox, CornerLegCabinetsBuildBothInnerFaces) {
  for (int type : {0, 2}) {
    cab3DFixture f;
    cabinet* c = f.cab(location(0, 0), 1, 36, 36, type == 2 ? 84 : 36, type, type == 2 ? 54 : 0);
    c->cornerSize = 24;
    makeCabinet3D(c, &f.model, 0);
    const std::vector<surface*> box = boxSides(f.all());
    const std::vector<surface*> legs = withSub(box, 21);
    ASSERT_EQ(box.size(), type == 2 ? 5u : 6u) << "type " << type;
    ASSERT_EQ(legs.size(), type == 2 ? 1u : 2u);
    for (surface* s : box) EXPECT_TRUE(looksAwayFrom(*c, s, 12, 6)) << "type " << type << " side " << int(s->subIndex);
    if (type == 0) {
      EXPECT_EQ(withPart(f.all(), 33).size(), 6u);
      for (surface* s : withPart(f.all(), 33)) EXPECT_TRUE(looksAwayFrom(*c, s, 12, 6)) << int(s->subIndex);
    }
  }
}

TEST(CabinetBox, ACornerCabinetClosingOnItsWallsKeepsItsLegsShort) {
  cab3DFixture f;
  // Faces +x with its back 1 in off the face of a wall along x = -4; the side leg at side 0 (+y)
  // 1 in off a wall along y = 22.
  wall* back = f.stroke(-4, -100, -4, 100);
  wall* side = f.stroke(100, 22, -100, 22);
  cabinet* c = f.cab(location(0, 0), 1, 36, 36, 36);
  c->cornerSize = 24;
  againstWall(c, back, 1);
  c->connect[0] = side, c->connectSide[0] = leftSide;
  side->cabs[0].pAddEnd(c);
  cabStruct cs;
  cabSetRings(*c, cs);
  int build[4];
  cabLinkSides(c, cs, build);
  EXPECT_NEAR(cs.sides[2].length, 37, 1e-9) << "the back reaches the side wall";
  EXPECT_NEAR(cs.sides[0].length, 37, 1e-9) << "the end at side 0 reaches the back wall";
  EXPECT_NEAR(cs.sides[1].length, 25, 1e-9) << "the open end of the back leg stays the leg's depth";
  EXPECT_NEAR(cs.sides[3].length, 25, 1e-9) << "the front of the side leg stays the leg's width";
  EXPECT_NEAR(cs.sides[1].getLoc(startEnd).x, 24, 1e-9);
  EXPECT_NEAR(cs.sides[3].getLoc(endEnd).y, -6, 1e-9);
  EXPECT_NEAR(cs.sides[3].getLoc(startEnd).y, 19, 1e-9);
}

int symbolCalls = 0;
int countSymbol(cabinet*) {
  ++symbolCalls;
  return 0;
}

TEST(CabinetBox, BuildFlagsChooseBoxesAndLibrarySymbols) {
  struct Case {
    int type;
    unsigned flags;  // of the library item
    int kinds;
    int symbols;
    bool box;
  } cases[] = {
      {0, 0, 0, 0, true},           {0, 0, 0x08, 0, true},          {0, 0, 0x10, 0, false},
      {50, 0, 0, 1, false},         {50, 0, 0x08, 0, false},        {50, 0, 0x10, 1, false},
      {50, 0, 0x20, 0, false},      {100, 0, 0x10, 0, false},       {100, 0, 0x20, 1, false},
      {150, 0, 0x20, 1, false},
      {150, 0, 0x10, 0, false},     {2, 0x400, 0, 1, true},         {2, 0x400, 0x18, 1, true},
      {2, 0x400, 0x10, 1, false},   {20, 0x800, 0x08, 0, true},     {20, 0x800, 0x38, 1, true},
  };
  auto* saved = libSymbol3D;
  libSymbol3D = countSymbol;
  for (const Case& t : cases) {
    cab3DFixture f;
    cabinet* c = f.cab(location(0, 0), -2, 30, 24, 36);
    if (t.type) {
      c->fixture = cHeapNew(new fixtHeader, 9101);
      c->fixture->type = static_cast<BYTE>(t.type);
      c->fixture->flags = static_cast<uint16>(t.flags);
    }
    symbolCalls = 0;
    makeCabinet3D(c, &f.model, t.kinds);
    const std::string what = "type " + std::to_string(t.type) + " kinds " + std::to_string(t.kinds);
    EXPECT_EQ(symbolCalls, t.symbols) << what;
    EXPECT_EQ(!boxSides(f.all()).empty(), t.box) << what;
    EXPECT_EQ(buildPlan3D, &f.model);
  }
  // Without a 3D library an item shows what its box gives and nothing more.
  libSymbol3D = nullptr;
  cab3DFixture f;
  cabinet* c = f.cab(location(0, 0), -2, 30, 24, 36);
  c->fixture = cHeapNew(new fixtHeader, 9101);
  c->fixture->type = 50;
  makeCabinet3D(c, &f.model, 0);
  EXPECT_TRUE(f.all().empty());
  libSymbol3D = saved;
}

}  // namespace
