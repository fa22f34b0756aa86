// Bay and box windows: the placing rule, the segment geometry, the limits of width and depth, the
// fitting of the segment windows and the plan-file record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../plan/planfixture.h"
#include "../plan/roomcheck.h"
#include "geometry/classcode.h"
#include "items/baywindow.h"
#include "items/editopening.h"
#include "openingcheck.h"
#include "plan/foundation.h"
#include "plan/planalloc.h"

namespace {

// Places bays on a straight 240-inch wall, 6 inches thick, and checks their segments, limits,
// windows and plan-file record. A bay consists of three segments, two side walls and a front, each
// holding one window, and is built from its owner wall. Changing its angle by hand therefore needs
// a call of setup before the mitres and segments are read. A refused bay comes back with width 0
// and is not put in the wall's list, so the test that asked for it has to delete it.
struct bayFixture : planFixture {
  wall* w = nullptr;
  bayFixture() {
    p.roomDefaults.trimWidth = 40;
    w = stroke(0, 0, 240, 0, 6.0);
  }
  bayWindow* bay(double pos, double span, int side = 0) {
    auto* b = new bayWindow(pos, span, static_cast<whichSide>(side), w);
    if (b->width > 0.1) w->openAdd(b);
    return b;
  }
};

double dist(const location& a, const location& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

TEST(BayWindow, PlacingTakesTheFreeStretch) {
  struct {
    double span, width, depth;
  } cases[] = {{27.9, 0, 0}, {28, 28, 8}, {39.9, 39.9, 8}, {45, 45, 12}, {70, 50, 12}};
  for (auto& c : cases) {
    bayFixture f;
    bayWindow* b = f.bay(120, c.span);
    EXPECT_DOUBLE_EQ(b->width, c.width) << c.span;
    if (c.width > 0) {
      EXPECT_DOUBLE_EQ(b->depth, c.depth) << c.span;
      EXPECT_EQ(b->top, 96);
    } else {
      EXPECT_TRUE(f.shown(28002));
      delete b;
    }
  }
}

TEST(BayWindow, InteriorWallsAndRailingsRefuseABay) {
  bayFixture f;
  bayWindow* b = f.bay(120, 60, 4);
  EXPECT_EQ(b->width, 0.0);
  EXPECT_TRUE(f.shown(28001));
  delete b;
  // Set only now, so that the first refusal is due to side 4 alone and the second, on a side that
  // otherwise takes a bay, to the railing.
  f.w->wallFlags |= wfRailing;
  b = f.bay(120, 60, 0);
  EXPECT_EQ(b->width, 0.0);
  EXPECT_TRUE(f.shown(28006));
  delete b;
}

TEST(BayWindow, MitresAreTheHalfThicknessTimesTheHalfAngleTangent) {
  bayFixture f;
  bayWindow* b = f.bay(120, 60);
  const double t = f.w->halfthick(0);
  // The sides lean at 45 degrees, and tan 22.5 is sqrt(2) - 1, so a half thickness of 3 gives a
  // mitre of about 1.24. With a cosine of 0 the sides stand square, the half angle is 45 degrees
  // and the mitre equals the half thickness.
  EXPECT_NEAR(b->mitre[0], t * (std::sqrt(2.0) - 1), 1e-6);
  b->cosAngle = 0;
  b->depth = 18;
  b->setup();
  EXPECT_NEAR(b->mitre[0], t, 1e-9);
  EXPECT_NEAR(b->mitre[1], f.w->halfthick(1), 1e-9);
  EXPECT_NEAR(std::fabs(b->sinAngle), 1.0, 1e-12);
}

TEST(BayWindow, SegmentsLeanOutToTheOutsideFace) {
  for (int side = 0; side < 2; ++side) {
    bayFixture f;
    bayWindow* b = f.bay(120, 50, side);
    const double m = b->mitre[side];
    const location s0 = b->bayWalls[0].getLoc(startEnd), s1 = b->bayWalls[1].getLoc(startEnd);
    // The bay's width is measured on the outside face, so the side walls start one mitre inside
    // its edges on the wall line.
    EXPECT_NEAR(dist(s0, f.w->locAlong(120 - (25 - m), startEnd)), 0, 1e-9);
    EXPECT_NEAR(dist(s1, f.w->locAlong(120 + (25 - m), startEnd)), 0, 1e-9);
    // The front stands depth out on the outside face, parallel to the wall.
    const subWall& F = b->bayWalls[2];
    const double out = side == 0 ? -b->depth : b->depth;  // signed distance to the right
    EXPECT_NEAR(f.w->DistToLoc(F.getLoc(startEnd)), out, 1e-9);
    EXPECT_NEAR(f.w->DistToLoc(F.getLoc(endEnd)), out, 1e-9);
    // Each side at 45 degrees takes as much off the front as the bay is deep: 50 - 2 * 12 leaves
    // 26, less the two mitres.
    EXPECT_NEAR(F.vGetlength(), 50 - 2 * m - 2 * b->depth, 1e-6);
    EXPECT_NEAR(F.vGetx(), 1.0, 1e-12);
    // Both side walls start at the wall and run outwards, so the outside lies on opposite hands of
    // them and their windows face opposite sides.
    EXPECT_EQ(b->bayWinds[1].side, 1 - side);
    EXPECT_EQ(b->bayWinds[0].side, side);
  }
}

TEST(BayWindow, DepthAndWidthLimits) {
  bayFixture f;
  bayWindow* b = f.bay(120, 60);
  b->setWidth(40);
  b->setDepth(100);
  // At 45 degrees the front keeps at least 12 inches on the outside face: (40 - 12) / 2 = 14 is
  // the greatest depth for a width of 40. Read the other way, a depth of 12 needs a width of 2 *
  // 12 + 12 = 36, the result of asking for 20 below.
  EXPECT_NEAR(b->depth, 14.0, 1e-6);
  b->setDepth(2);
  EXPECT_DOUBLE_EQ(b->depth, 8.0);
  b->setDepth(12);
  b->setWidth(20);
  EXPECT_NEAR(b->width, 36.0, 1e-6);
  b->cosAngle = 0;
  b->setup();
  b->setWidth(40);
  b->setDepth(500);
  EXPECT_NEAR(b->depth, 160.0, 1e-6);
  // Too narrow for any bay: the width drops to 0 instead of stopping at a lower limit.
  b->setWidth(3);
  EXPECT_EQ(b->width, 0.0);
}

TEST(BayWindow, NarrowingHoldsOnTheOtherFaceToo) {
  bayFixture f;
  bayWindow* b = f.bay(120, 60, 1);
  b->setDepth(12);
  b->setWidth(10);
  EXPECT_NEAR(b->width, 36.0, 1e-6);
}

TEST(BayWindow, SegmentWindowsKeepTheirClearances) {
  bayFixture f;
  bayWindow* b = f.bay(120, 50);
  const double m = std::max(b->mitre[0], b->mitre[1]);
  // B is the clearance at the start of a side segment, by the wall, and A the one at its far end.
  // The centre of the free stretch from B to L - A is L / 2 + (B - A) / 2; the front has A at both
  // ends and stays centred.
  const double A = m + f.p.windSeparation / 16.0, B = m + 2.5;
  for (int i = 0; i < 3; ++i) {
    double centre = 0;
    const double L = b->bayWalls[i].vGetlength();
    const double mw = b->maxWidth(i, centre);
    EXPECT_NEAR(mw, i == 2 ? L - 2 * A : L - A - B, 1e-9) << i;
    EXPECT_NEAR(centre, i == 2 ? L / 2 : L / 2 + (B - A) / 2, 1e-9) << i;
    EXPECT_DOUBLE_EQ(b->bayWinds[i].pos, centre) << i;
    // The fit flag is set by default: the window takes the largest even width.
    EXPECT_LE(b->bayWinds[i].width, mw) << i;
    // Together with the line above this pins the even width: a free stretch of 13.7 must give 12.
    EXPECT_GT(b->bayWinds[i].width, mw - 2) << i;
    EXPECT_EQ(b->bayWinds[i].owner, &b->bayWalls[i]);
  }
}

TEST(BayWindow, ReadingCentresTheWindowsAndWidensThoseThatFit) {
  bayFixture f;
  bayWindow* b = f.bay(120, 60);
  b->bayWinds[0].width = 6;   // fit flag set: widened again
  b->bayWinds[0].pos = 1;
  b->bayWalls[2].subFlags = 0;
  b->bayWinds[2].width = 8;   // fit flag clear: kept
  b->bayWinds[2].pos = 3;
  std::vector<std::uint8_t> rec = b->record();
  ASSERT_EQ(rec.size(), 438u);
  bayWindow* r = bayWindow::readRecord(rec.data(), rec.size());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->record(), rec);  // every field is kept
  // A bay read from a record has no wall yet, and adjustWind takes the clearances from the wall's
  // plan, so the owner is set first.
  r->owner = f.w;
  r->adjustWind();
  double c0 = 0, c2 = 0;
  const double mw0 = r->maxWidth(0, c0);
  r->maxWidth(2, c2);
  EXPECT_DOUBLE_EQ(r->bayWinds[0].pos, c0);
  EXPECT_GT(r->bayWinds[0].width, mw0 - 2);
  EXPECT_DOUBLE_EQ(r->bayWinds[2].pos, c2);
  EXPECT_DOUBLE_EQ(r->bayWinds[2].width, 8.0);
  // This bay was never in the wall's list, so its link to the wall is cut before it is deleted.
  r->owner = nullptr;
  delete r;
}

TEST(BayWindow, RecordLayout) {
  bayFixture f;
  bayWindow* b = f.bay(120, 60);
  b->extraWord = 0x1234;
  b->bayWinds[1].windType = 11;
  const std::vector<std::uint8_t> rec = b->record();
  // Words are put together from bytes, low byte first, and doubles are copied out, because fields
  // such as the one at 270 are not aligned for direct access.
  auto i16 = [&](std::size_t o) { return static_cast<int16_t>(rec[o] | rec[o + 1] << 8); };
  auto f64 = [&](std::size_t o) {
    double d;
    std::memcpy(&d, &rec[o], 8);
    return d;
  };
  // The offsets add up: three segments of 70 bytes from 60 end at 270, two mitres of 8 end at 286,
  // three windows of 50 end at 436, and the extra word makes 438.
  EXPECT_EQ(i16(0), 438);
  EXPECT_EQ(i16(2), 11);
  EXPECT_DOUBLE_EQ(f64(44), b->cosAngle);
  EXPECT_DOUBLE_EQ(f64(52), b->sinAngle);
  EXPECT_EQ(i16(60 + 46), b->bayWalls[0].thick);
  EXPECT_EQ(i16(200 + 68), b->bayWalls[2].subFlags);
  EXPECT_DOUBLE_EQ(f64(270), b->mitre[0]);
  EXPECT_DOUBLE_EQ(f64(286 + 2), b->bayWinds[0].pos);  // window images start at their table word
  EXPECT_EQ(rec[336 + 40], 11);                        // windType of the second window
  EXPECT_EQ(i16(436), 0x1234);
}

TEST(BayWindow, DamagedRecordsAreRefused) {
  bayFixture f;
  bayWindow* b = f.bay(120, 60);
  const std::vector<std::uint8_t> good = b->record();
  // Takes the record by value, so each damaged copy differs from the good one in a single number.
  auto put = [](std::vector<std::uint8_t> r, std::size_t at, double v) {
    std::memcpy(&r[at], &v, 8);
    return r;
  };
  // In turn: a cosine that is no number, a cosine of 1, which leaves the sides no angle, a
  // coordinate far out of range, a negative mitre and a window position that is no number. A
  // record one byte short is tried last.
  const std::vector<std::uint8_t> bad[] = {put(good, 44, std::nan("")), put(good, 44, 1.0), put(good, 60 + 2, 1e300),
                                           put(good, 270, -1.0), put(good, 286 + 2, std::nan(""))};
  for (const auto& r : bad) EXPECT_EQ(bayWindow::readRecord(r.data(), r.size()), nullptr);
  EXPECT_EQ(bayWindow::readRecord(good.data(), good.size() - 1), nullptr);
}

TEST(BayWindow, FoundationFloorShowsNoFittedWindows) {
  bayFixture f;
  // Set before the bay is placed, since the windows are fitted during placing.
  f.p.foundSetup = new foundation;
  bayWindow* b = f.bay(120, 60);
  EXPECT_EQ(b->foundMark, 255);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b->bayWinds[i].width, 0.0);
  // Placing a window into a segment there clears the flag and makes a window.
  editOpening* tool = nullptr;
  // The command hands back the segment's own window, a member of the bay, so only the tool may be
  // deleted here.
  opening* o = b->bayWalls[2].newOpening(b->bayWalls[2].locAlong(5, startEnd), 341, tool);
  ASSERT_EQ(o, &b->bayWinds[2]);
  b->adjustWind();
  EXPECT_FALSE(fitsWindow(b->bayWalls[2]));
  EXPECT_GT(b->bayWinds[2].width, 6.0);
  if (tool) cHeapDelete(tool);
}

TEST(BayWindow, PlacedByTheCommandsAndKeptByTheInvariants) {
  for (int mode : {342, 343}) {
    planFixture f;
    f.p.roomDefaults.trimWidth = 40;
    roomPlan::box(f, 0, 0, 240, 120);
    f.p.updateRooms(1);
    location at(120, 0);
    wall* south = f.p.findWall(at, bFalse);
    ASSERT_NE(south, nullptr);
    editOpening* tool = nullptr;
    opening* o = south->newOpening(location(120, -1), mode, tool);
    ASSERT_NE(o, nullptr);
    south->openAdd(o);
    // The edit is finished before the check, which reports any opening still held by a tool.
    tool->finishEdit(nullptr);
    cHeapDelete(tool);
    auto* b = static_cast<bayWindow*>(o);
    EXPECT_EQ(b->which(), cc::bayWindow);
    EXPECT_DOUBLE_EQ(b->width, 50.0);
    EXPECT_DOUBLE_EQ(b->depth, mode == 343 ? 18.0 : 12.0);
    EXPECT_EQ(b->cosAngle, mode == 343 ? 0.0 : bayWindow::bayCos);
    EXPECT_EQ(openingCheck::check(f.p), "");
  }
}

TEST(BayWindow, FoundUnderAPointOffTheWallLine) {
  bayFixture f;
  f.p.snapDist = 3;
  bayWindow* b = f.bay(120, 50, 0);
  // The middle of the front lies off the wall line, so the wall can be found there only through
  // the bay's segment, whose index comes back in part.
  const location mid = b->bayWalls[2].locAlong(b->bayWalls[2].vGetlength() / 2, startEnd);
  opening* found = nullptr;
  int part = 0;
  double d = 0;
  EXPECT_EQ(f.p.findBayWall(mid, found, part, d, 3.0), f.w);
  EXPECT_EQ(found, b);
  EXPECT_EQ(part, 2);
  EXPECT_EQ(f.p.snapDist, 3.0);
  EXPECT_EQ(f.p.findBayWall(location(120, -60), found, part, d, 3.0), nullptr);
  EXPECT_EQ(d, 32766.0);
}

TEST(BayWindow, AThickerWallWidensTheBayByItsMitresAndBack) {
  bayFixture f;
  bayWindow* b = f.bay(120, 50, 1);
  const double w = b->width, m = b->mitre[1];
  const location s0 = b->bayWalls[0].getLoc(startEnd);
  f.w->changeThickness(12.0);
  EXPECT_EQ(b->bayWalls[2].thick, 192);
  EXPECT_NEAR(b->mitre[1], 2 * m, 1e-9);
  // Doubling the thickness doubles the mitre, and each edge moves out by m. The starts stay put,
  // because (w + 2m) / 2 - 2m is again w / 2 - m.
  EXPECT_NEAR(b->width, w + 2 * m, 1e-9);
  // The side walls keep their start on the wall line.
  b->adjust();
  EXPECT_NEAR(b->bayWalls[0].getLoc(startEnd).x, s0.x, 1e-9);
  f.w->changeThickness(6.0);
  EXPECT_NEAR(b->width, w, 1e-9);
  EXPECT_NEAR(b->mitre[1], m, 1e-9);
}
