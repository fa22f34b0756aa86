// Openings where walls meet: a wall drawn to meet another in the middle of a window leaves the
// window across the tee, and the openings beside it must still keep clear of it; a wall end cut
// back to a crossing line takes the openings past it back with it.
#include <gtest/gtest.h>

#include "../plan/planfixture.h"
#include "items/bowwindow.h"
#include "items/editopening.h"
#include "items/nwindow.h"
#include "items/whatch.h"
#include "openingcheck.h"
#include "plan/planalloc.h"

namespace {

struct teeFixture : planFixture {
  teeFixture() { p.roomDefaults.trimWidth = 40; }
};

}  // namespace

TEST(FreeStretch, AnOpeningReachingOverATeeStillBoundsItsNeighbours) {
  teeFixture f;
  wall* w = f.stroke(0, 0, 400, 0);
  // A window over 180..240, then a wall meets the wall at 200, inside the window.
  nwindow* win = openingCheck::addWindow(w, 210, 60);
  f.stroke(200, 0, 200, 100);
  ASSERT_GE(w->numVerts(), 3);
  const double g = f.p.windSeparation / 16.0;
  struct probe {
    double x;
    bool below;
  };
  for (const probe& c : {probe{100, true}, probe{300, false}}) {
    double lo = 0, hi = 0;
    ASSERT_EQ(w->checkOpening(nullptr, c.x, lo, hi, 341), 1);
    if (c.below)
      EXPECT_NEAR(hi, win->pos - win->width / 2 - g, 1e-9) << "the window's near edge, not the tee, bounds it";
    else
      EXPECT_NEAR(lo, win->pos + win->width / 2 + g, 1e-9);
  }
  // A bow in the stretch before the tee cannot be widened over the window.
  auto* bow = cHeapNew(new bowWindow(90, 120, rightSide, w, 5), 9110);
  bow->pos = 90, bow->width = 60, bow->adjust();
  w->openAdd(bow);
  double lo = 0, hi = 0;
  w->checkOpening(bow, bow->pos, lo, hi, 0);
  editOpening* t = cHeapNew(new editOpening(w, bow, lo, hi), 9111);
  t->grabbed = 1;
  ASSERT_EQ(t->initEdit2D(), 0);
  t->execEdit2D(80, 0);
  t->finishEdit(nullptr);
  cHeapDelete(t);
  EXPECT_LE(bow->pos + bow->width / 2, win->pos - win->width / 2 - g + 1e-9);
  EXPECT_EQ(openingCheck::check(f.p), "");
}

TEST(OpeningEdit, AHatchCutBackAtItsWallsEndKeepsTheListInOrder) {
  teeFixture f;
  wall* w = f.stroke(0, 0, 40, 0);
  // The hatch's drag leaves its centre just before the window's; cutting it back at the wall's
  // start moves its centre past the window's.
  nwindow* win = openingCheck::addWindow(w, 19.2, 24);
  auto* h = new whatch();
  h->pos = 20, h->width = 40, h->foundMark = 3, h->trimColor = 255;
  w->openAdd(h);
  editOpening* t = cHeapNew(new editOpening(w, h, 0, 40), 9112);
  t->grabbed = 1;
  ASSERT_EQ(t->initEdit2D(), 0);
  h->pos = 19, h->width = 40;  // the drag left it reaching 1 inch before the wall's start
  t->finishEdit(nullptr);
  cHeapDelete(t);
  EXPECT_NEAR(h->pos - h->width / 2, 0.0, 1e-9);
  EXPECT_GT(h->pos, win->pos);
  EXPECT_EQ(openingCheck::check(f.p), "");
}

TEST(OpeningEdit, AnEndCutBackToACrossingLineTakesItsOpeningsAlong) {
  teeFixture f;
  wall* w = f.stroke(0, 0, 300, 0);
  nwindow* inside = openingCheck::addWindow(w, 100, 36);
  openingCheck::addWindow(w, 240, 36);  // over 222..258: the new end at 250 cuts through it
  auto* h = new whatch();
  h->pos = 150, h->width = 300, h->foundMark = 3, h->trimColor = 255;
  w->openAdd(h);
  pvector line(location(250, -50), location(250, 50), 2);
  ASSERT_NE(w->extendToCross(line), nullptr);
  ASSERT_NEAR(w->vGetlength(), 250.0, 1e-9);
  EXPECT_EQ(openingCheck::check(f.p), "");
  EXPECT_EQ(inside->pos, 100.0) << "an opening clear of the new end stays";
  EXPECT_NEAR(h->pos + h->width / 2, 250.0, 1e-9) << "the hatch ends at the new end";
}
