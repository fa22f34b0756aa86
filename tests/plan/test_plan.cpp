// The plan document: its defaults, snap distance, floor number, colour rule, clearing and 512-byte image.
#include <gtest/gtest.h>

#include "geometry/geometry.h"
#include "planfixture.h"
#include "platform/bytes.h"

namespace {

int16 i16At(const std::vector<std::uint8_t>& img, std::size_t off) {
  plat::ByteReader r(img);
  int16 v = 0;
  r.getI16(off, v);
  return v;
}

}  // namespace

// Reads the defaults straight out of the image, so a field that moves by even one byte fails here
// although the plan would still read back its own writing.
TEST(PlanDocument, DefaultsLandAtTheirImageOffsets) {
  planFixture f;
  const std::vector<std::uint8_t> img = f.p.image();
  ASSERT_EQ(img.size(), 512u);
  struct { std::size_t off; int value; } words[] = {
      {58, 0x4030}, {60, 0}, {158, 0}, {176, 32}, {178, 64}, {180, 96}, {182, 128}, {184, 5},
      {190, 7}, {192, 36}, {194, 80}, {196, 44}, {200, 0x0B21}, {202, 0x1800}, {204, 100},
      {206, 12}, {210, 16}, {212, 24}, {214, 192}, {216, 38}, {218, 18}, {220, 1}, {224, 16},
      {226, 1536}, {228, 0}, {230, 576}, {232, 1536}};
  for (const auto& w : words) EXPECT_EQ(i16At(img, w.off), static_cast<int16>(w.value)) << "offset " << w.off;
  // The offset 332 + 3 * 39 is 449, the start of the fortieth three-byte record counted from 332.
  // Its last byte is 451, just before the next offset checked.
  struct { std::size_t off; int value; } bytes[] = {
      {208, 18}, {234, 56}, {235, 88}, {240, 2}, {243, 4}, {246, 7}, {247, 4}, {248, 24}, {249, 24},
      {250, 32}, {254, 13}, {255, 11}, {256, 9}, {257, 3}, {263, 4}, {269, 3}, {298, 0}, {300, 21},
      {302, 26}, {317, 24}, {318, 23}, {320, 20}, {332, 255}, {333, 249}, {334, 218}, {332 + 3 * 39, 221},
      {452, 3}, {453, 10}, {462, 4}, {463, 10}, {483, 10}};
  for (const auto& b : bytes) EXPECT_EQ(img[b.off], b.value) << "offset " << b.off;
  plat::ByteReader r(img);
  double snap = 0, base = 0;
  float text = 0;
  r.getF64(160, snap);
  r.getF64(168, base);
  r.getF32(186, text);
  EXPECT_DOUBLE_EQ(snap, 5.5);
  EXPECT_DOUBLE_EQ(base, 5.5);
  EXPECT_FLOAT_EQ(text, 4.0f);
}

TEST(PlanDocument, ImageCarriesTheArrayCountsAndTheNameCutToFit) {
  planFixture f;
  // The name is 124 characters long and its field runs from 62 to 157, so 95 characters and a
  // closing zero fit. One more would spill into the word at 158.
  f.p.fileName = std::string(120, 'A') + ".PL1";
  f.stroke(0, 0, 100, 0);
  const std::vector<std::uint8_t> img = f.p.image();
  EXPECT_EQ(i16At(img, 32 + 2), 200);  // wallArray capacity
  EXPECT_EQ(i16At(img, 32 + 6), 0);    // its last slot
  EXPECT_EQ(i16At(img, 44 + 2), 60);
  EXPECT_EQ(i16At(img, 20 + 2), 20);
  EXPECT_EQ(i16At(img, 56), 2);        // vertCount
  EXPECT_EQ(img[62 + 94], 'A');
  EXPECT_EQ(img[62 + 95], 0);
  // A second plan takes in the image, which shows that the cut name and the defaults survive the
  // way back.
  plan q(10, 10, 10, 10);
  ASSERT_TRUE(q.setImage(img.data(), img.size()));
  EXPECT_EQ(q.fileName.size(), 95u);
  EXPECT_EQ(q.minWallLength, 18);
  EXPECT_EQ(q.roomDefaults.floorMaterial, 2);
  // An image shorter than the full 512 bytes is refused.
  EXPECT_FALSE(q.setImage(img.data(), 300));
}

TEST(PlanDocument, CabinetDefaultsBlock) {
  planFixture f;
  const std::vector<std::uint8_t> img = f.p.cabDefaults->image();
  ASSERT_EQ(img.size(), 28u);
  EXPECT_EQ(img[0], 9);
  EXPECT_EQ(img[2], 48);
  EXPECT_EQ(i16At(img, 8), 864);
  EXPECT_EQ(i16At(img, 10), 576);
  EXPECT_EQ(i16At(img, 12), 1344);
  EXPECT_EQ(i16At(img, 20), 384);
  EXPECT_EQ(i16At(img, 26), 192);
}

TEST(PlanDocument, SnapDistanceFollowsTheSnapUnit) {
  // Below 48 the distance stays at 5.5; from 48 on it is an eighth of the unit, so 48 gives 6 and
  // 96 gives 12. The pair 47 and 48 pins the boundary.
  struct { int unit; double snap; } cases[] = {{0, 5.5}, {16, 5.5}, {47, 5.5}, {48, 6.0}, {96, 12.0}};
  for (const auto& c : cases) {
    // Each case has a new plan, so a distance left by the case before cannot make it pass. The
    // global snapdist must follow the plan's own value.
    planFixture f;
    f.p.snapUnit = static_cast<int16>(c.unit);
    f.p.setMin();
    EXPECT_DOUBLE_EQ(f.p.snapDist, c.snap) << c.unit;
    EXPECT_DOUBLE_EQ(f.p.baseSnapDist, c.snap);
    EXPECT_DOUBLE_EQ(snapdist, c.snap);
  }
}

TEST(PlanDocument, FloorNumberFromTheFileName) {
  // The extension must be PL or PB in either case, followed by a digit from 0 to 4. "PL0" without
  // a dot is a bare name and gives -1, as does a digit of 5.
  struct { const char* name; int floor; } cases[] = {
      {"HOUSE.PL2", 2}, {"/home/x/HOUSE.PB2", 2}, {"house.pl2", 2}, {"house.Pb3", 3}, {"HOUSE.PX2", -1}, {"HOUSE.PL5", -1},
      {"HOUSE.LA1", -1}, {"", -1}, {"PL0", -1}, {"A.PL0", 0}, {"A.PL4", 4}};
  planFixture f;
  for (const auto& c : cases) {
    f.p.fileName = c.name;
    EXPECT_EQ(f.p.getFloor(), c.floor) << c.name;
  }
}

TEST(PlanDocument, ColourRule) {
  BYTE table[16] = {};
  // Only entry 3 is set, so a lookup that used another index would give the colour of entry 0
  // instead.
  table[3] = 5;
  const COLORREF five = plan::colorFor(3, 2, 0, table);
  EXPECT_NE(five, 0u);
  EXPECT_EQ(plan::colorFor(3, 0, 0, table), five);        // on screen, colour on
  EXPECT_EQ(plan::colorFor(3, 0, 0x8000, table), 0u);     // colour off in the window
  EXPECT_EQ(plan::colorFor(3, 2, 0x8000, table), five);   // printing in colour overrides it
  EXPECT_EQ(plan::colorFor(3, 1, 0, table), 0u);          // black-and-white printing
  EXPECT_EQ(plan::colorFor(3, 3, 0, table), 0u);
}

TEST(PlanDocument, ClearDeletesItemsAndIsHarmlessTwice) {
  planFixture f;
  f.stroke(0, 0, 100, 0);
  f.stroke(100, 0, 100, 100);
  ASSERT_EQ(f.wallCount(), 2);
  f.p.clear();
  EXPECT_EQ(f.wallCount(), 0);
  EXPECT_EQ(f.p.vertCount, 0);
  EXPECT_EQ(f.p.wallArray.numNodes(), 0);
  EXPECT_EQ(f.p.cabDefaults, nullptr);
  EXPECT_EQ(f.p.model3D, nullptr);
  EXPECT_EQ(f.p.getdisplayed(), 0);
  // The second call meets empty lists and null pointers and must get through them. The cleared
  // plan also stays the current one.
  f.p.clear();
  EXPECT_EQ(f.wallCount(), 0);
  EXPECT_EQ(cPlan, &f.p);
}
