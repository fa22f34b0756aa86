// Drawing primitives: the device floor rule, lines without jags, no wrap at high zoom, circle fills
// and arc sweep on a real image, rubber bands that erase themselves, the DXF entities in the C
// locale, and the rectangle helpers.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "decimalcomma.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/pictio.h"
#include "platform/gdiimage.h"
#include "platform/gdirecord.h"
#include "shell/globals.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// The current view for the length of a test: one device unit per inch, y down, or a given map.
struct View {
  devTrans t;
  genTrans* before;
  explicit View(double scale = 1.0) : t(400, 300, 400 / scale, 300 / scale), before(conv) { conv = &t; }
  ~View() { conv = before; }
};

struct Canvas {
  QImage img{64, 64, QImage::Format_RGB32};
  HDC dc;
  Canvas() {
    img.fill(kWhite);
    dc = plat::createImageDC(&img);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
  }
  ~Canvas() { DeleteDC(dc); }
  int ink() const {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != kWhite;
    return n;
  }
};

// The device point (x, y) as a plan point of the view.
location plan(const View& v, double x, double y) {
  transform inv;
  inv.setinverse(v.t.toDevT);
  return inv * location(x, y);
}

std::string readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Writes what f draws through a DXF stream open on a file, and returns the file's text.
template <class F>
std::string dxf(F f) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/out.dxf";
  pictIO io;
  EXPECT_GE(io.open(path.c_str(), 4, 0), 0);
  dxfOut = &io;
  f();
  dxfOut = nullptr;
  io.close();
  return readAll(path);
}

}  // namespace

TEST(DrawPrim, DeviceCoordinatesAreFloored) {
  EXPECT_EQ(devFloor(-0.4), -1);
  EXPECT_EQ(devFloor(0.4), 0);
  EXPECT_EQ(devFloor(-1.0), -1);
  EXPECT_EQ(devFloor(7.99), 7);
  View v;
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 400, 300);
  moveToLoc(dc, plan(v, -0.4, 0.4));
  lineToLoc(dc, plan(v, 10.6, -2.5));
  EXPECT_EQ(rec.calls[0].str().substr(0, 12), "MoveTo(-1,0)");
  EXPECT_EQ(rec.calls[1].str().substr(0, 13), "LineTo(10,-3)");
  DeleteDC(dc);
}

TEST(DrawPrim, FortyFiveDegreeLinesStayExactlyDiagonal) {
  View v;
  struct Case {
    double x0, y0, x1, y1;
  };
  const Case cases[] = {{0, 0, 10.5, 10.5},    {0.3, 0.7, 20.3, 20.7},   {-3.5, 2.25, 6.5, 12.25},
                        {0, 0, 10.5, -10.5},   {1.6, 9.4, 11.6, -0.6},   {0.5, 0.5, 40.5, 40.5}};
  for (const Case& c : cases) {
    tagRECT r;
    ASSERT_TRUE(noJags(plan(v, c.x0, c.y0), plan(v, c.x1, c.y1), r));
    EXPECT_EQ(std::abs(r.right - r.left), std::abs(r.bottom - r.top)) << c.x0 << "," << c.y0;
  }
  // Off the diagonals each end simply rounds, half away from zero, after the half-unit shift.
  tagRECT r;
  noJags(plan(v, 0.2, 0.9), plan(v, 30.7, 9.2), r);
  EXPECT_EQ(r, (tagRECT{0, 0, 30, 9}));
}

TEST(DrawPrim, FarPointsAtHighZoomAreCutNotWrapped) {
  View v;
  tagRECT r;
  // A line to a point 70000 units off: cut at the edge of the 16-bit range, same direction.
  ASSERT_TRUE(noJags(plan(v, 10, 10), plan(v, 70010, 35010), r));
  EXPECT_EQ(r.left, 10);
  EXPECT_GT(r.right, 30000);
  EXPECT_LE(r.right, 32767);
  EXPECT_NEAR(double(r.bottom - r.top) / (r.right - r.left), 0.5, 1e-3);
  EXPECT_FALSE(noJags(plan(v, 50000, 50000), plan(v, 90000, 40000), r));

  // The visible part is drawn where it belongs.
  Canvas cv;
  drawLine(cv.dc, plan(v, -100000, 20), plan(v, 100000, 20));
  for (int x = 0; x < 64; ++x) EXPECT_NE(cv.img.pixel(x, 20), kWhite) << x;
  EXPECT_EQ(cv.ink(), 64);
  // A circle far larger than the range: only its arc through the image, at the right place.
  Canvas big;
  drawCircle(big.dc, plan(v, -99970, 30), 100000, 255, 3);
  EXPECT_GT(big.ink(), 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (big.img.pixel(x, y) != kWhite) {
        EXPECT_NEAR(x, 30, 1) << y;
      }
}

TEST(DrawPrim, CirclesFillAsAskedAndArcsSweepCounterClockwise) {
  View v;
  Canvas solid, outline;
  drawCircle(solid.dc, plan(v, 30, 30), 10, 16, 4);
  drawCircle(outline.dc, plan(v, 30, 30), 10, 255, 4);
  EXPECT_EQ(solid.img.pixel(30, 30), 0xFFFF0000u);   // colour 4 is red
  EXPECT_EQ(outline.img.pixel(30, 30), kWhite);
  EXPECT_NE(outline.img.pixel(30, 20), kWhite);
  EXPECT_GT(solid.ink(), 250);
  // The previous brush is selected back.
  EXPECT_EQ(SelectObject(outline.dc, GetStockObject(NULL_BRUSH)), GetStockObject(NULL_BRUSH));

  // In the plan, counter-clockwise from east to north is the upper right quarter; on the
  // device (y down) it is the quarter above and right of the centre.
  Canvas arc;
  const location c = plan(v, 30, 30);
  drawArc(arc.dc, c, 10, plan(v, 40, 30), plan(v, 30, 20));
  EXPECT_GT(arc.ink(), 10);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (arc.img.pixel(x, y) != kWhite) {
        EXPECT_GE(x, 29);
        EXPECT_LE(y, 31);
      }
}

TEST(DrawPrim, RubberBandDrawnTwiceInNotXorLeavesTheImageAlone) {
  View v(3.7);
  QImage img(120, 90, QImage::Format_RGB32);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) img.setPixel(x, y, 0xFF000000u | (x * 2654435761u ^ y * 40503u));
  const QImage before = img.copy();
  HDC dc = plat::createImageDC(&img);
  graphics g;
  g.setup();
  auto band = [&] {
    g.penManage(dc, g.tempPenStyle, g.tempPenColor, 100);
    const location a(1.3, -2.2), b(25.9, -3.1), c(26.2, -20.4), d(1.1, -19.9);
    drawLine(dc, a, b);
    drawLine(dc, b, c);
    drawLine(dc, c, d);
    drawLine(dc, d, a);
    drawArc(dc, location(12.0, -12.0), 6.3, location(18.3, -12.0), location(12.0, -5.7));
    drawCircle(dc, location(14.0, -10.0), 4.4, 255, 3);
    g.penManage(dc, 0, 0, -1);
  };
  band();
  EXPECT_NE(img, before);
  band();
  EXPECT_EQ(img, before);
  DeleteDC(dc);
}

TEST(DrawPrim, DxfEntitiesAreWrittenInsteadOfDrawing) {
  View v;
  Canvas cv;
  const int oldLayer = setDXF(1);
  const std::string text = dxf([&] {
    drawLine(cv.dc, location(1.0, 2.5), location(-3.25, 4.0));
    drawArc(cv.dc, location(0.0, 0.0), 2.0, location(2.0, 0.0), location(0.0, 2.0));
    setDXF(6);
    drawCircle(cv.dc, location(5.0, 6.0), 1.5, 16, 4);
    DXFText(location(1.0, 1.0), 10.0, 0.5, "Living Room", 6);
  });
  EXPECT_EQ(setDXF(oldLayer), 6);
  EXPECT_EQ(cv.ink(), 0);
  EXPECT_EQ(text,
            "  0\nLINE\n  8\nFL1-WALLS\n 10\n1.000000\n 20\n2.500000\n 11\n-3.250000\n 21\n4.000000\n"
            "  0\nARC\n  8\nFL1-WALLS\n 10\n0.000000\n 20\n0.000000\n 40\n2.000000\n 50\n0.000000\n 51\n90.000000\n"
            "  0\nCIRCLE\n  8\nFL1-TEXT\n 10\n5.000000\n 20\n6.000000\n 40\n1.500000\n"
            "  0\nTEXT\n  8\nFL1-TEXT\n 10\n1.000000\n 20\n1.000000\n 40\n8.000000\n  1\nLiving\n  7\nSTANDARD\n");
}

TEST(DrawPrim, DxfTextKeepsTheFileValid) {
  const std::string text = dxf([] {
    DXFText(location(0.5, -0.5), 12.0, 30.0, "Master\r\nBed\nroom", 18);
  });
  EXPECT_EQ(text,
            "  0\nTEXT\n  8\n0\n 10\n0.500000\n 20\n-0.500000\n 40\n9.600000\n  1\nMaster Bed room\n"
            " 50\n30.000000\n  7\nSTANDARD\n");
}

TEST(DrawPrim, DxfNumbersUseAPointUnderADecimalCommaLocale) {
  QTemporaryDir dir;
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!useDecimalComma(dir)) GTEST_SKIP() << "no decimal-comma locale can be made here";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5");   // the locale is in force
  const std::string text = dxf([] {
    setDXF(0);
    drawLine(nullptr, location(1.5, -0.25), location(2.0, 3.125));
  });
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text, "  0\nLINE\n  8\n0\n 10\n1.500000\n 20\n-0.250000\n 11\n2.000000\n 21\n3.125000\n");
}

TEST(DrawPrim, RectangleHelpers) {
  View v(10.0);
  tagRECT r;
  initRect(r);
  EXPECT_EQ(r, (tagRECT{32766, 32766, -32766, -32766}));
  addToRect(r, location(2.0, -3.0));   // device (20, 30)
  EXPECT_EQ(r, (tagRECT{19, 29, 21, 31}));
  addToRect(r, location(5.0, -1.0));
  EXPECT_EQ(r, (tagRECT{19, 9, 51, 31}));
  padRect(r, 0.5);
  EXPECT_EQ(r, (tagRECT{14, 4, 56, 36}));
  tagRECT other{0, 20, 30, 40};
  mergeRect(r, other);
  EXPECT_EQ(r, (tagRECT{0, 4, 56, 40}));
  tagFRECT f{1, 2, 3, 4}, g{-1, 3, 2, 9};
  FmergeRect(f, g);
  EXPECT_EQ(f.left, -1);
  EXPECT_EQ(f.bottom, 9);
  tagRECT n;
  fromLRECT(n, tagLRECT{-100000, 5, 40000, -7});
  EXPECT_EQ(n, (tagRECT{-32766, 5, 32766, -7}));
  tagLRECT l;
  toLRECT(l, n);
  EXPECT_EQ(l, (tagLRECT{-32766, 5, 32766, -7}));
}
