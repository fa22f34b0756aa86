// A north pointer shows whole as soon as it is drawn: its arrow head and its letter, which lie
// beyond the line it was dragged along, are painted with it.
#include "CADN/cadfigures.h"
#include "CADN/picture.h"
#include "shellfixture.h"

namespace {

using NorthPointerPaint = shellFixture;

// Dark pixels in the window's image inside a plan-inch box.
int darkIn(HWND w, double x0, double y0, double x1, double y1) {
  plat::pumpMessages();
  QImage* img = plat::backingImage(w);
  const POINT a = shellFixture::dev(0, x0, y0), b = shellFixture::dev(0, x1, y1);
  int n = 0;
  for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
      n += img->valid(x, y) && qGray(img->pixel(x, y)) < 128;
  return n;
}

TEST_F(NorthPointerPaint, theArrowHeadAndTheLetterShowAsSoonAsItIsDrawn) {
  HWND w = wA[0].hWnd;
  command(660);
  command(208);
  stroke(0, 0, 0, 0, 60);
  ASSERT_EQ(planOf(0)->cadPict->figures.numNodes(), 1);
  // The letter stands 130 hundredths of the length from the tail; the head is 6 hundredths wide
  // each side of the shaft.
  const int letter = darkIn(w, -8, 70, 8, 86), head = darkIn(w, 1.5, 49, 4, 60);
  InvalidateRect(w, nullptr, TRUE);
  const int letterAll = darkIn(w, -8, 70, 8, 86), headAll = darkIn(w, 1.5, 49, 4, 60);
  ASSERT_GT(letterAll, 10);
  ASSERT_GT(headAll, 2);
  EXPECT_EQ(letter, letterAll) << "the letter is painted with the pointer";
  EXPECT_EQ(head, headAll) << "the head is painted with the pointer";
}

}  // namespace
