// The CAD modify tool on a box of a print layout: a plan view is resized with its box, a 3D
// snapshot's box grows around the snapshot, and a moved side leaves the view where it was on the
// page.
#include <gtest/gtest.h>

#include "../CADN/modcase.h"
#include "geometry/devtrans3.h"
#include "output/metaexport.h"
#include "output/printlayout.h"

namespace {

struct layoutModify : modCase {
  layoutBox* b = nullptr;
  // A box 6 inches wide whose axis runs 10 inches down the page from (0, 5), as a view is placed.
  explicit layoutModify(bool threeD) {
    installOutputTools();
    const location top(0, 5), bottom(0, -5);
    vector down(top, bottom, 0);
    b = new layoutBox(pvector(top, bottom, angleX::closeAngle(&down, 0.0001)), 6);
    if (threeD) {
      b->boxView = new devTrans3();
      b->snapshot = {{0, 0, 10, 10}};
      b->placedScale = 1;
    } else {
      auto* v = new devTrans(200, 100, 40, 30);
      v->toDevT.settrans(tScale, 3, 3);
      v->setMatrices();
      b->boxView = v;
    }
    // As placed: the view's scale to the layout window's (20 pixels to the inch).
    b->scaleRatio = b->boxView->devOvrLog() / 20;
  }
  // Drags corner handle h by d inches out along both axes of the page, away from the box's middle.
  bool dragCornerOut(int h, double d) {
    modClass* t = modClass::nextCadItem(win, location(3, 0), nullptr, pic);
    if (!t) return false;
    const location at = view.toLog(location(t->handles[h].x, t->handles[h].y));
    cHeapDelete(t);
    const location c = b->centre();
    return dragHandle(location(3, 0), h, at.x > c.x ? d : -d, at.y > c.y ? d : -d);
  }
  // Where the box draws a plan point of its view, in the layout window's pixels: the view's
  // device origin sits at the box's top left corner.
  location drawnAt(const location& q) {
    tagFRECT f{};
    b->setDevRect(f);
    const location d = static_cast<devTrans*>(b->boxView)->toDev(q);
    return location(std::fmin(f.left, f.right) + d.x, std::fmin(f.top, f.bottom) + d.y);
  }
  location snapshotAt() {
    tagFRECT f{};
    b->setDevRect(f);
    return location(std::fmin(f.left, f.right) + b->snapshotX, std::fmin(f.top, f.bottom) + b->snapshotY);
  }
};

// Handles of a four-sided box: 0 to 3 the middles of its sides, 4 to 7 its corners, 8 the centre.
constexpr int kCorner = 4, kSide = 1, kCentre = 8;

TEST(LayoutModify, ACornerOfAPlanViewResizesTheBoxAndItsViewByTheSameFactor) {
  layoutModify f(false);
  const double scale = f.b->boxView->devOvrLog(), length = f.b->length, ratio = f.b->scaleRatio;
  const location centre = f.b->centre();
  ASSERT_TRUE(f.dragCornerOut(kCorner, 2.0));
  const double factor = f.b->length / length;
  ASSERT_GT(factor, 1.2) << "the box grew";
  EXPECT_NEAR(f.b->height, 6 * factor, 1e-6) << "resized both ways, not moved side by side";
  EXPECT_NEAR(f.b->boxView->devOvrLog(), scale * factor, 1e-9);
  EXPECT_NEAR(f.b->scaleRatio, ratio * factor, 1e-9) << "a zoom of the layout keeps the new scale";
  EXPECT_NEAR(f.b->centre().x, centre.x, 1e-9);
  EXPECT_NEAR(f.b->centre().y, centre.y, 1e-9);
}

TEST(LayoutModify, ACornerOfA3DViewGrowsTheBoxAroundTheSnapshotWhichStaysOnThePage) {
  layoutModify f(true);
  const double length = f.b->length, height = f.b->height, scale = f.b->boxView->devOvrLog();
  const location before = f.snapshotAt();
  ASSERT_TRUE(f.dragCornerOut(kCorner, 2.0));
  const double grown = f.b->length - length;
  EXPECT_GT(grown, 1.0);
  EXPECT_NEAR(f.b->height - height, grown, 1e-6) << "offset the same on every side";
  EXPECT_NEAR(f.b->boxView->devOvrLog(), scale, 0.0) << "a snapshot is not scaled";
  const location after = f.snapshotAt();
  EXPECT_NEAR(after.x, before.x, 1.0);
  EXPECT_NEAR(after.y, before.y, 1.0);
}

TEST(LayoutModify, AMovedSideLeavesThePlanViewWhereItWasAndAMoveTakesItAlong) {
  const location q(7, -4);
  {
    layoutModify f(false);
    const location before = f.drawnAt(q);
    const double scale = f.b->boxView->devOvrLog(), height = f.b->height;
    ASSERT_TRUE(f.dragHandle(location(3, 0), kSide, -2.0, 0.0));
    ASSERT_GT(std::fabs(f.b->height - height), 1.0) << "the side moved";
    const location after = f.drawnAt(q);
    EXPECT_NEAR(after.x, before.x, 1.0);
    EXPECT_NEAR(after.y, before.y, 1.0);
    EXPECT_NEAR(f.b->boxView->devOvrLog(), scale, 0.0);
  }
  {
    layoutModify f(false);
    const location before = f.drawnAt(q);
    ASSERT_TRUE(f.dragHandle(location(3, 0), kCentre, 3.0, -2.0));
    const location after = f.drawnAt(q);
    EXPECT_NEAR(after.x - before.x, 3 * 20, 1.0) << "20 pixels to the inch";
    EXPECT_NEAR(after.y - before.y, 2 * 20, 1.0);
  }
}

}  // namespace
