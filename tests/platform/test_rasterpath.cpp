// The raster path against a plain reference: random polylines, fills and blits through random clip
// lists and raster operations give, pixel for pixel, what a one-pixel-at-a-time plot gives.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdiimage.h"
#include "platform/raster.h"

namespace {

constexpr int kW = 61, kH = 47;

// Which pixels the context may draw, kept as a mask by the same clip calls the context gets.
struct ClipMask {
  std::vector<char> on = std::vector<char>(kW * kH, 1);
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < kW && y < kH && on[y * kW + x]; }
  void apply(int l, int t, int r, int b, bool keepInside) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool inside = x >= l && x < r && y >= t && y < b;
        if (inside != keepInside) on[y * kW + x] = 0;
      }
  }
};

// Binary and ternary operations bit by bit from their truth tables.
std::uint32_t refRop2(int op, std::uint32_t p, std::uint32_t d) {
  std::uint32_t r = 0;
  for (int b = 0; b < 24; ++b) {
    const unsigned idx = (((p >> b) & 1) << 1) | ((d >> b) & 1);
    r |= static_cast<std::uint32_t>(((op - 1) >> idx) & 1) << b;
  }
  return r | 0xFF000000u;
}
std::uint32_t refRop3(unsigned op, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  for (int b = 0; b < 24; ++b) {
    const unsigned idx = (((p >> b) & 1) << 2) | (((s >> b) & 1) << 1) | ((d >> b) & 1);
    r |= static_cast<std::uint32_t>((op >> idx) & 1) << b;
  }
  return r | 0xFF000000u;
}

std::uint32_t pixel(COLORREF c) { return plat::raster::toPixel(c); }

// What a brush paints, as the brush tells it, with the hatch gaps as the context has them.
plat::raster::Fill brushPaint(HBRUSH brush, bool opaque, COLORREF bk) {
  LOGBRUSH lb;
  GetObject(brush, sizeof lb, &lb);
  plat::raster::Fill f;
  f.kind = lb.lbStyle == BS_HATCHED ? plat::raster::Fill::Hatch : plat::raster::Fill::Solid;
  f.hatch = lb.lbHatch;
  f.colour = pixel(lb.lbColor);
  f.opaque = opaque;
  f.background = pixel(bk);
  return f;
}

struct Scene {
  std::mt19937 rng;
  QImage img{kW, kH, QImage::Format_RGB32};
  QImage ref{kW, kH, QImage::Format_RGB32};
  HDC dc;
  ClipMask clip;

  explicit Scene(unsigned seed) : rng(seed) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) img.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFF));
    ref = img.copy();
    dc = plat::createImageDC(&img);
  }
  ~Scene() { DeleteDC(dc); }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  COLORREF colour() { return RGB(pick(0, 255), pick(0, 255), pick(0, 255)); }

  // None, one rectangle, or a rectangle with holes cut: the clip lists the program makes.
  void randomClip() {
    const int kind = pick(0, 3);
    if (kind == 0) return;
    auto box = [&](int& l, int& t, int& r, int& b) {
      l = pick(-10, kW), t = pick(-10, kH), r = l + pick(1, kW), b = t + pick(1, kH);
    };
    int l, t, r, b;
    box(l, t, r, b);
    IntersectClipRect(dc, l, t, r, b);
    clip.apply(l, t, r, b, true);
    for (int i = 0, n = kind == 3 ? pick(1, 12) : 0; i < n; ++i) {
      box(l, t, r, b);
      ExcludeClipRect(dc, l, t, r, b);
      clip.apply(l, t, r, b, false);
    }
  }

  void plot(int x, int y, std::uint32_t c, int rop) {
    if (!clip.at(x, y)) return;
    ref.setPixel(x, y, rop == R2_COPYPEN ? c : refRop2(rop, c, ref.pixel(x, y)));
  }

  int refLine(int x0, int y0, int x1, int y1, std::uint32_t c, const std::vector<int>& dashes, bool opaque,
              std::uint32_t bk, int rop, int phase) {
    int period = 0;
    for (int d : dashes) period += d;
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx - dy, x = x0, y = y0;
    for (int i = 0; i < std::max(dx, dy); ++i) {
      bool on = true;
      if (period) {
        int k = phase++ % period, run = 0;
        for (int d : dashes) {
          if (k < run + d) break;
          run += d;
          on = !on;
        }
      }
      if (on)
        plot(x, y, c, rop);
      else if (opaque)
        plot(x, y, bk, rop);
      const int e2 = 2 * err;
      if (e2 > -dy) err -= dy, x += sx;
      if (e2 < dx) err += dx, y += sy;
    }
    return phase;
  }

  int differing() const {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += img.pixel(x, y) != ref.pixel(x, y);
    return n;
  }
};

const std::vector<int> kDashes[5] = {{}, {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};

}  // namespace

TEST(RasterPath, RandomPolylinesMatchTheReferencePlot) {
  for (unsigned trial = 0; trial < 600; ++trial) {
    Scene s(trial);
    s.randomClip();
    const int rop = s.pick(R2_BLACK, R2_WHITE), style = s.pick(PS_SOLID, PS_DASHDOTDOT);
    const bool opaque = s.pick(0, 1);
    const COLORREF c = s.colour(), bk = s.colour();
    HPEN pen = CreatePen(style, 1, c);
    HGDIOBJ old = SelectObject(s.dc, pen);
    SetROP2(s.dc, rop);
    SetBkMode(s.dc, opaque ? OPAQUE : TRANSPARENT);
    SetBkColor(s.dc, bk);
    // Mostly near the image; now and then far out, where only the clipping shows.
    auto coord = [&](int size) { return s.pick(0, 9) == 0 ? s.pick(-30000, 30000) : s.pick(-20, size + 20); };
    std::vector<POINT> pts(static_cast<std::size_t>(s.pick(2, 5)));
    for (POINT& p : pts) p = {coord(kW), coord(kH)};
    if (trial % 7 == 0) pts[1] = {pts[0].x + 17, pts[0].y - 17};   // exact diagonals
    if (trial % 11 == 0) pts[1] = {pts[0].x, pts[0].y + 23};       // and axis lines
    ASSERT_TRUE(Polyline(s.dc, pts.data(), static_cast<int>(pts.size())));
    int phase = 0;
    for (std::size_t i = 1; i < pts.size(); ++i)
      phase = s.refLine(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, pixel(c), kDashes[style], opaque, pixel(bk),
                        rop, phase);
    EXPECT_EQ(s.differing(), 0) << "trial " << trial << " rop " << rop << " style " << style;
    SelectObject(s.dc, old);
    DeleteObject(pen);
  }
}

TEST(RasterPath, RandomFillsMatchTheReferencePlot) {
  for (unsigned trial = 0; trial < 300; ++trial) {
    Scene s(1000 + trial);
    s.randomClip();
    const int rop = s.pick(R2_BLACK, R2_WHITE);
    const bool hatched = s.pick(0, 1), opaque = s.pick(0, 1);
    const COLORREF c = s.colour(), bk = s.colour();
    HBRUSH brush = hatched ? CreateHatchBrush(s.pick(HS_HORIZONTAL, HS_DIAGCROSS), c) : CreateSolidBrush(c);
    SelectObject(s.dc, brush);
    SelectObject(s.dc, GetStockObject(NULL_PEN));
    SetROP2(s.dc, rop);
    SetBkMode(s.dc, opaque ? OPAQUE : TRANSPARENT);
    SetBkColor(s.dc, bk);
    const int l = s.pick(-20, kW), t = s.pick(-20, kH), r = l + s.pick(0, kW + 20), b = t + s.pick(0, kH + 20);
    ASSERT_TRUE(Rectangle(s.dc, l, t, r, b));
    // Without a pen the area is one pixel short on the right and bottom.
    const plat::raster::Fill f = brushPaint(brush, opaque, bk);
    for (int y = t; y < b - 1; ++y)
      for (int x = l; x < r - 1; ++x) {
        std::uint32_t p;
        if (f.at(x, y, &p)) s.plot(x, y, p, rop);
      }
    EXPECT_EQ(s.differing(), 0) << "trial " << trial << " rop " << rop;
    SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
  }
}

TEST(RasterPath, RandomBlitsMatchTheReferencePlot) {
  for (unsigned trial = 0; trial < 400; ++trial) {
    Scene s(5000 + trial);
    s.randomClip();
    // The common operations by name, the rest at random over all 256.
    static const DWORD named[] = {SRCCOPY, SRCXNOR, SRCINVERT, SRCAND, SRCPAINT, NOTSRCCOPY, PATCOPY, PATINVERT,
                                  DSTINVERT, BLACKNESS, WHITENESS};
    const unsigned op = trial % 2 ? (named[s.pick(0, 10)] >> 16) & 0xFF : static_cast<unsigned>(s.pick(0, 255));
    const COLORREF c = s.colour();
    HBRUSH brush = CreateSolidBrush(c);
    SelectObject(s.dc, brush);
    // From another image, or from the destination itself (overlapping rows read as they were).
    const bool self = trial % 5 == 0;
    QImage other(s.pick(1, 40), s.pick(1, 40), QImage::Format_RGB32);
    for (int y = 0; y < other.height(); ++y)
      for (int x = 0; x < other.width(); ++x) other.setPixel(x, y, 0xFF000000u | (s.rng() & 0xFFFFFF));
    HDC src = self ? s.dc : plat::createImageDC(&other);
    const QImage& from = self ? s.ref : other;
    const QImage source = from.copy();
    const int x = s.pick(-15, kW), y = s.pick(-15, kH), w = s.pick(1, 50), h = s.pick(1, 50);
    const int sx = s.pick(-10, 30), sy = s.pick(-10, 30);
    ASSERT_TRUE(BitBlt(s.dc, x, y, w, h, src, sx, sy, op << 16));
    const bool needsSource = ((op >> 2) & 0x33) != (op & 0x33);
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx) {
        if (!s.clip.at(xx, yy)) continue;
        std::uint32_t sp = 0;
        if (needsSource) {
          const int u = sx + xx - x, v = sy + yy - y;
          if (u < 0 || v < 0 || u >= source.width() || v >= source.height()) continue;
          sp = source.pixel(u, v);
        }
        s.ref.setPixel(xx, yy, refRop3(op, pixel(c), sp, s.ref.pixel(xx, yy)));
      }
    EXPECT_EQ(s.differing(), 0) << "trial " << trial << " op " << op << (self ? " within one image" : "");
    if (!self) DeleteDC(src);
    SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
  }
}

namespace {

using plat::raster::Span;

// What QPainter paints for a wide pen along the polyline, read from a mask of the figure's own
// box (the points' bounds widened by the pen, cut to `within`), every pixel of it looked at.
std::vector<Span> referenceStroke(const std::vector<QPoint>& pts, int width, bool closed, const QRect& within) {
  std::vector<Span> out;
  QRect box(pts[0], QSize(1, 1));
  for (const QPoint& p : pts) box = box.united(QRect(p, QSize(1, 1)));
  box.adjust(-width, -width, width, width);
  box = box.intersected(within);
  if (box.isEmpty()) return out;
  QImage mask(box.size(), QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.translate(-box.left() + 0.5, -box.top() + 0.5);
    QPainterPath path(pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i]);
    if (closed) path.closeSubpath();
    if (pts.size() == 1) path.lineTo(pts[0]);
    p.drawPath(path);
  }
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      if (mask.constScanLine(y)[x] < 128) continue;
      if (!out.empty() && out.back().y == y + box.top() && out.back().x1 == x + box.left() - 1)
        ++out.back().x1;
      else
        out.push_back({y + box.top(), x + box.left(), x + box.left()});
    }
  return out;
}

std::string spansText(const std::vector<Span>& spans) {
  std::string s;
  for (const Span& p : spans) s += std::to_string(p.y) + ":" + std::to_string(p.x0) + "-" + std::to_string(p.x1) + " ";
  return s;
}

// Whether the centre of pixel (x, y) is inside the polygon: the edges crossing the row's centre
// line at or left of the pixel's centre, counted (alternate) or summed by direction (winding).
bool insidePolygon(const std::vector<POINT>& pts, bool winding, int x, int y) {
  const double yc = y + 0.5, xc = x + 0.5;
  int count = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const POINT& a = pts[i];
    const POINT& b = pts[(i + 1) % pts.size()];
    if (a.y == b.y || yc < std::min(a.y, b.y) || yc >= std::max(a.y, b.y)) continue;
    const double cx = a.x + (yc - a.y) * (b.x - a.x) / double(b.y - a.y);
    if (cx <= xc) count += winding ? (a.y < b.y ? 1 : -1) : 1;
  }
  return winding ? count != 0 : (count & 1) != 0;
}

}  // namespace

// One stroke after another, some of them far out or cut by the box they may paint in, so that
// anything one leaves behind in the room the strokes share shows in the next.
TEST(RasterPath, WideStrokesArePaintedAsQPainterStrokesThem) {
  std::mt19937 rng(77);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<Span> spans;
  for (int trial = 0; trial < 3000; ++trial) {
    auto coord = [&]() { return pick(0, 19) == 0 ? pick(-30000, 30000) : pick(-30, 150); };
    std::vector<QPoint> pts(static_cast<std::size_t>(pick(1, 6)));
    for (QPoint& p : pts) p = {coord(), coord()};
    if (trial % 5 == 0 && pts.size() > 1) pts[1] = {pts[0].x() + pick(-1, 1), pts[0].y() + pick(-1, 1)};
    const int width = pick(2, 7);
    const bool closed = pick(0, 1);
    // A window's bounds, over the points or cutting through them.
    const QRect within(pick(-20, 60), pick(-20, 60), pick(1, 160), pick(1, 160));
    plat::raster::wideStroke(pts.data(), pts.size(), width, closed, within, spans);
    const std::vector<Span> ref = referenceStroke(pts, width, closed, within);
    ASSERT_EQ(spansText(spans), spansText(ref)) << "trial " << trial << " width " << width;
  }
}

TEST(RasterPath, RandomPolygonsMatchTheReferencePlot) {
  for (unsigned trial = 0; trial < 800; ++trial) {
    Scene s(9000 + trial);
    s.randomClip();
    const int rop = s.pick(0, 2) == 0 ? R2_COPYPEN : s.pick(R2_BLACK, R2_WHITE);
    const bool winding = s.pick(0, 1), opaque = s.pick(0, 1);
    const int brushKind = s.pick(0, 2);   // none, solid, hatched
    const int width = s.pick(0, 3) == 0 ? s.pick(2, 5) : 1;
    const int style = width == 1 ? s.pick(PS_SOLID, PS_NULL) : PS_SOLID;
    const COLORREF c = s.colour(), pc = s.colour(), bk = s.colour();
    HBRUSH brush = brushKind == 0   ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                   : brushKind == 1 ? CreateSolidBrush(c)
                                    : CreateHatchBrush(s.pick(HS_HORIZONTAL, HS_DIAGCROSS), c);
    HPEN pen = CreatePen(style, width, pc);
    SelectObject(s.dc, brush);
    SelectObject(s.dc, pen);
    SetROP2(s.dc, rop);
    SetPolyFillMode(s.dc, winding ? WINDING : ALTERNATE);
    SetBkMode(s.dc, opaque ? OPAQUE : TRANSPARENT);
    SetBkColor(s.dc, bk);
    // Mostly over the image, crossing itself at times; now and then far out, where only the
    // clipping shows.
    auto coord = [&](int size) { return s.pick(0, 12) == 0 ? s.pick(-30000, 30000) : s.pick(-25, size + 25); };
    std::vector<POINT> pts(static_cast<std::size_t>(s.pick(3, 8)));
    for (POINT& p : pts) p = {coord(kW), coord(kH)};
    ASSERT_TRUE(Polygon(s.dc, pts.data(), static_cast<int>(pts.size())));

    if (brushKind != 0) {
      const plat::raster::Fill f = brushPaint(brush, opaque, bk);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          std::uint32_t p;
          if (insidePolygon(pts, winding, x, y) && f.at(x, y, &p)) s.plot(x, y, p, rop);
        }
    }
    if (style != PS_NULL && width == 1) {
      int phase = 0;
      for (std::size_t i = 0; i < pts.size(); ++i) {
        const POINT& a = pts[i];
        const POINT& b = pts[(i + 1) % pts.size()];
        phase = s.refLine(a.x, a.y, b.x, b.y, pixel(pc), kDashes[style], opaque, pixel(bk), rop, phase);
      }
    } else if (width > 1) {
      // The stroke is made only inside the bounds of what the clip lets through.
      QRect within;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          if (s.clip.at(x, y)) within = within.united(QRect(x, y, 1, 1));
      std::vector<QPoint> q;
      for (const POINT& p : pts) q.push_back({p.x, p.y});
      if (!within.isEmpty())
        for (const Span& sp : referenceStroke(q, width, true, within))
          for (int x = sp.x0; x <= sp.x1; ++x) s.plot(x, sp.y, pixel(pc), rop);
    }
    EXPECT_EQ(s.differing(), 0) << "trial " << trial << " rop " << rop << " brush " << brushKind << " pen " << style
                                << "/" << width << (winding ? " winding" : " alternate");
    SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(s.dc, GetStockObject(BLACK_PEN));
    if (brushKind != 0) DeleteObject(brush);
    DeleteObject(pen);
  }
}

namespace {

// A polygon as a 3D window draws one: its fill, a pen round its outline, then lines of the
// context's pen along some of its edges, each ending in a set pixel.
struct Figure {
  std::vector<POINT> pts;
  int brush = 0;         // none, solid, hatched
  int pen = 0;           // width; 0 for none
  COLORREF colour = 0;
  unsigned edges = 0;    // which edges get a line
};

void drawFigure(HDC dc, const Figure& f) {
  HBRUSH brush = f.brush == 0   ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                 : f.brush == 1 ? CreateSolidBrush(f.colour)
                                : CreateHatchBrush(HS_DIAGCROSS, f.colour);
  HPEN pen = f.pen ? CreatePen(PS_SOLID, f.pen, f.colour) : static_cast<HPEN>(GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  Polygon(dc, f.pts.data(), static_cast<int>(f.pts.size()));
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  if (f.brush != 0) DeleteObject(brush);
  if (f.pen) DeleteObject(pen);
  const std::size_t n = f.pts.size();
  MoveTo(dc, f.pts[n - 1].x, f.pts[n - 1].y);
  for (std::size_t i = 0; i < n; ++i) {
    const POINT& to = f.pts[i];
    if (f.edges & (1u << i)) {
      LineTo(dc, to.x, to.y);
      SetPixel(dc, to.x, to.y, RGB(0, 0, 0));
    } else {
      MoveTo(dc, to.x, to.y);
    }
  }
}

}  // namespace

// Random sequences of figures, drawn whole and drawn without the ones found hidden, through random
// clips, fill modes and line pens: the two images are the same pixel for pixel, and the search
// does find figures to leave out.
TEST(RasterPath, FiguresThatLaterFillsHideChangeNoPixel) {
  int found = 0;
  for (unsigned trial = 0; trial < 500; ++trial) {
    Scene whole(20000 + trial), part(20000 + trial);
    if (trial % 4 == 0) {
      part.rng = whole.rng;
      whole.randomClip();
      part.randomClip();
    }
    const bool winding = whole.pick(0, 1);
    const int rop = trial % 9 == 0 ? whole.pick(R2_BLACK, R2_WHITE) : R2_COPYPEN;
    HPEN linePen = CreatePen(PS_SOLID, whole.pick(0, 1) ? whole.pick(3, 7) : 1, RGB(0, 0, 0));
    for (HDC dc : {whole.dc, part.dc}) {
      SetPolyFillMode(dc, winding ? WINDING : ALTERNATE);
      SetROP2(dc, rop);
      SelectObject(dc, linePen);
    }
    std::vector<Figure> figures(static_cast<std::size_t>(whole.pick(2, 40)));
    for (Figure& f : figures) {
      // Small ones, and large ones that hide them; now and then one far out.
      const bool large = whole.pick(0, 2) == 0;
      const int cx = whole.pick(-10, kW + 10), cy = whole.pick(-10, kH + 10), r = large ? 40 : 8;
      f.pts.resize(static_cast<std::size_t>(whole.pick(3, 6)));
      for (POINT& p : f.pts) {
        p = {cx + whole.pick(-r, r), cy + whole.pick(-r, r)};
        if (whole.pick(0, 30) == 0) p = {whole.pick(-30000, 30000), whole.pick(-30000, 30000)};
      }
      f.brush = whole.pick(0, 5) == 0 ? whole.pick(0, 2) : 1;
      f.pen = whole.pick(0, 2);
      f.colour = whole.colour();
      f.edges = static_cast<unsigned>(whole.pick(0, 63));
    }
    for (const Figure& f : figures) drawFigure(whole.dc, f);
    std::vector<POINT> pts;
    std::vector<int> counts;
    std::vector<BYTE> solid, hidden(figures.size());
    for (const Figure& f : figures) {
      pts.insert(pts.end(), f.pts.begin(), f.pts.end());
      counts.push_back(static_cast<int>(f.pts.size()));
      solid.push_back(f.brush == 1);
    }
    const int n = HiddenPolygons(part.dc, pts.data(), counts.data(), static_cast<int>(figures.size()), solid.data(), 2,
                                 hidden.data());
    if (rop != R2_COPYPEN) EXPECT_EQ(n, 0) << "trial " << trial;
    found += n;
    for (std::size_t i = 0; i < figures.size(); ++i)
      if (!hidden[i]) drawFigure(part.dc, figures[i]);
    EXPECT_EQ(whole.img, part.img) << "trial " << trial << " hidden " << n;
    for (HDC dc : {whole.dc, part.dc}) SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(linePen);
  }
  EXPECT_GT(found, 500);
}

// Polygons over the whole 16-bit range, their spans looked at through a window anywhere on them:
// each pixel of the window is in a span exactly when its centre is inside.
TEST(RasterPath, PolygonSpansFarOutAreThePixelCentresInside) {
  std::mt19937 rng(31);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<Span> spans;
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<POINT> pts(static_cast<std::size_t>(pick(3, 7)));
    for (POINT& p : pts) p = {pick(-32768, 32767), pick(-32768, 32767)};
    const bool winding = pick(0, 1);
    // A window round a point of the first edge, where the crossings are.
    const double t = pick(0, 1000) / 1000.0;
    const int wx = static_cast<int>(pts[0].x + t * (pts[1].x - pts[0].x)) - 16;
    const int wy = static_cast<int>(pts[0].y + t * (pts[1].y - pts[0].y)) - 16;
    std::vector<QPoint> q;
    for (const POINT& p : pts) q.push_back({p.x, p.y});
    plat::raster::polygonSpans(q, winding, spans, wy, wy + 31);
    int differing = 0;
    for (int y = wy; y < wy + 32; ++y)
      for (int x = wx; x < wx + 32; ++x) {
        bool in = false;
        for (const Span& s : spans) in = in || (s.y == y && x >= s.x0 && x <= s.x1);
        differing += in != insidePolygon(pts, winding, x, y);
      }
    ASSERT_EQ(differing, 0) << "trial " << trial;
  }
}
