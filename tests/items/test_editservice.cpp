// The electrical tools: which item a click picks, what a click makes where, joining and
// splitting circuits, and random placing, connecting, moving and deleting on walls in each of the
// 24 standard directions keeping every ring well formed.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "../plan/planfixture.h"
#include "../plan/walldoor.h"
#include "cabinets/cabinet.h"
#include "geometry/devtrans.h"
#include "items/editservice.h"
#include "servclick.h"

namespace {

// Drives the electrical tools on a plan of bare walls and checks the items they leave behind.
// Items are made directly on a wall or through a simulated click, then joined, split, dragged or
// deleted, and checkRings walks the plan afterwards to confirm that the circuits are still well
// formed. A circuit is a ring of items with a marked head. arcs counts its links without the one
// that returns to the head, so a chain of three gives 2 and a lone item 0.
struct EditServiceTest : ::testing::Test, planFixture {
  static int arcs(service* s) {
    int n = 0;
    service* q = s;
    do {
      n += !q->next->ringHead;
      q = q->next;
    } while (q != s);
    return n;
  }
  static service* click(int kind, double x, double y) { return servClick(kind, x, y); }
};

TEST_F(EditServiceTest, AClickPicksTheItemWithinReachAndMakesANewOneBeyondIt) {
  wall* w = stroke(0, 0, 240, 0);
  auto* s = new service(1, w, 100, leftSide, 12);
  // At the same distance from the wall, 4 inches along from the item still hits and 5 misses. The
  // third point is on the opposite face, where an item on the left side must not be picked.
  location near(104, 5), far(105, 5), other(104, -5);
  EXPECT_EQ(editService::find(near), s);
  EXPECT_EQ(editService::find(far), nullptr);
  EXPECT_EQ(editService::find(other), nullptr);
  // The wall and side come from the last find, so this check has to follow the miss on the other
  // face directly.
  EXPECT_EQ(clWall, w);
  EXPECT_EQ(clSide, 1);  // below the wall: the right of its direction
  auto* f = new service(3, location(100, 100), 96);
  // Both points are 10 off in x; only y differs, so 7.9 is within reach and exactly 8 is already
  // outside.
  location in(110.0, 107.9), at(110.0, 108.0);
  EXPECT_EQ(editService::find(in), f);
  EXPECT_EQ(editService::find(at), nullptr);
}

TEST_F(EditServiceTest, WhatAClickMakesDependsOnTheWallAndTheKind) {
  wall* w = stroke(0, 0, 240, 0);
  service* out = click(0, 50, 4);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->wall, w);
  EXPECT_EQ(out->side, 0);
  EXPECT_NEAR(out->along, 50, 1e-4);
  EXPECT_EQ(out->height, 12);
  service* sw = click(3, 150, 4);
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(sw->height, 48);
  // Kind 3 needs a wall: in open floor it makes nothing and reports 14112, while kinds 0 and 2
  // below become free items at heights 0 and 96.
  EXPECT_EQ(click(3, 100, 100), nullptr);
  EXPECT_TRUE(shown(14112));
  service* floor = click(0, 100, 100);
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->wall, nullptr);
  EXPECT_EQ(floor->height, 0);
  service* ceiling = click(2, 150, 150);
  ASSERT_NE(ceiling, nullptr);
  EXPECT_EQ(ceiling->height, 96);
  EXPECT_EQ(checkRings(&p), "");
}

TEST_F(EditServiceTest, AClickOnADoorPlacesTheOutletAtItsNearerEdge) {
  wall* w = stroke(0, 0, 240, 0);
  wallDoor(120, 36, leftSide, w, 335);
  service* s = click(0, 125, 4);
  ASSERT_NE(s, nullptr);
  // The door spans 102 to 138; the click at 125 is 13 from the right edge and 23 from the left.
  EXPECT_NEAR(s->along, 138, 0.02);
}

TEST(EditService, AnOutletOverACabinetStandsSixInchesAboveTheFirstCabinetOfThatFace) {
  // Cabinets against face 1 (below the wall), their backs on it, 36 wide at 100 and 200.
  struct Cab {
    int type, height;
    double at;
  };
  struct Case {
    std::vector<Cab> list;  // in the face's list order
    double click;
    int height;
  };
  // A cabinet at 100 covers 82 to 118, so a click at 110 gives 30 + 6 = 36 and one at 130 falls
  // back to the wall height of 12. In the last case the 72-inch cabinet would give 78, which shows
  // that list order decides and not height.
  const Case cases[] = {
      {{{0, 30, 100}}, 110, 36},              // a 30-inch base cabinet
      {{{1, 84, 100}}, 90, 90},               // a full-height one
      {{{0, 30, 100}}, 130, 12},              // beyond its end: a wall outlet
      {{{0, 34, 200}, {0, 30, 100}}, 105, 36},  // the one that spans the click
      {{{0, 30, 100}, {2, 72, 100}}, 100, 36},  // two over one place: the first in the list
  };
  for (const Case& c : cases) {
    planFixture f;
    wall* w = f.stroke(0, 0, 300, 0);
    for (const Cab& k : c.list) {
      cabinet* cab = new cabinet(location(k.at, -w->halfthick(1)), 36, 24, k.height);
      cab->type = static_cast<cabType>(k.type);
      cab->listIndex = static_cast<int16>(f.p.cabList.pAdd(cab));
      // The link is made from both ends: the cabinet names its wall and face, and the wall's list
      // for that face takes the cabinet.
      cab->connect[0] = w;
      cab->connectSide[0] = rightSide;
      w->addCab(cab, 1);
    }
    // One inch beyond the face, so that the click falls on side 1, where the cabinets are.
    service* s = servClick(0, c.click, -w->halfthick(1) - 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->side, 1);
    EXPECT_EQ(s->height, c.height) << "click at " << c.click;
  }
}

TEST_F(EditServiceTest, ConnectingJoinsChainEndsAndRefusesTheRest) {
  wall* w = stroke(0, 0, 240, 0);
  auto* a = new service(4, w, 20, leftSide, 48);
  auto* b = new service(3, w, 80, leftSide, 72);
  auto* c = new service(3, w, 140, leftSide, 72);
  EXPECT_EQ(connectItems(a, b), 0);
  EXPECT_EQ(a->ringSize(), 2);
  EXPECT_EQ(arcs(a), 1);
  EXPECT_EQ(connectItems(b, c), 0);
  EXPECT_EQ(arcs(a), 2);
  EXPECT_EQ(checkRings(&p), "");
  // The head is asked for, not assumed to be a, because joining may leave another item as head.
  service* h = a->head();
  service* last = h->prev();
  service* middle = h->next;
  // Joining the two ends of one chain would close it into a loop, so it is refused with 14110. An
  // item inside a chain is refused with 14109, whichever argument it is.
  EXPECT_EQ(connectItems(h, last), 14110);
  auto* d = new service(3, w, 200, leftSide, 72);
  EXPECT_EQ(connectItems(middle, d), 14109);
  EXPECT_EQ(connectItems(d, middle), 14109);
  // A refused join must leave the item alone in its own ring.
  EXPECT_EQ(d->next, d);
  // Two chains joined at their heads: the second's order is turned, one head stays.
  auto* e = new service(3, w, 220, leftSide, 72);
  EXPECT_EQ(connectItems(d, e), 0);
  EXPECT_EQ(connectItems(h, d->head()), 0);
  EXPECT_EQ(h->ringSize(), 5);
  EXPECT_EQ(arcs(h), 4);
  EXPECT_EQ(checkRings(&p), "");
  // An item onto itself leaves its ring.
  EXPECT_EQ(connectItems(middle, middle), 0);
  EXPECT_EQ(middle->next, middle);
  EXPECT_EQ(h->ringSize(), 4);
  EXPECT_EQ(checkRings(&p), "");
}

TEST_F(EditServiceTest, DraggingMovesAnItemToAnotherWallOrFreeButASwitchStaysOnItsWall) {
  // A view of 1 pixel per inch: plan (x, y) is device (x, -y).
  devTrans view{400, 300, 400, 300};
  genTrans* savedConv = conv;
  conv = &view;
  // Packs a plan point as a mouse message does, x in the low word and the flipped y in the high
  // one. The masks keep a negative coordinate from spilling into the other word.
  auto lp = [](double x, double y) {
    return static_cast<LPARAM>((static_cast<unsigned>(static_cast<int>(-y)) & 0xFFFF) << 16 |
                               (static_cast<unsigned>(static_cast<int>(x)) & 0xFFFF));
  };
  wall* a = stroke(10, -200, 300, -200);
  wall* b = stroke(10, -100, 300, -100);
  auto* out = new service(1, a, 100, leftSide, 12);
  auto* sw = new service(4, a, 200, leftSide, 48);
  struct row {
    service* item;
    double toX, toY;
    wall* lands;  // null: free
    bool refused;
  };
  // The rows build on each other: the outlet goes from wall a to b, then from b to open floor, 50
  // inches from both walls. The switch dropped at that same point must stay on a.
  for (const row& r : {row{out, 150, -104, b, false}, row{out, 150, -150, nullptr, false}, row{sw, 150, -150, a, true}}) {
    location at = r.item->servPosition();
    editService t(r.item, at);
    t.currHandle = 1;
    // Cleared for each row, so that shown(14111) answers for this drag alone.
    boxes.clear();
    ASSERT_EQ(t.initEdit(nullptr, 0, lp(at.x, at.y)), &t);
    t.execEdit(nullptr, lp(r.toX, r.toY));
    t.finishEdit(nullptr);
    EXPECT_EQ(textSignal, 0) << "the colour choice of a drawing is not left behind";
    EXPECT_EQ(r.item->wall, r.lands);
    EXPECT_EQ(shown(14111), r.refused);
    if (!r.lands) {
      // A free item keeps its plan x and y in along and offset; the tolerance of 1 allows for
      // whole pixels.
      EXPECT_NEAR(r.item->along, r.toX, 1);
      EXPECT_NEAR(r.item->offset, r.toY, 1);
      EXPECT_GE(p.servList.position(r.item), 0);
    } else {
      EXPECT_GE(r.lands->servList.position(r.item), 0);
    }
    EXPECT_EQ(checkRings(&p), "");
  }
  conv = savedConv;
}

TEST_F(EditServiceTest, RandomEditsAtEveryStandardDirectionKeepEveryRingWellFormed) {
  std::mt19937 rng(7);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  int made = 0, joined = 0;
  for (int dir = 0; dir < 24; ++dir) {
    const double a = dir * 15.0 * std::numbers::pi / 180.0;
    // Origins lie on a 6 by 4 grid 1000 apart, so the 240-inch walls never meet and a click
    // reaches just its own wall. Direction 7 starts at (1000, 1000).
    const location o(1000.0 * (dir % 6), 1000.0 * (dir / 6));
    const double L = 240;
    wall* w = stroke(o.x, o.y, o.x + L * std::cos(a), o.y + L * std::sin(a));
    ASSERT_NE(w, nullptr) << dir;
    std::vector<service*> items;
    for (int step = 0; step < 60; ++step) {
      // With fewer than three items a step always tries to make one, so the other operations have
      // something to pick from.
      const int op = items.size() < 3 ? 0 : pick(6);
      if (op == 0) {
        // A click near the wall, on either face, or in open floor.
        const double t = real(5, L - 5), across = pick(3) == 0 ? 40.0 : (pick(2) ? 4.0 : -4.0);
        // Goes t along the wall, then across to its left; a negative value lands on the right
        // face, and 40 is open floor.
        const location q(o.x + t * std::cos(a) - across * std::sin(a), o.y + t * std::sin(a) + across * std::cos(a));
        if (service* s = click(pick(4), q.x, q.y)) {
          items.push_back(s);
          ++made;
        }
      } else if (op == 1 || op == 2) {
        service* x = items[pick(static_cast<int>(items.size()))];
        service* y = items[pick(static_cast<int>(items.size()))];
        // A refusal is a valid outcome here and is just not counted. Equal picks are skipped
        // because joining an item to itself takes it out of its ring.
        if (x != y && connectItems(x, y) == 0) ++joined;
      } else if (op == 3) {
        items[pick(static_cast<int>(items.size()))]->disconnect();
      } else if (op == 4) {
        const int k = pick(static_cast<int>(items.size()));
        delete items[k];
        items.erase(items.begin() + k);
      } else {
        // Moving: off its list and onto another, as a drop does.
        service* s = items[pick(static_cast<int>(items.size()))];
        s->servRemove(1);
        if (pick(2)) {
          // On a wall, along is a distance from 0 to L; in the free branch the same field takes a
          // plan x.
          s->along = static_cast<float>(real(0, L));
          s->side = static_cast<int16>(pick(2));
          s->servAdd(w);
          s->setup();
        } else {
          s->wall = nullptr;
          s->along = static_cast<float>(o.x + real(-50, 50));
          s->offset = static_cast<float>(o.y + real(-50, 50));
          s->servAdd(nullptr);
        }
      }
      ASSERT_EQ(checkRings(&p), "") << "direction " << dir << " step " << step << " op " << op;
      for (service* s : items) {
        const int c = s->getType();
        if (s->wall) EXPECT_TRUE(c == 1 || c == 2 || c == 3 || c == 4) << dir;
      }
    }
    for (service* s : items) delete s;
    ASSERT_EQ(checkRings(&p), "");
  }
  // Guards against a run that passes by doing little: more than 240 items made and 72 joins over
  // the 24 directions.
  EXPECT_GT(made, 24 * 10);
  EXPECT_GT(joined, 24 * 3);
}

}  // namespace
