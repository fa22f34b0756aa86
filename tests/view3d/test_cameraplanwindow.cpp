// A camera placed from the plan window of the shell: its symbol shows in the plan window at once
// and stays through repaints, a camera command leaves one symbol where the camera now is, and the
// moved camera's view is clipped again for its new eye, also after the model was built again.
#include <QImage>

#include "geometry/anglex.h"
#include "geometry/devtrans3.h"
#include "plan/wall.h"
#include "platform/gdi.h"
#include "shell/windarray.h"
#include "view3d/camera.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "../shell/shellfixture.h"

namespace {

struct CameraPlanWindow : shellFixture {
  plan* p = nullptr;

  void SetUp() override {
    shellFixture::SetUp();
    p = planOf(0);
    ASSERT_NE(p, nullptr);
  }
  void planCurrent() {
    activateSlot(0);
  }
  void activate(int slot) {
    activateSlot(slot);
  }
  void wallLine(double x1, double y1, double x2, double y2) {
    planWall(x1, y1, x2, y2);
  }
  // A closed 240 x 180 inch room.
  void box() {
    wallLine(0, 0, 240, 0);
    wallLine(240, 0, 240, 180);
    wallLine(240, 180, 0, 180);
    wallLine(0, 180, 0, 0);
    planCurrent();
    p->updateRooms(1);
  }
  static QImage image(int slot) {
    plat::pumpMessages();
    const QImage* img = plat::backingImage(wA[slot].hWnd);
    return img ? img->copy() : QImage();
  }
  // The window painted afresh, all of it.
  static QImage repainted(int slot) {
    InvalidateRect(wA[slot].hWnd, nullptr, TRUE);
    return image(slot);
  }
  static int redPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb c = img.pixel(x, y);
        n += qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
      }
    return n;
  }
  int placeCamera() {
    planCurrent();
    const int before = redPixels(repainted(0));
    EXPECT_EQ(before, 0);
    EXPECT_EQ(p->perspectProc(pvector(location(60, 40), location(160, 140), 0)), 1);
    plat::pumpMessages();
    return elevWindNo;
  }
  // The view transform of the camera window in the slot; null when it has none.
  static devTrans3* transformOf(int slot) {
    const viewScene* s = dynamic_cast<viewScene*>(wA[slot].mPlan);
    return s ? s->getDevTrans() : nullptr;
  }
};

TEST_F(CameraPlanWindow, ANewCameraShowsInThePlanWindowAndAFullRepaintKeepsIt) {
  box();
  cG->tempPenColor = RGB(255, 0, 0);
  cG->tempPenStyle = PS_SOLID;
  placeCamera();
  const QImage placed = image(0);
  EXPECT_GT(redPixels(placed), 20) << "the symbol is drawn when the camera is made";
  EXPECT_EQ(repainted(0), placed) << "a full repaint draws the camera as it stands";
}

TEST_F(CameraPlanWindow, ACameraCommandLeavesOneSymbolWhereTheCameraNowIs) {
  box();
  cG->tempPenColor = RGB(255, 0, 0);
  cG->tempPenStyle = PS_SOLID;
  const int cam = placeCamera();
  repainted(0);
  for (int command : {490, 494, 492}) {
    activate(cam);
    SendMessage(frame, WM_COMMAND, static_cast<WPARAM>(command), 0);
    plat::pumpMessages();
    const QImage after = image(0);
    EXPECT_EQ(after, repainted(0)) << command << ": the old symbol went and the new one is where a repaint puts it";
  }
}

TEST_F(CameraPlanWindow, AMovedCameraIsClippedAgainForItsNewEye) {
  box();
  const int cam = placeCamera();
  devTrans3* t = transformOf(cam);
  ASSERT_NE(t, nullptr);
  image(cam);
  EXPECT_EQ(t->clipState, 2) << "the first paint clipped the view";
  activate(cam);
  SendMessage(frame, WM_COMMAND, 494, 0);  // turn to the left
  EXPECT_EQ(t->clipState, 1) << "a clip pass is due for the new eye";
  const QImage moved = image(cam);
  EXPECT_EQ(t->clipState, 2);
  // A clip pass asked for by hand gives the same picture.
  t->clipState = 1;
  EXPECT_EQ(repainted(cam), moved);
}


// A rebuild of the model (a colour change, an opening's defaults, a room dialog left) drops what
// the last clip pass made; the next paint must clip afresh or faces behind the eye show.
TEST_F(CameraPlanWindow, ACameraViewIsClippedAfreshAfterTheModelIsBuiltAgain) {
  box();
  const int cam = placeCamera();
  devTrans3* t = transformOf(cam);
  ASSERT_NE(t, nullptr);
  activate(cam);
  dynamic_cast<viewScene*>(wA[cam].mPlan)->shadeAllSurfaces(0);  // a coloured window, the one a colour change rebuilds
  const QImage clipped = repainted(cam);
  ASSERT_EQ(t->clipState, 2);
  for (int flags : {512, 1, 0}) {
    planCurrent();
    p->regenAll(flags);
    const QImage after = image(cam);
    EXPECT_EQ(t->clipState, 2) << flags;
    EXPECT_EQ(after, clipped) << flags << ": the view after the rebuild is the clipped one";
    EXPECT_EQ(repainted(cam), clipped) << flags << ": and stays so on Refresh";
  }
}

// The floor and ceiling of an L-shaped room are built of two pieces each, one ending in the middle
// of the other's edge; in a coloured camera view every pixel along that edge is painted, wherever
// the camera goes.
TEST_F(CameraPlanWindow, NoPixelIsLeftUnpaintedWhereTheFloorAndCeilingPiecesOfARoomMeet) {
  wallLine(0, 0, 480, 0);
  wallLine(480, 0, 480, 200);
  wallLine(480, 200, 200, 200);
  wallLine(200, 200, 200, 400);
  wallLine(200, 400, 0, 400);
  wallLine(0, 400, 0, 0);
  planCurrent();
  p->updateRooms(1);
  ASSERT_EQ(p->perspectProc(pvector(location(40, 360), location(300, 60), 0)), 1);
  plat::pumpMessages();
  const int cam = elevWindNo;
  activate(cam);
  MoveWindow(wA[cam].hWnd, 0, 0, 900, 700, TRUE);
  dynamic_cast<viewScene*>(wA[cam].mPlan)->shadeAllSurfaces(0);
  // Inside a closed room every pixel belongs to a wall, floor or ceiling: white is unpainted.
  auto unpainted = [](const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == qRgb(255, 255, 255);
    return n;
  };
  EXPECT_EQ(unpainted(repainted(cam)), 0) << "as placed";
  const struct {
    int command;
    const char* what;
  } moves[] = {{490, "forward"}, {494, "turned left"}, {490, "forward again"}, {495, "turned right"},
               {495, "turned right again"}, {491, "back"}};
  for (const auto& m : moves) {
    activate(cam);
    SendMessage(frame, WM_COMMAND, static_cast<WPARAM>(m.command), 0);
    EXPECT_EQ(unpainted(image(cam)), 0) << m.what;
  }
}

}  // namespace
