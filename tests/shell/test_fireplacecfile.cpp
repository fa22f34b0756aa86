// Free-standing fireplaces in plan files: the record of 146 bytes, the cabinet's image and then
// the fire record, comes back as a fireplace with its record; a damaged one is refused.
#include "cabinets/fireplacec.h"
#include "geometry/classcode.h"
#include "geometry/heapcheck.h"
#include "planfiles.h"
#include "shell/planfile.h"

namespace {

struct FireFileTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  FireFileTest() { cPlan = &p; }
  ~FireFileTest() override { cPlan = &p; }
  firePlaceC* place(double x, double y) {
    auto* f = cHeapNew(new firePlaceC(location(x, y), 48), 5);
    f->listIndex = static_cast<int16>(p.cabList.pAdd(f));
    return f;
  }
  // The record of class code 17 in a saved file.
  static std::size_t recordOf(const std::vector<std::uint8_t>& b, int code) {
    for (std::size_t at = 0; at + 4 <= b.size();) {
      const int n = b[at] | (b[at + 1] << 8);
      if (n <= 0) {
        at += 2;
        continue;
      }
      if ((b[at + 2] | (b[at + 3] << 8)) == code) return at;
      at += static_cast<std::size_t>(n);
    }
    return std::string::npos;
  }
};

TEST_F(FireFileTest, AFireplaceIsSavedWithItsRecordAndReadBack) {
  firePlaceC* f = place(120, 80);
  f->setWidth(61);
  f->fire.hearthDepth = 24;
  f->fire.fireboxOffset = -4;
  f->setCDepth(40);
  const std::string file = path("FIRE.PL1");
  ASSERT_EQ(savePlanFile(p, file, 0, false), 0);
  const auto b = bytes(file);
  const std::size_t at = recordOf(b, cc::firePlaceC);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(b[at] | (b[at + 1] << 8), 146);
  EXPECT_EQ(b[at + 120] | (b[at + 121] << 8), 36);   // the firebox width opens the fire record
  EXPECT_EQ(b[at + 128] | (b[at + 129] << 8), 60);   // the fireplace's width
  EXPECT_EQ(b[at + 4 + 102], 0);                     // no library item follows
  plan* q = readPlanFile(file, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(q->readPartial);
  ASSERT_EQ(q->cabList.numNodes(), 1);
  lobject* o = q->cabList.at(f->listIndex);
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->which(), cc::firePlaceC);
  auto* g = static_cast<firePlaceC*>(o);
  EXPECT_EQ(g->width, 60);
  EXPECT_DOUBLE_EQ(g->length, 40);
  EXPECT_DOUBLE_EQ(g->location::x, 120);
  EXPECT_EQ(g->fire.hearthDepth, 24);
  EXPECT_EQ(g->fire.fireboxOffset, -4);
  EXPECT_EQ(g->fire.backDepth, 22);
  EXPECT_EQ(g->topHeight, 768);
  cPlan = q;
  delete q;
}

TEST_F(FireFileTest, ADamagedFireRecordRefusesThePlan) {
  place(120, 80);
  const std::string file = path("FIRE.PL1");
  ASSERT_EQ(savePlanFile(p, file, 0, false), 0);
  auto b = bytes(file);
  const std::size_t at = recordOf(b, cc::firePlaceC);
  ASSERT_NE(at, std::string::npos);
  b[at + 130] = 7;  // the firebox side is 0 or 1
  put(file, b);
  EXPECT_EQ(readPlanFile(file, nullptr, nullptr, 0), nullptr);
}

}  // namespace
