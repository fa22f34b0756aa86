// Arcs drawn with a styled pen are dashed as lines of that pen are: dashes of the pen's lengths
// running from the start radial, gaps left or filled with the background colour, and wide pens
// drawing solid. An ellipse's outline is dashed as the arc round the whole of it.
#include <gtest/gtest.h>

#include <QImage>
#include <map>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdiimage.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

struct Sheet {
  QImage img{120, 120, QImage::Format_RGB32};
  HDC dc;
  Sheet() {
    img.fill(kWhite);
    dc = plat::createImageDC(&img);
  }
  ~Sheet() { DeleteDC(dc); }
  // Draws an arc of the circle in (10, 10)-(111, 111) with a pen of the style and width.
  void arc(int style, int width, int xs, int ys, int xe, int ye, int bkMode = TRANSPARENT) {
    HPEN pen = CreatePen(style, width, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    SetBkMode(dc, bkMode);
    SetBkColor(dc, RGB(255, 0, 0));
    Arc(dc, 10, 10, 111, 111, xs, ys, xe, ye);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  void circle(int style, int width = 1, int bkMode = TRANSPARENT) { arc(style, width, 110, 60, 110, 60, bkMode); }
  // The ellipse of the same box, outlined with the pen and filled blue or hollow.
  void ellipse(int style, int width, bool filled) {
    HPEN pen = CreatePen(style, width, RGB(0, 0, 0));
    HBRUSH brush = filled ? CreateSolidBrush(RGB(0, 0, 255)) : nullptr;
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
    SetBkMode(dc, TRANSPARENT);
    Ellipse(dc, 10, 10, 111, 111);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    if (brush) DeleteObject(brush);
  }
  int count(std::uint32_t c) const {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == c;
    return n;
  }
  // Sizes of the groups of touching (8-neighbour) pixels of colour c.
  std::vector<int> pieces(std::uint32_t c) const {
    std::vector<int> out;
    std::vector<bool> seen(static_cast<std::size_t>(img.width() * img.height()), false);
    for (int y0 = 0; y0 < img.height(); ++y0)
      for (int x0 = 0; x0 < img.width(); ++x0) {
        if (img.pixel(x0, y0) != c || seen[static_cast<std::size_t>(y0 * img.width() + x0)]) continue;
        int n = 0;
        std::vector<QPoint> todo{QPoint(x0, y0)};
        seen[static_cast<std::size_t>(y0 * img.width() + x0)] = true;
        while (!todo.empty()) {
          const QPoint p = todo.back();
          todo.pop_back();
          ++n;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const int x = p.x() + dx, y = p.y() + dy;
              if (x < 0 || y < 0 || x >= img.width() || y >= img.height() || img.pixel(x, y) != c) continue;
              const std::size_t at = static_cast<std::size_t>(y * img.width() + x);
              if (seen[at]) continue;
              seen[at] = true;
              todo.push_back(QPoint(x, y));
            }
        }
        out.push_back(n);
      }
    return out;
  }
};

constexpr std::uint32_t kInk = 0xFF000000u, kGap = 0xFFFF0000u;

}  // namespace

TEST(ArcDash, AStyledPenDashesTheArcWithTheLengthsOfItsLines) {
  Sheet solid;
  solid.circle(PS_SOLID);
  const int all = solid.count(kInk);
  ASSERT_GT(all, 250);
  const struct {
    int style;
    std::vector<int> on;   // the dash lengths in pixels, as the pen's lines have them
    int period;
  } cases[] = {{PS_DASH, {18}, 24}, {PS_DOT, {3}, 6}, {PS_DASHDOT, {9, 3}, 24}, {PS_DASHDOTDOT, {9, 3, 3}, 24}};
  for (const auto& c : cases) {
    Sheet dashed;
    dashed.circle(c.style);
    int onPerPeriod = 0;
    for (int r : c.on) onPerPeriod += r;
    // Every pixel drawn is one of the solid arc's, and the pattern's share of them is drawn.
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x)
        if (dashed.img.pixel(x, y) == kInk) ASSERT_EQ(solid.img.pixel(x, y), kInk) << c.style;
    EXPECT_NEAR(dashed.count(kInk), all * onPerPeriod / c.period, onPerPeriod + 2) << c.style;
    // The dashes are whole runs of the pen's lengths; only the one meeting the first again at the
    // start radial may be cut short or joined to it.
    std::map<int, int> sizes;
    for (int n : dashed.pieces(kInk)) ++sizes[n];
    int odd = 0, dashes = 0;
    for (const auto& [n, k] : sizes) {
      bool expected = false;
      for (int r : c.on) expected = expected || r == n;
      (expected ? dashes : odd) += k;
    }
    EXPECT_LE(odd, 2) << c.style;
    EXPECT_NEAR(dashes, all / c.period * static_cast<int>(c.on.size()), c.on.size() + 1) << c.style;
  }
}

TEST(ArcDash, TheDashesStartAtTheStartRadialOfAPartArc) {
  // The upper right quarter, counter-clockwise from east to north.
  Sheet solid, dashed;
  solid.arc(PS_SOLID, 1, 110, 60, 60, 10);
  dashed.arc(PS_DASH, 1, 110, 60, 60, 10);
  EXPECT_EQ(dashed.img.pixel(110, 60), kInk) << "the first dash begins at the start";
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x)
      if (dashed.img.pixel(x, y) == kInk) ASSERT_EQ(solid.img.pixel(x, y), kInk);
  std::vector<int> p = dashed.pieces(kInk);
  ASSERT_GE(p.size(), 3u);
  EXPECT_LT(dashed.count(kInk), solid.count(kInk));
}

TEST(ArcDash, OpaqueGapsTakeTheBackgroundAndWidePensDrawSolid) {
  Sheet solid, opaque;
  solid.circle(PS_SOLID);
  opaque.circle(PS_DASH, 1, OPAQUE);
  EXPECT_GT(opaque.count(kGap), 0);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) {
      const std::uint32_t o = opaque.img.pixel(x, y);
      ASSERT_EQ(o == kInk || o == kGap, solid.img.pixel(x, y) == kInk) << x << "," << y;
    }
  Sheet wideSolid, wideDashed;
  wideSolid.circle(PS_SOLID, 3);
  wideDashed.circle(PS_DASH, 3);
  EXPECT_EQ(wideDashed.img, wideSolid.img);
}

TEST(ArcDash, AnEllipseOutlinedWithAThinStyledPenIsDashedAsTheArcRoundIt) {
  Sheet solid;
  solid.ellipse(PS_SOLID, 1, false);
  for (int style : {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT}) {
    Sheet dashed, arc;
    dashed.ellipse(style, 1, false);
    arc.circle(style);
    EXPECT_LT(dashed.count(kInk), solid.count(kInk) * 4 / 5) << "gaps in the outline, style " << style;
    EXPECT_EQ(dashed.img, arc.img) << style;
  }
  // The fill does not depend on the pen's style; a wide pen draws solid.
  constexpr std::uint32_t kFill = 0xFF0000FFu;
  Sheet filledSolid, filledDashed, wideSolid, wideDashed;
  filledSolid.ellipse(PS_SOLID, 1, true);
  filledDashed.ellipse(PS_DASH, 1, true);
  EXPECT_GT(filledSolid.count(kFill), 5000);
  EXPECT_EQ(filledDashed.count(kFill), filledSolid.count(kFill));
  wideSolid.ellipse(PS_SOLID, 3, true);
  wideDashed.ellipse(PS_DASH, 3, true);
  EXPECT_EQ(wideDashed.img, wideSolid.img);
}
