// Dimension numbers, marker symbols and the rubber-band outline: where text lands, symbol shapes, outlines that erase themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/dimennum.h"
#include "geometry/tempbox.h"
#include "platform/gdirecord.h"
#include "shell/globals.h"

namespace {

// Plan inches map one to one onto device units, y turned down.
struct recorded {
  devTrans view{400, 300, 400, 300};
  genTrans* saved = conv;
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 400, 300);
  recorded() { conv = &view; }
  ~recorded() {
    DeleteDC(dc);
    conv = saved;
  }
  // The end points of every MoveTo and LineTo, in device units.
  std::vector<location> points() const {
    std::vector<location> v;
    for (const plat::GdiCall& c : rec.calls)
      if (c.op == "MoveTo" || c.op == "LineTo") v.emplace_back(c.args[0], c.args[1]);
    return v;
  }
};

TEST(tempBox, kindsDrawTheirOutlinesInNotXor) {
  recorded r;
  tempBox b;
  b.init(location(10.7, 10.2));
  EXPECT_EQ(b.x0, 10);
  b.drawh(r.dc);
  EXPECT_TRUE(r.rec.calls.empty());  // equal corners draw nothing
  EXPECT_EQ(b.drawn, 0);

  b.x1 = 30, b.y1 = 10;
  b.kind = tempBox::circle;
  b.drawh(r.dc);
  const auto e = r.rec.named("Ellipse");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].args, (std::vector<int>{10, 0, 30, 20}));  // radius 10 about (20, 10)
  EXPECT_EQ(e[0].rop, R2_NOTXORPEN);
  EXPECT_EQ(b.drawn, 1);

  r.rec.clear();
  b.kind = tempBox::oval;
  b.drawh(r.dc);
  EXPECT_EQ(r.rec.named("LineTo").size(), 2u);  // the cross

  r.rec.clear();
  b.x1 = 5, b.y1 = 40;
  b.kind = tempBox::rectangle;
  b.drawh(r.dc);
  const auto rect = r.rec.named("Rectangle");
  ASSERT_EQ(rect.size(), 1u);
  EXPECT_EQ(rect[0].args, (std::vector<int>{5, 10, 10, 40}));

  r.rec.clear();
  b.x1 = 30, b.y1 = 10;
  b.kind = tempBox::square;
  b.drawh(r.dc);
  EXPECT_EQ(b.bandX, 0);
  EXPECT_EQ(b.bandY, 10);
  EXPECT_EQ(r.rec.named("LineTo").size(), 4u);
}

TEST(markers, hexagonFlatSidesAndCornersLieWhereTheyShould) {
  recorded r;
  r.view = devTrans(4000, 3000, 400, 300);  // ten device units an inch, so rounding stays small
  const location c(100, -100);
  transHex(r.dc, c, vector(1.0, 0.0, 6.0, 1));
  const std::vector<location> pts = r.points();
  ASSERT_EQ(pts.size(), 12u);  // six lines
  for (const location& p : pts) EXPECT_NEAR(std::hypot(p.x - 1000, p.y - 1000) / 10, 6.928, 0.15);
  r.rec.clear();
  vector v(1.0, 0.0, 4.0, 1);
  transTri(r.dc, c, v);
  EXPECT_DOUBLE_EQ(v.length, 6.0);  // the caller's vector is lengthened
  EXPECT_EQ(r.points().size(), 6u);
  r.rec.clear();
  transSquare(r.dc, c, vector(1.0, 0.0, 5.0, 1));
  for (const location& p : r.points()) {
    EXPECT_NEAR(std::fabs(p.x - 1000) / 10, 5.0, 0.15);
    EXPECT_NEAR(std::fabs(p.y - 1000) / 10, 5.0, 0.15);
  }
}

TEST(drawNum, slantedLinesUseTextOutAtTheOffsetAndSquareOnesTheGlyphStrip) {
  recorded r;
  const double a = 37.0 * std::acos(-1.0) / 180.0;
  const pvector slant(location(50, -150), vector(std::cos(a), std::sin(a), 100.0, 0));
  drawNum(r.dc, slant, 50, 12, "10'", bTrue, 5.0, 0);
  const auto moves = r.rec.named("MoveTo");
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(r.rec.named("TextOut").size(), 1u);
  // The text point lies 12 inches to the right of the line.
  const location at = r.view.toLog(location(moves[0].args[0], moves[0].args[1]));
  EXPECT_NEAR(slant.DistToLoc(at), 12.0, 1.5);

  r.rec.clear();
  drawNum(r.dc, slant, 50, 0, "10'", bTrue, 5.0, 0);
  const auto lifted = r.rec.named("MoveTo");
  ASSERT_EQ(lifted.size(), 1u);
  const location at0 = r.view.toLog(location(lifted[0].args[0], lifted[0].args[1]));
  EXPECT_LT(slant.DistToLoc(at0), -1.0);  // lifted to the left by the text height

  r.rec.clear();
  const pvector east(location(50, -150), location(150, -150), 1);
  drawNum(r.dc, east, 50, 0, "10'", bTrue, 5.0, 0);
  EXPECT_TRUE(r.rec.named("TextOut").empty());
  EXPECT_FALSE(r.rec.named("BitBlt").empty());
}

}  // namespace
