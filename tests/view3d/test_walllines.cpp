// Wall lines and the polygons made from them: the points of a line cut for an opening, the strips
// of a face with their drawn edges and labels, the panels below and above an opening, level polygons.
#include <gtest/gtest.h>

#include <vector>

#include "build3dfixture.h"
#include "geometry/classcode.h"

namespace {

// An opening that answers as a bay window, for the cut of a bay's own face.
struct bayLike : opening {
  // The class is otherwise a plain opening, so the cut can differ from a window's only through
  // this answer.
  int16 which() const override { return cc::bayWindow; }
};

// One wall line to build and what it must hold: z lists the heights from the bottom up, and flags
// has one entry for each height.
struct lineCase {
  const char* what;
  int kind;  // 0 none, 1 window, 2 bay
  int sill, head, openingSide, wallBot;
  std::vector<float> z;
  std::vector<int> flags;
};

}  // namespace

// A bay is cut 12 inches lower and 6 higher on its own face: 30 to 80 becomes 18 to 86. With 10 to
// 92 the cut would be -2 to 98, beyond the wall's 0 to 96 at both ends, so only the end points
// remain. In the same way a sill at the wall's bottom adds no point of its own, and a head at 100
// is dropped.
TEST(WallLine, PointsAndFlagsFollowTheOpeningTheWallBottomAndTheCeiling) {
  const lineCase cases[] = {
      {"no opening", 0, 0, 0, 0, 0, {0, 96}, {1, 0}},
      {"window 30 to 80", 1, 30, 80, 0, 0, {0, 30, 80, 96}, {2, 1, 4, 0}},
      {"door on a floor at 0", 1, 0, 80, 0, 0, {0, 80, 96}, {1, 4, 0}},
      {"door on an exterior face", 1, 0, 80, 0, -12, {-12, 0, 80, 96}, {2, 1, 4, 0}},
      {"head above the ceiling", 1, 30, 100, 0, 0, {0, 30, 96}, {2, 1, 0}},
      {"bay on its own face", 2, 30, 80, 0, 0, {0, 18, 86, 96}, {2, 1, 4, 0}},
      {"bay seen from the other face", 2, 30, 80, 1, 0, {0, 30, 80, 96}, {2, 1, 4, 0}},
      {"bay cut held inside the wall", 2, 10, 92, 0, 0, {0, 96}, {1, 0}},
  };
  build3DFixture f;
  for (const lineCase& c : cases) {
    // The bottom of the wall reaches the line through this global, not as an argument, so each
    // case has to set it before the call.
    gWallBot = static_cast<int16>(c.wallBot);
    nwindow win;
    bayLike bay;
    opening* o = c.kind == 1 ? static_cast<opening*>(&win) : c.kind == 2 ? static_cast<opening*>(&bay) : nullptr;
    if (o) o->bottom = static_cast<int16>(c.sill), o->top = static_cast<int16>(c.head), o->side = static_cast<int16>(c.openingSide);
    wallLines line[wallLines::maxPoints];
    int n = 0;
    getWallLocLine(location(10, 20), o, leftSide, line, n);
    ASSERT_EQ(n, int(c.z.size())) << c.what;
    for (int i = 0; i < n; ++i) {
      EXPECT_FLOAT_EQ(line[i].loc.z, c.z[i]) << c.what << " point " << i;
      EXPECT_EQ(line[i].flags, c.flags[i]) << c.what << " point " << i;
      EXPECT_FLOAT_EQ(line[i].loc.x, 10) << c.what;
      EXPECT_FLOAT_EQ(line[i].loc.y, 20) << c.what;
    }
  }
}

TEST(WallLine, TheHeightsOfTheTopAndBottomCanBeGiven) {
  build3DFixture f;
  nwindow win;
  win.bottom = 30, win.top = 80;
  wallLines line[wallLines::maxPoints];
  int n = 0;
  // The top is given before the bottom. The window's head at 80 lies above the given top of 50,
  // and the line is still expected to have four points.
  getWallLocLineS(location(0, 0), &win, leftSide, line, n, 50, 5);
  ASSERT_EQ(n, 4);
  EXPECT_FLOAT_EQ(line[0].loc.z, 5);
  EXPECT_FLOAT_EQ(line[3].loc.z, 50);
}

TEST(WallPolygon, AStripBesideAWindowDrawsOnlyTheJambBetweenSillAndHead) {
  build3DFixture f;
  nwindow win;
  win.bottom = 30, win.top = 80;
  wallLines a[wallLines::maxPoints], b[wallLines::maxPoints];
  int na = 0, nb = 0;
  getWallLocLine(location(0, 0), nullptr, leftSide, a, na);
  getWallLocLine(location(40, 0), &win, leftSide, b, nb);
  surface* s = createWallSurf(a, na, b, nb, startEnd);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(vertexCountOf(s), 6);
  // The outline starts at the top of line a, crosses to line b, goes down b through the head and
  // the sill, and returns along the bottom to a. Bit i of edgeBits stands for the edge from vertex
  // i to the next one. Bits 0x02 and 0x08 are missing, which are the parts of line b above the
  // head and below the sill.
  EXPECT_EQ(heightsOf(s), (std::vector<float>{96, 96, 80, 30, 0, 0}));
  EXPECT_FLOAT_EQ(vertexOf(s, 0).x, 0);
  EXPECT_FLOAT_EQ(vertexOf(s, 1).x, 40);
  EXPECT_FLOAT_EQ(vertexOf(s, 5).x, 0);
  // Top, jamb 80 to 30, bottom, and the plain edge up line a; markers of a wall face of side 0.
  EXPECT_EQ(s->edgeBits, 0x01 | 0x04 | 0x10 | 0x20 | 0x2000 | 0x4000);
  EXPECT_EQ(s->ownerNo, 7);
  EXPECT_EQ(s->partCode, 50);
  EXPECT_EQ(s->subIndex, 3);

  // Order 1 exchanges the lines; a face of side 1 carries its own marker, an end line none.
  gSideNo = 1;
  surface* r = createWallSurf(a, na, b, nb, endEnd);
  ASSERT_NE(r, nullptr);
  // Now the outline starts at line b, goes down a and climbs b. The jamb from 30 to 80 is the
  // fifth edge, hence 0x10, and the undrawn parts of b are 0x08 and 0x20.
  EXPECT_EQ(heightsOf(r), (std::vector<float>{96, 96, 0, 0, 30, 80}));
  EXPECT_FLOAT_EQ(vertexOf(r, 0).x, 40);
  EXPECT_EQ(r->edgeBits, 0x01 | 0x02 | 0x04 | 0x10 | 0x2000 | 0x8000);
  gSideNo = 2;
  surface* e = createWallSurf(a, na, a, na, startEnd);
  ASSERT_NE(e, nullptr);
  // The mask leaves only the markers: 0x2000 is on all three faces, 0x4000 belongs to side 0 and
  // 0x8000 to side 1.
  EXPECT_EQ(e->edgeBits & 0xE000, 0x2000);
}

TEST(WallPolygon, AWindowGetsAPanelBelowAndAPanelAboveBetweenItsJambs) {
  build3DFixture f;
  wall* w = f.stroke(0, 0, 240, 0);
  nwindow* win = build3DFixture::window(w, 100, 36, 30, 80);
  wallLines a[wallLines::maxPoints], b[wallLines::maxPoints];
  int na = 0, nb = 0;
  // The window is 36 wide around 100, so its jambs stand at 100 - 18 = 82 and 100 + 18 = 118.
  getWallLocLine(location(82, 3), win, leftSide, a, na);
  getWallLocLine(location(118, 3), win, leftSide, b, nb);
  surface* last = openingSurfaces(win, a, b, startEnd, 50);
  const std::vector<surface*> made = f.all();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(last, made[1]) << "the panel above is the last made";
  EXPECT_EQ(heightsOf(made[0]), (std::vector<float>{30, 30, 0, 0}));
  EXPECT_EQ(heightsOf(made[1]), (std::vector<float>{96, 96, 80, 80}));
  for (surface* s : made) {
    EXPECT_EQ(s->partCode, 50);
    EXPECT_EQ(s->subIndex, 3) << "a wall panel keeps its room";
    EXPECT_EQ(s->ownerNo, 7);
  }
  // The panel's first edge is the sill line and its third the bottom, so 0x4 alone means that the
  // sill line is left undrawn.
  EXPECT_EQ(made[0]->edgeBits & 0xF, 0x4) << "under trim the sill line is the stool's; the sides are jambs of no strip";
  EXPECT_EQ(made[1]->edgeBits & 0xF, 0x5) << "head line and top drawn";

  // Other part codes name the opening; trim off, a foundation opening or a garage door show the sill.
  const struct {
    // Goes into debugVal[2], which switches the trim on or off for the whole build.
    int trimOn;
    BYTE found;
    int code;
    bool sillDrawn;
  } cases[] = {{1, 0, 43, false}, {0, 0, 43, true}, {1, 255, 43, true}};
  for (const auto& c : cases) {
    // Without emptying the model, the panels of the case before would still be counted.
    f.model.clear3D(0);
    debugVal[2] = static_cast<int16>(c.trimOn);
    win->foundMark = c.found;
    openingSurfaces(win, a, b, startEnd, c.code);
    const std::vector<surface*> m = f.all();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0]->subIndex, 2) << "the opening's index";
    EXPECT_EQ(m[0]->partCode, c.code);
    EXPECT_EQ((m[0]->edgeBits & 1) != 0, c.sillDrawn) << "trim " << c.trimOn << " mark " << int(c.found);
  }
  win->foundMark = 0;
  // The setting is global and outlives this test, so trim is switched on again for the tests that
  // follow.
  debugVal[2] = 1;
}

TEST(WallPolygon, ADoorHasAPanelBelowOnlyWhereTheWallReachesBelowTheFloor) {
  build3DFixture f;
  wall* w = f.stroke(0, 0, 240, 0);
  for (int kind : {door::hinged, door::garage}) {
    // Both doors stay in the same wall, so they must not overlap: around 60 the opening runs from
    // 44 to 76, around 150 from 134 to 166.
    door* d = build3DFixture::doorIn(w, kind == door::garage ? 150 : 60, 32, kind);
    for (int bottom : {0, -12}) {
      f.model.clear3D(0);
      gWallBot = static_cast<int16>(bottom);
      wallLines a[wallLines::maxPoints], b[wallLines::maxPoints];
      int na = 0, nb = 0;
      getWallLocLine(location(d->pos - 16, 3.0), d, leftSide, a, na);
      getWallLocLine(location(d->pos + 16, 3.0), d, leftSide, b, nb);
      openingSurfaces(d, a, b, startEnd, 50);
      const std::vector<surface*> m = f.all();
      ASSERT_EQ(m.size(), bottom < 0 ? 2u : 1u) << "kind " << kind << " bottom " << bottom;
      // The panel above is made last, so it is at the back whether or not there is one below.
      EXPECT_EQ(heightsOf(m.back()), (std::vector<float>{96, 96, 80, 80}));
      if (bottom < 0) {
        EXPECT_EQ(heightsOf(m[0]), (std::vector<float>{0, 0, -12, -12}));
        EXPECT_EQ((m[0]->edgeBits & 1) != 0, kind == door::garage) << "a garage door has no threshold trim";
      }
    }
  }
}

TEST(HorizontalPolygon, EveryEdgeIsDrawnAndMoreThan80PointsAreRefused) {
  build3DFixture f;
  const location sq[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  surface* s = makeHorizSurface(sq, 12.5f, 4, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(vertexCountOf(s), 4);
  EXPECT_EQ(s->edgeBits & 0xF, 0xF);
  EXPECT_EQ(heightsOf(s), (std::vector<float>{12.5f, 12.5f, 12.5f, 12.5f}));
  surface* r = makeHorizSurface(sq, 0, 4, 1);
  ASSERT_NE(r, nullptr);
  // Reversed, the list starts with the last point (10, 0), followed by (10, 10).
  EXPECT_FLOAT_EQ(vertexOf(r, 0).x, 10) << "reversed";
  EXPECT_FLOAT_EQ(vertexOf(r, 1).y, 10);

  std::vector<location> many(81, location(0, 0));
  // The 81 points lie on a circle of radius 50. The last angle is 80 * 0.0775 = 6.2, just short of
  // a full turn, so no point repeats. The minus sign makes them run clockwise like the square
  // above.
  for (int i = 0; i < 81; ++i) many[i] = location(std::cos(i * 0.0775) * 50, -std::sin(i * 0.0775) * 50);
  const std::size_t before = f.all().size();
  EXPECT_EQ(makeHorizSurface(many.data(), 0, 81, 0), nullptr);
  EXPECT_TRUE(f.shown(1121));
  EXPECT_EQ(f.all().size(), before);
  // The first 80 of the same points are accepted, so the refusal above was due to the count and
  // not to the shape.
  EXPECT_NE(makeHorizSurface(many.data(), 0, 80, 0), nullptr);
}
