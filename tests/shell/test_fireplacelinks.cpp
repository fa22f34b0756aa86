// A free-standing fireplace keeps its links through save and reopen: its back against a wall and
// a cabinet fitted against its end come back linked, and the plan reads back whole.
#include "cabinets/fireplacec.h"
#include "geometry/classcode.h"
#include "geometry/heapcheck.h"
#include "planfiles.h"
#include "shell/planfile.h"

namespace {

// The fixture holds the plan that is saved, as the current plan. One test links a fireplace, a
// wall and a cabinet and looks for the same links among the objects read back; the other alters
// one byte of a saved record and expects no plan at all.
struct FireLinkTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  FireLinkTest() {
    cPlan = &p;
    p.setMin();
  }
  ~FireLinkTest() override {
    cPlan = &p;
    p.clear();
  }
};

TEST_F(FireLinkTest, AFireplaceOnAWallWithACabinetAgainstItsEndReopensLinked) {
  wall* w = stroke(0, 0, 240, 0);
  auto* f = cHeapNew(new firePlaceC(location(60, -3), 48), 5);
  // The index returned by the list is stored in the item, and the test later uses it to find the
  // item's counterpart in the plan read back.
  f->listIndex = static_cast<int16>(p.cabList.pAdd(f));
  f->connect[2] = w;
  f->connectSide[2] = rightSide;
  // The link to the wall is held at both ends: the fireplace points to the wall, and the wall
  // lists the fireplace in cabs[1].
  w->addCab(f, 1);
  auto* c = cHeapNew(new cabinet(location(96, -3), 24, 24, 84), 33);
  static_cast<vector&>(*c) = vector(0, -1, 24, -2);
  c->type = 1;
  c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
  c->defaultFront();
  // The cabinet link is also set both ways, end 1 of the fireplace to end 0 of the cabinet, each
  // naming the side it meets on the other.
  f->connect[1] = c;
  f->connectSide[1] = leftSide;
  c->connect[0] = f;
  c->connectSide[0] = rightSide;

  const std::string file = path("LINKED.PL1");
  ASSERT_EQ(savePlanFile(p, file, 0, false), 0);
  plan* q = readPlanFile(file, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(q->readPartial) << planReadSkipped();
  lobject* qf = q->cabList.at(f->listIndex);
  lobject* qc = q->cabList.at(c->listIndex);
  ASSERT_NE(qf, nullptr);
  ASSERT_NE(qc, nullptr);
  ASSERT_EQ(qf->which(), cc::firePlaceC);
  auto* g = static_cast<firePlaceC*>(qf);
  auto* k = static_cast<cabinet*>(qc);
  // The pointers must lead to objects of q, so the links have to be made anew on reading.
  EXPECT_EQ(k->connect[0], g);
  EXPECT_EQ(g->connect[1], k);
  wall* qw = static_cast<wall*>(q->wallArray.at(w->wallNo));
  EXPECT_EQ(g->connect[2], qw);
  ASSERT_NE(qw, nullptr);
  EXPECT_GE(qw->cabs[1].position(g), 0);
  cPlan = q;
  delete q;
  cPlan = &p;
}

TEST_F(FireLinkTest, AFireplaceRecordClaimingALibraryItemRefusesThePlan) {
  auto* f = cHeapNew(new firePlaceC(location(60, -40), 48), 5);
  f->listIndex = static_cast<int16>(p.cabList.pAdd(f));
  const std::string file = path("CLAIM.PL1");
  ASSERT_EQ(savePlanFile(p, file, 0, false), 0);
  auto b = bytes(file);
  bool changed = false;
  // Walks from record to record by the stored length, which includes the 4-byte header: a record
  // of 146 bytes at offset 10 leads to offset 156. A zero length is stepped over as 2 bytes, as
  // the loop would otherwise stand still.
  for (std::size_t at = 0; at + 4 <= b.size() && !changed;) {
    const int n = b[at] | (b[at + 1] << 8);
    if (n <= 0) {
      at += 2;
      continue;
    }
    if ((b[at + 2] | (b[at + 3] << 8)) == cc::firePlaceC && n == 146) {
      b[at + 4 + 102] = 1;  // a library item said to follow
      changed = true;
    }
    at += static_cast<std::size_t>(n);
  }
  // Without this check an unaltered file could reach the read below.
  ASSERT_TRUE(changed);
  put(file, b);
  EXPECT_EQ(readPlanFile(file, nullptr, nullptr, 0), nullptr);
}

}  // namespace
