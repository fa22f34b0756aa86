// A plan's palette: the entries of each colour, the shades that fall off by its contrast factor,
// the store back into the plan and the copy into another floor.
#include <gtest/gtest.h>

#include <cstring>

#include "plan/plan.h"
#include "plan/planpalette.h"

namespace {

// Colours 0 to 27 take eight entries each, so colour 27 starts at 27 * 8 = 216. From 28 on a
// colour has one entry: 224 + (39 - 28) = 235, the last of 236.
TEST(PlanPalette, EntriesOfShadedAndSingleColours) {
  EXPECT_EQ(colorEntry(0), 0);
  EXPECT_EQ(colorEntry(27), 216);
  EXPECT_EQ(colorEntry(28), 224);
  EXPECT_EQ(colorEntry(39), 235);
}

// A channel loses base * factor * shade / 255 in whole numbers. For 200 that is 200 * 217 / 255 =
// 170, leaving 30; for 100 it is 3000 / 255 = 11, leaving 89. The damaged factor would take off
// 1785 and is held at 0.
TEST(PlanPalette, ShadeTableFallsOffWithoutGoingBelowZero) {
  struct Case {
    int base, s, i, want;
  } cases[] = {
      {255, 31, 7, 255 - 255 * 217 / 255},  // factor 31, shade 7: base - base*217/255
      {200, 31, 7, 200 - 200 * 217 / 255},
      {100, 10, 3, 100 - 3000 / 255},
      {255, 0, 7, 255},
      {0, 31, 7, 0},
      {255, 255, 7, 0},  // a damaged factor gives black, never a wrapped value
  };
  for (const Case& c : cases) EXPECT_EQ(shadeChannel(c.base, c.s, c.i), c.want) << c.base << " " << c.s << " " << c.i;
}

TEST(PlanPalette, BlockFilledFromThePlanAndShadesFollowTheFactor) {
  plan p(20, 4, 4, 4);
  // Each colour has three consecutive bytes, red, green and blue, so colour 2 starts at byte 6.
  p.paletteRGB[3 * 2] = 255;
  p.paletteRGB[3 * 2 + 1] = 200;
  p.paletteRGB[3 * 2 + 2] = 0;
  p.shadeSteps[2] = 31;
  p.paletteRGB[3 * 30] = 12;
  p.paletteRGB[3 * 30 + 1] = 40;
  p.paletteRGB[3 * 30 + 2] = 7;
  setupColors(p);
  ASSERT_NE(p.logPalette, nullptr);
  // The header's two 16-bit fields are put together from bytes, low byte first: the palette
  // version, then the number of entries.
  EXPECT_EQ(p.logPalette[0] | (p.logPalette[1] << 8), 0x300);
  EXPECT_EQ(p.logPalette[2] | (p.logPalette[3] << 8), 236);
  // Entry 16 is 2 * 8, the unshaded entry of colour 2, and 23 is the last of its eight shades.
  const PALETTEENTRY base = paletteEntry(p, 16);
  EXPECT_EQ(base.peRed, 255);
  EXPECT_EQ(base.peFlags, 1);
  const PALETTEENTRY s7 = paletteEntry(p, 23);
  EXPECT_EQ(s7.peRed, 255 - 255 * 217 / 255);
  EXPECT_EQ(s7.peGreen, 200 - 200 * 217 / 255);
  EXPECT_EQ(s7.peBlue, 0);
  EXPECT_EQ(paletteEntry(p, 226).peRed, 12) << "colour 30 has its single entry";
  EXPECT_EQ(setShades(p, 2), 255);
  EXPECT_EQ(setShades(p, 30), 40) << "brightness is the largest channel";
}

TEST(PlanPalette, WorkingChangesStoreBackAndCopyToAnotherFloor) {
  plan p(20, 4, 4, 4), q(20, 4, 4, 4);
  setupColors(p);
  PALETTEENTRY e{10, 20, 30, 1};
  setPaletteEntry(p, colorEntry(5), e);
  // The factor is changed in the working table, not in the plan. setShades works with it, and the
  // plan gets it with setBackColors, so the order of these calls matters.
  localSeg[5] = 17;
  setShades(p, 5);
  setBackColors(p);
  EXPECT_EQ(p.paletteRGB[15], 10);
  EXPECT_EQ(p.paletteRGB[17], 30);
  EXPECT_EQ(p.shadeSteps[5], 17);
  p.itemColors[22] = 33;
  copyPlanColors(p, q);
  EXPECT_EQ(std::memcmp(p.paletteRGB, q.paletteRGB, sizeof p.paletteRGB), 0);
  EXPECT_EQ(std::memcmp(p.shadeSteps, q.shadeSteps, sizeof p.shadeSteps), 0);
  EXPECT_EQ(q.itemColors[22], 33);
}

}  // namespace
