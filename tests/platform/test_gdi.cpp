// Device contexts on images and windows: pixel extents of lines and shapes, arc direction, fills,
// not-xor and XNOR blits that erase themselves, clipping, 16-bit coordinates, saved states,
// recording and fonts.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <memory>

#include "platform/gdi.h"
#include "platform/gdiimage.h"
#include "platform/gdirecord.h"
#include "platform/window.h"
#include "platform/windowimpl.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// A white image with a context on it that draws in black with a null brush.
struct Canvas {
  QImage img;
  HDC dc;
  explicit Canvas(int w = 32, int h = 32) : img(w, h, QImage::Format_RGB32) {
    img.fill(kWhite);
    dc = plat::createImageDC(&img);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
  }
  ~Canvas() { DeleteDC(dc); }
  std::uint32_t px(int x, int y) const { return img.pixel(x, y); }
  // The bounding box of every pixel that is no longer white.
  QRect inked() const {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != kWhite) r = r.united(QRect(x, y, 1, 1));
    return r;
  }
  int inkCount() const {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != kWhite;
    return n;
  }
};

// Fills an image with a pattern of many colours, so raster operations show on every bit.
void pattern(QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, 0xFF000000u | ((x * 37 + y * 101) * 2654435761u >> 8));
}

}  // namespace

TEST(Gdi, LineToLeavesOutItsLastPixel) {
  struct Case {
    int x0, y0, x1, y1;
    QRect extent;
  };
  const Case cases[] = {
      {1, 1, 5, 1, QRect(QPoint(1, 1), QPoint(4, 1))},     // right
      {5, 2, 1, 2, QRect(QPoint(2, 2), QPoint(5, 2))},     // left
      {3, 1, 3, 9, QRect(QPoint(3, 1), QPoint(3, 8))},     // down
      {2, 2, 10, 10, QRect(QPoint(2, 2), QPoint(9, 9))},   // diagonal
  };
  for (const Case& c : cases) {
    Canvas cv;
    MoveTo(cv.dc, c.x0, c.y0);
    ASSERT_TRUE(LineTo(cv.dc, c.x1, c.y1));
    EXPECT_EQ(cv.inked(), c.extent) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    POINT cp;
    GetCurrentPositionEx(cv.dc, &cp);
    EXPECT_EQ(cp, (POINT{c.x1, c.y1}));
  }
  // A 45-degree line is exactly diagonal: one pixel per row and column.
  Canvas cv;
  MoveTo(cv.dc, 0, 0);
  LineTo(cv.dc, 8, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cv.px(i, i), kBlack) << i;
  EXPECT_EQ(cv.inkCount(), 8);
}

TEST(Gdi, RectangleAndEllipseLeaveOutRightAndBottom) {
  for (bool ellipse : {false, true}) {
    Canvas cv;
    if (ellipse)
      Ellipse(cv.dc, 2, 3, 12, 9);
    else
      Rectangle(cv.dc, 2, 3, 12, 9);
    EXPECT_EQ(cv.inked(), QRect(QPoint(2, 3), QPoint(11, 8))) << (ellipse ? "ellipse" : "rectangle");
  }
  // A circle of odd size is symmetric about its centre pixel.
  Canvas cv;
  Ellipse(cv.dc, 0, 0, 11, 11);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11; ++x) {
      EXPECT_EQ(cv.px(x, y), cv.px(10 - x, y));
      EXPECT_EQ(cv.px(x, y), cv.px(y, x));
    }
}

TEST(Gdi, FillsCoverWhatEachCallPromises) {
  {
    // FillRect covers [left, right) x [top, bottom) whatever the raster operation.
    Canvas cv;
    SetROP2(cv.dc, R2_NOTXORPEN);
    RECT r{3, 4, 9, 7};
    HBRUSH b = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(cv.dc, &r, b);
    EXPECT_EQ(cv.inked(), QRect(QPoint(3, 4), QPoint(8, 6)));
    EXPECT_EQ(cv.inkCount(), 18);
    DeleteObject(b);
  }
  {
    // Without a pen a rectangle's fill is one pixel smaller each way.
    Canvas cv;
    SelectObject(cv.dc, GetStockObject(NULL_PEN));
    SelectObject(cv.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(cv.dc, 2, 2, 8, 8);
    EXPECT_EQ(cv.inked(), QRect(QPoint(2, 2), QPoint(6, 6)));
  }
  {
    // A polygon fills the pixels whose centres lie inside it: right and bottom edges stay out.
    Canvas cv;
    SelectObject(cv.dc, GetStockObject(NULL_PEN));
    SelectObject(cv.dc, GetStockObject(BLACK_BRUSH));
    const POINT square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    Polygon(cv.dc, square, 4);
    EXPECT_EQ(cv.inked(), QRect(QPoint(2, 2), QPoint(7, 7)));
    EXPECT_EQ(cv.inkCount(), 36);
    // With the pen, the frame runs through every vertex.
    Canvas framed;
    SelectObject(framed.dc, GetStockObject(NULL_BRUSH));
    Polygon(framed.dc, square, 4);
    EXPECT_EQ(framed.inked(), QRect(QPoint(2, 2), QPoint(8, 8)));
    EXPECT_EQ(framed.inkCount(), 24);
  }
  {
    // A solid brush fills an ellipse's inside; the pen draws its frame.
    Canvas cv;
    SelectObject(cv.dc, GetStockObject(WHITE_PEN));
    HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(cv.dc, b);
    Ellipse(cv.dc, 0, 0, 21, 21);
    EXPECT_EQ(cv.px(10, 10), 0xFFFF0000u);
    EXPECT_EQ(cv.px(10, 0), kWhite);   // frame in the white pen
    SelectObject(cv.dc, GetStockObject(NULL_BRUSH));
    DeleteObject(b);
  }
  {
    // Hatches are 8 x 8 patterns aligned to the device; transparent gaps keep the image.
    struct Case {
      int hatch;
      bool (*on)(int x, int y);
    };
    const Case cases[] = {
        {HS_HORIZONTAL, [](int, int y) { return y % 8 == 0; }},
        {HS_VERTICAL, [](int x, int) { return x % 8 == 0; }},
        {HS_FDIAGONAL, [](int x, int y) { return x % 8 == y % 8; }},
        {HS_BDIAGONAL, [](int x, int y) { return (x + y) % 8 == 7; }},
        {HS_CROSS, [](int x, int y) { return x % 8 == 0 || y % 8 == 0; }},
    };
    for (const Case& c : cases) {
      Canvas cv(16, 16);
      SetBkMode(cv.dc, TRANSPARENT);
      HBRUSH b = CreateHatchBrush(c.hatch, RGB(0, 0, 255));
      RECT r{0, 0, 16, 16};
      FillRect(cv.dc, &r, b);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          ASSERT_EQ(cv.px(x, y), c.on(x, y) ? 0xFF0000FFu : kWhite) << c.hatch << " at " << x << "," << y;
      DeleteObject(b);
    }
    // Opaque, the gaps take the background colour.
    Canvas cv(8, 8);
    SetBkColor(cv.dc, RGB(0, 255, 0));
    HBRUSH b = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 255));
    RECT r{0, 0, 8, 8};
    FillRect(cv.dc, &r, b);
    EXPECT_EQ(cv.px(3, 0), 0xFF0000FFu);
    EXPECT_EQ(cv.px(3, 3), 0xFF00FF00u);
    DeleteObject(b);
  }
}

TEST(Gdi, ArcRunsCounterClockwiseFromStartToEnd) {
  // East to north sweeps the upper right quarter; north to east the other three.
  Canvas q;
  Arc(q.dc, 0, 0, 21, 21, 20, 10, 10, 0);
  const QRect quarter = q.inked();
  EXPECT_GE(quarter.left(), 10);
  EXPECT_LE(quarter.bottom(), 10);
  EXPECT_EQ(q.px(20, 10), kBlack);
  EXPECT_EQ(q.px(10, 0), kBlack);

  Canvas rest;
  Arc(rest.dc, 0, 0, 21, 21, 10, 0, 20, 10);
  EXPECT_EQ(rest.px(0, 10), kBlack);
  EXPECT_EQ(rest.px(10, 20), kBlack);
  EXPECT_EQ(rest.px(17, 3), kWhite);
  EXPECT_GT(rest.inkCount(), 2 * q.inkCount());

  // Start and end on one radial draw the whole ellipse.
  Canvas full, whole;
  Arc(full.dc, 0, 0, 21, 21, 20, 10, 20, 10);
  Ellipse(whole.dc, 0, 0, 21, 21);
  EXPECT_EQ(full.img, whole.img);
}

TEST(Gdi, NotXorDrawnTwiceRestoresEveryPixel) {
  QImage img(64, 48, QImage::Format_RGB32);
  pattern(img);
  const QImage before = img.copy();
  HDC dc = plat::createImageDC(&img);
  SetROP2(dc, R2_NOTXORPEN);
  HPEN dashed = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
  HPEN wide = CreatePen(PS_SOLID, 5, RGB(0, 200, 30));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(9, 8, 7));
  LOGFONT lf;
  lf.lfHeight = 14;
  lf.lfEscapement = 300;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirect(&lf);
  auto figure = [&] {
    SelectObject(dc, dashed);
    MoveTo(dc, 3, 40);
    LineTo(dc, 60, 2);
    LineTo(dc, 60, 45);
    const POINT band[] = {{5, 5}, {40, 5}, {40, 30}, {5, 30}, {5, 5}};
    Polyline(dc, band, 5);
    SelectObject(dc, wide);
    const POINT wiggle[] = {{10, 10}, {30, 40}, {50, 12}};
    Polyline(dc, wiggle, 3);
    SelectObject(dc, hatch);
    Rectangle(dc, 8, 8, 30, 22);
    Ellipse(dc, 20, 10, 55, 44);
    Arc(dc, 2, 2, 40, 40, 39, 20, 2, 20);
    const POINT tri[] = {{0, 47}, {32, 20}, {63, 47}};
    Polygon(dc, tri, 3);
    SelectObject(dc, font);
    TextOut(dc, 10, 30, "12'-6\"", 6);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
  };
  figure();
  EXPECT_NE(img, before);
  figure();
  EXPECT_EQ(img, before);
  DeleteDC(dc);
  for (HGDIOBJ o : {dashed, wide, hatch, font}) EXPECT_TRUE(DeleteObject(o));
}

TEST(Gdi, XnorBlitTwiceRestoresAndCopyCopies) {
  QImage dst(20, 20, QImage::Format_RGB32);
  pattern(dst);
  const QImage before = dst.copy();
  HDC screen = plat::createImageDC(&dst);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bm = CreateCompatibleBitmap(screen, 8, 6);
  HBITMAP oldBm = SelectObject(mem, bm);
  ASSERT_NE(oldBm, nullptr);
  SelectObject(mem, GetStockObject(BLACK_PEN));
  RECT all{0, 0, 8, 6};
  FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  MoveTo(mem, 0, 3);
  LineTo(mem, 8, 3);
  // Blitting a white glyph cell: white leaves the destination, black inverts it.
  BitBlt(screen, 5, 5, 8, 6, mem, 0, 0, SRCXNOR);
  EXPECT_EQ(dst.pixel(6, 6), before.pixel(6, 6));
  EXPECT_EQ(dst.pixel(6, 8), (~before.pixel(6, 8)) | 0xFF000000u);
  BitBlt(screen, 5, 5, 8, 6, mem, 0, 0, SRCXNOR);
  EXPECT_EQ(dst, before);
  BitBlt(screen, 0, 0, 8, 6, mem, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.pixel(2, 3), kBlack);
  EXPECT_EQ(dst.pixel(2, 2), kWhite);
  EXPECT_EQ(dst.pixel(9, 3), before.pixel(9, 3));
  // A selected bitmap is not deleted, nor put into a second context.
  EXPECT_FALSE(DeleteObject(bm));
  HDC mem2 = CreateCompatibleDC(screen);
  EXPECT_EQ(SelectObject(mem2, bm), nullptr);
  DeleteDC(mem2);
  SelectObject(mem, oldBm);
  EXPECT_TRUE(DeleteObject(bm));
  DeleteDC(mem);
  DeleteDC(screen);
}

TEST(Gdi, CoordinatesOutside16BitsFailWithoutDrawing) {
  Canvas cv;
  MoveTo(cv.dc, 0, 0);
  EXPECT_FALSE(LineTo(cv.dc, 40000, 5));
  EXPECT_FALSE(MoveToEx(cv.dc, -32769, 0, nullptr));
  EXPECT_FALSE(Ellipse(cv.dc, 0, 0, 70000, 10));
  const POINT pts[] = {{0, 0}, {10, 10}, {-40000, 3}};
  EXPECT_FALSE(Polyline(cv.dc, pts, 3));
  EXPECT_EQ(cv.inkCount(), 0);
  POINT cp;
  GetCurrentPositionEx(cv.dc, &cp);
  EXPECT_EQ(cp, (POINT{0, 0}));
  // The full 16-bit range is accepted and clipped to the image, for thin and wide pens.
  MoveTo(cv.dc, -32768, 5);
  EXPECT_TRUE(LineTo(cv.dc, 32767, 5));
  EXPECT_EQ(cv.inked(), QRect(0, 5, 32, 1));
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  SelectObject(cv.dc, wide);
  MoveTo(cv.dc, 20, -32768);
  EXPECT_TRUE(LineTo(cv.dc, 20, 32767));
  for (int y = 0; y < 32; ++y) {
    EXPECT_EQ(cv.px(20, y), kBlack) << y;
    if (y != 5) {
      EXPECT_EQ(cv.px(17, y), kWhite) << y;
    }
  }
  SelectObject(cv.dc, GetStockObject(BLACK_PEN));
  DeleteObject(wide);
}

TEST(Gdi, ClippingLimitsEveryDrawing) {
  Canvas cv;
  EXPECT_EQ(IntersectClipRect(cv.dc, 4, 4, 10, 10), SIMPLEREGION);
  SelectObject(cv.dc, GetStockObject(BLACK_BRUSH));
  Rectangle(cv.dc, 0, 0, 32, 32);
  EXPECT_EQ(cv.inked(), QRect(QPoint(4, 4), QPoint(9, 9)));
  EXPECT_EQ(ExcludeClipRect(cv.dc, 6, 6, 8, 8), COMPLEXREGION);
  RECT box;
  GetClipBox(cv.dc, &box);
  EXPECT_EQ(box, (RECT{4, 4, 10, 10}));
  EXPECT_FALSE(PtVisible(cv.dc, 7, 7));
  EXPECT_TRUE(PtVisible(cv.dc, 5, 7));
  // A context made for a paint area is clipped to it from the start.
  QImage img(16, 16, QImage::Format_RGB32);
  img.fill(kWhite);
  RECT paint{2, 2, 5, 5};
  HDC dc = plat::createImageDC(&img, &paint);
  RECT all{0, 0, 16, 16};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  int n = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) n += img.pixel(x, y) == kBlack;
  EXPECT_EQ(n, 9);
  DeleteDC(dc);
}

TEST(Gdi, SavedStatesComeBackAndSelectedObjectsStay) {
  Canvas cv;
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  const int level = SaveDC(cv.dc);
  EXPECT_EQ(level, 1);
  SelectObject(cv.dc, red);
  SetROP2(cv.dc, R2_NOTXORPEN);
  IntersectClipRect(cv.dc, 0, 0, 1, 1);
  EXPECT_FALSE(DeleteObject(red));   // still selected
  SaveDC(cv.dc);
  EXPECT_TRUE(RestoreDC(cv.dc, -1));
  EXPECT_EQ(GetROP2(cv.dc), R2_NOTXORPEN);
  EXPECT_TRUE(RestoreDC(cv.dc, level));
  EXPECT_EQ(GetROP2(cv.dc), R2_COPYPEN);
  EXPECT_FALSE(RestoreDC(cv.dc, 1));   // nothing left to restore
  MoveTo(cv.dc, 0, 5);
  LineTo(cv.dc, 10, 5);
  EXPECT_EQ(cv.px(5, 5), kBlack);   // the black pen, unclipped
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN)));
}

TEST(Gdi, RecordingContextLogsCallsWithPenBrushAndRop) {
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 640, 480);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 640);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  HPEN pen = CreatePen(PS_DASH, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  SetROP2(dc, R2_NOTXORPEN);
  MoveTo(dc, 1, 2);
  LineTo(dc, 30, 40);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Ellipse(dc, 0, 0, 9, 9);
  TextOut(dc, 5, 6, "Hall", 4);
  ASSERT_EQ(rec.named("LineTo").size(), 1u);
  EXPECT_EQ(rec.named("LineTo")[0].str(), "LineTo(30,40) pen(1,1,0000ff) brush(0,ffffff,0) rop 10");
  EXPECT_EQ(rec.named("Ellipse")[0].str(), "Ellipse(0,0,9,9) pen(1,1,0000ff) brush(1,000000,0) rop 10");
  EXPECT_EQ(rec.named("TextOut")[0].text, "Hall");
  SelectObject(dc, old);
  DeleteObject(pen);
  DeleteDC(dc);
}

TEST(Gdi, PaletteIndicesTakeTheSelectedColourTable) {
  Canvas cv;
  const PALETTEENTRY entries[] = {{10, 20, 30, 0}, {200, 100, 50, 0}};
  LOGPALETTE lp;
  lp.palNumEntries = 2;
  lp.palPalEntry = entries;
  HPALETTE pal = CreatePalette(&lp);
  HPALETTE old = SelectPalette(cv.dc, pal, FALSE);
  EXPECT_EQ(RealizePalette(cv.dc), 2u);
  SetPixel(cv.dc, 1, 1, PALETTEINDEX(1));
  EXPECT_EQ(GetPixel(cv.dc, 1, 1), RGB(200, 100, 50));
  SelectPalette(cv.dc, old, FALSE);
  EXPECT_TRUE(DeleteObject(pal));
}

TEST(Gdi, FontsResolveToMetricTwinsAndMoveTheCurrentPosition) {
  Canvas cv(200, 60);
  auto extent = [&](const char* face, int height) {
    LOGFONT lf;
    lf.lfHeight = height;
    std::strcpy(lf.lfFaceName, face);
    HFONT f = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(cv.dc, f);
    SIZE s;
    GetTextExtentPoint(cv.dc, "0123456789", 10, &s);
    SelectObject(cv.dc, old);
    DeleteObject(f);
    return s;
  };
  const SIZE arial = extent("Arial", 20), twin = extent("Liberation Sans", 20), lower = extent("arial", 20);
  EXPECT_EQ(arial.cx, twin.cx);
  EXPECT_EQ(arial.cx, lower.cx);
  EXPECT_NEAR(arial.cy, 20, 1);   // a positive height is the cell height
  EXPECT_GT(extent("Arial", 40).cx, arial.cx * 3 / 2);

  LOGFONT lf;
  lf.lfHeight = 20;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT f = CreateFontIndirect(&lf);
  SelectObject(cv.dc, f);
  SetTextAlign(cv.dc, TA_UPDATECP);
  MoveTo(cv.dc, 10, 10);
  TextOut(cv.dc, 0, 0, "0123456789", 10);
  POINT cp;
  GetCurrentPositionEx(cv.dc, &cp);
  EXPECT_EQ(cp, (POINT{10 + arial.cx, 10}));
  const QRect ink = cv.inked();
  EXPECT_GE(ink.left(), 10);
  EXPECT_LE(ink.right(), 10 + arial.cx);
  EXPECT_GE(ink.top(), 10);
  SelectObject(cv.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

namespace {
LRESULT paintingProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT all{0, 0, 100, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(w, &ps);
    return 0;
  }
  return DefWindowProc(w, msg, wp, lp);
}
}  // namespace

TEST(Gdi, WindowContextsDrawOnTheBackingImage) {
  WNDCLASS wc;
  wc.lpfnWndProc = paintingProc;
  wc.lpszClassName = "GdiPaintTest";
  RegisterClass(&wc);
  HWND w = CreateWindow("GdiPaintTest", "Paint", WS_OVERLAPPEDWINDOW, 0, 0, 120, 90, nullptr, nullptr, nullptr,
                        nullptr);
  ASSERT_NE(w, nullptr);
  plat::pumpMessages();
  QImage* img = plat::backingImage(w);
  ASSERT_NE(img, nullptr);
  ASSERT_GT(img->width(), 20);
  // Painting draws through a context clipped to the paint area.
  ValidateRect(w, nullptr);
  img->fill(kWhite);
  RECT area{2, 3, 6, 8};
  InvalidateRect(w, &area, FALSE);
  UpdateWindow(w);
  EXPECT_EQ(img->pixel(2, 3), kBlack);
  EXPECT_EQ(img->pixel(5, 7), kBlack);
  EXPECT_EQ(img->pixel(6, 7), kWhite);
  EXPECT_EQ(img->pixel(5, 8), kWhite);
  // Outside painting, a window's context draws on the same image.
  HDC dc = GetDC(w);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), img->width());
  SetPixel(dc, 10, 10, RGB(255, 0, 0));
  EXPECT_EQ(ReleaseDC(w, dc), 1);
  EXPECT_EQ(img->pixel(10, 10), 0xFFFF0000u);
  DestroyWindow(w);
}
