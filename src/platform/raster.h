#pragma once
// The pixel rules of the device context, applied to a Qt image: every shape is rasterised here
// (not by QPainter's own rules) so that pixel extents and raster operations are exact, and a
// figure drawn twice in not-xor leaves every pixel as it was.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <limits>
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

// A raster operation fixed to one source colour. Every binary and ternary operation acts on each
// bit alone, so with the pen (or pattern and source) fixed it is d = (d & keep) ^ flip: the
// operation is worked out once per call and each pixel costs a load, two logic steps and a store.
struct Ink {
  std::uint32_t keep = 0, flip = 0;
  bool copy() const { return keep == 0; }
  std::uint32_t apply(std::uint32_t d) const { return (d & keep) ^ flip; }
};
// The ink of pen colour p under binary operation op (a copy stores p as it stands).
Ink penInk(int op, std::uint32_t p);
// The ink of pattern p and source s under ternary operation op.
Ink ternaryInk(unsigned op, std::uint32_t p, std::uint32_t s);

// A visible part x0..x1 (inclusive) of one row.
struct Run {
  int x0, x1;
};
// A clip rectangle, inclusive on every side.
struct Box {
  int l, t, r, b;
};

// Rows of a region: for each row from top, the inclusive spans covered.
struct Span {
  int y, x0, x1;
};

// Writes pixels through the clip rectangles with one raster operation. The image's bits are taken
// once, when the sink is made; the clip rectangles are kept inline (the common lists are short).
class Sink {
 public:
  Sink(QImage& image, const std::vector<QRect>& clip, int rop);
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  void plot(int x, int y, std::uint32_t colour) {
    if (!visible(x, y)) return;
    std::uint32_t* px = bits_ + static_cast<std::ptrdiff_t>(y) * stride_ + x;
    *px = rop_ == 13 ? colour : rop2(rop_, colour, *px);
  }
  // Pixels x0..x1 (inclusive) of row y with a fill.
  void span(int y, int x0, int x1, const Fill& f);
  // The pixels of each span with a fill: the fill's inks are worked out once for all of them.
  void spans(const std::vector<Span>& spans, const Fill& f);
  const QRect& bounds() const { return bounds_; }
  int rop() const { return rop_; }

  // The visible parts of x0..x1 on row y, left to right and disjoint; returns how many.
  int runs(int y, int x0, int x1, const Run*& out);
  std::uint32_t* row(int y) { return bits_ + static_cast<std::ptrdiff_t>(y) * stride_; }
  std::ptrdiff_t stride() const { return stride_; }
  int clipCount() const { return count_; }
  const Box& clipRect(int i) const { return rects_[i]; }
  // Scratch room for one run per clip rectangle, for callers that merge runs of their own.
  Run* scratch() { return runs_; }

 private:
  bool visible(int x, int y) const {
    if (static_cast<unsigned>(x - bounds_.left()) > static_cast<unsigned>(bounds_.right() - bounds_.left()) ||
        static_cast<unsigned>(y - bounds_.top()) > static_cast<unsigned>(bounds_.bottom() - bounds_.top()))
      return false;
    if (count_ <= 1) return count_ == 1;
    for (int i = 0; i < count_; ++i)
      if (x >= rects_[i].l && x <= rects_[i].r && y >= rects_[i].t && y <= rects_[i].b) return true;
    return false;
  }
  void paintRuns(int y, const Run* r, int n, const Fill& f, const Ink& on, const Ink& gap);
  static constexpr int kInline = 8;
  std::uint32_t* bits_ = nullptr;
  std::ptrdiff_t stride_ = 0;   // in pixels
  Box inline_[kInline];
  Run inlineRuns_[kInline];
  std::vector<Box> more_;       // only for longer clip lists
  std::vector<Run> moreRuns_;
  const Box* rects_ = inline_;
  Run* runs_ = inlineRuns_;
  int count_ = 0;
  QRect bounds_;
  int rop_;
};

// Sorts runs by their start and joins the ones that overlap, so no pixel is written twice;
// returns the new count.
int mergeRuns(Run* runs, int n);

// The dash pattern of a thin pen: on and off runs in pixels, none for solid.
struct Dashes {
  int count = 0;
  int runs[6] = {};
  int period() const {
    int p = 0;
    for (int i = 0; i < count; ++i) p += runs[i];
    return p;
  }
};
Dashes dashPattern(int penStyle);

// A thin line from a to b, its last pixel left out. The pattern runs from `phase` and the phase
// after the line is returned, so a polyline's dashes run on across its corners. The line is cut to
// the clip rectangles before any pixel is touched: its pixels are those of the stepping walk from
// a (the major axis advancing each step), found in closed form at the first visible step.
struct Stroke {
  std::uint32_t colour = 0;
  Dashes dashes;
  bool opaque = false;          // dash gaps take the background colour
  std::uint32_t background = 0;
};
int line(Sink& s, int x0, int y0, int x1, int y1, const Stroke& st, int phase = 0);


// The pixels of the ellipse inscribed in the box [l, r) x [t, b): it touches every side of the box.
// `out` is filled anew, its room reused, so drawing a figure again allocates nothing.
void ellipseSpans(int l, int t, int r, int b, std::vector<Span>& out);
// The pixels of a region that touch its outside (4-neighbour), in row order.
std::vector<QPoint> outline(const std::vector<Span>& spans);
// The pixels of a polygon's interior, sampled at pixel centres, on rows rowLo .. rowHi only.
void polygonSpans(const std::vector<QPoint>& pts, bool winding, std::vector<Span>& out,
                  int rowLo = std::numeric_limits<int>::min(), int rowHi = std::numeric_limits<int>::max());

// The pixels of one rectangle that the solid fills met so far have painted, a bit a pixel. Walked
// from the last figure of a sequence to its first, with each figure's fill added after it is
// looked at, it tells which figures the fills drawn after them hide whole.
class Cover {
 public:
  // All clear, over `area` (inclusive).
  void reset(const Box& area);
  // The pixels of the spans inside the area become painted.
  void add(const std::vector<Span>& spans);
  // Whether every pixel of the spans inside the area is painted.
  bool hides(const std::vector<Span>& spans) const;
  // Whether every pixel of the box inside the area is painted.
  bool hides(const Box& box) const;
  // Whether pixel (x, y) is painted or outside the area.
  bool hides(int x, int y) const {
    if (x < area_.l || x > area_.r || y < area_.t || y > area_.b) return true;
    const std::size_t u = static_cast<std::size_t>(x - area_.l);
    return (bits_[static_cast<std::size_t>(y - area_.t) * words_ + u / 64] >> (u % 64)) & 1;
  }

 private:
  Box area_{0, 0, -1, -1};
  std::size_t words_ = 0;   // a row's 64-bit words
  std::vector<std::uint64_t> bits_;
};

// For each row of `box` near a polygon, one span from the leftmost to the rightmost pixel within
// `reach` pixels (along each axis) of its outline or inside it: what the polygon's fill, its pens
// up to that reach and lines along its edges can paint there.
void reachSpans(const QPoint* pts, std::size_t n, int reach, const QRect& box, std::vector<Span>& out);

// A wide stroke along a polyline (round caps and joins) as spans in row order, each pixel once;
// only the part inside `within` is made. `out` is filled anew, its room reused.
void wideStroke(const QPoint* pts, std::size_t n, int width, bool closed, const QRect& within, std::vector<Span>& out);

}  // namespace plat::raster
