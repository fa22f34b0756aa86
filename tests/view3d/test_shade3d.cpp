// Colouring the model: each part code takes its owner's colour slot or the plan's default, flat
// colours are stored unshaded, the light gives the shade, and the clip pieces of the scenes that
// show a shared model are coloured as the surfaces they were cut from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "cabinets/stairs.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/nwindow.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "../plan/planfixture.h"
#include "../plan/roomcheck.h"

namespace {

// A horizontal triangle: with the light straight down it takes shade 0.
surface* flat(plan3D& m, int code, int owner, int sub, uint16 edges = 0x7) {
  // The corners run counterclockwise seen from above, so the normal points along +z, the same way
  // as the (0, 0, 1) light vector the tests set.
  const location3 v[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
  const int16 e[3] = {1, 1, 1};
  surface* s = plan3D::makeGenSurf(&m, v, e, 3, 0);
  // These fields choose the colour: the part code says which kind of slot, and owner and sub say
  // whose. What the two numbers index depends on the code, such as a cabinet, a wall and its
  // opening, or a room.
  s->partCode = static_cast<BYTE>(code);
  s->ownerNo = static_cast<int16>(owner);
  s->subIndex = static_cast<BYTE>(sub);
  s->edgeBits = edges;
  return s;
}

// A 240 by 120 box is split at x = 120 into room a on the left and room b on the right. Only a is
// given colours, so the same part code can be tested with a room's own colour and with the plan
// default. The distinct colour numbers let a wrong slot show up in the result.
struct shadeFixture : planFixture {
  room* a = nullptr;
  room* b = nullptr;
  wall* split = nullptr;
  wall* south = nullptr;
  door* d = nullptr;
  nwindow* win = nullptr;
  cabinet* cab = nullptr;
  cabinet* item = nullptr;
  stairCase* stair = nullptr;

  shadeFixture() {
    roomPlan::box(*this, 0, 0, 240, 120);
    split = stroke(120, 0, 120, 120);
    // The rooms must be worked out from the walls before roomAt can find them.
    p.updateRooms(1);
    a = roomPlan::roomAt(p, 60, 60);
    b = roomPlan::roomAt(p, 180, 60);
    std::memcpy(a->colors, "\x05\x06\x1e\x08", 4);  // walls 5, floor 6, ceiling 30 (flat), trim 8
    d = new door(60, 30, rightSide, split, 335);
    // The first opening of the split wall, so surfaces refer to it by wall number and sub 0.
    split->openAdd(d);
    d->doorColor = 11;
    d->trimColor = 13;
    location onSouth(60, 0);
    south = p.findWall(onSouth, bTrue);
    win = new nwindow(60, 30, rightSide, south);
    south->openAdd(win);
    cab = new cabinet(location(200, 100), 24, 24, 36);
    // The position in the list is kept in the cabinet, and surfaces use it as their owner number.
    cab->listIndex = static_cast<int16>(p.cabList.pAdd(cab));
    cab->colors[0] = 2;
    cab->colors[1] = 3;
    cab->colors[2] = 4;
    item = new cabinet(location(200, 60), 24, 24, 36);
    item->listIndex = static_cast<int16>(p.cabList.pAdd(item));
    // With a fixture the colours are read from its own slots. Slot 1 is not set here, and code 2
    // is expected to fall back to the plan default.
    item->fixture = new fixtHeader;
    item->fixture->colours[0] = 10;
    item->fixture->colours[2] = 12;
    stair = new stairCase;
    stair->pAdd(&p);
    stair->colors[0] = 14;
  }
  // The plan's default colour for kind k, used when the owner has none of its own.
  int def(int k) const { return p.itemColors[k]; }
};

TEST(Shade3D, EachPartCodeTakesItsOwnersSlotOrThePlanDefault) {
  shadeFixture f;
  // The cases mean nothing unless both rooms were found and differ.
  ASSERT_TRUE(f.a && f.b && f.a != f.b);
  plan3D m(&f.p, 1);
  m.lightVectSet(vector3(0, 0, 1, 1));
  // Floor, ceiling, trim and wall cases pass the room as sub and leave the owner 0.
  const int A = f.a->listIndex, B = f.b->listIndex;
  const int cabNo = f.cab->listIndex, itemNo = f.item->listIndex;
  struct {
    int code, owner, sub;
    int colour;  // palette colour expected; -1 none
  } cases[] = {
      {60, 0, A, 6},
      {60, 0, B, f.def(1)},
      {61, 0, A, 30},
      {45, 0, A, 8},
      {50, 0, A, 5},
      {50, 0, B, f.def(0)},
      {34, cabNo, 0, 2},
      {31, cabNo, 0, 3},
      {37, cabNo, 0, 3},
      {32, cabNo, 0, 4},
      {39, cabNo, 0, 3},
      {30, cabNo, 0, f.def(6)},
      {35, cabNo, 0, f.def(22)},
      {25, cabNo, 0, f.def(0)},
      {36, cabNo, 0, f.def(0)},
      {1, itemNo, 0, 10},
      {2, itemNo, 0, f.def(13)},
      {3, itemNo, 0, 12},
      {4, itemNo, 0, f.def(22)},
      {10, itemNo, 0, f.def(15)},
      {17, itemNo, 0, 10},
      {18, itemNo, 0, f.def(17)},
      {6, itemNo, 0, f.def(0)},
      {31, 45, 0, f.def(10)},  // a cabinet number that holds none: the default
      {42, f.split->wallNo, 0, 11},
      {40, f.split->wallNo, 0, 13},
      {41, f.south->wallNo, 0, f.def(4)},
      {46, 0, 0, f.def(19)},
      {49, 0, 0, f.def(20)},
      {52, f.stair->stairNo, 0, 14},
      {53, f.stair->stairNo, 0, f.def(21)},
      {55, f.stair->stairNo, 0, f.def(0)},
      {58, f.stair->stairNo, 0, f.def(20)},
      {52, 39, 0, -1},  // no such staircase
      {51, 0, 0, -1},
      {0, 0, 0, -1},
      {59, 0, 0, -1},
  };
  for (const auto& c : cases) {
    surface* s = flat(m, c.code, c.owner, c.sub);
    m.shadeAllSurfaces(0);
    // Colours below 28 have eight shades each, so with shade 0 colour 6 is stored as 48. From 28
    // up the colour is flat and stored as colour - 60 in a byte: 30 gives 226. A surface without a
    // colour holds 255.
    const int want = c.colour < 0 ? 255 : c.colour >= 28 ? (c.colour - 60) & 0xFF : c.colour * 8;
    EXPECT_EQ(s->colorByte, want) << "code " << c.code << " owner " << c.owner;
    // The surface leaves the model before it is freed, so each case is shaded alone.
    m.pRem(s);
    freeSurf(s);
  }
  EXPECT_EQ(m.shadedFlag, 1);
}

TEST(Shade3D, AFireplaceInAWallTakesItsOwnColourOrTheFireplaceDefault) {
  shadeFixture f;
  auto* fire = new firePlaceO(180, 100, leftSide, f.south, rightSide);
  f.south->openAdd(fire);
  // The wall already has a window, so the fireplace's place in the opening list is looked up
  // instead of assumed.
  const int k = f.south->openList.position(fire);
  ASSERT_GE(k, 0);
  plan3D m(&f.p, 1);
  m.lightVectSet(vector3(0, 0, 1, 1));
  surface* s = flat(m, 38, f.south->wallNo, k);
  m.shadeAllSurfaces(0);
  EXPECT_EQ(s->colorByte, f.def(18) * 8);
  // With its own colour set, the same surface goes from the default to 19 * 8 = 152. Mode 0 is
  // needed, as the surface is already coloured.
  fire->trimColor = 19;
  m.shadeAllSurfaces(0);
  EXPECT_EQ(s->colorByte, 19 * 8);
}

TEST(Shade3D, TrimOfAnOpeningWithoutCasingTakesTheWallColour) {
  shadeFixture f;
  plan3D m(&f.p, 1);
  m.lightVectSet(vector3(0, 0, 1, 1));
  // The fixture's door has trim colour 13, which this same code and owner would otherwise take. At
  // width 0 the plan's wall default is expected instead.
  f.d->trimWidth = 0;
  surface* s = flat(m, 40, f.split->wallNo, 0);
  m.shadeAllSurfaces(0);
  EXPECT_EQ(s->colorByte, f.def(0) * 8);
}

TEST(Shade3D, FacesInsideAnOpeningTakeTheRoomOnTheirSide) {
  shadeFixture f;
  // Gives b a wall colour of its own, so that the two sides of the split wall can be told apart: 5
  // for a and 9 for b.
  f.b->colors[0] = 9;
  plan3D m(&f.p, 1);
  m.lightVectSet(vector3(0, 0, 1, 1));
  surface* s0 = flat(m, 43, f.split->wallNo, 0, kEdgeWallFace);
  surface* s1 = flat(m, 44, f.split->wallNo, 0, kEdgeWallFace | kEdgeWallSide0);
  surface* s2 = flat(m, 43, f.split->wallNo, 0, kEdgeWallFace);  // the same opening and side again
  m.shadeAllSurfaces(0);
  EXPECT_NE(s0->colorByte, s1->colorByte);
  // Either side may belong to either room, so both pairings of 40 and 72 pass, as long as the two
  // faces differ.
  EXPECT_TRUE((s0->colorByte == 5 * 8 && s1->colorByte == 9 * 8) || (s0->colorByte == 9 * 8 && s1->colorByte == 5 * 8))
      << int(s0->colorByte) << " " << int(s1->colorByte);
  EXPECT_EQ(s2->colorByte, s0->colorByte);
  // The floor of a bay at the opening takes that room's floor colour.
  f.b->colors[1] = 16;
  // The side bit is chosen from the result above so that the bay lies on room a's side. Its floor
  // must be 6 * 8 = 48; room b's floor would give 128.
  surface* bayFloor = flat(m, 62, f.split->wallNo, 0, s0->colorByte == 5 * 8 ? 0 : kEdgeWallSide0);
  m.shadeAllSurfaces(1);
  EXPECT_EQ(bayFloor->colorByte, 6 * 8);
  // An opening number the wall does not have gives the default.
  surface* none = flat(m, 43, f.split->wallNo, 7);
  // Mode 1 is enough here, since the new surface has no colour yet. The split wall has one
  // opening, so number 7 finds none.
  m.shadeAllSurfaces(1);
  EXPECT_EQ(none->colorByte, f.def(0) * 8);
}

TEST(Shade3D, FlatColoursAreStoredUnshadedAndTheLightGivesTheShade) {
  plan p(20, 5, 5, 5);
  plan3D m(&p, 1);
  m.lightVectSet(vector3(0, 0, 1, 1));
  surface* s = flat(m, 60, 0, 0);
  struct {
    int colour, byte;
  } flats[] = {{28, 224}, {39, 235}, {58, 254}, {59, 255}};
  for (const auto& c : flats) {
    // The colour is passed in directly, so the part code plays no part and the plan needs no
    // rooms.
    m.shadeSurface(s, c.colour);
    EXPECT_EQ(s->colorByte, c.byte) << c.colour;
  }
  // A face tilted so that the light meets it at 60 degrees from its normal: c = 0.5, shade 4.
  const location3 v[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10 * 0.5f, 10 * std::sqrt(3.0f) / 2}};
  const int16 e[3] = {1, 1, 1};
  // The edges (10, 0, 0) and (0, 5, 8.66) give a normal of (0, -86.6, 50) with length 100, so its
  // z part is 0.5.
  surface* t = plan3D::makeGenSurf(&m, v, e, 3, 0);
  m.shadeSurface(t, 3);
  EXPECT_EQ(t->colorByte, 3 * 8 + 4);
  // A vertical face under the same light: grazing, shade 7.
  const location3 w[3] = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}};
  // The normal is (0, -100, 0), at right angles to the light, which gives the last of the eight
  // shades, 0 .. 7.
  surface* g = plan3D::makeGenSurf(&m, w, e, 3, 0);
  m.shadeSurface(g, 3);
  EXPECT_EQ(g->colorByte, 3 * 8 + 7);
  // The darkest shade is forced on code 33 whatever the light.
  shadeFixture f;
  plan3D m2(&f.p, 1);
  m2.lightVectSet(vector3(0, 0, 1, 1));
  // This triangle is horizontal and would take shade 0, so the 7 comes from the part code alone.
  // The 3 is the cabinet's colour in slot 1.
  surface* dark = flat(m2, 33, f.cab->listIndex, 0);
  m2.shadeAllSurfaces(0);
  EXPECT_EQ(dark->colorByte, 3 * 8 + 7);
}

TEST(Shade3D, ModeOneColoursOnlyWhatHasNoColourAndOutlinedFramesKeepTheirs) {
  shadeFixture f;
  plan3D m(&f.p, 1);
  m.lightVectSet(vector3(0, 0, 1, 1));
  surface* coloured = flat(m, 60, 0, f.a->listIndex);
  // A value that shading would not give this floor, so it shows whether the surface was touched.
  coloured->colorByte = 17;
  surface* fresh = flat(m, 60, 0, f.a->listIndex);
  surface* outlined = flat(m, 41, f.south->wallNo, 0);
  // On a code 41 surface the byte 254 marks an outlined frame. It must survive mode 0 too, which
  // recolours the floor above from 17 to 48.
  outlined->colorByte = 254;
  m.shadeAllSurfaces(1);
  EXPECT_EQ(coloured->colorByte, 17);
  EXPECT_EQ(fresh->colorByte, 6 * 8);
  m.shadeAllSurfaces(0);
  EXPECT_EQ(coloured->colorByte, 6 * 8);
  EXPECT_EQ(outlined->colorByte, 254);
}

TEST(Shade3D, ClipPiecesOfASharedModelAreColouredAsTheirSurface) {
  shadeFixture f;
  viewScene over(&f.p, 3);
  viewScene elev(&f.p, 1);
  // The same steps run on both scenes; the only difference expected is the colour of the clip
  // piece.
  for (viewScene* v : {&over, &elev}) {
    plan3D& m = *v->sceneModel;
    m.lightVectSet(vector3(0, 0, 1, 1));
    surface* s = flat(m, 60, 0, f.a->listIndex);
    surface* piece = newSurf(3, false);
    std::copy(s->modelVerts(), s->modelVerts() + 3, piece->modelVerts());
    piece->surfFlags = kSurfClipPiece;
    // In a clip piece ownerNo is the list index of the surface it was cut from, not a wall or
    // cabinet number. That link is how the piece gets its colour.
    piece->ownerNo = s->listIndex;
    v->clipList.pAdd(piece);
    // Returns 1 when it did the colouring and sets shaded; the second call below finds that set
    // and returns 0.
    EXPECT_EQ(v->shadeAllSurfaces(0), 1);
    EXPECT_EQ(v->shaded, 1);
    EXPECT_EQ(s->colorByte, 6 * 8);
    // The piece of the kind 1 scene keeps 255, the value for no colour, although its surface in
    // the model was coloured.
    EXPECT_EQ(piece->colorByte, v == &over ? 6 * 8 : 255) << "only the scenes of the shared model";
    EXPECT_EQ(v->shadeAllSurfaces(0), 0) << "already shaded";
  }
}

}  // namespace
