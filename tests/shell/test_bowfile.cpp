// Bow windows are saved with their wall and read back with their segment and window linked again.
#include <gtest/gtest.h>

#include "items/bowwindow.h"
#include "planfiles.h"
#include "shell/planfile.h"

namespace {

// Puts two bow windows on one wall, saves the plan, reads the file into a second plan and compares
// the records and the owner links of both. The global cPlan is switched between p and the plan
// read back as the work moves from one to the other, and it is p again before p is cleared.
struct BowFileTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  BowFileTest() {
    cPlan = &p;
    p.setMin();
  }
  ~BowFileTest() override {
    cPlan = &p;
    p.clear();
  }
  static std::vector<std::vector<std::uint8_t>> bowRecords(plan& pl) {
    std::vector<std::vector<std::uint8_t>> out;
    alistScan s(pl.wallArray);
    while (lobject* o = s.next())
      for (pnode* n = static_cast<wall*>(o)->openList.get(); n; n = n->next)
        if (n->item->which() == cc::bowWindow) out.push_back(static_cast<bowWindow*>(n->item)->record());
    return out;
  }
};

}  // namespace

TEST_F(BowFileTest, BowsComeBackWithTheirSegmentAndWindow) {
  wall* south = stroke(0, 0, 600, 0);
  auto* a = new bowWindow(120, 70, leftSide, south, 5);
  south->openAdd(a);
  a->extraWord = 77;
  a->bowWind.windType = 16;
  auto* b = new bowWindow(400, 154, rightSide, south, 11);
  south->openAdd(b);
  b->setDepth(20);
  const auto before = bowRecords(p);
  ASSERT_EQ(before.size(), 2u);
  const std::string f = path("BOWS.PL1");
  masterPlan* keep = cPlan;
  ASSERT_EQ(savePlanFile(p, f, 0, false), 0);
  cPlan = keep;
  plan* q = readPlanFile(f, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  cPlan = q;
  EXPECT_FALSE(q->readPartial);
  // Equal only when the second plan holds as many bows, in the same order, with the same bytes in
  // each record.
  EXPECT_EQ(bowRecords(*q), before);
  wall* w = static_cast<wall*>(q->wallArray.at(0));
  ASSERT_NE(w, nullptr);
  // The items are cast unchecked, which holds because bows are the only openings added to this
  // wall.
  for (pnode* n = w->openList.get(); n; n = n->next) {
    auto* r = static_cast<bowWindow*>(n->item);
    EXPECT_EQ(r->owner, w);
    EXPECT_EQ(r->bowWall.owner, r);
    EXPECT_EQ(r->bowWind.owner, &r->bowWall);
  }
  delete q;
  cPlan = &p;
}
