// The plan symbol of a staircase on a device: the "UP" or "DN" label stands solid over the riser
// line under it, and the stair tools leave no rubber band behind when a drag is released.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cstdlib>
#include <vector>

#include "cabinets/stairtools.h"
#include "geometry/devtrans.h"
#include "platform/gdiimage.h"
#include "platform/window.h"
#include "stairfixture.h"

namespace {

LPARAM at(int x, int y) { return static_cast<LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16)); }

struct shownStairs : viewedStairs {
  POINT dev(double x, double y) {
    const location d = view.toDev(location(x, y));
    return POINT{static_cast<int>(d.x), static_cast<int>(d.y)};
  }
};

QRgb rgbOf(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)) & 0xFFFFFF; }

}  // namespace

TEST(StairSymbol, TheLabelStandsSolidOverTheRiserLineUnderIt) {
  // A flight of 8 treads of 10 inches: its label lies on the centre line 10 inches from the end
  // the arrow starts at, which is where a riser line runs.
  const struct {
    bool down;
    double labelY;
  } cases[] = {{false, -80}, {true, -20}};
  for (const auto& c : cases) {
    shownStairs f;
    stairSection* s = f.flight(40, -90, 90, 80, 36, c.down);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->treads, 8);
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    HDC dc = plat::createImageDC(&img);
    s->stair->draw(dc);
    DeleteDC(dc);

    const QRgb ink = rgbOf(f.p.getColor(0)), black = 0, white = 0xFFFFFF;
    ASSERT_NE(ink, black) << "the label must differ from the lines to tell them apart";
    int foreign = 0, inked = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y) & 0xFFFFFF;
        if (p == ink) ++inked;
        if (p != ink && p != black && p != white) ++foreign;
      }
    EXPECT_EQ(foreign, 0) << c.down << ": no pixel where the label inverts a line under it";
    EXPECT_GT(inked, 40) << c.down;
    // The riser line stops at the label's cell and runs on beside it.
    QRect label;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) == ink && std::abs(y - f.dev(40, c.labelY).y) < 20) label |= QRect(x, y, 1, 1);
    ASSERT_FALSE(label.isEmpty()) << c.down;
    const int row = f.dev(40, c.labelY).y;
    int blackInCell = 0;
    for (int x = label.left(); x <= label.right(); ++x) blackInCell += (img.pixel(x, row) & 0xFFFFFF) == black;
    EXPECT_EQ(blackInCell, 0) << c.down;
    const POINT beside = f.dev(25, c.labelY);
    EXPECT_EQ(img.pixel(beside.x, beside.y) & 0xFFFFFF, black) << c.down;
    // The long sides stay whole beside the label.
    const POINT side = f.dev(22, c.labelY);
    EXPECT_EQ(img.pixel(side.x, side.y) & 0xFFFFFF, black) << c.down;
    EXPECT_EQ(f.stairFaultsNow(), "");
  }
}

TEST(StairSymbol, NarrowFlightKeepsItsSidesUnderTheLabel) {
  shownStairs f;
  stairSection* s = f.flight(40, -90, 90, 80, 8);
  ASSERT_NE(s, nullptr);
  QImage img(400, 400, QImage::Format_RGB32);
  img.fill(Qt::white);
  HDC dc = plat::createImageDC(&img);
  s->stair->draw(dc);
  DeleteDC(dc);
  for (double y : {-81.0, -80.0, -79.0})
    for (double x : {36.0, 44.0}) {
      const POINT d = f.dev(x, y);
      EXPECT_NE(img.pixel(d.x, d.y) & 0xFFFFFF, 0xFFFFFFu) << x << " " << y;
    }
}

namespace {

LRESULT plainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

struct bandWindow {
  HWND w = nullptr;
  bandWindow() {
    WNDCLASS wc;
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = "StairBandTest";
    RegisterClass(&wc);
    w = CreateWindow("StairBandTest", "s", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(w, SW_SHOW);
    plat::pumpMessages();
  }
  ~bandWindow() { DestroyWindow(w); }
  std::vector<COLORREF> pixels() {
    std::vector<COLORREF> v;
    HDC dc = GetDC(w);
    for (int y = 0; y < 380; y += 1)
      for (int x = 0; x < 380; ++x) v.push_back(GetPixel(dc, x, y));
    ReleaseDC(w, dc);
    return v;
  }
};

}  // namespace

TEST(StairBand, ReleasingADragLeavesTheWindowAsItWas) {
  // A new flight drawn into a wall snaps back onto its face at the release; an existing flight's
  // top edge dragged twice. Either way the rubber band goes with the release.
  for (int edit = 0; edit < 2; ++edit) {
    shownStairs f;
    bandWindow b;
    wall* w = f.stroke(0, -10, 100, -10);  // its lower face at y = -13
    ASSERT_NE(w, nullptr);
    const std::vector<COLORREF> before = b.pixels();
    editSection* t = nullptr;
    if (edit == 0) {
      t = editSection::create(546);
      const POINT p0 = f.dev(50, -90), p1 = f.dev(50, -40), p2 = f.dev(50, -8);
      ASSERT_EQ(t->initEdit(b.w, 0, at(p0.x, p0.y)), t);
      t->execEdit(b.w, at(p1.x, p1.y));
      t->execEdit(b.w, at(p2.x, p2.y));
    } else {
      stairSection* s = f.flight(50, -90, 90, 40, 30);
      ASSERT_NE(s, nullptr);
      location top(50.0, -50.5);  // just inside the top edge
      t = static_cast<editSection*>(editSection::startEdit(top, 546));
      ASSERT_NE(t, nullptr);
      t->outlineShown = 0;  // no window was current to show the selected flight in
      const POINT p0 = f.dev(50, -50), p1 = f.dev(50, -40), p2 = f.dev(50, -30);
      ASSERT_EQ(t->initEdit(b.w, 0, at(p0.x, p0.y)), t);
      ASSERT_EQ(t->grabbed, 3);
      t->execEdit(b.w, at(p1.x, p1.y));
      EXPECT_NE(b.pixels(), before) << "the band shows while the drag goes on";
      t->execEdit(b.w, at(p2.x, p2.y));
    }
    t->finishEdit(b.w);
    stairSection* s = t->sec;
    delete t;
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->stair, nullptr);
    if (edit == 0) {
      EXPECT_NEAR(s->eGety(), -13, 1e-6) << "the new flight stops at the wall's face";
    }
    EXPECT_EQ(b.pixels(), before) << edit;
    EXPECT_EQ(f.stairFaultsNow(), "");
  }
}
