// The bytes of a saved plan are pinned: a grid of rooms with labels, a curved wall, a dimension
// line and a foundation saves to a file of known digest, and saving what was read of it gives
// the same bytes. Work done to make saving or opening quicker must leave the file as it was.
#include <gtest/gtest.h>

#include <cstdint>

#include "../../bench/gridplan.h"
#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "items/textobj.h"
#include "planfiles.h"
#include "plan/curvewall.h"
#include "plan/dimenline.h"
#include "plan/foundation.h"
#include "plan/room.h"
#include "shell/planfile.h"

namespace {

std::uint64_t fnv1a(const std::vector<std::uint8_t>& b) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t c : b) h = (h ^ c) * 1099511628211ull;
  return h;
}

struct PlanFileBytesTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  PlanFileBytesTest() {
    cPlan = &p;
    p.setMin();
  }
  ~PlanFileBytesTest() override {
    cPlan = &p;
    p.clear();
  }
  void build() {
    gridBench::buildGrid(p, 4);
    curveWall* c = new curveWall();
    const location a(800, 0), b(800, 120);
    static_cast<pvector&>(*c) = pvector(a, b, 0);
    c->thick = 96;
    c->arc.junction.setlocation(820, 60);
    c->arc.radius[0] = c->arc.radius[1] = 75.0;
    c->arc.centre[0].setlocation(760, 30);
    c->arc.centre[1].setlocation(760, 90);
    vertex* va = new vertex(a);
    vertex* vb = new vertex(b);
    c->vertList.pAddEnd(va);
    c->vertList.pAddEnd(vb);
    va->wallsHere.pAddStart(c);
    vb->wallsHere.pAddStart(c);
    p.wallList.pAddStart(c);
    c->wallNo = static_cast<int16>(p.wallArray.pAdd(c));
    p.updateRooms(1);
    alistScan rs(p.roomList);
    int k = 0;
    while (lobject* o = rs.next()) {
      room* r = static_cast<room*>(o);
      if (r->label) {
        // The outline's own label is measured from the screen's font when one is set up.
        r->label->width = 60.0f;
        r->label->height = 17.0f;
      }
      if (r->isOutline() || r->label) continue;
      textObj* t = new textObj();
      t->setlocation(r->labelLoc);
      t->setText(k % 2 ? "Bed" : "Kitchen");
      t->size = 6.0f;
      // Measured from the screen's font when one is set up: fixed, as a file would give them.
      t->width = 30.0f;
      t->height = 8.0f;
      t->flags = textObj::roomLabelFlag;
      r->label = t;
      r->roomType = static_cast<int16>(k++ % 7);
    }
    dimenLine* d = new dimenLine(location(-30, 90), location(300, 90), 0);
    d->kind = 1;
    d->reach = 24;
    d->marks = cHeapNew(new dimenMark[2], 62);
    d->numMarks = 2;
    d->marks[0].item = p.wallArray.at(3);
    d->marks[0].pos = 30.0f;
    d->marks[0].faceOffset = 48;
    d->marks[1].item = p.wallArray.at(4);
    d->marks[1].pos = 150.0f;
    p.dimenList.pAddStart(d);
    p.foundSetup = new foundation;
    p.foundSetup->footingWidth = 20;
  }
};

TEST_F(PlanFileBytesTest, SavedBytesAreUnchangedAndSurviveReopening) {
  build();
  const std::string f1 = path("A.PL1"), f2 = path("B.PL1");
  ASSERT_EQ(savePlanFile(p, f1, 0, false), 0);
  const auto b1 = bytes(f1);
  EXPECT_EQ(b1.size(), 6695u);
  EXPECT_EQ(fnv1a(b1), 11323024321401146462ull);
  devTrans view(300, 400, 300, 400);
  plan* q = readPlanFile(f1, &view, nullptr, 0);
  ASSERT_NE(q, nullptr);
  cPlan = q;
  EXPECT_EQ(savePlanFile(*q, f2, 0, false), 0);
  delete q;
  cPlan = &p;
  EXPECT_EQ(bytes(f2), b1);
}

}  // namespace
