// The order equal keys keep in the shell sorts, the rounding of the second end of a diagonal
// line, and a view change that leaves no inverse.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/alist.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "shell/globals.h"

namespace {

struct Rec {
  std::int16_t id, key;
  float pos;
};

std::vector<int> ids(void** rows, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<Rec*>(rows[i])->id);
  return out;
}

}  // namespace

// The first gap is the largest h of 1, 4, 13, ... with 3h + 1 <= n: five records sort with gap 1
// alone, so records with equal keys keep their order; a first gap of 4 would move the last one
// ahead of the others.
TEST(ShellSortGaps, EqualKeysKeepTheirOrderWhenTheFirstGapIsOne) {
  Rec r[5] = {{0, 1, 1.0f}, {1, 0, 0.0f}, {2, 0, 0.0f}, {3, 0, 0.0f}, {4, 0, 0.0f}};
  void* byInt[5] = {&r[0], &r[1], &r[2], &r[3], &r[4]};
  shel9(byInt, 5, 1);
  EXPECT_EQ(ids(byInt, 5), (std::vector<int>{1, 2, 3, 4, 0}));
  void* byFloat[5] = {&r[0], &r[1], &r[2], &r[3], &r[4]};
  shell9(byFloat, 5, 2);
  EXPECT_EQ(ids(byFloat, 5), (std::vector<int>{1, 2, 3, 4, 0}));
  // Fourteen records: the first gap is 4 (3 x 4 + 1 <= 14 < 3 x 13 + 1).
  Rec m[14];
  void* rows[14];
  for (int i = 0; i < 14; ++i) {
    m[i] = {static_cast<std::int16_t>(i), static_cast<std::int16_t>(i == 0 ? 1 : 0), 0.0f};
    rows[i] = &m[i];
  }
  shel9(rows, 14, 1);
  // Gap 4 carries record 0 to slot 4, 8, 12 by swaps with 4, 8 and 12, then gap 1 finishes.
  EXPECT_EQ(ids(rows, 14), (std::vector<int>{4, 1, 2, 3, 8, 5, 6, 7, 12, 9, 10, 11, 13, 0}));
}

// The second end of a line at 45 degrees is compared with the first end as already rounded.
TEST(NoJagsRounding, TheSecondEndIsComparedWithTheRoundedFirst) {
  devTrans t(400, 300, 400, 300);
  genTrans* before = conv;
  conv = &t;
  transform inv;
  inv.setinverse(t.toDevT);
  tagRECT r;
  ASSERT_TRUE(noJags(inv * location(11.52, 13.14), inv * location(5.16, 6.78), r));
  EXPECT_EQ(r, (tagRECT{11, 13, 5, 7}));
  EXPECT_EQ(std::abs(r.right - r.left), std::abs(r.bottom - r.top));
  conv = before;
}

// A view change that cannot be mapped back is undone: drawing and the mouse stay on one view.
TEST(ViewInverse, AChangeWithoutAnInverseLeavesTheLastGoodView) {
  devTrans t(400, 300, 200, 150);
  const location p(10, 20);
  const location dev = t.toDev(p);
  t.setScale(0.0, 0.0);
  EXPECT_EQ(t.toDev(p).x, dev.x);
  EXPECT_EQ(t.toDev(p).y, dev.y);
  const location back = t.toLog(dev);
  EXPECT_NEAR(back.x, p.x, 1);
  EXPECT_NEAR(back.y, p.y, 1);
  for (double bad : {std::nan(""), 1e-320}) {
    t.setScale(bad, bad);
    EXPECT_TRUE(std::isfinite(t.toLog(dev).x)) << bad;
    EXPECT_NEAR(t.toLog(t.toDev(p)).x, p.x, 1) << bad;
  }
}
