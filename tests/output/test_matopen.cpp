// A plan opened with File Open comes with the materials list saved beside it, prices included,
// so that a price typed into the materials window survives closing and opening the plan.
#include <gtest/gtest.h>

#include "../shell/planfiles.h"
#include "geometry/devtrans.h"
#include "geometry/pictio.h"
#include "matfixture.h"
#include "shell/master.h"
#include "shell/plancmds.h"
#include "shell/planfile.h"

namespace {
struct MatOpen : ::testing::Test, planFiles, matFixture {};
}  // namespace

TEST_F(MatOpen, OpeningAPlanReadsItsPricedMaterialsList) {
  matAdd(list, catFraming, "2x4x8", 1, 0, "Stud", "ea", 40);
  list->categories[catFraming].records[0].priceCents = 1250;
  ASSERT_EQ(savePlanFile(p, path("KITCHEN.PL1"), 0, false), 0);
  pictIO io;
  ASSERT_GE(io.open(path("KITCHEN.PL1").c_str(), 0, 0), 0);
  plan* q = nullptr;
  Master* h = nullptr;
  genTrans* v = nullptr;
  masterPlan* keep = cPlan;
  ASSERT_EQ(openPlan(nullptr, io, q, h, v), 0);
  io.close();
  cPlan = keep;
  ASSERT_NE(q, nullptr);
  ASSERT_NE(q->matList, nullptr);
  EXPECT_EQ(q->matList->owner, q);
  const matRecord* r = q->matList->record(catFraming, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->priceCents, 1250);
  EXPECT_EQ(r->count, 40);
  EXPECT_TRUE(planFixture::boxes.shown().empty());
  cPlan = q;
  q->clear();
  cPlan = keep;
  cHeapDelete(h);
  cHeapDelete(v);
}
