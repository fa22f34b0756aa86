#include "platform/raster.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace plat::raster {

std::uint32_t rop2(int op, std::uint32_t p, std::uint32_t d) {
  // The code less one is the truth table: bit (2*P + D) gives the result.
  const unsigned t = static_cast<unsigned>(op - 1) & 0xF;
  std::uint32_t r = 0;
  if (t & 8) r |= p & d;
  if (t & 4) r |= p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 1) r |= ~p & ~d;
  return (r & 0x00FFFFFFu) | 0xFF000000u;
}

std::uint32_t rop3(unsigned op, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!(op & (1u << i))) continue;
    const std::uint32_t pp = (i & 4) ? p : ~p;
    const std::uint32_t ss = (i & 2) ? s : ~s;
    const std::uint32_t dd = (i & 1) ? d : ~d;
    r |= pp & ss & dd;
  }
  return (r & 0x00FFFFFFu) | 0xFF000000u;
}

bool Fill::at(int x, int y, std::uint32_t* out) const {
  switch (kind) {
    case None: return false;
    case Solid: *out = colour; return true;
    case Hatch: {
      // 8 x 8 patterns aligned to the device origin, so adjacent fills meet seamlessly.
      const int u = x & 7, v = y & 7;
      bool on = false;
      switch (hatch) {
        case 0: on = v == 0; break;                          // horizontal
        case 1: on = u == 0; break;                          // vertical
        case 2: on = u == v; break;                          // forward diagonal, down to the right
        case 3: on = ((u + v) & 7) == 7; break;              // backward diagonal, up to the right
        case 4: on = u == 0 || v == 0; break;                // cross
        default: on = u == v || ((u + v) & 7) == 7; break;   // diagonal cross
      }
      if (on) {
        *out = colour;
        return true;
      }
      if (opaque) {
        *out = background;
        return true;
      }
      return false;
    }
  }
  return false;
}

Sink::Sink(QImage& image, const std::vector<QRect>& clip, int rop) : img_(image), rop_(rop) {
  const QRect whole = image.rect();
  for (const QRect& r : clip) {
    QRect c = r.intersected(whole);
    if (!c.isEmpty()) clip_.push_back(c);
  }
  for (const QRect& c : clip_) bounds_ = bounds_.united(c);
  single_ = clip_.size() == 1;
}

bool Sink::visible(int x, int y) const {
  if (!bounds_.contains(x, y)) return false;
  if (single_) return true;
  for (const QRect& c : clip_)
    if (c.contains(x, y)) return true;
  return false;
}

void Sink::plot(int x, int y, std::uint32_t colour) {
  if (!visible(x, y)) return;
  auto* row = reinterpret_cast<std::uint32_t*>(img_.scanLine(y));
  row[x] = rop_ == 13 ? colour : rop2(rop_, colour, row[x]);
}

void Sink::span(int y, int x0, int x1, const Fill& f) {
  if (f.kind == Fill::None || y < bounds_.top() || y > bounds_.bottom()) return;
  x0 = std::max(x0, bounds_.left());
  x1 = std::min(x1, bounds_.right());
  std::uint32_t c;
  for (int x = x0; x <= x1; ++x)
    if (f.at(x, y, &c)) plot(x, y, c);
}

std::vector<int> dashPattern(int penStyle) {
  switch (penStyle) {
    case 1: return {18, 6};
    case 2: return {3, 3};
    case 3: return {9, 6, 3, 6};
    case 4: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

int line(Sink& s, int x0, int y0, int x1, int y1, const Stroke& st, int phase) {
  int period = 0;
  for (int d : st.dashes) period += d;
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx - dy;
  int x = x0, y = y0;
  const int steps = std::max(dx, dy);   // the end pixel is left out
  for (int i = 0; i < steps; ++i) {
    if (period == 0) {
      s.plot(x, y, st.colour);
    } else {
      int k = phase % period, run = 0;
      bool on = true;
      for (int d : st.dashes) {
        if (k < run + d) break;
        run += d;
        on = !on;
      }
      if (on)
        s.plot(x, y, st.colour);
      else if (st.opaque)
        s.plot(x, y, st.background);
      ++phase;
    }
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
  return phase;
}

std::vector<Span> ellipseSpans(int l, int t, int r, int b) {
  std::vector<Span> out;
  if (r <= l || b <= t) return out;
  const double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0;
  const double ax = (r - l - 1) / 2.0 + 0.5, ay = (b - t - 1) / 2.0 + 0.5;
  const int midLo = static_cast<int>(std::floor(cy)), midHi = static_cast<int>(std::ceil(cy));
  for (int y = t; y < b; ++y) {
    int x0 = l, x1 = r - 1;
    if (y != midLo && y != midHi) {
      const double dy = (y - cy) / ay;
      const double half = ax * std::sqrt(std::max(0.0, 1.0 - dy * dy));
      x0 = std::max(l, static_cast<int>(std::ceil(cx - half - 1e-9)));
      x1 = std::min(r - 1, static_cast<int>(std::floor(cx + half + 1e-9)));
      if (x0 > x1) {
        // The box's top and bottom rows always hold the centre pixel(s).
        x0 = static_cast<int>(std::floor(cx));
        x1 = static_cast<int>(std::ceil(cx));
      }
    }
    out.push_back({y, x0, x1});
  }
  return out;
}

std::vector<QPoint> outline(const std::vector<Span>& spans) {
  std::map<int, std::vector<std::pair<int, int>>> rows;
  for (const Span& s : spans) rows[s.y].push_back({s.x0, s.x1});
  auto covered = [&](int y, int x) {
    auto it = rows.find(y);
    if (it == rows.end()) return false;
    for (auto [a, b] : it->second)
      if (x >= a && x <= b) return true;
    return false;
  };
  std::vector<QPoint> out;
  for (const auto& [y, list] : rows)
    for (auto [a, b] : list)
      for (int x = a; x <= b; ++x)
        if (x == a || x == b || !covered(y - 1, x) || !covered(y + 1, x)) out.push_back({x, y});
  return out;
}

std::vector<Span> polygonSpans(const std::vector<QPoint>& pts, bool winding) {
  std::vector<Span> out;
  const std::size_t n = pts.size();
  if (n < 3) return out;
  int ymin = pts[0].y(), ymax = pts[0].y();
  for (const QPoint& p : pts) ymin = std::min(ymin, p.y()), ymax = std::max(ymax, p.y());
  struct Cross {
    double x;
    int dir;
  };
  std::vector<Cross> xs;
  for (int y = ymin; y < ymax; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const QPoint& a = pts[i];
      const QPoint& b = pts[(i + 1) % n];
      if (a.y() == b.y()) continue;
      const bool up = a.y() < b.y();
      const double lo = up ? a.y() : b.y(), hi = up ? b.y() : a.y();
      if (yc < lo || yc >= hi) continue;
      const double x = a.x() + (yc - a.y()) * (b.x() - a.x()) / double(b.y() - a.y());
      xs.push_back({x, up ? 1 : -1});
    }
    std::sort(xs.begin(), xs.end(), [](const Cross& p, const Cross& q) { return p.x < q.x; });
    int count = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      count += winding ? xs[i].dir : 1;
      const bool inside = winding ? count != 0 : (count & 1);
      if (!inside) continue;
      // Pixels whose centres lie in [xa, xb).
      const int x0 = static_cast<int>(std::ceil(xs[i].x - 0.5));
      const int x1 = static_cast<int>(std::ceil(xs[i + 1].x - 0.5)) - 1;
      if (x0 <= x1) out.push_back({y, x0, x1});
    }
  }
  return out;
}

std::vector<Span> wideStroke(const std::vector<QPoint>& pts, int width, bool closed, const QRect& within) {
  std::vector<Span> out;
  if (pts.empty()) return out;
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
    QPen pen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.translate(-box.left() + 0.5, -box.top() + 0.5);
    QPainterPath path(pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i]);
    if (closed) path.closeSubpath();
    if (pts.size() == 1) path.lineTo(pts[0]);
    p.drawPath(path);
  }
  for (int y = 0; y < mask.height(); ++y) {
    const uchar* row = mask.constScanLine(y);
    int x = 0;
    while (x < mask.width()) {
      while (x < mask.width() && row[x] < 128) ++x;
      const int a = x;
      while (x < mask.width() && row[x] >= 128) ++x;
      if (x > a) out.push_back({y + box.top(), a + box.left(), x - 1 + box.left()});
    }
  }
  return out;
}

}  // namespace plat::raster
