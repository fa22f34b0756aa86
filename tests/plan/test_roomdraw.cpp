// Drawing rooms: the second line under a label (living area, area, size) and the label on a device.
#include <gtest/gtest.h>

#include <string>

#include "geometry/devtrans.h"
#include "items/textobj.h"
#include "plan/room.h"
#include "platform/gdi.h"
#include "roomcheck.h"
#include "shell/globals.h"
#include "shell/windarray.h"

using namespace roomPlan;

namespace {

struct shownPlan : planFixture {
  windArray slot;
  // wAp, conv and the aspect are shared by all tests in the program, so their old values are kept
  // here and put back in the destructor.
  windArray* savedP = wAp;
  genTrans* savedConv = conv;
  double savedAspect = genTrans::statAspect;
  devTrans view{200, 200, 300, 300};

  shownPlan() {
    genTrans::statAspect = -1.0;
    // The view was first built by its member initialiser, under whatever aspect was set then. It
    // is built again after the reset so that its scale does not depend on earlier tests.
    view = devTrans(200, 200, 300, 300);
    slot.mPlan = &p;
    slot.kind = 1;
    slot.displayed = 0x4;
    for (int i = 0; i < 16; ++i) slot.colorIndex[i] = p.kindColors[i];
    wAp = &slot;
    conv = &view;
  }
  ~shownPlan() {
    wAp = savedP;
    conv = savedConv;
    genTrans::statAspect = savedAspect;
  }
  std::string line(room* r) {
    char buf[80];
    // A negative length means that nothing is to be drawn, while 0 means a label without a second
    // line. The text returned keeps the two apart.
    const int n = r->secondLine(buf);
    return n < 0 ? "(nothing)" : std::string(buf, n);
  }
};

}  // namespace

TEST(RoomDraw, SecondLineFollowsWhatTheWindowShows) {
  shownPlan f;
  box(f, 0, 0, 240, 240);
  f.p.updateRooms(1);
  room* in = roomAt(f.p, 120, 120);
  room* out = roomAt(f.p, 120, -20);
  ASSERT_TRUE(in && out);
  in->setType(0, 16);
  EXPECT_EQ(f.line(in), "");
  f.slot.displayed = 0x4 | 0x1000;
  // 246 * 246 = 60516 square inches, divided by 144 is 420.25, shown as 420.
  EXPECT_EQ(f.line(in), "420 sq ft");  // 246 x 246 inches to the outer faces
  f.slot.displayed = 0x4 | 0x2000;
  // 240 less two half walls of 3 is 234 inches, which is 19 feet 6.
  EXPECT_EQ(f.line(in), "19'6 x 19'6");
  in->width = 0;
  EXPECT_EQ(f.line(in), "") << "no size line without a measured width";
  // The window still asks for sizes here, not areas, and the outline shows its area all the same.
  EXPECT_EQ(f.line(out), "420 sq ft") << "the outline shows the living area";
}

TEST(RoomDraw, SmallOutlineDrawsNothing) {
  shownPlan f;
  // Even measured over the outer faces, 66 by 66 inches is about 30 square feet, far under the
  // limit.
  box(f, 0, 0, 60, 60);
  f.p.updateRooms(1);
  room* out = roomAt(f.p, 30, -20);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(f.line(out), "(nothing)") << "a living area under 100 square feet is not shown";
}

TEST(RoomDraw, LabelAndSecondLineReachTheDevice) {
  shownPlan f;
  // The box lies below y 0 because plan y runs upward, which puts it inside the view of 200 by 200
  // pixels.
  box(f, 0, -240, 240, 0);
  f.p.updateRooms(1);
  room* in = roomAt(f.p, 120, -120);
  ASSERT_NE(in, nullptr);
  in->setType(0, 16);
  // Draws the room on a fresh white bitmap and counts the pixels that are no longer white, so the
  // two settings can be compared without knowing the font.
  auto inked = [&](unsigned flags) {
    f.slot.displayed = flags;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(dc, 200, 200);
    HGDIOBJ old = SelectObject(dc, bm);
    RECT all{0, 0, 200, 200};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    in->draw(dc);
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (GetPixel(dc, x, y) != RGB(255, 255, 255)) ++n;
    // The bitmap must be out of the device context before it is deleted, because GDI does not
    // delete a bitmap that is still selected.
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    return n;
  };
  const int labelOnly = inked(0x4);
  const int withArea = inked(0x4 | 0x1000);
  EXPECT_GT(labelOnly, 0);
  // The second line can add pixels but takes none from the label, so the count has to rise.
  EXPECT_GT(withArea, labelOnly);
}
