// The reference floor drawn over the working floor survives a repaint, so that the next Reference
// Toggle takes it away instead of drawing it a second time; and it is drawn in its reference
// colour throughout, its staircases too.
#include "shellfixture.h"

#include "cabinets/stairs.h"
#include "geometry/heapcheck.h"
#include "shell/master.h"

namespace {

// The first window's plan becomes floor 2 of its house, the window's reference floor, under an
// empty working floor 1; the window is put back as it was at the end.
struct ReferenceFloor : shellFixture {
  Master* house = nullptr;
  plan* reference = nullptr;
  plan* working = nullptr;
  void underAnEmptyFloor() {
    house = wA[0].master;
    ASSERT_NE(house, nullptr);
    reference = planOf(0);
    working = new plan(200, 60, 20, 20);
    house->floorPlan[1] = working;
    house->floorPlan[2] = reference;
    house->floorState[2] = Master::loaded;
    wA[0].mPlan = working;
    wA[0].workFloor = 1;
    wA[0].refFloor = 2;
  }
  void TearDown() override {
    if (working) {
      house->floorPlan[1] = reference;
      house->floorPlan[2] = nullptr;
      house->floorState[2] = Master::noFile;
      wA[0].mPlan = reference;
      wA[0].refFloor = -1;
      cPlan = reference;
      delete working;
    }
    shellFixture::TearDown();
  }
};

TEST_F(ReferenceFloor, ARepaintKeepsTheShownReferenceAndTheNextToggleRemovesIt) {
  stroke(0, 0, 0, 100, 0);  // becomes the reference floor's wall
  underAnEmptyFloor();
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
}

TEST_F(ReferenceFloor, AStaircaseOfTheReferenceFloorIsDrawnInTheReferenceColour) {
  underAnEmptyFloor();
  auto* stairs = cHeapNew(new stairCase(), 79);
  stairs->pAdd(reference);
  auto* flight = cHeapNew(new stairSection(), 77);
  const location bottom(60, 40), top(60, 160);
  vector up(bottom, top, 0);
  static_cast<pvector&>(*flight) = pvector(bottom, top, angleX::closeAngle(&up, 0.0001));
  flight->width = 36;
  stairs->parts.pAdd(flight);
  flight->stair = stairs;
  stairs->setHeights();
  flight->setTreads();
  const COLORREF wanted = graphics::getColor(house->refColor[0]);
  command(410);
  plat::pumpMessages();
  const QImage* img = plat::backingImage(wA[0].hWnd);
  ASSERT_NE(img, nullptr);
  const POINT a = dev(0, 30, 30), b = dev(0, 90, 170);
  int inColour = 0, otherInk = 0;
  for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
      if (!img->valid(x, y)) continue;
      const QRgb c = img->pixel(x, y);
      if (c == qRgb(255, 255, 255)) continue;
      if (c == qRgb(GetRValue(wanted), GetGValue(wanted), GetBValue(wanted))) ++inColour;
      else ++otherInk;
    }
  EXPECT_GT(inColour, 50) << "the flight's lines show";
  EXPECT_EQ(otherInk, 0) << "all of it in the reference colour";
  command(410);
}

}  // namespace
