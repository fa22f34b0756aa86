#pragma once
// The pixel rules of the device context, applied to a Qt image: every shape is rasterised here
// (not by QPainter's own rules) so that pixel extents and raster operations are exact, and a
// figure drawn twice in not-xor leaves every pixel as it was.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

namespace plat::raster {

// A COLORREF as the image stores it (0xFFrrggbb).
inline std::uint32_t toPixel(COLORREF c) {
  return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
inline COLORREF fromPixel(std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// Binary raster operation (1..16) of pen P on destination D.
std::uint32_t rop2(int op, std::uint32_t p, std::uint32_t d);
// Ternary raster operation (the operation byte of a BitBlt code) of pattern, source and destination.
std::uint32_t rop3(unsigned op, std::uint32_t p, std::uint32_t s, std::uint32_t d);

// What a fill paints at a pixel: a colour, or nothing.
struct Fill {
  enum Kind { None, Solid, Hatch } kind = None;
  std::uint32_t colour = 0;
  int hatch = 0;
  bool opaque = false;          // hatch gaps take the background colour
  std::uint32_t background = 0;
  // True and the colour in *out when the pixel (x, y) is painted.
  bool at(int x, int y, std::uint32_t* out) const;
};

// Writes pixels through the clip rectangles with one raster operation.
class Sink {
 public:
  Sink(QImage& image, const std::vector<QRect>& clip, int rop);
  void plot(int x, int y, std::uint32_t colour);
  // Pixels x0..x1 (inclusive) of row y with a fill.
  void span(int y, int x0, int x1, const Fill& f);
  const QRect& bounds() const { return bounds_; }

 private:
  bool visible(int x, int y) const;
  QImage& img_;
  std::vector<QRect> clip_;
  QRect bounds_;
  int rop_;
  bool single_;
};

// The dash pattern of a thin pen: on and off runs in pixels, empty for solid.
std::vector<int> dashPattern(int penStyle);

// A thin line from a to b, its last pixel left out. The pattern runs from `phase` and the phase
// after the line is returned, so a polyline's dashes run on across its corners.
struct Stroke {
  std::uint32_t colour = 0;
  std::vector<int> dashes;
  bool opaque = false;          // dash gaps take the background colour
  std::uint32_t background = 0;
};
int line(Sink& s, int x0, int y0, int x1, int y1, const Stroke& st, int phase = 0);

// Rows of a region: for each row from top, the inclusive spans covered.
struct Span {
  int y, x0, x1;
};

// The pixels of the ellipse inscribed in the box [l, r) x [t, b): it touches every side of the box.
std::vector<Span> ellipseSpans(int l, int t, int r, int b);
// The pixels of a region that touch its outside (4-neighbour), in row order.
std::vector<QPoint> outline(const std::vector<Span>& spans);
// The pixels of a polygon's interior, sampled at pixel centres.
std::vector<Span> polygonSpans(const std::vector<QPoint>& pts, bool winding);

// A wide stroke along a polyline (round caps and joins) as spans, each pixel once; only the part
// inside `within` is made.
std::vector<Span> wideStroke(const std::vector<QPoint>& pts, int width, bool closed, const QRect& within);

}  // namespace plat::raster
