// Electrical items: type classes, rings with one head, switch retyping by ring size, taking an
// item out of its ring, reversing a chain, and where items stand on walls and free.
#include <gtest/gtest.h>

#include "../plan/planfixture.h"
#include "CADN/fixtheader.h"
#include "items/service.h"

namespace {

struct ServiceTest : ::testing::Test, planFixture {
  ~ServiceTest() override { service::initArray(); }
  // Joins b's ring after a's: a's chain then b's, with a's head.
  static void chain(std::initializer_list<service*> items) {
    service* first = *items.begin();
    service* last = first;
    for (service* s : items) {
      if (s == first) continue;
      s->ringHead = 0;
      last->next = s;
      last = s;
    }
    last->next = first;
  }
  static int arcs(service* s) {
    int n = 0;
    service* q = s;
    do {
      n += q->type != 7 && !q->next->ringHead;
      q = q->next;
    } while (q != s);
    return n;
  }
};

TEST(ServiceTypes, EveryTypeHasItsClass) {
  struct row {
    int type, cls;
  };
  for (const row& r : {row{0, 0}, row{1, 1}, row{2, 2}, row{3, 3}, row{4, 4}, row{5, 5}, row{7, 4}, row{9, 9},
                       row{10, 1}, row{14, 1}, row{15, 2}, row{19, 2}, row{20, 3}, row{22, 5}, row{30, 5},
                       row{31, 3}, row{40, 5}, row{49, 5}, row{50, 3}, row{51, 4}, row{60, 4}, row{61, 6},
                       row{69, 6}})
    EXPECT_EQ(service::getTypeS(r.type), r.cls) << r.type;
}

TEST_F(ServiceTest, RingsOfOneTwoAndThreeShowNoneOneAndTwoArcs) {
  wall* w = stroke(0, 0, 240, 0);
  auto* a = new service(4, w, 30, leftSide, 48);
  EXPECT_EQ(a->ringHead, 1);
  EXPECT_EQ(a->next, a);
  EXPECT_EQ(arcs(a), 0);
  auto* b = new service(3, w, 90, leftSide, 72);
  chain({a, b});
  EXPECT_EQ(arcs(a), 1);
  auto* c = new service(3, location(100, 100), 96);
  chain({a, b, c});
  EXPECT_EQ(arcs(a), 2);
  EXPECT_EQ(checkRings(&p), "");
  // A free item is on the plan's list; one on a wall on the wall's, at the front.
  EXPECT_EQ(p.servList.position(c), 0);
  EXPECT_EQ(w->servList.position(b), 0);
  delete b;  // leaves its list and its ring
  EXPECT_EQ(a->next, c);
  EXPECT_EQ(checkRings(&p), "");
}

TEST_F(ServiceTest, SwitchesOfOneRingBecomeThreeWayOnlyWhenThatSymbolIsLoaded) {
  wall* w = stroke(0, 0, 240, 0);
  auto* a = new service(4, w, 30, leftSide, 48);
  auto* b = new service(4, w, 200, leftSide, 48);
  chain({a, b});
  a->convertRing();
  EXPECT_EQ(a->type, 4);
  EXPECT_EQ(b->type, 4);
  service::servArray[46] = new fixtHeader;
  a->convertRing();
  EXPECT_EQ(a->type, 56);
  EXPECT_EQ(b->type, 56);
  b->disconnect();
  EXPECT_EQ(a->type, 4);
  EXPECT_EQ(b->type, 56);
  EXPECT_EQ(b->next, b);
  EXPECT_EQ(checkRings(&p), "");
  // A switch and two lights: one switch keeps type 4.
  auto* l1 = new service(3, w, 100, leftSide, 72);
  auto* l2 = new service(3, w, 150, leftSide, 72);
  chain({a, l1, l2});
  a->convertRing();
  EXPECT_EQ(a->type, 4);
}

TEST_F(ServiceTest, TakingTheHeadOutPassesTheHeadOnAndReversingMovesItToTheLastItem) {
  wall* w = stroke(0, 0, 240, 0);
  auto* a = new service(4, w, 30, leftSide, 48);
  auto* b = new service(3, w, 90, leftSide, 72);
  auto* c = new service(3, w, 150, leftSide, 72);
  chain({a, b, c});
  reverseConnect(b);
  EXPECT_EQ(c->ringHead, 1);
  EXPECT_EQ(a->ringHead, 0);
  EXPECT_EQ(c->next, b);
  EXPECT_EQ(b->next, a);
  EXPECT_EQ(a->next, c);
  EXPECT_EQ(checkRings(&p), "");
  c->disconnect();
  EXPECT_EQ(b->ringHead, 1);
  EXPECT_EQ(b->next, a);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(c->next, c);
  EXPECT_EQ(checkRings(&p), "");
  // A middle item taken out gets a head of its own.
  chain({b, a, c});
  a->disconnect();
  EXPECT_EQ(a->ringHead, 1);
  EXPECT_EQ(b->next, c);
  EXPECT_EQ(checkRings(&p), "");
}

TEST_F(ServiceTest, ItemsStandOnTheirWallFaceOrAtTheirFreePoint) {
  wall* w = stroke(0, 0, 240, 0, 6.0);
  auto* s = new service(1, w, 100, leftSide, 12);
  location base;
  vector out, across;
  const location c = s->getServLocs(base, out, across);
  EXPECT_NEAR(base.x, 100, 1e-9);
  EXPECT_NEAR(base.y, w->halfthick(0), 1e-9);
  EXPECT_NEAR(out.y, 1, 1e-9);
  EXPECT_NEAR(c.y - base.y, 9 - 9 / 2.7, 1e-9);
  auto* f = new service(3, location(50, 60), 96);
  EXPECT_EQ(f->angle, -2);
  const location fc = f->getServLocs(base, out, across);
  EXPECT_NEAR(fc.x, 50, 1e-9);
  EXPECT_NEAR(fc.y, 60, 1e-9);
  EXPECT_NEAR(out.y, -1, 1e-9);  // 270 degrees
}

}  // namespace
