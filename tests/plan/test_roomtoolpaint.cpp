// A selected room keeps its perimeter on screen when part of the window is repainted, as happens
// when the room's label is redrawn after the rooms are found again.
#include <gtest/gtest.h>

#include "plan/editroom.h"
#include "plan/room.h"
#include "roomcheck.h"
#include "toolfixture.h"

using namespace roomPlan;

namespace {

struct RoomToolPaint : ::testing::Test, toolFixture {
  RoomToolPaint() {
    box(*this, 0, 0, 120, 80);
    p.updateRooms(1);
    cState = 359;
  }
  // The pixels in the perimeter's colour (neither white nor black) inside or outside a rectangle.
  long marked(const RECT& r, bool inside) {
    const std::vector<COLORREF> px = image();
    long n = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 300; ++x) {
        const COLORREF c = px[y * 300 + x];
        const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        if (in == inside && c != RGB(255, 255, 255) && c != 0) ++n;
      }
    return n;
  }
  // The window's paint of one rectangle: cleared, then the plan and the selection drawn into it.
  void repaint(RECT r) {
    HDC dc = GetDC(win);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &r, white);
    DeleteObject(white);
    int stage = 0;
    p.drawPlan(dc, r, stage, 0);
    ReleaseDC(win, dc);
  }
};

TEST_F(RoomToolPaint, APartialRepaintLeavesThePerimeterWholeAndTheNextPressRemovesIt) {
  location q(60, 40);
  editRoom2* t = editRoom2::startEdit(q, 359);
  ASSERT_NE(t, nullptr);
  eState = t;
  t->slot = 0;
  // Across the room's left wall (plan x 0 lies at device x 10; plan y 40 at device y 210).
  const RECT part{0, 190, 40, 230};
  const long outside = marked(part, false);
  ASSERT_GT(outside, 0);
  ASSERT_GT(marked(part, true), 0);
  for (int i = 0; i < 2; ++i) {
    repaint(part);
    EXPECT_TRUE(t->highlighted()) << "repaint " << i;
    EXPECT_EQ(marked(part, false), outside) << "repaint " << i;
    EXPECT_GT(marked(part, true), 0) << "repaint " << i;
  }
  // A full repaint shows the whole perimeter too.
  const RECT all{0, 0, 300, 300};
  repaint(all);
  EXPECT_TRUE(t->highlighted());
  EXPECT_EQ(marked(part, false), outside);
  // The press that lets the room go takes it away everywhere.
  EXPECT_EQ(t->initEdit(win, 0, at(200, 200)), nullptr);
  EXPECT_FALSE(t->highlighted());
  EXPECT_EQ(marked(all, true), 0);
}

}  // namespace
