// Bow windows: the placing rule, the arc geometry, the limits of width and depth, the walk over the
// wall pieces and the plan-file record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../plan/planfixture.h"
#include "../plan/roomcheck.h"
#include "geometry/classcode.h"
#include "items/bowwindow.h"
#include "items/editopening.h"
#include "openingcheck.h"
#include "plan/foundation.h"
#include "plan/planalloc.h"

namespace {

// A plan with one straight wall, 240 along x from the origin, on which the tests place bows. A bow
// that was placed belongs to the wall's list; a refused one does not, and the test must delete it.
struct bowFixture : planFixture {
  wall* w = nullptr;
  bowFixture() {
    p.roomDefaults.trimWidth = 40;
    w = stroke(0, 0, 240, 0, 6.0);
  }
  bowWindow* bow(double pos, double span, int n = 5, int side = 0) {
    auto* b = new bowWindow(pos, span, static_cast<whichSide>(side), w, n);
    // A refused bow comes out of its constructor with width 0, so the width alone decides whether
    // it enters the wall's list.
    if (b->width > 0.1) w->openAdd(b);
    return b;
  }
};

double dist(const location& a, const location& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// The least width is 8 a segment and the most 14. Five segments need 5 * 8 = 40, so 39.9 is
// refused, and a stretch of 100 gives 5 * 14 = 70. Eleven need 88 and take 154 out of 200.
TEST(BowWindow, PlacingNeedsEightInchesASegmentAndTakesAtMostFourteen) {
  struct {
    int n;
    double span, width;
  } cases[] = {{5, 39.9, 0}, {5, 40, 40}, {5, 100, 70}, {11, 87.9, 0}, {11, 88, 88}, {11, 200, 154}};
  for (auto& c : cases) {
    bowFixture f;
    bowWindow* b = f.bow(120, c.span, c.n);
    EXPECT_DOUBLE_EQ(b->width, c.width) << c.n << " " << c.span;
    if (c.width > 0) {
      EXPECT_EQ(b->top, 96);
      EXPECT_DOUBLE_EQ(b->bowDepth, 12.0);
      EXPECT_EQ(b->noSec(), c.n);
    } else {
      // Too short a stretch is reported by message 28002, and the bow must be freed here as no
      // wall holds it.
      EXPECT_TRUE(f.shown(28002));
      delete b;
    }
  }
}

TEST(BowWindow, InteriorWallsAndRailingsRefuseABow) {
  bowFixture f;
  bowWindow* b = f.bow(120, 60, 5, 4);
  EXPECT_EQ(b->width, 0.0);
  EXPECT_TRUE(f.shown(28001));
  delete b;
  // The flag goes on after the first refusal, so the second bow, now on side 0, meets the railing
  // rule with its own message rather than the interior one.
  f.w->wallFlags |= wfRailing;
  b = f.bow(120, 60);
  EXPECT_EQ(b->width, 0.0);
  EXPECT_TRUE(f.shown(28006));
  delete b;
}

TEST(BowWindow, ArcGeometry) {
  for (int side : {0, 1}) {
    bowFixture f;
    bowWindow* b = f.bow(120, 60, 5, side);
    ASSERT_DOUBLE_EQ(b->width, 60.0);
    const double h = f.w->halfthick(side);
    // The radius of an arc over a chord w with rise d is (w * w + 4 * d * d) / (8 * d). With w =
    // 60 and d = 12 that is 4176 / 96 = 43.5.
    const double R = (3600.0 + 576.0) / 96.0;
    EXPECT_DOUBLE_EQ(R, 43.5);
    // The centre lies inside, R - d - h below the chord on the outside face.
    const double g = side == 1 ? -1.0 : 1.0;
    EXPECT_NEAR(b->centre.x, 120.0, 1e-9);
    EXPECT_NEAR(b->centre.y, -g * (R - 12 - h), 1e-9);
    // Half the arc has the cosine 31.5 / 43.5, about 43.6 degrees, so the whole is about 87.2
    // degrees and each of the five steps about 17.4.
    EXPECT_NEAR(b->stepAngle * 5, 2 * std::acos((R - 12) / R), 1e-12);
    EXPECT_NEAR(b->cosStep, std::cos(b->stepAngle), 1e-12);
    EXPECT_NEAR(b->negSinStep, -std::sin(b->stepAngle) * g, 1e-12);
    // The segments' wall lines lie h inside their outer faces. Moving two faces that meet at a
    // corner inward by h brings the corner in by h / cos(half a step) along the radius, so the
    // stored radius is shorter than R.
    EXPECT_NEAR(b->radius, R - h / std::cos(b->stepAngle / 2), 1e-9);
    // The first segment is a chord of the reference arc.
    EXPECT_NEAR(dist(b->bowWall.getLoc(startEnd), b->centre), b->radius, 1e-9);
    EXPECT_NEAR(dist(b->bowWall.getLoc(endEnd), b->centre), b->radius, 1e-9);
    EXPECT_NEAR(b->bowWall.vGetlength(), 2 * b->radius * std::sin(b->stepAngle / 2), 1e-9);
    // The chain of owners runs from window to segment to bow, and the walk over the pieces relies
    // on being able to restore it.
    EXPECT_EQ(b->bowWall.owner, b);
    EXPECT_EQ(b->bowWind.owner, &b->bowWall);
    EXPECT_NEAR(b->bowWind.pos, b->bowWall.vGetlength() / 2, 1e-9);
    // The window's own fitting may round the segment's largest window down.
    EXPECT_LE(b->bowWind.width, b->maxWidth() + 1e-9);
    EXPECT_GT(b->bowWind.width, b->maxWidth() - 2.0);
    // With five segments the middle one is parallel to the wall, so the first is turned two steps
    // from it. The mitre at that corner halves the turn, hence tan(phi0 / 2).
    const double phi0 = 2 * b->stepAngle;
    EXPECT_NEAR(b->mitre[0], f.w->halfthick(0) * std::tan(phi0 / 2), 1e-9);
  }
}

// An even count has a corner at the middle of the arc, which touches it. An odd count has a flat
// segment there, and its face is a chord that stays below the arc.
TEST(BowWindow, OddCountsStoreADepthBelowTheArcEvenOnesTheArc) {
  for (int n : {4, 5, 6, 7}) {
    bowFixture f;
    bowWindow* b = f.bow(120, 200, n);
    if (n % 2)
      EXPECT_LT(b->depth, b->bowDepth) << n;
    else
      EXPECT_DOUBLE_EQ(b->depth, b->bowDepth) << n;
  }
}

TEST(BowWindow, WidthAndDepthLimits) {
  bowFixture f;
  bowWindow* b = f.bow(120, 100);
  b->setWidth(11.9);
  EXPECT_EQ(b->width, 0.0);
  // Setting a width is stricter than placing: 30 is raised to 50, which is 10 a segment, while
  // 11.9 above collapses the bow to 0.
  b->setWidth(30);
  EXPECT_DOUBLE_EQ(b->width, 50.0);
  b->setWidth(64);
  EXPECT_DOUBLE_EQ(b->width, 64.0);
  b->setDepth(6);
  EXPECT_DOUBLE_EQ(b->bowDepth, 12.0);
  b->setDepth(20);
  EXPECT_DOUBLE_EQ(b->bowDepth, 20.0);
  // The foundation mark lowers the least depth from 12 to 11, so the same request for 6 now gives
  // 11.
  b->foundMark = 255;
  b->setDepth(6);
  EXPECT_DOUBLE_EQ(b->bowDepth, 11.0);
}

// A walk starts at k = 0 and goes on until the call returns false at k = n, which makes n + 1
// calls. It must be run to its end, since the window hangs on another piece until the last call.
TEST(BowWindow, TheWalkRunsRoundTheArcAndGivesTheWindowBack) {
  for (int n : {5, 7, 9, 11}) {
    for (int side : {0, 1}) {
      bowFixture f;
      bowWindow* b = f.bow(120, 200, n, side);
      location a[2], b2[2];
      const double g = side == 1 ? -1.0 : 1.0;
      const double hs = f.w->halfthick(side);
      // Start and end on the outside face at the chord's ends.
      ASSERT_TRUE(b->getBowLocs(a, b2, 0));
      // During the walk the window sits on a piece that is not bowWall but still has the bow as
      // its owner.
      EXPECT_EQ(b->bowWind.owner->owner, b);
      EXPECT_NE(b->bowWind.owner, &b->bowWall);
      EXPECT_NEAR(a[0].x, 120 - b->width / 2, 1e-9);
      EXPECT_NEAR(a[0].y, g * hs, 1e-9);
      double apex = 0;
      for (int k = 1; k <= n; ++k) {
        const bool more = b->getBowLocs(a, b2, k);
        EXPECT_EQ(more, k < n);
        // The last call closes the bow against the wall, so only the corners before it count
        // towards the apex.
        if (k < n) apex = std::max(apex, g * a[0].y);
        // Every outside corner stays on or inside the outer arc, every piece has the face's length apart.
        EXPECT_NEAR(dist(a[0], a[1]), f.w->halfthick(0) + f.w->halfthick(1), 1e-6) << n << " " << k;
      }
      EXPECT_NEAR(b2[0].x, 120 + b->width / 2, 1e-9);
      EXPECT_NEAR(b2[0].y, g * hs, 1e-9);
      EXPECT_EQ(b->bowWind.owner, &b->bowWall);
      EXPECT_GT(apex, hs + b->depth - 1.0);
      EXPECT_LE(apex, hs + b->bowDepth + 1e-6);
    }
  }
}

TEST(BowWindow, FoundationWalkMakesNSolidSegments) {
  bowFixture f;
  // The foundation setup has to be there before the bow is placed, because the bow takes its mark
  // of 255 from it.
  f.p.foundSetup = new foundation;
  bowWindow* b = f.bow(120, 100, 5);
  EXPECT_EQ(b->foundMark, 255);
  location a[2], c[2], lastB[2];
  int pieces = 0;
  // Without windows the walk needs only n calls, k = 0 to 4, and the window is back on bowWall
  // after the fifth.
  for (int k = 0; k < 5; ++k) {
    b->getBowLocs(a, c, k);
    if (k > 0) {
      EXPECT_NEAR(dist(a[0], lastB[0]), 0, 1e-9);  // each piece starts where the last ended
      EXPECT_NEAR(dist(a[1], lastB[1]), 0, 1e-9);
    }
    lastB[0] = c[0];
    lastB[1] = c[1];
    ++pieces;
  }
  EXPECT_EQ(pieces, 5);
  EXPECT_NEAR(c[0].x, 120 + b->width / 2, 1e-9);
  EXPECT_EQ(b->bowWind.owner, &b->bowWall);
}

TEST(BowWindow, RecordKeepsEveryFieldAndReadingLinksTheParts) {
  bowFixture f;
  bowWindow* b = f.bow(120, 100, 7, 1);
  b->extraWord = 0x1234;
  b->bowWind.windType = 11;
  const std::vector<std::uint8_t> rec = b->record();
  ASSERT_EQ(rec.size(), 242u);
  auto i16 = [&](std::size_t o) { return static_cast<int16_t>(rec[o] | rec[o + 1] << 8); };
  auto f64 = [&](std::size_t o) {
    // The doubles lie at offsets such as 46 that are not multiples of 8, so the bytes are copied
    // out rather than read through a double pointer.
    double d;
    std::memcpy(&d, &rec[o], 8);
    return d;
  };
  EXPECT_EQ(i16(0), 242);
  EXPECT_EQ(i16(2), 12);
  EXPECT_DOUBLE_EQ(f64(46), b->centre.x);
  EXPECT_DOUBLE_EQ(f64(54), b->centre.y);
  EXPECT_DOUBLE_EQ(f64(62), b->radius);
  EXPECT_DOUBLE_EQ(f64(70), b->bowDepth);
  EXPECT_EQ(i16(78 + 46), b->bowWall.thick);
  EXPECT_DOUBLE_EQ(f64(148), b->negSinStep);
  // The window is stored without the 4 bytes of size and kind that open a record of its own. Its
  // type is therefore at 40 instead of 44, and its 50 bytes end at 206, where the segment count
  // follows.
  EXPECT_DOUBLE_EQ(f64(156 + 2), b->bowWind.pos);
  EXPECT_EQ(rec[156 + 40], 11);
  EXPECT_EQ(i16(206), 7);
  EXPECT_DOUBLE_EQ(f64(208), b->stepAngle);
  EXPECT_DOUBLE_EQ(f64(216), b->cosStep);
  EXPECT_DOUBLE_EQ(f64(224), b->mitre[0]);
  EXPECT_DOUBLE_EQ(f64(232), b->mitre[1]);
  EXPECT_EQ(i16(240), 0x1234);
  bowWindow* r = bowWindow::readRecord(rec.data(), rec.size());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->record(), rec);
  EXPECT_EQ(r->bowWall.owner, r);
  EXPECT_EQ(r->bowWind.owner, &r->bowWall);
  f.w->openAdd(r);
  r->adjust();
  EXPECT_EQ(r->record(), rec);  // adjust on the same wall gives the same geometry
  // The bow must leave the list before it is deleted, or the wall would keep a pointer to freed
  // memory.
  f.w->openList.pRem(r);
  r->owner = nullptr;
  delete r;
}

TEST(BowWindow, DamagedRecordsAreRefused) {
  bowFixture f;
  bowWindow* b = f.bow(120, 60);
  const std::vector<std::uint8_t> good = b->record();
  // The record is taken by value, so each damaged copy differs from the good one in a single
  // field.
  auto put = [](std::vector<std::uint8_t> r, std::size_t at, double v) {
    std::memcpy(&r[at], &v, 8);
    return r;
  };
  auto put16 = [](std::vector<std::uint8_t> r, std::size_t at, int v) {
    r[at] = static_cast<std::uint8_t>(v & 0xff);
    r[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xff);
    return r;
  };
  // In order: a NaN centre, a negative depth, a huge number in the segment's part, a negative
  // mitre, a NaN window position, and segment counts of 0 and 300.
  const std::vector<std::uint8_t> bad[] = {put(good, 46, std::nan("")), put(good, 70, -1.0), put(good, 78 + 2, 1e300),
                                           put(good, 224, -1.0),         put(good, 156 + 2, std::nan("")),
                                           put16(good, 206, 0),          put16(good, 206, 300)};
  for (const auto& r : bad) EXPECT_EQ(bowWindow::readRecord(r.data(), r.size()), nullptr);
  EXPECT_EQ(bowWindow::readRecord(good.data(), good.size() - 1), nullptr);
}

TEST(BowWindow, PlacedByTheCommandsAndKeptByTheInvariants) {
  for (int mode : {344, 345, 346, 347}) {
    planFixture f;
    f.p.roomDefaults.trimWidth = 40;
    roomPlan::box(f, 0, 0, 240, 120);
    // The rooms come first: a wall with no rooms beside it counts as interior, and an interior
    // wall refuses a bow.
    f.p.updateRooms(1);
    location at(120, 0);
    wall* south = f.p.findWall(at, bFalse);
    ASSERT_NE(south, nullptr);
    editOpening* tool = nullptr;
    opening* o = south->newOpening(location(120, -1), mode, tool);
    ASSERT_NE(o, nullptr) << mode;
    south->openAdd(o);
    tool->finishEdit(nullptr);
    cHeapDelete(tool);
    auto* b = static_cast<bowWindow*>(o);
    EXPECT_EQ(b->which(), cc::bowWindow);
    // The commands 344 to 347 give 5, 7, 9 and 11 segments, so the widths expected below are 70,
    // 98, 126 and 154.
    EXPECT_EQ(b->segments, 2 * mode - 683);
    EXPECT_DOUBLE_EQ(b->width, 14.0 * b->segments > 230 ? b->width : 14.0 * b->segments);
    EXPECT_EQ(openingCheck::check(f.p), "");
  }
}

// Eleven segments may be placed from 88 but are narrowed no further than 110. The free stretch
// here lies between the two, so a narrowing drag has no width it could take and must leave the bow
// as it was.
TEST(BowWindow, NarrowingABowThatCannotGrowToItsMinimumKeepsItsWidth) {
  planFixture f;
  f.p.roomDefaults.trimWidth = 40;
  wall* w = f.stroke(0, 0, 100, 0, 6.0);
  double lo = 0, hi = 0;
  ASSERT_TRUE(w->checkOpening(nullptr, 50, lo, hi, 347));
  auto* b = new bowWindow(50, hi - lo, leftSide, w, 11);
  ASSERT_GT(b->width, 88.0);
  ASSERT_LT(b->width, 110.0);
  w->openAdd(b);
  const double placed = b->width;
  w->checkOpening(b, b->pos, lo, hi, 0);
  editOpening* t = cHeapNew(new editOpening(w, b, lo, hi), 9103);
  t->grabbed = 1;
  ASSERT_EQ(t->initEdit2D(), 0);
  t->pressPoint = w->locAlong(b->pos, startEnd);
  t->currentPoint = w->locAlong(b->pos + 20, startEnd);
  t->execEdit2D(-20, 0);
  t->finishEdit(nullptr);
  cHeapDelete(t);
  EXPECT_DOUBLE_EQ(b->width, placed);
  EXPECT_EQ(openingCheck::check(f.p), "");
}
