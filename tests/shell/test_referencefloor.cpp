// The reference floor drawn over the working floor survives a repaint, so that the next Reference
// Toggle takes it away instead of drawing it a second time.
#include "shellfixture.h"

#include "shell/master.h"

namespace {

using ReferenceFloor = shellFixture;

TEST_F(ReferenceFloor, ARepaintKeepsTheShownReferenceAndTheNextToggleRemovesIt) {
  stroke(0, 0, 0, 100, 0);  // becomes the reference floor's wall
  Master* house = wA[0].master;
  ASSERT_NE(house, nullptr);
  plan* reference = planOf(0);
  auto* working = new plan(200, 60, 20, 20);
  house->floorPlan[1] = working;
  house->floorPlan[2] = reference;
  house->floorState[2] = Master::loaded;
  wA[0].mPlan = working;
  wA[0].workFloor = 1;
  wA[0].refFloor = 2;
  HWND w = wA[0].hWnd;
  const POINT a = dev(0, 0, 0), b = dev(0, 100, 0);
  InvalidateRect(w, nullptr, TRUE);
  EXPECT_LT(darkPixelsAlong(w, a, b), 3) << "hidden at first";

  command(410);
  EXPECT_GT(darkPixelsAlong(w, a, b), 15) << "shown";
  InvalidateRect(w, nullptr, TRUE);
  EXPECT_GT(darkPixelsAlong(w, a, b), 15) << "still shown after a repaint";
  command(410);
  EXPECT_LT(darkPixelsAlong(w, a, b), 3) << "the toggle takes it away";

  house->floorPlan[1] = reference;
  house->floorPlan[2] = nullptr;
  house->floorState[2] = Master::noFile;
  wA[0].mPlan = reference;
  wA[0].refFloor = -1;
  cPlan = reference;
  delete working;
}

}  // namespace
