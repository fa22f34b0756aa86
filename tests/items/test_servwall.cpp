// Electrical items and their walls: items stay put in the plan when a wall's start moves and go
// when an end is drawn back past them; a click at a bay or bow window standing on the floor puts
// the item on the window's face; the room on the item's own face decides a bathroom or outdoor
// type.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>

#include "../plan/planfixture.h"
#include "../plan/roomcheck.h"
#include "CADN/fixtheader.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/editservice.h"
#include "servclick.h"
#include "items/nwindow.h"
#include "items/service.h"

namespace {

struct ServWallTest : ::testing::Test, planFixture {
  ~ServWallTest() override { service::initArray(); }
  static bool holds(wall* w, service* s) { return w->servList.position(s) >= 0; }
  static service* click(int kind, double x, double y) { return servClick(kind, x, y); }
  // Moves end e of w by s inches along the wall (negative: back toward the other end's side).
  static void moveEnd(wall* w, int e, double s) {
    const vector u = w->unitVector();
    const location a = w->getLoc(static_cast<whichEnd>(e));
    vector d(a, location(a.x + u.x * s, a.y + u.y * s), 0);
    w->extendAlong(static_cast<whichEnd>(e), d);
  }
};

TEST_F(ServWallTest, AnEndDrawnBackDeletesTheItemsPastItAndAMovedStartKeepsTheOthersInPlace) {
  struct row {
    int end;
    double by;        // along the wall's direction
    double margin;    // a window on the wall adds its trim width
    double alongs[4];
    bool kept[4];
  };
  // h = 3 for a 6-inch wall; the window's trim width is the plan's, 3.5.
  const row rows[] = {
      {1, -40, 0, {100, 196, 198, 230}, {true, true, false, false}},
      {1, -40, 3.5, {100, 193, 194, 230}, {true, true, false, false}},
      {1, 30, 0, {100, 196, 198, 238}, {true, true, true, true}},
      {0, 30, 0, {20, 33.5, 32, 230}, {false, true, false, true}},
      {0, 30, 3.5, {20, 37, 36, 230}, {false, true, false, true}},
      {0, -30, 0, {1, 20, 100, 239}, {true, true, true, true}},
  };
  for (const row& r : rows) {
    wall* w = stroke(0, 0, 240, 0);
    if (r.margin > 0) {
      auto* win = new nwindow(120, 30, leftSide, w);
      w->openAdd(win);
      ASSERT_DOUBLE_EQ(win->getTrimWidth(), r.margin);
    }
    service* items[4];
    location at[4];
    for (int i = 0; i < 4; ++i) {
      items[i] = new service(1, w, r.alongs[i], static_cast<whichSide>(i % 2), 12);
      at[i] = items[i]->servPosition();
    }
    moveEnd(w, r.end, r.by);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(holds(w, items[i]), r.kept[i]) << "end " << r.end << " by " << r.by << " item " << i;
      if (!r.kept[i] || !holds(w, items[i])) continue;
      // Kept items stand where they stood in the plan.
      EXPECT_NEAR(items[i]->servPosition().x, at[i].x, 1e-4) << r.end << " " << r.by << " " << i;
      EXPECT_NEAR(items[i]->servPosition().y, at[i].y, 1e-4);
    }
    EXPECT_EQ(checkRings(&p), "");
    p.clear();
    cPlan = &p;
  }
}

TEST_F(ServWallTest, AnItemDeletedWithAnEndLeavesItsRingWellFormed) {
  wall* w = stroke(0, 0, 240, 0);
  auto* sw = new service(4, w, 20, leftSide, 48);
  auto* light = new service(3, w, 230, leftSide, 72);
  auto* other = new service(3, location(100, 100), 96);
  ASSERT_EQ(connectItems(sw, light), 0);
  ASSERT_EQ(connectItems(light, other), 0);
  moveEnd(w, 1, -30);
  EXPECT_FALSE(holds(w, light));
  EXPECT_EQ(sw->ringSize(), 2);
  EXPECT_EQ(checkRings(&p), "");
}

TEST_F(ServWallTest, AnEndToldOfAMoveItDidNotMakeKeepsTheItemsBesideIt) {
  // Joining and breaking walls tell the openings of ends already in place.
  wall* w = stroke(0, 0, 240, 0);
  auto* a = new service(1, w, 1, leftSide, 12);
  auto* b = new service(1, w, 239, leftSide, 12);
  w->moveOpening(0, w->getLoc(startEnd));
  w->moveOpening(1, w->getLoc(endEnd));
  EXPECT_TRUE(holds(w, a));
  EXPECT_TRUE(holds(w, b));
  EXPECT_FLOAT_EQ(a->along, 1);
}

TEST_F(ServWallTest, RandomEndMovesAtEveryStandardDirectionKeepItemsOnTheirWallAndInPlace) {
  std::mt19937 rng(11);
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  int deleted = 0, kept = 0;
  for (int dir = 0; dir < 24; ++dir) {
    const double a = dir * 15.0 * std::numbers::pi / 180.0;
    const location o(1000.0 * (dir % 6), 1000.0 * (dir / 6));
    wall* w = stroke(o.x, o.y, o.x + 240 * std::cos(a), o.y + 240 * std::sin(a));
    ASSERT_NE(w, nullptr);
    const double h = w->halfthick();
    std::vector<std::pair<service*, location>> items;
    for (int i = 0; i < 8; ++i) {
      auto* s = new service(i % 2 ? 3 : 1, w, real(h, w->vGetlength() - h), static_cast<whichSide>(i % 2), 12);
      items.push_back({s, s->servPosition()});
    }
    for (int i = 1; i < 8; i += 2) ASSERT_EQ(connectItems(items[i - 1].first, items[i].first), 0);
    for (int step = 0; step < 30; ++step) {
      const int e = step % 2 ? 1 : static_cast<int>(rng() % 2);
      // By how much the wall shortens (negative: grows); it stays at least 40 inches long.
      double by = real(-40, 40);
      if (w->vGetlength() < 80) by = -std::fabs(by);
      moveEnd(w, e, e == 0 ? by : -by);
      const double len = w->vGetlength();
      std::set<service*> live;
      for (pnode* n = w->servList.get(); n; n = n->next) live.insert(static_cast<service*>(n->item));
      for (auto it = items.begin(); it != items.end();) {
        if (!live.count(it->first)) {
          ++deleted;
          it = items.erase(it);
          continue;
        }
        service* s = it->first;
        EXPECT_GE(s->along, h - 1e-3) << dir << " " << step;
        EXPECT_LE(s->along, len - h + 1e-3) << dir << " " << step;
        EXPECT_NEAR(s->servPosition().x, it->second.x, 1e-3) << dir << " " << step;
        EXPECT_NEAR(s->servPosition().y, it->second.y, 1e-3) << dir << " " << step;
        ++it;
      }
      ASSERT_EQ(checkRings(&p), "") << dir << " " << step;
    }
    kept += static_cast<int>(items.size());
  }
  EXPECT_GT(deleted, 24);
  EXPECT_GT(kept, 24);
}

TEST_F(ServWallTest, AClickAtAFloorLevelBayOrBowPutsTheOutletOnTheWindowsFace) {
  for (int kind = 0; kind < 2; ++kind) {
    for (int bottom : {0, 18}) {
      wall* w = stroke(0, 0, 240, 0);
      opening* o = nullptr;
      if (kind == 0)
        o = new bayWindow(120, 60, leftSide, w);
      else
        o = new bowWindow(120, 70, leftSide, w, 5);
      w->openAdd(o);
      o->bottom = static_cast<int16>(bottom);
      ASSERT_GT(o->depth, 6);
      // Just outside the window's front, at its middle.
      const double front = w->halfthick(0) + o->depth;
      service* s = click(0, 121, front + 1);
      ASSERT_NE(s, nullptr) << kind << " " << bottom;
      EXPECT_EQ(s->wall, w) << kind << " " << bottom << ": a wall outlet, not one on the floor";
      EXPECT_EQ(s->height, 12);
      EXPECT_EQ(s->side, 0);
      // Standing on the front: out by the window's depth from the wall's face; a sill keeps it on
      // the wall.
      EXPECT_NEAR(s->offset, bottom == 0 ? -o->depth : 0.0, 0.05) << kind;
      location base;
      vector out, across;
      s->getServLocs(base, out, across);
      EXPECT_NEAR(base.y, bottom == 0 ? front : w->halfthick(0), 0.05) << kind;
      // The same click picks it again.
      location again(121.0, front + 1);
      EXPECT_EQ(editService::find(again), s);
      // Inside a window down to the floor, by its front, the outlet faces the room.
      if (bottom == 0) {
        service* in = click(0, 110, front - 2 * w->halfthick(0) - 1);
        ASSERT_NE(in, nullptr) << kind;
        EXPECT_EQ(in->wall, w);
        EXPECT_EQ(in->side, 1) << kind;
        EXPECT_LT(in->offset, -o->depth / 2) << kind;
      }
      EXPECT_EQ(checkRings(&p), "");
      p.clear();
      cPlan = &p;
    }
  }
}

TEST_F(ServWallTest, OnTheSidesOfABayAndABowTheItemStandsLessFarOut) {
  wall* w = stroke(0, 0, 400, 0);
  auto* bay = new bayWindow(100, 60, rightSide, w);
  w->openAdd(bay);
  auto* bow = new bowWindow(300, 70, rightSide, w, 5);
  w->openAdd(bow);
  // A bay's front runs straight; past it the 45-degree sides come back an inch per inch.
  const double f = bay->bayWalls[2].vGetlength() / 2 - bay->mitre[0];
  struct row {
    opening* o;
    double a;
    double offset;
  };
  const double r = bow->radius - w->halfthick(0);
  const double q = 20 / r;
  for (const row& c : {row{bay, 0, bay->depth}, row{bay, f - 1, bay->depth}, row{bay, f + 5, bay->depth - 5},
                       row{bow, 0, bow->depth}, row{bow, 20, bow->depth - (1 - std::sqrt(1 - q * q)) * r}}) {
    double x = 0, off = 0;
    EXPECT_EQ(w->openAtLoc(c.o->pos + c.a, x, off), c.o);
    EXPECT_NEAR(x, c.o->pos + c.a, 1e-9);
    EXPECT_NEAR(off, c.offset, 1e-9) << c.o->which() << " " << c.a;
  }
  EXPECT_FALSE(shown(12341));
  // A bow whose arc is narrower than the point's distance from its middle has no root there.
  bow->radius = 15;
  double x = 0, off = 0;
  EXPECT_EQ(w->openAtLoc(bow->pos + 20, x, off), bow);
  EXPECT_TRUE(shown(12341));
  EXPECT_TRUE(std::isfinite(off));
}

TEST_F(ServWallTest, TheRoomOnTheItemsOwnFaceDecidesItsType) {
  for (int code : {1, 2, 50}) service::servArray[code] = new fixtHeader;
  // A bathroom at the start of the wall, a bedroom beyond the partition: the wall's faces are
  // measured from opposite ends, so a mirrored distance would find the other room.
  roomPlan::box(*this, 0, 0, 240, 120);
  stroke(80, 0, 80, 120);
  p.updateRooms(1);
  roomPlan::roomAt(p, 40, 60)->setType(0, 13);
  roomPlan::roomAt(p, 160, 60)->setType(0, 8);
  struct row {
    int kind;
    double x, y;
    int type;
  };
  for (const row& r : {row{0, 40, 4, 11}, row{0, 200, 4, 1}, row{0, 40, -4, 12}, row{0, 200, -4, 12},
                       row{3, 200, -4, 60}, row{3, 40, 4, 4}}) {
    service* s = click(r.kind, r.x, r.y);
    ASSERT_NE(s, nullptr) << r.x << " " << r.y;
    ASSERT_NE(s->wall, nullptr);
    EXPECT_GT(s->wall->vGetlength(), 200) << "the wall runs on past the partition";
    EXPECT_EQ(s->type, r.type) << r.kind << " at " << r.x << ", " << r.y;
    delete s;
  }
}

}  // namespace
