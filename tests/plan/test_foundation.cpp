// Deriving floor 0 and upper floors: foundation walls under the outline at the foundation's thickness with inner faces kept, collinear faces merged, short corner walls removed, garage doors carried over, and the footings drawn and restored.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "curvelines.h"
#include "dimenfixture.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "items/door.h"
#include "walldoor.h"
#include "plan/curvewall.h"
#include "plan/foundation.h"
#include "plan/room.h"
#include "platform/gdirecord.h"
#include "roomcheck.h"

using namespace roomPlan;

namespace {

struct Derive : ::testing::Test, dimenFixture {
  plan* made = nullptr;
  ~Derive() override {
    if (made) {
      masterPlan* keep = cPlan;
      cPlan = made;
      cHeapDelete(made);
      cPlan = keep;
    }
  }
  plan* derive(foundation* f) {
    p.updateRooms(1);
    made = p.masterFoundation(f);
    EXPECT_EQ(cPlan, &p) << "the source stays the current plan";
    EXPECT_EQ(wAp->mPlan, &p);
    return made;
  }
  static std::vector<wall*> walls(plan* q) {
    std::vector<wall*> out;
    alistScan s(q->wallArray);
    while (lobject* o = s.next()) out.push_back(static_cast<wall*>(o));
    return out;
  }
  // The corner points of a plan's walls, rounded to a hundredth.
  static std::set<std::pair<long, long>> corners(plan* q) {
    std::set<std::pair<long, long>> c;
    for (wall* w : walls(q))
      for (whichEnd e : {startEnd, endEnd}) {
        const location a = w->getLoc(e);
        c.insert({std::lround(a.x * 100), std::lround(a.y * 100)});
      }
    return c;
  }
  static std::set<std::pair<long, long>> box4(double x0, double y0, double x1, double y1) {
    return {{std::lround(x0 * 100), std::lround(y0 * 100)}, {std::lround(x1 * 100), std::lround(y0 * 100)},
            {std::lround(x1 * 100), std::lround(y1 * 100)}, {std::lround(x0 * 100), std::lround(y1 * 100)}};
  }
  static int innerRooms(plan* q, int& outlines) {
    int n = 0;
    outlines = 0;
    alistScan s(q->roomList);
    while (lobject* o = s.next()) (static_cast<room*>(o)->isOutline() ? outlines : n)++;
    return n;
  }
};

TEST_F(Derive, FloorZeroOfARectangleKeepsTheInnerFaces) {
  box(*this, 0, 0, 240, 120);
  plan* q = derive(new foundation);
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(walls(q).size(), 4u);
  for (wall* w : walls(q)) EXPECT_EQ(w->thick, 8 * 16);
  // A 6-inch house wall and an 8-inch foundation wall: the line moves 1 inch outward.
  EXPECT_EQ(corners(q), box4(-1, -1, 241, 121));
  int outlines = 0;
  EXPECT_EQ(innerRooms(q, outlines), 1);
  EXPECT_EQ(outlines, 1);
  EXPECT_EQ(q->foundSetup->ownerPlan, q);
  cPlan = q;
  EXPECT_EQ(roomCheck::check(*q), "");
  cPlan = &p;
}

TEST_F(Derive, AnUpperFloorTakesTheSourceWallsLinesAndThickness) {
  box(*this, 0, 0, 240, 120);
  plan* q = derive(nullptr);
  ASSERT_EQ(walls(q).size(), 4u);
  for (wall* w : walls(q)) EXPECT_EQ(w->thick, 6 * 16);
  EXPECT_EQ(corners(q), box4(0, 0, 240, 120));
  EXPECT_EQ(q->foundSetup, nullptr);
}

TEST_F(Derive, CollinearFacesOfATeeGiveOneFoundationWall) {
  box(*this, 0, 0, 240, 120);
  stroke(120, 0, 120, 120);
  // The bottom and top walls broken at the tee as well: two collinear outline faces each.
  location a(120, 0), b(120, 120);
  p.wallBreak(nullptr, a, nullptr);
  p.wallBreak(nullptr, b, nullptr);
  plan* q = derive(new foundation);
  EXPECT_EQ(walls(q).size(), 4u);
  EXPECT_EQ(corners(q), box4(-1, -1, 241, 121));
}

TEST_F(Derive, AShortCornerWallIsRemovedAndItsNeighboursMeet) {
  // The corner at (240, 0) cut by a 5 x 5 diagonal.
  stroke(0, 0, 235, 0);
  stroke(235, 0, 240, 5);
  stroke(240, 5, 240, 120);
  stroke(240, 120, 0, 120);
  stroke(0, 120, 0, 0);
  plan* q = derive(new foundation);
  EXPECT_EQ(walls(q).size(), 4u);
  EXPECT_EQ(corners(q), box4(-1, -1, 241, 121));
  for (wall* w : walls(q)) EXPECT_EQ(w->vert(0)->wallsHere.numNodes(), 2) << "both neighbours share the corner";
}

TEST_F(Derive, WallsOfArbitraryDirectionsAreNeverTakenForParallel) {
  // Two roof-like faces of no standard direction meet at (120, 132): codes 0 and 0.
  stroke(0, 0, 240, 0);
  stroke(240, 0, 240, 120);
  stroke(240, 120, 120, 132);
  stroke(120, 132, 0, 120);
  stroke(0, 120, 0, 0);
  ASSERT_EQ(wallCount(), 5);
  plan* q = derive(new foundation);
  EXPECT_EQ(walls(q).size(), 5u) << "the two slanted faces stay two walls";
  q = nullptr;
  cPlan = made;
  cHeapDelete(made);
  cPlan = &p;
  made = p.masterFoundation(nullptr);
  EXPECT_EQ(walls(made).size(), 5u);
  EXPECT_EQ(corners(made).count({12000, 13200}), 1u) << "the upper floor keeps the apex";
}

// Three sides of a 200 x 100 house closed on the north by a half circle of radius 100: the
// derived floor has a curve of its own, leaving its corners northward as the house's does, at
// the new floor's thickness and joined to the straight walls at both ends.
TEST_F(Derive, ACurvedOutsideWallGivesACurvedWallBelow) {
  p.snapDist = 5.5;
  stroke(0, 100, 0, 0, 4);
  stroke(0, 0, 200, 0, 4);
  stroke(200, 0, 200, 100, 4);
  ASSERT_NE(FormCurveWall(endLine(200, 100, 0, 1), endLine(0, 100, 0, 1)), nullptr);
  ASSERT_EQ(faults(false), "");
  for (bool found : {true, false}) {
    if (made) {
      cPlan = made;
      cHeapDelete(made);
      cPlan = &p;
      made = nullptr;
    }
    plan* q = derive(found ? new foundation : nullptr);
    ASSERT_NE(q, nullptr);
    std::vector<curveWall*> curves;
    for (wall* w : walls(q))
      if (w->which() == cc::curveWall) curves.push_back(static_cast<curveWall*>(w));
    ASSERT_EQ(walls(q).size(), 4u) << found;
    ASSERT_EQ(curves.size(), 1u) << found;
    curveWall* c = curves[0];
    EXPECT_EQ(c->thick, found ? 8 * 16 : 4 * 16);
    ASSERT_EQ(c->numVerts(), 2);
    for (int e = 0; e < 2; ++e) {
      EXPECT_EQ(c->vert(e)->wallsHere.numNodes(), 2) << found << " end " << e;
      const location at = c->arc.endLine[e].getLoc(startEnd);
      EXPECT_NEAR(at.x, c->vert(e)->x, 1e-6);
      EXPECT_NEAR(at.y, c->vert(e)->y, 1e-6);
      EXPECT_NEAR(c->arc.endLine[e].unitVector().y, 1.0, 1e-9) << "it leaves its corners northward";
    }
    // The corners lie 2 inches out where an 8-inch wall keeps the inner face of a 4-inch one.
    const double out = found ? 2.0 : 0.0;
    const double x0 = std::min(c->vert(0)->x, c->vert(1)->x), x1 = std::max(c->vert(0)->x, c->vert(1)->x);
    EXPECT_NEAR(x0, -out, 1e-6);
    EXPECT_NEAR(x1, 200 + out, 1e-6);
    EXPECT_NEAR(c->arc.junction.y - c->vert(0)->y, 100 + out, 1e-6) << "a half circle again";
    cPlan = q;
    EXPECT_EQ(planCheck::check(*q, false), "") << found;
    EXPECT_EQ(roomCheck::check(*q), "") << found;
    cPlan = &p;
  }
}

TEST_F(Derive, AGarageDoorComesOverUnlessTooNearTheEnd) {
  box(*this, 0, 0, 240, 120);
  wall* bottom = nullptr;
  for (wall* w : walls(&p))
    if (std::fabs(w->location::y) < 0.01 && std::fabs(w->eGety()) < 0.01) bottom = w;
  ASSERT_NE(bottom, nullptr);
  const bool fromLeft = bottom->location::x < 1;
  auto pos = [&](double x) { return fromLeft ? x : 240 - x; };
  door* big = wallDoor(pos(120), 96, rightSide, bottom, 339);
  big->side = 0;
  door* nearEnd = wallDoor(pos(4), 4, rightSide, bottom, 335);
  nearEnd->side = 0;
  p.updateRooms(1);
  roomAt(p, 120, 60)->setType(0, 26);  // GARAGE
  plan* q = derive(new foundation);
  std::vector<opening*> doors;
  for (wall* w : walls(q))
    for (pnode* n = w->openList.get(); n; n = n->next) doors.push_back(static_cast<opening*>(n->item));
  ASSERT_EQ(doors.size(), 1u) << "the door 5 inches from the foundation wall's end has no counterpart";
  EXPECT_EQ(doors[0]->width, 96);
  const location c = doors[0]->owner->locAlong(doors[0]->pos, startEnd);
  EXPECT_NEAR(c.x, 120, 1e-6);
  EXPECT_NEAR(c.y, -1, 1e-6);
}

TEST_F(Derive, NoGarageNoDoor) {
  box(*this, 0, 0, 240, 120);
  wall* w0 = walls(&p)[0];
  door* d = wallDoor(w0->vGetlength() / 2, 36, rightSide, w0, 335);
  d->side = 0;
  plan* q = derive(new foundation);
  for (wall* w : walls(q)) EXPECT_EQ(w->openList.numNodes(), 0);
}

// An opening whose depth never settles where it is asked.
struct stubborn : opening {
  int calls = 0;
  void setDepth(double d) override {
    ++calls;
    depth = d * 0.5 + 1;
  }
};
struct obliging : opening {
  void setDepth(double d) override { depth = d - 0.25 * (d - 12); }
};

TEST(FitDepth, SettlesOrGivesUp) {
  obliging o;
  EXPECT_LT(fitDepth(&o, 18), 20);
  EXPECT_NEAR(o.depth, 18, 0.0005);
  stubborn s;
  fitDepth(&s, 1e30);
  EXPECT_LE(s.calls, 64) << "a depth that never settles ends the tries";
}

struct Footings : ::testing::Test, dimenFixture {
  devTrans view{400, 300, 400, 300};
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 400, 300);
  genTrans* savedConv = conv;
  graphics* savedG = cG;
  graphics g;
  Footings() {
    conv = &view;
    slots[0].conv = &view;
    cG = &g;
  }
  ~Footings() override {
    DeleteDC(dc);
    conv = savedConv;
    cG = savedG;
  }
  long lines() { return static_cast<long>(rec.named("LineTo").size()); }
};

TEST_F(Footings, WallsAreWidenedForTheDrawingAndRestored) {
  wall* interior = plain(0, 0, 100, 0, 6);
  wall* found = plain(0, 50, 100, 50, 8);
  wall* thin = plain(0, 100, 100, 100, 3.5);
  slots[0].displayed |= 0x4000;
  const unsigned shown = slots[0].displayed;
  p.drawFootings(dc, 18);
  EXPECT_EQ(interior->thick, 96);
  EXPECT_EQ(found->thick, 128);
  EXPECT_EQ(thin->thick, 56);
  EXPECT_EQ(slots[0].displayed, shown) << "the hatching flag is back";
  EXPECT_EQ(g.footingsDrawn, 0);
  EXPECT_EQ(graphics::penDepth(), 0);
  // The thin wall alone draws nothing.
  rec.clear();
  cHeapDelete(interior);
  cHeapDelete(found);
  p.drawFootings(dc, 18);
  EXPECT_EQ(lines(), 0);
}

TEST_F(Footings, ACurvedFoundationWallHasItsFootingToo) {
  p.snapDist = 5.5;
  curveWall* c = FormCurveWall(endLine(100, 0, 0, 1), endLine(0, 0, 0, 1));
  ASSERT_NE(c, nullptr);
  c->thick = 8 * 16;
  auto widths = [&] {
    std::multiset<int> w;
    for (const plat::GdiCall& a : rec.named("Arc")) w.insert(a.args.at(2) - a.args.at(0));
    return w;
  };
  rec.clear();
  c->draw(dc);
  const std::multiset<int> own = widths();
  rec.clear();
  p.drawFootings(dc, 18);
  ASSERT_FALSE(rec.named("Arc").empty()) << "the footing follows the curve";
  EXPECT_NE(widths(), own) << "at the footing's width";
  for (const plat::GdiCall& a : rec.named("Arc")) EXPECT_EQ(a.pen.lopnStyle, PS_DASH);
  EXPECT_EQ(c->thick, 8 * 16);
}

TEST_F(Footings, NarrowDoorsAndWindowsAreCrossedWideDoorsBreakTheFooting) {
  wall* w = plain(0, 0, 200, 0, 8);
  door* d = wallDoor(50, 32, rightSide, w, 335);
  rec.clear();
  d->drawFoundDoor(dc, 18);
  EXPECT_EQ(lines(), 2) << "36 >= 32: the footing runs across";
  door* g96 = wallDoor(150, 96, rightSide, w, 339);
  rec.clear();
  g96->drawFoundDoor(dc, 18);
  ASSERT_EQ(lines(), 6) << "two returns of three lines";
  // The first return runs 9 inches into the opening from its edge at 102.
  const std::vector<plat::GdiCall> to = rec.named("LineTo");
  const location e0 = view.toDev(location(102, 0)), e9 = view.toDev(location(111, 0));
  EXPECT_EQ(to[0].args[0], static_cast<int>(e9.x));
  EXPECT_NE(to[0].args[0], static_cast<int>(e0.x));
}

}  // namespace

namespace {

// A house of a room and a garage, turned to every standard direction: the derived floor holds a
// sound wall network and room rings, foundation walls of the set thickness and one stem wall.
TEST(DeriveTurned, EveryStandardDirectionGivesASoundFoundation) {
  for (int k = 0; k < 24; ++k) {
    struct turned : Derive {
      void TestBody() override {}
    } f;
    const double a = k * M_PI / 12, c = std::cos(a), s = std::sin(a);
    auto at = [&](double x, double y) { return location(100 + x * c - y * s, 100 + x * s + y * c); };
    const location corners[4] = {at(0, 0), at(360, 0), at(360, 240), at(0, 240)};
    for (int i = 0; i < 4; ++i) f.stroke(corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
    const location m0 = at(240, 0), m1 = at(240, 240);
    f.stroke(m0.x, m0.y, m1.x, m1.y);
    f.p.updateRooms(1);
    const location g = at(300, 120);
    room* garage = roomAt(f.p, g.x, g.y);
    ASSERT_NE(garage, nullptr) << k;
    garage->setType(0, 26);
    plan* q = f.derive(new foundation);
    EXPECT_EQ(Derive::walls(q).size(), 5u) << "direction " << k;
    for (wall* w : Derive::walls(q)) EXPECT_EQ(w->thick, 128) << k;
    cPlan = q;
    EXPECT_EQ(planCheck::check(*q), "") << k;
    EXPECT_EQ(roomCheck::check(*q), "") << k;
    cPlan = &f.p;
    EXPECT_FALSE(f.shown(30011)) << k;
  }
}

// The curved house of ACurvedOutsideWallGivesACurvedWallBelow turned to every standard
// direction: the curve below is made and joined into a sound network and room rings.
TEST(DeriveTurned, ACurvedWallBelowAtEveryStandardDirection) {
  for (int k = 0; k < 24; ++k) {
    struct turned : Derive {
      void TestBody() override {}
    } f;
    f.p.snapDist = 5.5;
    const double a = k * M_PI / 12, c = std::cos(a), s = std::sin(a);
    auto at = [&](double x, double y) { return location(100 + x * c - y * s, 100 + x * s + y * c); };
    const location p0 = at(0, 100), p1 = at(0, 0), p2 = at(200, 0), p3 = at(200, 100);
    f.stroke(p0.x, p0.y, p1.x, p1.y, 4);
    f.stroke(p1.x, p1.y, p2.x, p2.y, 4);
    f.stroke(p2.x, p2.y, p3.x, p3.y, 4);
    ASSERT_NE(FormCurveWall(endLine(p3.x, p3.y, -s, c), endLine(p0.x, p0.y, -s, c)), nullptr) << k;
    ASSERT_EQ(f.faults(false), "") << k;
    plan* q = f.derive(new foundation);
    ASSERT_NE(q, nullptr) << k;
    int curves = 0;
    for (wall* w : Derive::walls(q)) curves += w->which() == cc::curveWall;
    EXPECT_EQ(Derive::walls(q).size(), 4u) << k;
    EXPECT_EQ(curves, 1) << k;
    cPlan = q;
    EXPECT_EQ(planCheck::check(*q, false), "") << k;
    EXPECT_EQ(roomCheck::check(*q), "") << k;
    cPlan = &f.p;
  }
}

}  // namespace
