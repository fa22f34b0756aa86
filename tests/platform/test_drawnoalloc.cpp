// Drawing that repeats (every repaint draws the same figures again) makes no heap allocation: the
// primitives, the pens and contexts made and deleted around them, text and blits.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/gdi.h"
#include "platform/gdiimage.h"

namespace {
long allocations = 0;
}

// Counted for the whole test program; the counting changes nothing else.
void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return ++allocations, std::malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return ++allocations, std::malloc(n ? n : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

TEST(DrawingAllocations, RepeatedDrawingMakesNoHeapAllocation) {
  QImage img(200, 150, QImage::Format_RGB32);
  img.fill(0xFFFFFFFFu);
  HDC dc = plat::createImageDC(&img);
  ExcludeClipRect(dc, 50, 40, 90, 70);   // a clip of several rectangles
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP strip = CreateCompatibleBitmap(dc, 60, 12);
  SelectObject(mem, strip);
  LOGFONT lf;
  lf.lfHeight = 14;
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "Arial");

  auto frame = [&]() {
    // A pen, a brush and a font made for the figure and deleted after it, as the drawing code does.
    HPEN pen = CreatePen(PS_DASH, 1, RGB(200, 0, 0));
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 200));
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush), oldFont = SelectObject(dc, font);
    SetROP2(dc, R2_NOTXORPEN);
    MoveTo(dc, 3, 4);
    LineTo(dc, 190, 140);
    const POINT pts[4] = {{10, 10}, {120, 30}, {60, 120}, {15, 90}};
    Polyline(dc, pts, 4);
    Polygon(dc, pts, 4);
    Rectangle(dc, 20, 20, 110, 80);
    Ellipse(dc, 30, 30, 150, 110);
    Arc(dc, 30, 30, 150, 110, 150, 70, 30, 70);
    SetROP2(dc, R2_COPYPEN);
    RECT r{5, 5, 60, 40};
    FillRect(dc, &r, brush);
    PatBlt(dc, 100, 10, 40, 30, PATINVERT);
    BitBlt(dc, 70, 100, 60, 12, mem, 0, 0, SRCXNOR);
    TextOut(dc, 12, 60, "12'-6 1/2\"", 10);
    SIZE size;
    GetTextExtentPoint(dc, "12'-6 1/2\"", 10, &size);
    HDC other = CreateCompatibleDC(dc);
    DeleteDC(other);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(font);
  };
  frame();   // the first time makes what is kept: fonts, text masks, room for figures
  const long before = allocations;
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(allocations - before, 0);

  DeleteDC(mem);
  DeleteObject(strip);
  DeleteDC(dc);
}
