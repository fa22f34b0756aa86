// Loading a scene: what reaches the display list for a view, what a camera's view pyramid cuts
// off or into pieces, which Show Items bits let through, and when device coordinates are mapped
// again. Then drawing: nearer faces over farther ones, colour, outline-only polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../plan/planfixture.h"
#include "../plan/walldoor.h"
#include "geometry/devtrans3.h"
#include "geometry/graphics.h"
#include "modelcheck.h"
#include "plan/plan.h"
#include "plan/planpalette.h"
#include "platform/gdi.h"
#include "view3d/camera.h"
#include "view3d/plan3d.h"
#include "view3d/scenedraw.h"
#include "view3d/sceneload.h"
#include "view3d/setup3d.h"
#include "view3d/surface.h"
#include "view3d/viewscene.h"

namespace {

// A model of polygons seen through one view transform; kind 1 an elevation scene (private
// model), 2 a camera scene.
struct loadFixture {
  plan p{20, 5, 5, 5};
  viewScene scene;
  devTrans3 view{400, 300};

  explicit loadFixture(int kind) : scene(&p, kind) {
    debugValDefaults();
    conv3D = &view;
    vScene = &scene;
    scene.displayed = -1;
  }
  ~loadFixture() {
    scene.clear();
    conv3D = nullptr;
    vScene = nullptr;
    debugValDefaults();
  }
  plan3D& model() { return *scene.sceneModel; }

  surface* add(std::vector<location3> v, int code, int owner = 0, uint16 marks = 0) {
    std::vector<int16> flags(v.size(), 1);
    surface* s = plan3D::makeGenSurf(scene.sceneModel, v.data(), flags.data(), int(v.size()), 0);
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    s->partCode = static_cast<BYTE>(code);
    s->ownerNo = static_cast<int16>(owner);
    s->edgeBits = static_cast<uint16>(s->edgeBits | marks);
    return s;
  }
  // An upright rectangle across the north, facing south, from x0 to x1 and z0 to z1 at y. The
  // device turns y downward, so a polygon that shows its front runs clockwise in the model.
  surface* facing(float x0, float x1, float y, float z0, float z1, int code = 25) {
    return add({{x1, y, z0}, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}}, code);
  }
  int load(RECT r = {0, 0, 400, 300}) {
    setWorkingTransforms(view);
    return scene.loadDevice(r);
  }
  bool loaded(const surface* s) const { return scene.displayList.position(s) >= 0; }
  // The piece of the display list cut from s.
  surface* pieceOf(const surface* s) const {
    for (int i = 0; i <= scene.displayList.lastIndex(); ++i)
      if (surface* d = scene.displayList.at(i); d && (d->surfFlags & kSurfClipPiece) && d->ownerNo == s->listIndex)
        return d;
    return nullptr;
  }
};

// A camera at the origin, eye 60 inches up, looking north.
struct cameraFixture : loadFixture {
  cameraFixture() : loadFixture(2) {
    view.makeDevTransP(pvector(location(0, 0), location(0, 100), 0), 60);
    view.perspective = 1;
    view.setDevPers();
    view.subPixel = 16;
    view.clipState = 1;
  }
};

TEST(SceneLoad, ACameraCullsWhatIsBehindItAndClipsWhatCrossesTheEdgeOfItsView) {
  cameraFixture t;
  ASSERT_EQ(t.scene.sceneSlot, 3);
  surface* inside = t.facing(-30, 30, 100, 0, 96);
  surface* behind = t.facing(-30, 30, -50, 0, 96);
  surface* right = t.facing(50, 150, 100, 20, 80);        // past x = w on the right
  surface* corner = t.facing(50, 150, 100, -150, 50);     // past the right and the bottom
  EXPECT_EQ(t.load(), 1);
  EXPECT_EQ(t.model().numNodes(), 4);
  EXPECT_EQ(modelCheck::check(t.model()), "");
  const BYTE cull = 1 << 3, clip = 1 << 7;

  EXPECT_TRUE(t.loaded(inside));
  EXPECT_FALSE(inside->cullBits & cull);
  EXPECT_TRUE(inside->cullBits & clip);
  EXPECT_FALSE(t.loaded(behind));
  EXPECT_TRUE(behind->cullBits & cull);

  // Each crossing surface is replaced in this view by one piece of the clip list.
  EXPECT_EQ(t.scene.clipList.numNodes(), 2);
  for (surface* s : {right, corner}) {
    SCOPED_TRACE(s->listIndex);
    EXPECT_FALSE(t.loaded(s));
    EXPECT_EQ(s->cullBits & (cull | clip), cull | clip);
    surface* piece = t.pieceOf(s);
    ASSERT_NE(piece, nullptr);
    EXPECT_GE(t.scene.clipList.position(piece), 0);
    EXPECT_EQ(piece->devStamp, t.view.stamp);
    // Within the 90-degree pyramid: no farther right, nor lower, than it is ahead of the eye.
    for (int i = 0; i < piece->vertexCount; ++i) {
      const location3& v = piece->modelVerts()[i];
      EXPECT_LE(v.x, v.y + 0.5f);
      EXPECT_GE(v.z, 60 - v.y - 0.5f);
    }
  }
  EXPECT_LT(t.pieceOf(right)->modelVerts()[0].x + 0.0f, 101.0f);
  EXPECT_EQ(t.view.clipState, 2);
  EXPECT_EQ(clipPolygon(0), nullptr) << "the clip polygons live for one load";
}

TEST(SceneLoad, ReloadingAClippedCameraViewKeepsItsPiecesAndMapsThemAgainWhenTheViewChanges) {
  cameraFixture t;
  surface* inside = t.facing(-30, 30, 100, 0, 96);
  surface* right = t.facing(50, 150, 100, 20, 80);
  ASSERT_EQ(t.load(), 1);
  surface* piece = t.pieceOf(right);
  ASSERT_NE(piece, nullptr);
  const BYTE first = t.view.stamp;

  // Nothing changed: the same surfaces come back without mapping.
  inside->devVerts()[0].x = 12345;
  EXPECT_EQ(t.load(), 1);
  EXPECT_TRUE(t.loaded(inside));
  EXPECT_EQ(t.pieceOf(right), piece);
  EXPECT_EQ(inside->devVerts()[0].x, 12345) << "mapped again although the view did not change";
  EXPECT_EQ(modelCheck::check(t.model()), "");

  // A scroll changes the mapping: the next load takes a new stamp and maps the surface and the
  // piece again; the piece still stands for its surface.
  t.view.translate(-100, 0);
  EXPECT_EQ(t.view.stamp, 0);
  EXPECT_EQ(t.load(), 1);
  EXPECT_NE(t.view.stamp, first);
  EXPECT_NE(inside->devVerts()[0].x, 12345);
  EXPECT_EQ(inside->devStamp, t.view.stamp);
  EXPECT_EQ(t.pieceOf(right), piece);
  EXPECT_EQ(piece->devStamp, t.view.stamp);
  EXPECT_FALSE(t.loaded(right));
  EXPECT_EQ(modelCheck::check(t.model()), "");

  // A moved camera clips afresh: the old piece goes and a new one is made.
  t.view.clipState = 1;
  EXPECT_EQ(t.load(), 1);
  EXPECT_EQ(t.scene.clipList.numNodes(), 1);
  EXPECT_NE(t.pieceOf(right), nullptr);
  EXPECT_EQ(modelCheck::check(t.model()), "");
}

TEST(SceneLoad, StampsWrapFrom255ToOneAndAPickInsideTheLastLoadLoadsNothing) {
  loadFixture t(1);
  t.view.makeDevTrans(location3(0, 0, 0), 0, 90, 0, 200, 0);
  t.view.subPixel = 16;
  t.facing(-30, 30, 10, 0, 96);
  devTrans3::masterDevCount = 255;
  EXPECT_EQ(t.load(), 1);
  EXPECT_EQ(t.view.stamp, 1);
  RECT pick{100, 100, 100, 110};
  EXPECT_EQ(t.scene.loadDevice(pick), 0);
  RECT outside{500, 100, 500, 110};
  EXPECT_EQ(t.scene.loadDevice(outside), 1);
}

TEST(SceneLoad, OnlyWhatFallsInTheRectangleIsLoaded) {
  loadFixture t(1);
  t.view.makeDevTrans(location3(0, 0, 0), 0, 90, 0, 200, 0);  // elevation looking north, 2 px/inch
  t.view.subPixel = 16;
  surface* left = t.facing(-90, -60, 10, 0, 50);
  surface* middle = t.facing(-10, 10, 10, 0, 50);
  t.load(RECT{150, 0, 250, 300});
  EXPECT_TRUE(t.loaded(middle));
  EXPECT_FALSE(t.loaded(left));
  EXPECT_EQ(t.scene.clipList.numNodes(), 0) << "only camera views clip";
  t.load(RECT{0, 0, 400, 300});
  EXPECT_TRUE(t.loaded(left));
}

TEST(SceneLoad, ShowItemsBitsFilterWhatIsLoaded) {
  struct row {
    int code;
    int displayed;
    int printMode;
    bool loaded;
  };
  const row rows[] = {
      {60, 0x4000, 0, true},  {60, 0, 0, false},    {63, 0, 2, false},      // floors, even printing
      {42, 0x10, 0, true},    {42, 0, 0, false},    {42, 0, 2, true},       // door leaves
      {52, 0x800, 0, true},   {52, 0, 0, false},    {47, 0, 2, false},      // stairs and railings
      {5, 0xA0, 0, true},     {5, 0x20, 0, false},  {5, 0, 2, true},        // fixtures
      {20, 0x100, 0, true},   {20, 0, 0, false},                            // furniture
      {33, 0x20, 0, true},    {33, 0, 0, false},    {26, 0, 0, true},       // cabinets, others
      {45, 0x400, 0, true},   {45, 0, 0, false},    {40, 0, 0, true},       // mouldings, trim
      {51, -1, 0, false},     {64, -1, 0, false},   {50, 0, 0, true},       // never; wall faces
  };
  graphics g;
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "code " << r.code << " bits " << r.displayed << " print " << r.printMode);
    loadFixture t(1);
    t.view.makeDevTrans(location3(0, 0, 0), 0, 90, 0, 200, 0);
    t.view.subPixel = 16;
    surface* s = t.facing(-10, 10, 10, 0, 50, r.code);
    t.scene.displayed = static_cast<int16>(r.displayed);
    g.printMode = static_cast<int16>(r.printMode);
    graphics* was = cG;
    cG = &g;
    t.load();
    cG = was;
    EXPECT_EQ(t.loaded(s), r.loaded);
    EXPECT_EQ(modelCheck::check(t.model()), "");
  }
}

TEST(SceneLoad, AWallFacesMarksWhichSideTurnsToTheViewerAndItsTrimOnTheFarSideStaysOut) {
  loadFixture t(1);
  t.view.makeDevTrans(location3(0, 0, 0), 0, 90, 0, 200, 0);
  t.view.subPixel = 16;
  // Wall 2: side 1 faces south (toward the viewer), side 0 north.
  surface* near = t.add({{20, 0, 0}, {-20, 0, 0}, {-20, 0, 96}, {20, 0, 96}}, 50, 2, kEdgeWallSide1);
  surface* far = t.add({{-20, 4, 0}, {20, 4, 0}, {20, 4, 96}, {-20, 4, 96}}, 50, 2, kEdgeWallSide0);
  surface* trimNear = t.add({{5, -1, 10}, {-5, -1, 10}, {-5, -1, 40}, {5, -1, 40}}, 40, 2, kEdgeWallSide1);
  surface* trimFar = t.add({{-5, 5, 10}, {5, 5, 10}, {5, 5, 40}, {-5, 5, 40}}, 40, 2, kEdgeWallSide0);
  t.load();
  ASSERT_NE(t.scene.wallFlags, nullptr);
  EXPECT_GE(t.scene.wallFlagCount, 10);
  EXPECT_EQ(t.scene.wallFlags[2] & 0x0E, 0x04);
  EXPECT_TRUE(t.loaded(near));
  EXPECT_FALSE(t.loaded(far)) << "a back face of an elevation";
  EXPECT_TRUE(t.loaded(trimNear));
  EXPECT_FALSE(t.loaded(trimFar));
}

// ---------------------------------------------------------------------------------------------
// Drawing into an image.

struct image {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(nullptr, 64, 64);
  image() {
    SelectObject(dc, bm);
    RECT all{0, 0, 64, 64};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~image() {
    DeleteDC(dc);
    DeleteObject(bm);
  }
  COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
};

// A view from above: model x and y are pixels, z toward the viewer.
struct drawFixture : loadFixture {
  drawFixture() : loadFixture(1) {
    view.toDevT.identity();
    view.setMatrices();
    view.stamp = 0;
    scene.shaded = 1;
    debugVal[15] = 1;  // the plan palette's colours as plain RGB
  }
  surface* square(float x0, float y0, float x1, float y1, float z, int colour) {
    surface* s = add({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}, 25);
    if (s) s->colorByte = static_cast<BYTE>(colour);
    return s;
  }
  void draw(HDC dc) {
    RECT r{0, 0, 64, 64};
    int stage = 1;
    scene.drawPlan(dc, r, stage, 1);
  }
};

TEST(SceneDraw, TheNearerFaceCoversTheFartherInItsColourAndShade) {
  drawFixture t;
  image img;
  const int red = 8 * 2 + 3, blue = 8 * 5 + 1;
  // The near square is made first, so only the depth order puts it on top.
  t.square(20, 20, 50, 50, 30, red);
  t.square(10, 10, 40, 40, 5, blue);
  t.draw(img.dc);
  EXPECT_EQ(t.view.subPixel, 16000 / 64);
  EXPECT_EQ(modelCheck::check(t.model()), "");
  EXPECT_EQ(img.at(30, 30), paletteColor(t.p, red)) << "where both lie, the nearer shows";
  EXPECT_EQ(img.at(15, 15), paletteColor(t.p, blue));
  EXPECT_EQ(img.at(45, 45), paletteColor(t.p, red));
  EXPECT_EQ(img.at(5, 5), RGB(255, 255, 255));
  EXPECT_NE(paletteColor(t.p, red), paletteColor(t.p, red + 1)) << "shades differ";
}

TEST(SceneDraw, AnOutlineOnlyPolygonIsDrawnAsLinesAndAnUncolouredOneTakesTheBrush) {
  drawFixture t;
  image img;
  t.square(10, 10, 30, 30, 10, 254);
  t.square(40, 10, 60, 30, 10, 255);
  SelectObject(img.dc, GetStockObject(BLACK_BRUSH));
  t.draw(img.dc);
  EXPECT_EQ(img.at(20, 20), RGB(255, 255, 255)) << "outline only: not filled";
  EXPECT_EQ(img.at(10, 20), RGB(0, 0, 0)) << "its edges are drawn";
  EXPECT_EQ(img.at(20, 10), RGB(0, 0, 0));
  EXPECT_EQ(img.at(50, 20), RGB(0, 0, 0)) << "no colour: the dc's brush fills";
}

TEST(SceneDraw, APlotterGetsTheVisibleLinesOnlyAndEdgesFromTwelveOnAreAlwaysDrawn) {
  {
    drawFixture t;
    image img;
    t.square(20, 20, 50, 50, 30, 8 * 2 + 3);
    t.square(10, 10, 40, 40, 5, 8 * 5 + 1);
    graphics g;
    g.printMode = 8;
    graphics* was = cG;
    cG = &g;
    t.draw(img.dc);
    cG = was;
    EXPECT_EQ(img.at(30, 30), RGB(255, 255, 255)) << "a plotter fills nothing";
    EXPECT_EQ(img.at(35, 20), RGB(0, 0, 0)) << "the near square's edge";
    EXPECT_EQ(img.at(25, 40), RGB(255, 255, 255)) << "the far square's edge is hidden there";
    EXPECT_EQ(img.at(10, 25), RGB(0, 0, 0));
  }
  // A polygon of 16 vertices around a square, no edge marked drawn: only edges 12 to 15 show.
  drawFixture t;
  image img;
  std::vector<location3> v;
  for (int i = 0; i < 4; ++i) v.push_back({float(10 + 10 * i), 10, 5});
  for (int i = 0; i < 4; ++i) v.push_back({50, float(10 + 10 * i), 5});
  for (int i = 0; i < 4; ++i) v.push_back({float(50 - 10 * i), 50, 5});
  for (int i = 0; i < 4; ++i) v.push_back({10, float(50 - 10 * i), 5});
  surface* s = t.add(v, 25);
  ASSERT_NE(s, nullptr);
  s->edgeBits = 0;
  s->colorByte = 254;
  t.draw(img.dc);
  EXPECT_EQ(img.at(10, 30), RGB(0, 0, 0)) << "edges 12 to 15 run up the left side";
  EXPECT_EQ(img.at(30, 10), RGB(255, 255, 255));
  EXPECT_EQ(img.at(50, 30), RGB(255, 255, 255));
}

TEST(SceneDraw, TheSubPixelFactorFollowsTheWindowSizeAndTheCap) {
  transform3 plain;
  plain.identity();
  EXPECT_EQ(drawSubPixel(20, plain), 800);
  EXPECT_EQ(drawSubPixel(15, plain), 1024);
  EXPECT_EQ(drawSubPixel(0, plain), 1024);
  // A translation that would leave 16-bit range lowers it.
  plain.matrix[0][3] = 100;
  EXPECT_EQ(drawSubPixel(20, plain), 160);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A box room 120 inches square and 96 high: the inner faces of its four walls (wall numbers 0 to
// 3, side 1 inside) and its floor, seen from around it.

namespace {

// The polygon turned so that it shows its front toward inside (the device turns y downward, so
// a front runs clockwise seen from the viewer: its model normal points away from the viewer).
surface* inner(loadFixture& t, std::vector<location3> v, const vector3& inward, int code, int owner) {
  surface* s = t.add(v, code, owner, code == 50 ? kEdgeWallFace | kEdgeWallSide1 : 0);
  const vector3 n = getNormal(s);
  if (n.x * inward.x + n.y * inward.y + n.z * inward.z > 0) {
    std::reverse(v.begin(), v.end());
    t.model().pRem(s);
    freeSurf(s);
    s = t.add(v, code, owner, code == 50 ? kEdgeWallFace | kEdgeWallSide1 : 0);
  }
  return s;
}

struct boxRoom {
  surface* walls[4];  // south, east, north, west
  surface* floor;
  explicit boxRoom(loadFixture& t) {
    const float H = 96, S = 120;
    walls[0] = inner(t, {{0, 0, 0}, {S, 0, 0}, {S, 0, H}, {0, 0, H}}, vector3(0, 1, 0), 50, 0);
    walls[1] = inner(t, {{S, 0, 0}, {S, S, 0}, {S, S, H}, {S, 0, H}}, vector3(-1, 0, 0), 50, 1);
    walls[2] = inner(t, {{S, S, 0}, {0, S, 0}, {0, S, H}, {S, S, H}}, vector3(0, -1, 0), 50, 2);
    walls[3] = inner(t, {{0, S, 0}, {0, 0, 0}, {0, 0, H}, {0, S, H}}, vector3(1, 0, 0), 50, 3);
    floor = inner(t, {{0, 0, 0}, {S, 0, 0}, {S, S, 0}, {0, S, 0}}, vector3(0, 0, 1), 60, 0);
    for (int i = 0; i < 4; ++i) walls[i]->colorByte = static_cast<BYTE>(8 * (i + 1) + 2);
    floor->colorByte = 8 * 9 + 4;
  }
};

}  // namespace

TEST(SceneLoad, ABoxRoomSeenFromEachSideShowsTheInsideOfItsFarWall) {
  // h: the viewer stands to the south (0), east (90), north (180), west (270).
  const struct {
    int h;
    int far, nearWall;
  } rows[] = {{0, 2, 0}, {90, 3, 1}, {180, 0, 2}, {270, 1, 3}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.h);
    loadFixture t(1);
    boxRoom room(t);
    t.view.makeDevTrans(location3(60, 60, 48), r.h, 90, 0, 200, 0);
    t.scene.shaded = 1;
    debugVal[15] = 1;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(nullptr, 400, 300);
    SelectObject(dc, bm);
    RECT all{0, 0, 400, 300};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int stage = 1;
    t.scene.drawPlan(dc, all, stage, 1);
    EXPECT_EQ(modelCheck::check(t.model()), "");
    EXPECT_TRUE(t.loaded(room.walls[r.far]));
    EXPECT_FALSE(t.loaded(room.walls[r.nearWall])) << "its back is toward the viewer";
    EXPECT_FALSE(t.loaded(room.floor)) << "seen edge-on from eye level";
    // The wall seen from inside marks side 1 as the one toward the viewer; the edge-on ones 0x02.
    EXPECT_EQ(t.scene.wallFlags[r.far] & 0x0E, 0x04);
    EXPECT_EQ(t.scene.wallFlags[(r.far + 1) % 4] & 0x0E, 0x02);
    EXPECT_EQ(GetPixel(dc, 200, 150), paletteColor(t.p, room.walls[r.far]->colorByte));
    DeleteDC(dc);
    DeleteObject(bm);
  }
}

namespace {

// A palette of the plan's colours, as a 3D window on the screen selects.
HPALETTE planPalette(plan& p) {
  std::vector<PALETTEENTRY> entries(kPaletteEntries);
  for (int i = 0; i < kPaletteEntries; ++i) entries[i] = paletteEntry(p, i);
  LOGPALETTE lp;
  lp.palNumEntries = kPaletteEntries;
  lp.palPalEntry = entries.data();
  return CreatePalette(&lp);
}

}  // namespace

TEST(SceneDraw, FromAboveTheFloorShowsThroughThePaletteAndHidingFloorsTakesItAway) {
  for (int shown : {0x4000, 0}) {
    SCOPED_TRACE(shown);
    loadFixture t(1);
    boxRoom room(t);
    t.view.makeDevTrans(location3(60, 60, 48), 30, 40, 0, 300, 0);
    t.scene.shaded = 1;
    t.scene.displayed = static_cast<int16>(shown);
    // On the screen: palette indexes of the plan's palette.
    HPALETTE pal = planPalette(t.p);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(nullptr, 400, 300);
    SelectObject(dc, bm);
    SelectPalette(dc, pal, FALSE);
    RECT all{0, 0, 400, 300};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int stage = 1;
    t.scene.drawPlan(dc, all, stage, 1);
    EXPECT_EQ(modelCheck::check(t.model()), "");
    EXPECT_EQ(t.loaded(room.floor), shown != 0);
    // The middle of the floor lies under the window's centre.
    const COLORREF centre = GetPixel(dc, 200, 150);
    if (shown)
      EXPECT_EQ(centre, paletteColor(t.p, room.floor->colorByte));
    else
      EXPECT_NE(centre, paletteColor(t.p, room.floor->colorByte));
    DeleteDC(dc);
    DeleteObject(bm);
    DeleteObject(pal);
  }
}

// A camera in a block of rooms with low walls, which hide the floors and the walls behind them:
// the drawing, which leaves out what nearer fills hide whole, is pixel for pixel the drawing of
// every polygon of the display list in order.
TEST(SceneDraw, LeavingOutHiddenPolygonsChangesNoPixel) {
  cameraFixture t;
  const float H = 40, S = 120;
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) {
      const float x = S * i - 3.5f * S, y = S * j + 60;
      const location3 c[4] = {{x, y, 0}, {x + S, y, 0}, {x + S, y + S, 0}, {x, y + S, 0}};
      for (int k = 0; k < 4; ++k) {
        const location3 a = c[k], b = c[(k + 1) % 4];
        surface* w = t.add({a, b, {b.x, b.y, H}, {a.x, a.y, H}}, 50, k, kEdgeWallFace);
        w->colorByte = static_cast<BYTE>(8 * (k + 1) + 2);
      }
      t.add({c[3], c[2], c[1], c[0]}, 60, 0)->colorByte = 8 * 9 + 4;
    }
  t.scene.shaded = 1;
  HPALETTE pal = planPalette(t.p);
  HDC dc[2];
  HBITMAP bm[2];
  RECT all{0, 0, 400, 300};
  for (int i = 0; i < 2; ++i) {
    dc[i] = CreateCompatibleDC(nullptr);
    bm[i] = CreateCompatibleBitmap(nullptr, 400, 300);
    SelectObject(dc[i], bm[i]);
    SelectPalette(dc[i], pal, FALSE);
    FillRect(dc[i], &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  int stage = 1;
  t.scene.drawPlan(dc[0], all, stage, 1);
  EXPECT_GE(t.scene.displayList.numNodes(), 64);
  surfScan d(t.scene.displayList);
  while (surface* s = d.next()) drawSurf(dc[1], s);
  int differing = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) differing += GetPixel(dc[0], x, y) != GetPixel(dc[1], x, y);
  EXPECT_EQ(differing, 0);
  for (int i = 0; i < 2; ++i) {
    DeleteDC(dc[i]);
    DeleteObject(bm[i]);
  }
  DeleteObject(pal);
}

// ---------------------------------------------------------------------------------------------
// Walls between a camera and what it looks at.

namespace {

struct blockFixture : planFixture {
  viewScene scene{&p, 2};
  devTrans3 view{400, 300};
  blockFixture() {
    debugValDefaults();
    // A camera at the origin, eye 60 inches up, looking north.
    view.makeDevTransP(pvector(location(0, 0), location(0, 100), 0), 60);
    view.perspective = 1;
    view.setDevPers();
    view.subPixel = 16;
    view.clipState = 1;
    scene.sceneModel->cameras[scene.sceneSlot] =
        cHeapNew(new camera(pvector(location(0, 0), location(0, 100), 0), -1), 7199);
    conv3D = &view;
    vScene = &scene;
  }
  ~blockFixture() {
    scene.clear();
    conv3D = nullptr;
    vScene = nullptr;
  }
  camera& cam() { return *scene.sceneModel->cameras[scene.sceneSlot]; }
};

}  // namespace

TEST(SceneLoad, WallsCloseInFrontOfACameraBlockItsViewUnlessItLooksThroughTheirDoor) {
  blockFixture f;
  wall* across = f.stroke(-50, 30, 50, 30);     // 30 inches ahead: within the 48 of "Remove Wall within"
  wall* farAway = f.stroke(-50, 100, 50, 100);  // too far to remove
  wall* along = f.stroke(10, -20, 10, 80);      // runs with the view
  wall* behind = f.stroke(-50, -30, 50, -30);   // behind the eye
  wall* withDoor = f.stroke(-50, 20, 50, 20);   // its door lies on the view line
  ASSERT_TRUE(across && farAway && along && behind && withDoor);
  wallDoor(50, 32, leftSide, withDoor, 0);
  f.scene.sceneModel->setup();  // the walls came after the model
  EXPECT_EQ(f.scene.getBlockingWall(), 1);
  EXPECT_EQ(f.scene.blockingWalls[0], across);
  EXPECT_EQ(f.scene.blockingWalls[1], nullptr);

  // Told to remove open walls too, the wall with the door goes as well.
  f.cam().removeOpenWalls = 1;
  EXPECT_EQ(f.scene.getBlockingWall(), 2);
  EXPECT_EQ(f.scene.blockingWalls[1], withDoor);
  f.cam().removeOpenWalls = 0;

  // A face of the blocking wall is culled in this view and not loaded; another wall's stays.
  surface* s[2] = {};
  const wall* owners[2] = {across, farAway};
  for (int i = 0; i < 2; ++i) {
    const float y = i == 0 ? 27 : 97;
    const location3 v[4] = {{50, y, 0}, {-50, y, 0}, {-50, y, 96}, {50, y, 96}};
    const int16 flags[4] = {1, 1, 1, 1};
    s[i] = plan3D::makeGenSurf(f.scene.sceneModel, v, flags, 4, 0);
    ASSERT_NE(s[i], nullptr);
    s[i]->partCode = 50;
    s[i]->ownerNo = owners[i]->wallNo;
    s[i]->edgeBits = static_cast<uint16>(s[i]->edgeBits | kEdgeWallFace | kEdgeWallSide1);
  }
  RECT r{0, 0, 400, 300};
  setWorkingTransforms(f.view);
  EXPECT_EQ(f.scene.loadDevice(r), 1);
  EXPECT_LT(f.scene.displayList.position(s[0]), 0);
  EXPECT_TRUE(s[0]->cullBits & (1 << f.scene.sceneSlot));
  EXPECT_GE(f.scene.displayList.position(s[1]), 0);
  EXPECT_EQ(modelCheck::check(*f.scene.sceneModel), "");
}
