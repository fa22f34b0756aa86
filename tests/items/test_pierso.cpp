// Piers, pads, pillars and posts in walls: their kinds and sizes by floor, where they stand under a
// fireplace, how they are drawn and their record.
#include <gtest/gtest.h>

#include <cmath>

#include "../plan/planfixture.h"
#include "geometry/devtrans.h"
#include "items/editopening.h"
#include "items/fireplace.h"
#include "items/pier.h"
#include "plan/foundation.h"
#include "plan/planalloc.h"
#include "platform/gdirecord.h"

namespace {

struct pierFixture : planFixture {
  // Runs after the base fixture is built, so the plan that stroke draws into already exists.
  wall* w = stroke(0, 0, 240, 0, 8.0);
  pierO* place(double x, int mode) {
    editOpening* tool = nullptr;
    opening* o = w->newOpening(location(x, 0.0), mode, tool);
    if (o) w->openAdd(o);
    if (tool) {
      tool->finishEdit(nullptr);
      cHeapDelete(tool);
    }
    // The cast is unchecked, so mode must be one that makes a pier; a null opening passes through
    // as null.
    return static_cast<pierO*>(o);
  }
};

}  // namespace

TEST(Pier, KindsAndSizesFollowTheFloor) {
  // The foundation type counts only where found is true. The same mode gives another kind on a
  // foundation: 351 makes kind 8 on a plain floor but kind 1, 18 inches wide, on foundation type
  // 0.
  struct {
    bool found;
    int16 foundType;
    int mode;
    BYTE kind;
    double width;
  } cases[] = {{false, 0, 351, 8, 12}, {false, 0, 352, 12, 12}, {true, 0, 351, 1, 18}, {true, 1, 352, 2, 12}};
  for (auto& c : cases) {
    pierFixture f;
    if (c.found) {
      // Set before placing, since the kind and width are checked as placing left them.
      f.p.foundSetup = new foundation;
      f.p.foundSetup->foundType = c.foundType;
    }
    pierO* p = f.place(100, c.mode);
    ASSERT_NE(p, nullptr) << c.mode;
    EXPECT_EQ(p->which(), cc::pierO);
    EXPECT_EQ(p->pierKind, c.kind) << c.mode;
    EXPECT_DOUBLE_EQ(p->width, c.width) << c.mode;
  }
}

TEST(Pier, AFoundationPierStandsUnderTheFireplacesBackAPillarOnTheLine) {
  pierFixture f;
  // Outside is face 0: the firebox opens to face 1 and the back stands out on face 0.
  auto* fire = new firePlaceO(120, 200, leftSide, f.w, leftSide);
  ASSERT_EQ(fire->fire.fireSide, 1);
  f.w->openAdd(fire);
  fire->setDepth(10);
  auto* pier = new pierO(120, 12, leftSide, f.w);
  pier->pierKind = 1;
  f.w->openAdd(pier);
  pier->adjust();
  // The fireplace's back lies 10 inches beyond the wall's face, and the pier's centre sits half
  // its 12-inch width inside that. For this 8-inch wall that is 4 + 10 - 6 = 8, negative toward
  // face 0.
  EXPECT_NEAR(pier->depth, -(f.w->halfthick(0) + 10 - 6), 1e-9);
  auto* pillar = new pierO(120, 12, leftSide, f.w);
  pillar->pierKind = 8;
  pillar->depth = 0;
  f.w->openAdd(pillar);
  pillar->adjust();
  EXPECT_EQ(pillar->depth, 0.0);
}

TEST(Pier, RoundOnesAreCirclesSquareOnesFourSides) {
  pierFixture f;
  devTrans view{400, 300, 400, 300};
  genTrans* keep = conv;
  conv = &view;
  // Kind 5 belongs to neither group and must draw no lines, ellipses or arcs.
  for (BYTE kind : {1, 8, 2, 12, 5}) {
    plat::GdiRecorder rec;
    HDC dc = plat::createRecordingDC(&rec, 400, 300);
    pierO p(100, 12, leftSide, f.w);
    p.pierKind = kind;
    p.draw(dc);
    const bool round = kind == 1 || kind == 8, square = kind == 2 || kind == 12;
    EXPECT_EQ(rec.named("LineTo").size(), square ? 4u : 0u) << int(kind);
    EXPECT_EQ(!rec.named("Ellipse").empty() || !rec.named("Arc").empty(), round) << int(kind);
    DeleteDC(dc);
    // This pier names the wall as its owner but was never added to its list, so the link is cut
    // before it goes out of scope.
    p.owner = nullptr;
  }
  // The view is local to this test, so the global must stop pointing at it.
  conv = keep;
}

TEST(Pier, RecordRoundTrip) {
  pierFixture f;
  pierO* p = f.place(100, 352);
  ASSERT_NE(p, nullptr);
  p->pierSpare = 3;
  const std::vector<std::uint8_t> rec = p->record();
  ASSERT_EQ(rec.size(), 46u);
  // Byte 44 holds the kind, 12 for mode 352 without a foundation.
  EXPECT_EQ(rec[44], 12);
  pierO* back = pierO::readRecord(rec.data(), rec.size());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->record(), rec);
  delete back;
  // One byte short of a full record is refused.
  EXPECT_EQ(pierO::readRecord(rec.data(), 45), nullptr);
}
