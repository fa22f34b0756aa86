// The drawing calls of a device context: lines, shapes, fills and blits, on its image, its
// recorder, its metafile or its printer page.
#include "platform/gdi.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <set>

#include "platform/gdiimage.h"
#include "platform/gdiint.h"
#include "platform/raster.h"
#include "platform/restypes.h"
#include "platform/windowimpl.h"

using plat::gdi::State;
namespace vec = plat::gdi::vec;
namespace raster = plat::raster;
using plat::gdi::allFit;
using plat::gdi::drawClip;
using plat::gdi::record;
using plat::gdi::surface;
using plat::gdi::validDC;
using plat::gdi::validObject;

namespace {

raster::Fill brushFill(HDC dc, HBRUSH b) {
  raster::Fill f;
  if (!b || b->brush.lbStyle == BS_NULL) return f;
  f.colour = raster::toPixel(plat::gdi::resolve(dc, b->brush.lbColor));
  if (b->brush.lbStyle == BS_HATCHED) {
    f.kind = raster::Fill::Hatch;
    f.hatch = b->brush.lbHatch;
    f.opaque = dc->st.bkMode == OPAQUE;
    f.background = raster::toPixel(plat::gdi::resolve(dc, dc->st.bk));
  } else {
    f.kind = raster::Fill::Solid;
  }
  return f;
}

bool penVisible(HDC dc) { return dc->st.pen && dc->st.pen->pen.lopnStyle != PS_NULL; }
int penWidth(HDC dc) { return std::max(1, dc->st.pen->pen.lopnWidth.x); }

raster::Stroke penStroke(HDC dc) {
  raster::Stroke s;
  s.colour = raster::toPixel(plat::gdi::resolve(dc, dc->st.pen->pen.lopnColor));
  if (penWidth(dc) == 1) s.dashes = raster::dashPattern(dc->st.pen->pen.lopnStyle);
  s.opaque = dc->st.bkMode == OPAQUE;
  s.background = raster::toPixel(plat::gdi::resolve(dc, dc->st.bk));
  return s;
}

// The pen's stroke along a polyline whose last point is left out (closed: back to the first),
// through a sink of the context's clip and raster operation.
void strokePolyline(HDC dc, raster::Sink& sink, const QPoint* pts, std::size_t n, bool closed) {
  if (!penVisible(dc) || n == 0) return;
  if (penWidth(dc) > 1) {
    raster::Fill f;
    f.kind = raster::Fill::Solid;
    f.colour = raster::toPixel(plat::gdi::resolve(dc, dc->st.pen->pen.lopnColor));
    static std::vector<raster::Span> spans;
    raster::wideStroke(pts, n, penWidth(dc), closed, sink.bounds(), spans);
    sink.spans(spans, f);
    return;
  }
  const raster::Stroke st = penStroke(dc);
  int phase = 0;
  for (std::size_t i = 1; i < n; ++i)
    phase = raster::line(sink, pts[i - 1].x(), pts[i - 1].y(), pts[i].x(), pts[i].y(), st, phase);
  if (closed && n > 1) raster::line(sink, pts[n - 1].x(), pts[n - 1].y(), pts[0].x(), pts[0].y(), st, phase);
}
void strokePolyline(HDC dc, QImage* img, const QPoint* pts, std::size_t n, bool closed) {
  if (!img || !penVisible(dc) || n == 0) return;
  raster::Sink sink(*img, plat::gdi::drawClip(dc), dc->st.rop);
  strokePolyline(dc, sink, pts, n, closed);
}

void normalise(int& l, int& t, int& r, int& b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
}

// Points of a polyline as raster points; false when one is out of range.
bool takePoints(const POINT* pts, int n, std::vector<QPoint>& q) {
  if (!pts || n < 2) return false;
  for (int i = 0; i < n; ++i)
    if (!allFit({pts[i].x, pts[i].y})) return false;
  q.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) q[static_cast<std::size_t>(i)] = {pts[i].x, pts[i].y};
  return true;
}

// A polyline's points kept from one call to the next, so drawing one allocates nothing.
std::vector<QPoint>& pointScratch() {
  static std::vector<QPoint> q;
  return q;
}

// A polyline's record, made only when the context records.
void recordPoints(HDC dc, const char* op, const POINT* pts, int n) {
  if (!dc->rec && !dc->meta) return;
  std::vector<int> args;
  for (int i = 0; i < n; ++i) args.insert(args.end(), {pts[i].x, pts[i].y});
  plat::gdi::record(dc, op, args.data(), args.size());
}

// Pixels of a shape's region split into its one-pixel frame and its interior.
void frameOf(const std::vector<raster::Span>& spans, std::vector<QPoint>& frame, std::vector<raster::Span>& inside) {
  frame.clear();
  inside.clear();
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const auto& s = spans[i];
    int a = s.x0 + 1, b = s.x1 - 1;
    if (i == 0 || i + 1 == spans.size()) {
      a = s.x1 + 1;   // the first and last rows are all frame
    } else {
      a = std::max({a, spans[i - 1].x0, spans[i + 1].x0});
      b = std::min({b, spans[i - 1].x1, spans[i + 1].x1});
    }
    if (a > b) {
      for (int x = s.x0; x <= s.x1; ++x) frame.push_back({x, s.y});
      continue;
    }
    for (int x = s.x0; x < a; ++x) frame.push_back({x, s.y});
    for (int x = b + 1; x <= s.x1; ++x) frame.push_back({x, s.y});
    inside.push_back({s.y, a, b});
  }
}

// The room a figure's pixels are worked out in, kept from one call to the next.
struct ShapeScratch {
  std::vector<raster::Span> spans, inside;
  std::vector<QPoint> frame;
  std::vector<std::pair<double, QPoint>> along;   // a dashed arc's pixels by their angle
};
ShapeScratch& shapeScratch() {
  static ShapeScratch s;
  return s;
}

// The frame of the ellipse in the box, for the pen's width, in the scratch's frame; its interior
// in the scratch's inside.
void ellipseFrame(int l, int t, int r, int b, int width, ShapeScratch& out) {
  raster::ellipseSpans(l, t, r, b, out.spans);
  if (width <= 1) {
    frameOf(out.spans, out.frame, out.inside);
    return;
  }
  raster::ellipseSpans(l + width - 1, t + width - 1, r - width + 1, b - width + 1, out.inside);
  const auto& inner = out.inside;
  out.frame.clear();
  std::size_t k = 0;
  for (const auto& s : out.spans) {
    while (k < inner.size() && inner[k].y < s.y) ++k;
    const bool has = k < inner.size() && inner[k].y == s.y;
    for (int x = s.x0; x <= s.x1; ++x)
      if (!has || x < inner[k].x0 || x > inner[k].x1) out.frame.push_back({x, s.y});
  }
}

// A ternary operation of the brush's pattern on the destination (no source) over an area.
void patternRows(raster::Sink& sink, const QRect& box, const raster::Fill& fill, unsigned op) {
  const QRect area = box.intersected(sink.bounds());
  if (area.isEmpty()) return;
  // The pattern takes at most three values (none, the colour, the hatch background); each is an
  // ink worked out once.
  const raster::Ink none = raster::ternaryInk(op, 0, 0);
  const raster::Ink colour = raster::ternaryInk(op, fill.colour, 0);
  const raster::Ink back = raster::ternaryInk(op, fill.background, 0);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const raster::Run* runs;
    const int n = sink.runs(y, area.left(), area.right(), runs);
    std::uint32_t* row = sink.row(y);
    for (int i = 0; i < n; ++i) {
      if (fill.kind != raster::Fill::Hatch) {
        const raster::Ink& ink = fill.kind == raster::Fill::Solid ? colour : none;
        if (ink.copy())
          std::fill(row + runs[i].x0, row + runs[i].x1 + 1, ink.flip);
        else
          for (int x = runs[i].x0; x <= runs[i].x1; ++x) row[x] = ink.apply(row[x]);
        continue;
      }
      std::uint32_t p;
      for (int x = runs[i].x0; x <= runs[i].x1; ++x) {
        const raster::Ink& ink = !fill.at(x, y, &p) ? none : p == fill.colour ? colour : back;
        row[x] = ink.apply(row[x]);
      }
    }
  }
}

}  // namespace

// ---- drawing

BOOL LineTo(HDC dc, int x, int y) {
  if (!validDC(dc) || !allFit({x, y})) return FALSE;
  record(dc, "LineTo", {x, y});
  const QPoint ends[2] = {QPoint(dc->st.cp.x, dc->st.cp.y), QPoint(x, y)};
  if (dc->vector) vec::lines(dc, ends, 2, false);
  strokePolyline(dc, surface(dc), ends, 2, false);
  dc->st.cp = {x, y};
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* pts, int n) {
  std::vector<QPoint>& q = pointScratch();
  if (!validDC(dc) || !takePoints(pts, n, q)) return FALSE;
  recordPoints(dc, "Polyline", pts, n);
  if (dc->vector) vec::lines(dc, q.data(), q.size(), false);
  strokePolyline(dc, surface(dc), q.data(), q.size(), false);
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* pts, int n) {
  std::vector<QPoint>& q = pointScratch();
  if (!validDC(dc) || !takePoints(pts, n, q)) return FALSE;
  recordPoints(dc, "Polygon", pts, n);
  if (dc->vector) vec::polygon(dc, q.data(), q.size());
  if (QImage* img = surface(dc)) {
    raster::Sink sink(*img, drawClip(dc), dc->st.rop);
    std::vector<raster::Span>& spans = shapeScratch().spans;
    // Rows the clip lets through only: a polygon reaching far off the image costs what shows.
    raster::polygonSpans(q, dc->st.fillMode == WINDING, spans, sink.bounds().top(), sink.bounds().bottom());
    sink.spans(spans, brushFill(dc, dc->st.brush));
    strokePolyline(dc, sink, q.data(), q.size(), true);
  }
  return TRUE;
}

int HiddenPolygons(HDC dc, const POINT* pts, const int* counts, int n, const BYTE* solid, int reach, BYTE* hidden) {
  if (n <= 0 || !hidden) return 0;
  std::fill(hidden, hidden + n, BYTE(0));
  if (!validDC(dc) || !pts || !counts || !solid || dc->vector || dc->rec || dc->meta || dc->st.rop != R2_COPYPEN)
    return 0;
  QImage* img = surface(dc);
  if (!img) return 0;
  const std::vector<QRect>& clip = drawClip(dc);
  const QRect area = clip.size() == 1 ? clip[0].intersected(img->rect()) : QRect();
  if (area.isEmpty()) return 0;
  // The edges are drawn with the pen the context has now.
  if (penVisible(dc)) reach = std::max(reach, penWidth(dc));
  static raster::Cover cover;
  static std::vector<raster::Span> near, inside;
  cover.reset({area.left(), area.top(), area.right(), area.bottom()});
  std::vector<QPoint>& q = pointScratch();
  std::size_t end = 0;
  for (int i = 0; i < n; ++i) end += static_cast<std::size_t>(std::max(counts[i], 0));
  int count = 0;
  bool painted = false;   // whether the cover holds a fill yet
  for (int i = n - 1; i >= 0; --i) {
    const int k = std::max(counts[i], 0);
    end -= static_cast<std::size_t>(k);
    const POINT* p = pts + end;
    // A polygon with points out of range is not filled: it is drawn, and hides nothing.
    if (k == 0 || !std::all_of(p, p + k, [](const POINT& v) { return allFit({v.x, v.y}); })) continue;
    q.resize(static_cast<std::size_t>(k));
    for (int j = 0; j < k; ++j) q[static_cast<std::size_t>(j)] = {p[j].x, p[j].y};
    // Its corners are drawn: one left bare shows the polygon before its whole reach is worked out.
    if (painted && std::all_of(p, p + k, [&](const POINT& v) { return cover.hides(v.x, v.y); })) {
      // Deep under the later fills the polygon's box is hidden too, and its reach need not be
      // worked out.
      raster::Box box{p[0].x, p[0].y, p[0].x, p[0].y};
      for (int j = 1; j < k; ++j)
        box = {std::min(box.l, p[j].x), std::min(box.t, p[j].y), std::max(box.r, p[j].x), std::max(box.b, p[j].y)};
      bool under = cover.hides(raster::Box{box.l - reach, box.t - reach, box.r + reach, box.b + reach});
      if (!under) {
        raster::reachSpans(q.data(), q.size(), reach, area, near);
        under = cover.hides(near);
      }
      if (under) {
        hidden[i] = 1;
        ++count;
        continue;
      }
    }
    if (solid[i] && k >= 3 && i > 0) {   // the first has nothing before it to hide
      painted = true;
      raster::polygonSpans(q, dc->st.fillMode == WINDING, inside, area.top(), area.bottom());
      cover.add(inside);
    }
  }
  return count;
}

BOOL Rectangle(HDC dc, int l, int t, int r, int b) {
  if (!validDC(dc) || !allFit({l, t, r, b})) return FALSE;
  record(dc, "Rectangle", {l, t, r, b});
  normalise(l, t, r, b);
  if (dc->vector && r - l >= 1 && b - t >= 1) vec::rectangle(dc, l, t, r, b);
  QImage* img = surface(dc);
  if (!img || r - l < 1 || b - t < 1) return TRUE;
  raster::Sink sink(*img, drawClip(dc), dc->st.rop);
  const raster::Fill fill = brushFill(dc, dc->st.brush);
  if (!penVisible(dc)) {
    // Without a pen the filled area is one pixel smaller each way.
    for (int y = t; y < b - 1; ++y) sink.span(y, l, r - 2, fill);
    return TRUE;
  }
  const int w = std::min(penWidth(dc), std::min(r - l, b - t) / 2 + 1);
  for (int y = t + w; y < b - w; ++y) sink.span(y, l + w, r - 1 - w, fill);
  raster::Fill pen;
  pen.kind = raster::Fill::Solid;
  pen.colour = raster::toPixel(plat::gdi::resolve(dc, dc->st.pen->pen.lopnColor));
  if (w == 1 && dc->st.pen->pen.lopnStyle != PS_SOLID && dc->st.pen->pen.lopnStyle != PS_INSIDEFRAME) {
    const QPoint corners[4] = {QPoint(l, t), QPoint(r - 1, t), QPoint(r - 1, b - 1), QPoint(l, b - 1)};
    strokePolyline(dc, sink, corners, 4, true);
    return TRUE;
  }
  // The frame, each pixel once: full rows at the top and bottom, the sides between them.
  for (int y = t; y < b; ++y) {
    if (y < t + w || y >= b - w) {
      sink.span(y, l, r - 1, pen);
    } else {
      sink.span(y, l, l + w - 1, pen);
      sink.span(y, r - w, r - 1, pen);
    }
  }
  return TRUE;
}

namespace {

// A styled pen along an ellipse's frame: its pixels in order from the start radial a0 over the
// sweep, the pattern stepping one pixel each as along a line, so the dashes run as on the lines of
// the same pen. Angles are counter-clockwise as seen on the device about (cx, cy).
void plotStyledFrame(raster::Sink& sink, ShapeScratch& shape, double cx, double cy, double a0, double sweep,
                     const raster::Stroke& st, std::uint32_t c) {
  const double twoPi = 2 * std::numbers::pi;
  auto wrap = [&](double a) {
    a = std::fmod(a, twoPi);
    return a < 0 ? a + twoPi : a;
  };
  shape.along.clear();
  for (const QPoint& p : shape.frame)
    if (const double a = wrap(std::atan2(-(p.y() - cy), p.x() - cx) - a0); a <= sweep + 1e-12)
      shape.along.emplace_back(a, p);
  std::sort(shape.along.begin(), shape.along.end(),
            [](const auto& x, const auto& y) {
              if (x.first != y.first) return x.first < y.first;
              return x.second.y() != y.second.y() ? x.second.y() < y.second.y() : x.second.x() < y.second.x();
            });
  int run = 0, left = st.dashes.runs[0];
  for (const auto& [a, p] : shape.along) {
    if ((run & 1) == 0)
      sink.plot(p.x(), p.y(), c);
    else if (st.opaque)
      sink.plot(p.x(), p.y(), st.background);
    if (--left == 0) {
      run = (run + 1) % st.dashes.count;
      left = st.dashes.runs[run];
    }
  }
}

}  // namespace

BOOL Ellipse(HDC dc, int l, int t, int r, int b) {
  if (!validDC(dc) || !allFit({l, t, r, b})) return FALSE;
  record(dc, "Ellipse", {l, t, r, b});
  normalise(l, t, r, b);
  if (dc->vector) vec::ellipse(dc, l, t, r, b, true);
  QImage* img = surface(dc);
  if (!img) return TRUE;
  raster::Sink sink(*img, drawClip(dc), dc->st.rop);
  const raster::Fill fill = brushFill(dc, dc->st.brush);
  ShapeScratch& shape = shapeScratch();
  if (!penVisible(dc)) {
    raster::ellipseSpans(l, t, r - 1, b - 1, shape.spans);
    sink.spans(shape.spans, fill);
    return TRUE;
  }
  ellipseFrame(l, t, r, b, penWidth(dc), shape);
  sink.spans(shape.inside, fill);
  const std::uint32_t c = raster::toPixel(plat::gdi::resolve(dc, dc->st.pen->pen.lopnColor));
  const raster::Stroke st = penStroke(dc);
  if (penWidth(dc) == 1 && st.dashes.period() > 0) {
    // A styled thin pen dashes the outline as it dashes a whole arc, from the east radial.
    plotStyledFrame(sink, shape, (l + r - 1) / 2.0, (t + b - 1) / 2.0, 0.0, 2 * std::numbers::pi, st, c);
    return TRUE;
  }
  for (const QPoint& p : shape.frame) sink.plot(p.x(), p.y(), c);
  return TRUE;
}

BOOL Arc(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (!validDC(dc) || !allFit({l, t, r, b, xs, ys, xe, ye})) return FALSE;
  record(dc, "Arc", {l, t, r, b, xs, ys, xe, ye});
  normalise(l, t, r, b);
  QImage* img = surface(dc);
  if ((!img && !dc->vector) || !penVisible(dc)) return TRUE;
  const double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0;
  const double twoPi = 2 * std::numbers::pi;
  // Angles counter-clockwise as seen on the device, where y grows downward.
  auto angle = [&](double x, double y) { return std::atan2(-(y - cy), x - cx); };
  auto wrap = [&](double a) {
    a = std::fmod(a, twoPi);
    return a < 0 ? a + twoPi : a;
  };
  const double a0 = angle(xs, ys);
  double sweep = wrap(angle(xe, ye) - a0);
  if (sweep < 1e-12) sweep = twoPi;   // start and end on one radial: the whole ellipse
  if (dc->vector) vec::ellipse(dc, l, t, r, b, false, a0 * 180 / std::numbers::pi, sweep * 180 / std::numbers::pi);
  if (!img) return TRUE;
  raster::Sink sink(*img, drawClip(dc), dc->st.rop);
  const std::uint32_t c = raster::toPixel(plat::gdi::resolve(dc, dc->st.pen->pen.lopnColor));
  ShapeScratch& shape = shapeScratch();
  ellipseFrame(l, t, r, b, penWidth(dc), shape);
  const raster::Stroke st = penStroke(dc);
  const int period = penWidth(dc) == 1 ? st.dashes.period() : 0;
  if (period == 0) {
    for (const QPoint& p : shape.frame)
      if (wrap(angle(p.x(), p.y()) - a0) <= sweep + 1e-12) sink.plot(p.x(), p.y(), c);
    return TRUE;
  }
  plotStyledFrame(sink, shape, cx, cy, a0, sweep, st, c);
  return TRUE;
}

int FillRect(HDC dc, const RECT* rc, HBRUSH brush) {
  if (!validDC(dc) || !rc || !validObject(brush) || brush->kind != GdiObjectRec::Brush) return 0;
  if (!allFit({rc->left, rc->top, rc->right, rc->bottom})) return 0;
  {
    // The record names the brush that fills, which need not be the selected one.
    HBRUSH keep = dc->st.brush;
    dc->st.brush = brush;
    record(dc, "FillRect", {rc->left, rc->top, rc->right, rc->bottom});
    dc->st.brush = keep;
  }
  if (dc->vector) vec::fill(dc, rc->left, rc->top, rc->right, rc->bottom, brush);
  QImage* img = surface(dc);
  if (!img) return 1;
  raster::Sink sink(*img, drawClip(dc), R2_COPYPEN);
  const raster::Fill fill = brushFill(dc, brush);
  for (int y = rc->top; y < rc->bottom; ++y) sink.span(y, rc->left, rc->right - 1, fill);
  return 1;
}

BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop) {
  if (!validDC(dc) || !allFit({x, y, x + w, y + h})) return FALSE;
  record(dc, "PatBlt", {x, y, w, h, static_cast<int>(rop)});
  if (dc->vector) vec::pattern(dc, x, y, w, h, (rop >> 16) & 0xFF);
  QImage* img = surface(dc);
  if (!img) return TRUE;
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  raster::Sink sink(*img, drawClip(dc), R2_COPYPEN);
  patternRows(sink, QRect(x, y, w, h), brushFill(dc, dc->st.brush), (rop >> 16) & 0xFF);
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF c) {
  if (!validDC(dc) || !allFit({x, y})) return 0xFFFFFFFFu;
  record(dc, "SetPixel", {x, y, static_cast<int>(c)});
  if (dc->vector && PtVisible(dc, x, y)) vec::pixel(dc, x, y, c);
  QImage* img = surface(dc);
  if (!img || !PtVisible(dc, x, y)) return 0xFFFFFFFFu;
  const COLORREF r = plat::gdi::resolve(dc, c);
  reinterpret_cast<std::uint32_t*>(img->scanLine(y))[x] = raster::toPixel(r);
  return r;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  if (!validDC(dc)) return 0xFFFFFFFFu;
  QImage* img = surface(dc);
  if (!img || !PtVisible(dc, x, y)) return 0xFFFFFFFFu;
  return raster::fromPixel(reinterpret_cast<const std::uint32_t*>(img->constScanLine(y))[x]);
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  if (!validDC(dst) || !allFit({x, y, x + w, y + h})) return FALSE;
  const unsigned op = (rop >> 16) & 0xFF;
  const bool needsSource = ((op >> 2) & 0x33) != (op & 0x33);
  if (needsSource && !validDC(src)) return FALSE;
  record(dst, "BitBlt", {x, y, w, h, sx, sy, static_cast<int>(rop)});
  if (dst->vector && w > 0 && h > 0) {
    if (!needsSource) {
      vec::pattern(dst, x, y, w, h, op);
    } else if (QImage* in = surface(src)) {
      // The part of the source there is; pixels outside it leave the page alone.
      const QRect from = QRect(sx, sy, w, h).intersected(in->rect());
      if (!from.isEmpty())
        vec::image(dst, x + from.left() - sx, y + from.top() - sy, from.width(), from.height(), *in, from.left(),
                   from.top(), op);
    }
  }
  QImage* out = surface(dst);
  if (!out || w <= 0 || h <= 0) return TRUE;
  raster::Sink sink(*out, drawClip(dst), R2_COPYPEN);
  if (!needsSource) {
    patternRows(sink, QRect(x, y, w, h), brushFill(dst, dst->st.brush), op);
    return TRUE;
  }
  QImage* in = surface(src);
  if (!in) return TRUE;
  // Source pixels outside the source leave the destination alone.
  const QRect& b = sink.bounds();
  const int l = std::max({x, b.left(), x - sx}), t = std::max({y, b.top(), y - sy});
  const int r = std::min({x + w - 1, b.right(), x - sx + in->width() - 1});
  const int bt = std::min({y + h - 1, b.bottom(), y - sy + in->height() - 1});
  if (l > r || t > bt) return TRUE;
  const QRect area(QPoint(l, t), QPoint(r, bt));
  const bool needsPattern = ((op >> 4) & 0x0F) != (op & 0x0F);
  const raster::Fill fill = needsPattern ? brushFill(dst, dst->st.brush) : raster::Fill{};
  // Rows are read straight from the source; only a blit within one image reads from a copy of
  // what was there before.
  QImage before;
  const std::uint32_t* from;
  std::ptrdiff_t fromStride;
  int u0, v0;   // the source pixel of the area's top left corner in `from`
  if (in == out || in->constBits() == out->constBits()) {
    before = in->copy(area.translated(sx - x, sy - y));
    from = reinterpret_cast<const std::uint32_t*>(before.constBits());
    fromStride = before.bytesPerLine() / 4;
    u0 = v0 = 0;
  } else {
    from = reinterpret_cast<const std::uint32_t*>(in->constBits());
    fromStride = in->bytesPerLine() / 4;
    u0 = area.left() + sx - x;
    v0 = area.top() + sy - y;
  }
  // Under one clip rectangle (the area is already inside it) every row is one run.
  const bool whole = sink.clipCount() == 1;
  const raster::Run wholeRow{area.left(), area.right()};
  for (int yy = area.top(); yy <= area.bottom(); ++yy) {
    const raster::Run* runs = &wholeRow;
    const int n = whole ? 1 : sink.runs(yy, area.left(), area.right(), runs);
    std::uint32_t* row = sink.row(yy);
    const std::uint32_t* srow = from + (yy - area.top() + v0) * fromStride + (u0 - area.left());
    for (int i = 0; i < n; ++i) {
      std::uint32_t* d = row + runs[i].x0;
      const std::uint32_t* s = srow + runs[i].x0;
      const int len = runs[i].x1 - runs[i].x0 + 1;
      constexpr std::uint32_t opaque = 0xFF000000u;
      switch (op) {
        case (SRCCOPY >> 16) & 0xFF:
          for (int k = 0; k < len; ++k) d[k] = s[k] | opaque;
          break;
        case (SRCXNOR >> 16) & 0xFF:
          for (int k = 0; k < len; ++k) d[k] = ~(s[k] ^ d[k]) | opaque;
          break;
        case (SRCINVERT >> 16) & 0xFF:
          for (int k = 0; k < len; ++k) d[k] = (s[k] ^ d[k]) | opaque;
          break;
        case (SRCAND >> 16) & 0xFF:
          for (int k = 0; k < len; ++k) d[k] = (s[k] & d[k]) | opaque;
          break;
        case (SRCPAINT >> 16) & 0xFF:
          for (int k = 0; k < len; ++k) d[k] = (s[k] | d[k]) | opaque;
          break;
        case (NOTSRCCOPY >> 16) & 0xFF:
          for (int k = 0; k < len; ++k) d[k] = ~s[k] | opaque;
          break;
        default:
          for (int k = 0; k < len; ++k) {
            std::uint32_t p = 0;
            if (needsPattern && !fill.at(runs[i].x0 + k, yy, &p)) p = 0;
            d[k] = raster::rop3(op, p, s[k], d[k]);
          }
          break;
      }
    }
  }
  return TRUE;
}
