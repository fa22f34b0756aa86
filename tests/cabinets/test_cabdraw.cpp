// What a cabinet draws in the plan: sides against walls and cabinets of its height left out,
// what sticks out past a wall drawn, special ends and the label's lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CADN/fixtheader.h"
#include "cabdxf.h"
#include "cabfixture.h"
#include "geometry/drawprim.h"
#include "geometry/pictio.h"
#include "shell/shelllink.h"

namespace {

struct seg {
  double x0, y0, x1, y1;
  double length() const { return std::hypot(x1 - x0, y1 - y0); }
};
struct drawing {
  std::vector<seg> lines;
  std::vector<double> arcRadii;
};

// wAp is a global, so the tests draw with their own view settings in slot. keep is initialised
// before the constructor body replaces wAp, and the destructor restores it because slot dies with
// the test.
struct CabDraw : ::testing::Test, cabFixture {
  windArray slot;
  windArray* keep = wAp;
  CabDraw() {
    slot.displayed = 0x20 | 0x80 | 0x100;
    wAp = &slot;
  }
  ~CabDraw() override { wAp = keep; }
  // The lines and arcs the cabinet draws, in plan inches, through the DXF writer.
  drawing draw(cabinet* c) {
    const std::vector<std::string> t = cabDxf(c);
    drawing d;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
      // The output is a flat list of group codes and values. This looks through the pairs after
      // the entity's name up to the next 0 code, which starts another entity; a code not found
      // reads as 0.
      auto value = [&](const char* code) {
        for (std::size_t k = i + 2; k + 1 < t.size() && t[k] != "0"; k += 2)
          if (t[k] == code) return std::stod(t[k + 1]);
        return 0.0;
      };
      if (t[i] == "0" && t[i + 1] == "LINE") d.lines.push_back({value("10"), value("20"), value("11"), value("21")});
      if (t[i] == "0" && t[i + 1] == "ARC") d.arcRadii.push_back(value("40"));
    }
    return d;
  }
  // Lines match in either direction, so it does not matter which end is drawn first.
  static bool has(const drawing& d, double x0, double y0, double x1, double y1) {
    for (const seg& s : d.lines)
      if ((std::hypot(s.x0 - x0, s.y0 - y0) < 1e-6 && std::hypot(s.x1 - x1, s.y1 - y1) < 1e-6) ||
          (std::hypot(s.x0 - x1, s.y0 - y1) < 1e-6 && std::hypot(s.x1 - x0, s.y1 - y0) < 1e-6))
        return true;
    return false;
  }
};

// The strokes lie 3 inches outside the cabinet's edges at x = 12, x = -12 and y = 0, and half the
// wall thickness is 3, so the faces touch it on three sides.
TEST_F(CabDraw, ACabinetBetweenWallsShowsOnlyItsFront) {
  wall* back = stroke(-100, 3, 100, 3);
  wall* left = stroke(15, 3, 15, -60);
  wall* right = stroke(-15, -60, -15, 3);
  cabinet* c = cab(0, 0, 270, 24);
  link(c, 2, back, rightSide);
  link(c, 0, left, rightSide);
  link(c, 1, right, rightSide);
  const drawing d = draw(c);
  ASSERT_EQ(d.lines.size(), 1u);
  EXPECT_TRUE(has(d, 12, -24, -12, -24));
}

TEST_F(CabDraw, WhatSticksOutPastTheWallBehindIsDrawn) {
  wall* back = stroke(-100, 3, 6, 3);
  cabinet* c = cab(0, 0, 270, 24);
  link(c, 2, back, rightSide);
  const drawing d = draw(c);
  EXPECT_TRUE(has(d, 6, 0, 12, 0));
  EXPECT_EQ(d.lines.size(), 4u) << "both ends, the front and 6 inches of the back";
}

TEST_F(CabDraw, CabinetsOfOneHeightShareNoLineUnlessModulesAreShown) {
  cabinet* a = cab(0, 0, 270, 24);
  cabinet* b = cab(24, 0, 270, 24);
  link(a, 0, b, 1);
  drawing d = draw(a);
  EXPECT_FALSE(has(d, 12, 0, 12, -24));
  EXPECT_EQ(d.lines.size(), 3u);
  // With this bit set, the shared side comes out as 3-inch marks at its back and front ends.
  slot.displayed |= 0x40;
  d = draw(a);
  EXPECT_TRUE(has(d, 12, 0, 12, -3));
  EXPECT_TRUE(has(d, 12, -24, 12, -21));
  slot.displayed &= ~0x40u;
  // A full-height cabinet beside it: the shared side is drawn whole.
  b->type = 1;
  b->setHeight(84 * 16, 0);
  d = draw(a);
  EXPECT_TRUE(has(d, 12, 0, 12, -24));
  // A shallower neighbour of the same height: only the step between the fronts.
  b->type = 0;
  b->setHeight(36 * 16, 0);
  a->setCDepth(30);
  // Now a is 30 deep and b 24, and the 6-inch step is looked for in the drawing of b, the
  // shallower one.
  d = draw(b);
  EXPECT_TRUE(has(d, 12, -24, 12, -30));
}

// A radius of 12 leaves 24 - 12 = 12 inches of the side straight. The 36-inch cabinet spans 82 to
// 118 and loses 12 at both front corners, which leaves 106 to 94.
TEST_F(CabDraw, SpecialEnds) {
  cabinet* r = cab(0, 0, 270, 12);
  r->special = 2;  // radius end on side 0
  drawing d = draw(r);
  EXPECT_TRUE(has(d, 6, 0, 6, -12)) << "a 12-inch straight end";
  ASSERT_EQ(d.arcRadii.size(), 1u);
  EXPECT_NEAR(d.arcRadii[0], 12, 1e-6);
  cabinet* p = cab(100, 0, 270, 36, 0, 12);
  p->special = 3;
  d = draw(p);
  ASSERT_EQ(d.arcRadii.size(), 2u);
  EXPECT_NEAR(d.arcRadii[0], 12, 1e-6);
  EXPECT_NEAR(d.arcRadii[1], 12, 1e-6);
  EXPECT_TRUE(has(d, 106, -12, 94, -12)) << "a 12-inch straight front";
  EXPECT_TRUE(has(d, 82, 0, 118, 0)) << "the back";
}

TEST_F(CabDraw, ACornerCabinetDrawsItsNotch) {
  cabinet* c = cab(0, 0, 270, 36, 0, 36);
  // cornerSize is what remains of the right end and of the front: the front starts at x = 18 and
  // stops at 18 - 12 = 6, so the notch turns at (6, -12).
  c->cornerSize = 12;
  const drawing d = draw(c);
  // From the short right end's start across by 24, then to the front's end.
  EXPECT_TRUE(has(d, -18, -12, 6, -12));
  EXPECT_TRUE(has(d, 6, -12, 6, -36));
}

// The spare depth is the cabinet's 24 less the item's. Half of it lies behind the item, 6 / 2 = 3
// and 3 / 2 = 1.5; with flag 0x800 the whole 6 does.
TEST_F(CabDraw, LibraryItemsSitBehindTheFrontOrFlushWithIt) {
  cabinet* c = cab(0, 0, 270, 24);
  auto* f = new fixtHeader;
  f->depth = 18;
  c->fixture = f;
  EXPECT_DOUBLE_EQ(c->fixtureBack(), 3);
  f->flags = 0x800;
  EXPECT_DOUBLE_EQ(c->fixtureBack(), 6);
  f->flags = 0;
  f->depth = 21;
  EXPECT_DOUBLE_EQ(c->fixtureBack(), 1.5);
}

// BASE-12345 has digits after the dash but none before it, so it stays whole. The type 2 label is
// not split even at its x.
TEST(CabLabel, SplitsBeforeTheXOrAfterTheLastDigitBeforeTheDash) {
  const struct {
    const char* text;
    int type;
    const char* first;
    const char* second;
  } cases[] = {{"B24x36", 0, "B24", "x36"},
               {"W30-2DRAWER", 0, "W30", "-2DRAWER"},
               {"BASE-12345", 0, "BASE-12345", ""},
               {"B24x36", 2, "B24x36", ""},
               {"S12 DRAWER-A", 1, "S12", " DRAWER-A"}};
  for (const auto& k : cases) {
    std::string a, b;
    splitCabLabel(k.text, k.type, a, b);
    EXPECT_EQ(a, k.first) << k.text;
    EXPECT_EQ(b, k.second) << k.text;
  }
}

}  // namespace
