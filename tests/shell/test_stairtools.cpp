// The stairs mode through the mouse road: flights dragged out, a landing clicked between them,
// ends and sides dragged with repaints in between; the window shows what a full repaint shows.
#include <QImage>

#include "cabinets/stairs.h"
#include "shellfixture.h"

namespace {

struct StairToolTest : shellFixture {
  HWND w = nullptr;
  plan* p = nullptr;
  void SetUp() override {
    shellFixture::SetUp();
    w = wA[0].hWnd;
    p = planOf(0);
    ASSERT_TRUE(w && p);
    command(546);
    ASSERT_EQ(cState, 546);
  }
  void click(double x, double y) {
    press(w, dev(0, x, y));
    release(w, dev(0, x, y));
    plat::pumpMessages();
  }
  QImage shown() {
    plat::pumpMessages();
    QImage* img = plat::backingImage(w);
    return img ? img->copy() : QImage();
  }
  QImage repainted() {
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
    return shown();
  }
  stairCase* first() { return static_cast<stairCase*>(p->stairList.at(0)); }
};

}  // namespace

TEST_F(StairToolTest, FlightsALandingAndDragsLeaveNoTrails) {
  stroke(0, 0, 0, 100, 0);
  stroke(0, 130, 0, 230, 0);
  ASSERT_EQ(p->stairList.numNodes(), 2);
  click(115, 0);
  ASSERT_EQ(p->stairList.numNodes(), 1) << "the landing joined them";
  EXPECT_EQ(first()->last(), 2);
  EXPECT_EQ(stairFaults(*p), "");
  ASSERT_FALSE(shown().isNull());
  EXPECT_EQ(shown(), repainted());

  // The first flight's top end dragged out 12 inches, with a repaint in the middle of the drag.
  click(50, 0);  // select it
  auto* f = static_cast<stairSection*>(first()->part(0));
  press(w, dev(0, 99, 0));
  move(w, dev(0, 104, 0));
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  move(w, dev(0, 111, 0));
  release(w, dev(0, 111, 0));
  plat::pumpMessages();
  EXPECT_NEAR(f->length, 112, 1.5);
  EXPECT_EQ(stairFaults(*p), "");
  EXPECT_EQ(shown(), repainted()) << "what the drag left is what a repaint draws";

  // A long side dragged outward, repainted halfway.
  click(50, 0);
  const double half = f->width / 2;
  press(w, dev(0, 50, half));
  move(w, dev(0, 50, half + 3));
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  move(w, dev(0, 50, half + 6));
  release(w, dev(0, 50, half + 6));
  plat::pumpMessages();
  EXPECT_GT(f->width, 2 * half + 3);
  EXPECT_EQ(f->steps.lastSlot(), f->treads);
  EXPECT_EQ(stairFaults(*p), "");
  EXPECT_EQ(shown(), repainted());
}

TEST_F(StairToolTest, ShiftDragMakesADownwardFlight) {
  const POINT a = dev(0, 0, 0), b = dev(0, 120, 0);
  press(w, a, MK_LBUTTON | MK_SHIFT);
  move(w, dev(0, 60, 0));
  move(w, b);
  release(w, b);
  plat::pumpMessages();
  ASSERT_EQ(p->stairList.numNodes(), 1);
  auto* f = static_cast<stairSection*>(first()->part(0));
  EXPECT_EQ(f->drawnDown, 1);
  EXPECT_NEAR(f->location::x, 120, 1.5) << "the base is where the drag ended";
  EXPECT_EQ(shown(), repainted());
  // Its top end (at x 0) pulled in by 40 inches: the rubber band is wiped as it goes.
  click(60, 0);
  press(w, dev(0, 1, 0));
  for (int x = 5; x <= 40; x += 5) move(w, dev(0, x, 0));
  release(w, dev(0, 40, 0));
  plat::pumpMessages();
  EXPECT_NEAR(f->length, 80, 1.5);
  EXPECT_EQ(shown(), repainted());
}
