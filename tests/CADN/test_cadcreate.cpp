// The create tools driven as the shell drives them: press, moves, release in the fixture's
// window (20 pixels to the inch, the plan's origin at the middle).
#include <gtest/gtest.h>

#include <cmath>

#include "CADN/cadcreate.h"
#include "CADN/pullrect.h"
#include "CADN/modclass.h"
#include "geometry/heapcheck.h"
#include "cadfixture.h"

namespace {

// Presses, drags and releases the create tools and the select tool, then checks the figures,
// points and view they leave. A plan position goes through at to become a pixel position for
// initEdit and for the execEdit moves; finishEdit takes no position, so the last move decides
// where a stroke ends. The tests share picture's static settings, so a test that needs another
// jump or grid sets it after building createCase, whose constructor resets them. Whoever starts a
// tool frees it with cHeapDelete, after reading what it needs from it.
struct createCase : cadFixture {
  int16 savedRangle = picture::mRangle;
  double savedJump = picture::mConJump;
  createCase() {
    picture::mRangle = 1;
    picture::mConJump = 0.0;
    picture::mGrid[0] = 16;  // one inch
    picture::gSnapType = 0;
  }
  ~createCase() {
    picture::mRangle = savedRangle;
    picture::mConJump = savedJump;
  }
  // Rounds to whole pixels, so at 20 pixels to the inch the tool sees a position up to 0.025 inch
  // off: x = 9.129 is 182.58 pixels, sent as 183, which is 9.15.
  LPARAM at(double x, double y) {
    const location d = view.toDev(location(x, y));
    return MAKELPARAM(static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)));
  }
  // A stroke from (x0, y0) to (x1, y1) with the tool of mode; the figure made last.
  cadObjectC* drag(int mode, double x0, double y0, double x1, double y1) {
    editGen* t = mode == 203 ? static_cast<editGen*>(editCir::startEdit(mode, pic))
                             : static_cast<editGen*>(editC::startEdit(mode, pic));
    EXPECT_EQ(t->initEdit(win, 0, at(x0, y0)), t);
    // Moves to a quarter, a half, three quarters and the whole of the way, so the last one lies
    // exactly on the end asked for.
    for (int i = 1; i <= 4; ++i) t->execEdit(win, at(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4));
    t->finishEdit(win);
    cHeapDelete(t);
    // Stays null when the drawing is empty, which the click test relies on.
    cadObjectC* last = nullptr;
    for (cadObjectC* f : figures()) last = f;
    return last;
  }
};

// A pvector has an x and y in its location and in its vector; the qualified names take the
// direction, not the place.
double degrees(const pvector& v) { return std::atan2(v.vector::y, v.vector::x) * 180 / M_PI; }

}  // namespace

TEST(cadCreate, aLineAt31DegreesEndsAt30OnTheTurnedLattice) {
  createCase fc;
  const double r = 10.3;
  cadObjectC* f = fc.drag(202, 0.3, 0.2, 0.3 + r * std::cos(31 * M_PI / 180), 0.2 + r * std::sin(31 * M_PI / 180));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->which(), cc::line);
  EXPECT_NEAR(degrees(*f), 30.0, 1e-6);
  // A whole number of inches long, and its start on the lattice turned to 30 degrees.
  EXPECT_NEAR(f->length, std::round(f->length), 1e-6);
  // Turns the start back by 30 degrees, so that a point of the turned lattice gives two whole
  // numbers. The pressed point (0.3, 0.2) itself gives about 0.36 and 0.02, so the start must have
  // moved to pass.
  const double along = f->location::x * std::cos(M_PI / 6) + f->location::y * std::sin(M_PI / 6);
  const double across = -f->location::x * std::sin(M_PI / 6) + f->location::y * std::cos(M_PI / 6);
  EXPECT_NEAR(along, std::round(along), 1e-6);
  EXPECT_NEAR(across, std::round(across), 1e-6);
}

TEST(cadCreate, aLineFromAReferencePointKeepsItsStart) {
  createCase fc;
  // A point off the lattice (placed without the grid).
  picture::mGrid[0] = 0;
  fc.pic->placePoint(fc.win, location(0.3, 0.2), 1);
  // The grid is on again before the stroke: a start still at (0.3, 0.2) then shows that the
  // reference point wins over the lattice.
  picture::mGrid[0] = 16;
  cadObjectC* f = fc.drag(202, 0.3, 0.2, 0.3 + 10 * std::cos(31 * M_PI / 180), 0.2 + 10 * std::sin(31 * M_PI / 180));
  ASSERT_NE(f, nullptr);
  EXPECT_NEAR(degrees(*f), 30.0, 1e-6);
  EXPECT_NEAR(f->location::x, 0.3, 1e-9);
  EXPECT_NEAR(f->location::y, 0.2, 1e-9);
}

TEST(cadCreate, aBoxThreeStepsLongSitsHalfAStepOffTheLattice) {
  createCase fc;
  cadObjectC* f = fc.drag(205, 0.1, 0.1, 3.1, 0.1);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->which(), cc::box);
  EXPECT_NEAR(f->length, 3.0, 1e-9);
  // A box's location lies on its middle axis. With a height of 3, an axis at 0.5 puts the sides at
  // 2 and -1, on whole inches; an axis on the lattice would put them between.
  EXPECT_NEAR(std::fabs(f->location::y - std::round(f->location::y)), 0.5, 1e-9);
  EXPECT_NEAR(f->location::x, std::round(f->location::x), 1e-9);
}

TEST(cadCreate, theConcentricJumpRoundsRoundFiguresDownToWholeJumps) {
  for (int mode : {205, 206, 207}) {
    createCase fc;
    picture::mConJump = 2.0;
    // Without the grid the stroke keeps its 7.6 inches: 3.8 jumps of 2, cut to 3 jumps, make 6.
    // Rounding to the nearest jump would give 8.
    picture::mGrid[0] = 0;
    cadObjectC* f = fc.drag(mode, 0, 0, 7.6, 0);
    ASSERT_NE(f, nullptr) << mode;
    EXPECT_NEAR(f->length, 6.0, 1e-9) << mode;
  }
}

TEST(cadCreate, aClickMakesAReferencePointAndNoFigure) {
  for (int mode : {202, 203, 205}) {
    createCase fc;
    // Press, moves and release fall on one pixel, a stroke of no length.
    EXPECT_EQ(fc.drag(mode, 2, 2, 2, 2), nullptr) << mode;
    EXPECT_EQ(fc.pic->points.numNodes(), 1) << mode;
  }
}

TEST(cadCreate, anArcDraggedThroughACurveMeetsItsEnds) {
  createCase fc;
  editCir* t = editCir::startEdit(203, fc.pic);
  ASSERT_EQ(t->initEdit(fc.win, 0, fc.at(0, 0)), t);
  for (int i = 1; i <= 10; ++i) {
    const double a = M_PI * i / 10;
    // Follows a half circle of radius 5 about (5, 0): over (5, 5) at i = 5 to (10, 0) at i = 10.
    // The straight strokes of drag could not give this curve.
    t->execEdit(fc.win, fc.at(5 - 5 * std::cos(a), 5 * std::sin(a)));
  }
  t->finishEdit(fc.win);
  cHeapDelete(t);
  ASSERT_EQ(fc.count(cc::cirArc), 1);
  const cirArc* a = static_cast<const cirArc*>(fc.figures().front());
  // The sweep keeps to the allowed angles, which may move the ends a little.
  const location s = a->vgetLoc(whichEnd::startEnd), e = a->vgetLoc(whichEnd::endEnd);
  // The nearer and the farther end are compared, so either may be the arc's start.
  EXPECT_NEAR(std::min(s.DistToLoc(location(0, 0)), e.DistToLoc(location(0, 0))), 0.0, 0.1);
  EXPECT_NEAR(std::max(s.DistToLoc(location(0, 0)), e.DistToLoc(location(0, 0))), 10.0, 0.2);
  EXPECT_GT(a->radius, 4.0);
}

TEST(cadCreate, aNorthPointerUpSetsNinetyDegreesAndSelect) {
  createCase fc;
  editC* t = editC::startEdit(208, fc.pic);
  t->initEdit(fc.win, 0, fc.at(0, 0));
  t->execEdit(fc.win, fc.at(0, 6));
  t->finishEdit(fc.win);
  EXPECT_EQ(t->mode, 200);
  cHeapDelete(t);
  EXPECT_EQ(fc.count(cc::northPoint), 1);
  // North is kept in seconds of arc: 90 * 3600 = 324000, and 180 * 3600 = 648000 for a vector
  // pointing left.
  EXPECT_EQ(fc.pic->north, 324000);
  EXPECT_EQ(northSeconds(vector(-1, 0, 1, 0)), 648000);
}

TEST(cadZoomBox, narrowBoxesAreWidenedToThreeFeetExceptInTheLayout) {
  const struct {
    int left, right;
    bool layout, zooms;
    int wantLeft, wantRight;
  } cases[] = {
      {100, 300, false, true, -160, 560},  // 10 inches at 20 per inch: 36 inches about the centre
      {100, 900, false, true, 100, 900},   // 40 inches: as drawn
      {100, 130, false, false, 100, 130},  // 1.5 inches: nothing
      {100, 300, true, true, 100, 300},    // the print layout zooms to what was drawn
  };
  for (const auto& c : cases) {
    // zoomBox widens the rectangle in place. For 100 to 300 the centre is 200 and 36 inches are
    // 720 pixels, so the edges become 200 - 360 and 200 + 360.
    RECT r{c.left, 0, c.right, 10};
    EXPECT_EQ(zoomBox(r, 20.0, c.layout), c.zooms) << c.left << " " << c.right;
    if (c.zooms) {
      EXPECT_EQ(r.left, c.wantLeft);
      EXPECT_EQ(r.right, c.wantRight);
    }
  }
}

TEST(cadModify, rotationKeepsToTheRotateJump) {
  createCase fc;
  new box(cadFixture::seg(-5, 0, 5, 0), 4);
  picture::mRotJump = 15 * M_PI / 180;
  const struct {
    double turn, want;
  } cases[] = {{22, 15}, {23, 30}, {-22, -15}, {-23, -30}, {7, 0}};
  // The turn goes to the nearest multiple of 15: the change from 15 to 30 lies at 22.5, between
  // the cases 22 and 23, and 7 falls short of 7.5.
  for (const auto& c : cases) {
    modClass* t = modClass::nextCadItem(fc.win, location(0, 2), nullptr, fc.pic);
    ASSERT_NE(t, nullptr);
    // Set directly rather than through initEdit and execEdit, so no pixel rounding blurs angles
    // that lie close to a limit.
    t->pressLoc = location(10, 0);
    const double a = c.turn * M_PI / 180;
    t->dragLoc = location(10 * std::cos(a), 10 * std::sin(a));
    EXPECT_NEAR(t->rotationAngle() * 180 / M_PI, c.want, 1e-9) << c.turn;
    cHeapDelete(t);
  }
  picture::mRotJump = 0.0;
  // Without a jump the 15-degree steps: both directions snapped, then the angle between.
  modClass* t = modClass::nextCadItem(fc.win, location(0, 2), nullptr, fc.pic);
  t->pressLoc = location(10, 0);
  t->dragLoc = location(10 * std::cos(0.70), 10 * std::sin(0.70));  // about 40 degrees
  EXPECT_NEAR(t->rotationAngle() * 180 / M_PI, 45.0, 1e-6);
  cHeapDelete(t);
}

TEST(cadModify, aSideHandleMovesThatSideAloneAndTheViewIsRestored) {
  createCase fc;
  box* b = new box(cadFixture::seg(0, 0, 10, 0), 10);
  // A copy, because the edit may change the view's transform while it runs; all nine elements must
  // match again at the end.
  const transform before = fc.view.toDevT;
  modClass* t = modClass::nextCadItem(fc.win, location(5, -5), nullptr, fc.pic);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->figure, b);
  t->currHandle = 1;  // the right side, which runs at y = -5
  ASSERT_EQ(t->initEdit(fc.win, 0, fc.at(5, -5)), t);
  t->execEdit(fc.win, fc.at(5, -6.5));
  t->execEdit(fc.win, fc.at(5, -8));
  t->finishEdit(fc.win);
  cHeapDelete(t);
  // The side went from y = -5 to -8, so the height of 10 grows by 3.
  EXPECT_NEAR(b->height, 13.0, 1e-9);
  EXPECT_NEAR(b->getSide(0).location::y, 5.0, 1e-9) << "the other side stays";
  EXPECT_NEAR(b->getSide(1).location::y, -8.0, 1e-9);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(fc.view.toDevT.matrix[i][j], before.matrix[i][j]);
}

TEST(cadModify, aPressOffEveryHandleIsRefusedSoThePressSelectsAfresh) {
  createCase fc;
  fc.addLine(0, 0, 10, 0);
  modClass* t = modClass::nextCadItem(fc.win, location(5, 0), nullptr, fc.pic);
  ASSERT_NE(t, nullptr);
  t->currHandle = 0;  // a line's end handle: its ends move with reference points, not here
  EXPECT_EQ(t->initEdit(fc.win, 0, fc.at(0, 0)), nullptr);
  t->currHandle = -1;
  // No handle is chosen and the press is 3 inches off the line. A refused tool still has to be
  // freed here.
  EXPECT_EQ(t->initEdit(fc.win, 0, fc.at(3, 3)), nullptr);
  cHeapDelete(t);
}

TEST(cadModify, aLinesQuarterHandleOffsetsItInWholeJumps) {
  createCase fc;
  line* l = fc.addLine(0, 0, 40, 0);
  picture::mConJump = 6.0;
  modClass* t = modClass::nextCadItem(fc.win, location(20, 0), nullptr, fc.pic);
  ASSERT_NE(t, nullptr);
  t->currHandle = 3;
  ASSERT_EQ(t->initEdit(fc.win, 0, fc.at(10, 0)), t);
  t->execEdit(fc.win, fc.at(10, -7));
  // 14 inches are 2.33 jumps of 6, so the line ends 12 away; the check leaves open on which side.
  t->execEdit(fc.win, fc.at(10, -14));
  t->finishEdit(fc.win);
  cHeapDelete(t);
  EXPECT_NEAR(std::fabs(l->location::y), 12.0, 1e-9);
}
