#include "platform/raster.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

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

Ink penInk(int op, std::uint32_t p) {
  if (op == 13) return {0, p};
  // The result where every destination bit is clear and where every one is set: the bits that
  // differ follow the destination, the others are fixed.
  const std::uint32_t clear = rop2(op, p, 0), set = rop2(op, p, 0xFFFFFFFFu);
  return {(clear ^ set) & 0x00FFFFFFu, clear};
}

Ink ternaryInk(unsigned op, std::uint32_t p, std::uint32_t s) {
  const std::uint32_t clear = rop3(op, p, s, 0), set = rop3(op, p, s, 0xFFFFFFFFu);
  return {(clear ^ set) & 0x00FFFFFFu, clear};
}

namespace {

void fillPlain(std::uint32_t* p, std::size_t n, std::uint32_t v) { std::fill(p, p + n, v); }

#if defined(__GNUC__) && defined(__x86_64__)
// A row filled 32 bytes a store where the processor has them, as QPainter's own fill does: the
// large polygons of a 3D view are mostly this loop.
// The first and last eight pixels are stored unaligned, overlapping the aligned stores between
// them: every pixel takes the same value, so no pixel-by-pixel head or tail is needed.
__attribute__((target("avx2"))) void fillWide(std::uint32_t* p, std::size_t n, std::uint32_t v) {
  if (n < 8) {
    for (; n > 0; --n) *p++ = v;
    return;
  }
  const __m256i x = _mm256_set1_epi32(static_cast<int>(v));
  std::uint32_t* const last = p + n - 8;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(last), x);
  auto* q = reinterpret_cast<std::uint32_t*>((reinterpret_cast<std::uintptr_t>(p) + 32) & ~std::uintptr_t(31));
  for (; q + 16 <= last; q += 16) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(q), x);
    _mm256_store_si256(reinterpret_cast<__m256i*>(q + 8), x);
  }
  for (; q < last; q += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(q), x);
}
const auto fillRow = __builtin_cpu_supports("avx2") ? fillWide : fillPlain;
#else
const auto fillRow = fillPlain;
#endif

}  // namespace

Sink::Sink(QImage& image, const std::vector<QRect>& clip, int rop) : rop_(rop) {
  const int w = image.width(), h = image.height();
  if (clip.size() > static_cast<std::size_t>(kInline)) {
    more_.reserve(clip.size());
    moreRuns_.resize(clip.size());
    runs_ = moreRuns_.data();
  }
  int bl = w, bt = h, br = -1, bb = -1;
  for (const QRect& r : clip) {
    // Each rectangle cut to the image (by hand: this runs for every figure drawn).
    const int l = std::max(r.left(), 0), t = std::max(r.top(), 0);
    const int rr = std::min(r.right(), w - 1), b = std::min(r.bottom(), h - 1);
    if (l > rr || t > b) continue;
    const Box c{l, t, rr, b};
    if (more_.capacity() > 0)
      more_.push_back(c);
    else
      inline_[count_] = c;
    ++count_;
    bl = std::min(bl, l), bt = std::min(bt, t), br = std::max(br, rr), bb = std::max(bb, b);
  }
  if (more_.capacity() > 0) rects_ = more_.data();
  if (count_ > 0) {
    bounds_ = QRect(QPoint(bl, bt), QPoint(br, bb));
    // Taken once: a scan line asked for per pixel would check the image's sharing every time.
    bits_ = reinterpret_cast<std::uint32_t*>(image.bits());
    stride_ = image.bytesPerLine() / 4;
  }
}

int mergeRuns(Run* runs, int n) {
  if (n <= 1) return n;
  std::sort(runs, runs + n, [](const Run& a, const Run& b) { return a.x0 < b.x0; });
  int k = 0;
  for (int i = 1; i < n; ++i) {
    if (runs[i].x0 <= runs[k].x1) {
      runs[k].x1 = std::max(runs[k].x1, runs[i].x1);
    } else {
      runs[++k] = runs[i];
    }
  }
  return k + 1;
}

int Sink::runs(int y, int x0, int x1, const Run*& out) {
  out = runs_;
  if (count_ == 0 || y < bounds_.top() || y > bounds_.bottom()) return 0;
  int n = 0;
  for (int i = 0; i < count_; ++i) {
    const Box& c = rects_[i];
    if (y < c.t || y > c.b) continue;
    const int a = std::max(x0, c.l), b = std::min(x1, c.r);
    if (a <= b) runs_[n++] = {a, b};
  }
  return mergeRuns(runs_, n);
}

void Sink::span(int y, int x0, int x1, const Fill& f) {
  if (f.kind == Fill::None) return;
  const Run* r;
  const int n = runs(y, x0, x1, r);
  if (n == 0) return;
  paintRuns(y, r, n, f, penInk(rop_, f.colour), penInk(rop_, f.background));
}

void Sink::spans(const std::vector<Span>& spans, const Fill& f) {
  if (f.kind == Fill::None || count_ == 0) return;
  const Ink on = penInk(rop_, f.colour), gap = penInk(rop_, f.background);
  const Box& only = rects_[0];
  for (const Span& s : spans) {
    if (count_ == 1) {
      // One rectangle: each span is cut to it by hand.
      const Run cut{std::max(s.x0, only.l), std::min(s.x1, only.r)};
      if (s.y >= only.t && s.y <= only.b && cut.x0 <= cut.x1) paintRuns(s.y, &cut, 1, f, on, gap);
      continue;
    }
    const Run* r;
    if (const int n = runs(s.y, s.x0, s.x1, r)) paintRuns(s.y, r, n, f, on, gap);
  }
}

void Sink::paintRuns(int y, const Run* r, int n, const Fill& f, const Ink& on, const Ink& gap) {
  std::uint32_t* px = row(y);
  if (f.kind == Fill::Solid) {
    for (int i = 0; i < n; ++i) {
      if (on.copy()) {
        fillRow(px + r[i].x0, static_cast<std::size_t>(r[i].x1 - r[i].x0 + 1), on.flip);
      } else {
        for (int x = r[i].x0; x <= r[i].x1; ++x) px[x] = on.apply(px[x]);
      }
    }
    return;
  }
  std::uint32_t c;
  for (int i = 0; i < n; ++i)
    for (int x = r[i].x0; x <= r[i].x1; ++x)
      if (f.at(x, y, &c)) px[x] = (c == f.colour ? on : gap).apply(px[x]);
}

Dashes dashPattern(int penStyle) {
  Dashes d;
  auto set = [&](std::initializer_list<int> runs) {
    for (int r : runs) d.runs[d.count++] = r;
  };
  switch (penStyle) {
    case 1: set({18, 6}); break;
    case 2: set({3, 3}); break;
    case 3: set({9, 6, 3, 6}); break;
    case 4: set({9, 3, 3, 3, 3, 3}); break;
    default: break;
  }
  return d;
}

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {   // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

// One walk of a line, with the raster operation and the dashes fixed for the whole of it.
struct Walk {
  std::uint32_t* bits;
  std::ptrdiff_t majorStep, minorStep;   // in pixels
  int dmaj, dmin;
  std::ptrdiff_t at;                     // the pixel of step `from`
  int f;                                 // twice the walk's error term at step `from`
  int from, to;                          // inclusive steps
};

template <bool Copy, bool Dashed>
void walk(const Walk& w, const Ink& on, const Ink& gap, bool opaque, const std::uint8_t* onAt, int period, int k) {
  std::uint32_t* const bits = w.bits;
  std::ptrdiff_t at = w.at;
  int f = w.f;
  const int twoMaj = 2 * w.dmaj, twoMin = 2 * w.dmin, dmaj = w.dmaj;
  for (int n = w.from; n <= w.to; ++n) {
    if constexpr (!Dashed) {
      bits[at] = Copy ? on.flip : on.apply(bits[at]);
    } else {
      if (onAt[k])
        bits[at] = Copy ? on.flip : on.apply(bits[at]);
      else if (opaque)
        bits[at] = Copy ? gap.flip : gap.apply(bits[at]);
      if (++k == period) k = 0;
    }
    if (f < dmaj) {
      at += w.minorStep;
      f += twoMaj;
    }
    f -= twoMin;
    at += w.majorStep;
  }
}

}  // namespace

// The plan window's hot loop is the walk in here: the function starts on a cache line so that the
// loop's place, and its speed, do not move with changes elsewhere in the program.
#if defined(__GNUC__)
__attribute__((aligned(64)))
#endif
int line(Sink& s, int x0, int y0, int x1, int y1, const Stroke& st, int phase) {
  const int period = st.dashes.period();
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  const int steps = std::max(dx, dy);   // the end pixel is left out
  const int after = period == 0 ? phase : phase + steps;
  if (steps == 0 || s.clipCount() == 0) return after;

  // The walk moves one pixel along the major axis each step and k(n) pixels along the minor axis
  // by step n, k(n) = floor((2 n dmin + dmaj - 1) / (2 dmaj)): the visible steps of each clip
  // rectangle follow in closed form.
  const bool xMajor = dx >= dy;
  const int dmaj = xMajor ? dx : dy, dmin = xMajor ? dy : dx;
  const int maj0 = xMajor ? x0 : y0, min0 = xMajor ? y0 : x0;
  const int smaj = xMajor ? sx : sy, smin = xMajor ? sy : sx;
  Run* iv = s.scratch();
  int count = 0;
  for (int i = 0; i < s.clipCount(); ++i) {
    const Box& c = s.clipRect(i);
    // A line whose ends are inside a rectangle lies inside it: no cut to work out.
    if (x0 >= c.l && x0 <= c.r && x1 >= c.l && x1 <= c.r && y0 >= c.t && y0 <= c.b && y1 >= c.t && y1 <= c.b) {
      iv[count++] = {0, steps - 1};
      continue;
    }
    const int majLo = xMajor ? c.l : c.t, majHi = xMajor ? c.r : c.b;
    const int minLo = xMajor ? c.t : c.l, minHi = xMajor ? c.b : c.r;
    std::int64_t lo = smaj > 0 ? majLo - maj0 : maj0 - majHi;
    std::int64_t hi = smaj > 0 ? majHi - maj0 : maj0 - majLo;
    std::int64_t klo = smin > 0 ? minLo - min0 : min0 - minHi;
    std::int64_t khi = smin > 0 ? minHi - min0 : min0 - minLo;
    klo = std::max<std::int64_t>(klo, 0);
    if (klo > khi) continue;
    if (dmin == 0) {
      if (klo > 0) continue;
    } else {
      lo = std::max(lo, ceilDiv(2 * klo * dmaj - dmaj + 1, 2 * std::int64_t(dmin)));
      hi = std::min(hi, floorDiv(2 * khi * dmaj + dmaj, 2 * std::int64_t(dmin)));
    }
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min<std::int64_t>(hi, steps - 1);
    if (lo <= hi) iv[count++] = {static_cast<int>(lo), static_cast<int>(hi)};
  }
  count = mergeRuns(iv, count);

  const Ink on = penInk(s.rop(), st.colour), gap = penInk(s.rop(), st.background);
  std::uint8_t onAt[64];
  if (period > 0) {
    int at = 0;
    for (int r = 0; r < st.dashes.count; ++r)
      for (int j = 0; j < st.dashes.runs[r] && at < 64; ++j) onAt[at++] = (r & 1) == 0;
  }
  const std::ptrdiff_t stride = s.stride();
  Walk w{s.row(0), xMajor ? sx : sy * stride, xMajor ? sy * stride : sx, dmaj, dmin, 0, 0, 0, 0};
  for (int i = 0; i < count; ++i) {
    const std::int64_t n = iv[i].x0;
    const std::int64_t k = n == 0 ? 0 : floorDiv(2 * n * dmin + dmaj - 1, 2 * std::int64_t(dmaj));
    const int majAt = maj0 + smaj * static_cast<int>(n), minAt = min0 + smin * static_cast<int>(k);
    const int x = xMajor ? majAt : minAt, y = xMajor ? minAt : majAt;
    w.at = static_cast<std::ptrdiff_t>(y) * stride + x;
    w.f = static_cast<int>(2 * std::int64_t(dmaj) - 2 * std::int64_t(dmin) - 2 * n * dmin + 2 * k * dmaj);
    w.from = iv[i].x0;
    w.to = iv[i].x1;
    const int phaseAt = period > 0 ? static_cast<int>((phase + n) % period) : 0;
    const bool copy = on.copy() && gap.copy();
    if (period == 0) {
      if (copy)
        walk<true, false>(w, on, gap, st.opaque, onAt, period, 0);
      else
        walk<false, false>(w, on, gap, st.opaque, onAt, period, 0);
    } else if (copy) {
      walk<true, true>(w, on, gap, st.opaque, onAt, period, phaseAt);
    } else {
      walk<false, true>(w, on, gap, st.opaque, onAt, period, phaseAt);
    }
  }
  return after;
}

void ellipseSpans(int l, int t, int r, int b, std::vector<Span>& out) {
  out.clear();
  if (r <= l || b <= t) return;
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

void polygonSpans(const std::vector<QPoint>& pts, bool winding, std::vector<Span>& out, int rowLo, int rowHi) {
  out.clear();
  const std::size_t n = pts.size();
  if (n < 3) return;
  // An edge crosses the centre line of rows lo .. hi - 1. The edges are taken in order of their
  // first row, so each row looks only at the edges that cross it.
  // The first pixel whose centre is at or right of the crossing is ceil(x - 0.5), a fraction of
  // integers: x - 0.5 = ((2 ax - 1) dy + (2 y + 1 - 2 ay) dx) / (2 dy) from the edge's upper end
  // a, exact, and stepped down the rows by its whole and remaining parts.
  struct Edge {
    int lo, hi;
    QPoint a;                          // the upper end
    int dx, dir;
    std::int64_t whole, part, q;       // x - 0.5 at the current row: whole + part / q, 0 <= part < q
    std::int64_t stepWhole, stepPart;  // and its step to the next row
    void start(int y) {
      const std::int64_t dy = hi - lo;
      q = 2 * dy;
      const std::int64_t p = (2 * std::int64_t(a.x()) - 1) * dy + (2 * std::int64_t(y) + 1 - 2 * a.y()) * dx;
      whole = floorDiv(p, q);
      part = p - whole * q;
      stepWhole = floorDiv(2 * std::int64_t(dx), q);
      stepPart = 2 * std::int64_t(dx) - stepWhole * q;
    }
    int pixel() const { return static_cast<int>(whole + (part > 0)); }
    void step() {
      whole += stepWhole;
      part += stepPart;
      if (part >= q) part -= q, ++whole;
    }
  };
  struct Cross {
    int x;   // the first pixel at or right of the crossing
    int dir;
  };
  static std::vector<Edge> edges;   // kept from call to call for their room
  static std::vector<Edge*> active;
  static std::vector<Cross> xs;
  edges.clear();
  active.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const QPoint& a = pts[i];
    const QPoint& b = pts[(i + 1) % n];
    if (a.y() == b.y()) continue;
    const bool up = a.y() < b.y();
    const QPoint& top = up ? a : b;
    const QPoint& low = up ? b : a;
    edges.push_back({top.y(), low.y(), top, low.x() - top.x(), up ? 1 : -1, 0, 0, 1, 0, 0});
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.lo < q.lo; });
  int ymax = edges[0].hi - 1;
  for (const Edge& e : edges) ymax = std::max(ymax, e.hi - 1);
  ymax = std::min(ymax, rowHi);
  std::size_t next = 0;
  int change = std::numeric_limits<int>::min();   // the next row where an edge starts or ends
  for (int y = std::max(edges.front().lo, rowLo); y <= ymax; ++y) {
    if (y >= change) {
      while (next < edges.size() && edges[next].lo <= y) {
        edges[next].start(y);
        active.push_back(&edges[next++]);
      }
      active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->hi <= y; }),
                   active.end());
      change = next < edges.size() ? edges[next].lo : std::numeric_limits<int>::max();
      for (const Edge* e : active) change = std::min(change, e->hi);
    }
    xs.resize(active.size());
    for (std::size_t i = 0; i < active.size(); ++i) {
      // Sorted as they come, by insertion: a row has few crossings. Crossings before one pixel
      // may come in either order: the span between them is empty and the count after them is the
      // same.
      const Cross c{active[i]->pixel(), active[i]->dir};
      active[i]->step();
      std::size_t k = i;
      for (; k > 0 && xs[k - 1].x > c.x; --k) xs[k] = xs[k - 1];
      xs[k] = c;
    }
    int count = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      count += winding ? xs[i].dir : 1;
      const bool inside = winding ? count != 0 : (count & 1);
      // Pixels whose centres lie between the two crossings, the second left out.
      if (inside && xs[i].x < xs[i + 1].x) out.push_back({y, xs[i].x, xs[i + 1].x - 1});
    }
  }
}

namespace {

// Each segment of a polyline, row by row over the rows within `reach` of it (top .. bottom only):
// the pixels of the row within `reach` along each axis of the segment's points, as f(y, x0, x1).
// The segment's x is stepped by its slope: its rounding is far below the pixel that the callers'
// reach has to spare.
template <class F>
void segmentRows(const QPoint* pts, std::size_t n, bool closed, int reach, int top, int bottom, F&& f) {
  auto floorOf = [](double v) { const int i = static_cast<int>(v); return i - (v < i); };
  auto ceilOf = [](double v) { const int i = static_cast<int>(v); return i + (v > i); };
  const std::size_t segments = n == 1 ? 1 : closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const QPoint a = pts[i], b = pts[(i + 1) % n];
    const int ylo = std::min(a.y(), b.y()), yhi = std::max(a.y(), b.y());
    const int r0 = std::max(ylo - reach, top), r1 = std::min(yhi + reach, bottom);
    if (a.y() == b.y()) {
      const int x0 = std::min(a.x(), b.x()) - reach, x1 = std::max(a.x(), b.x()) + reach;
      for (int y = r0; y <= r1; ++y) f(y, x0, x1);
      continue;
    }
    const double slope = double(b.x() - a.x()) / double(b.y() - a.y());
    for (int y = r0; y <= r1; ++y) {
      double xa = a.x() + (std::max(y - reach, ylo) - a.y()) * slope;
      double xb = a.x() + (std::min(y + reach, yhi) - a.y()) * slope;
      if (xa > xb) std::swap(xa, xb);
      f(y, floorOf(xa) - reach, ceilOf(xb) + reach);
    }
  }
}

// Where a stroke reaching `reach` pixels from a polyline can have painted, cut to `box`: for
// each segment, the rows it spans widened by the reach, and on each row the segment's own extent
// over the rows within reach, widened too. The intervals come out in row order, left to right,
// and joined where they overlap or touch, so no pixel is in two of them.
void nearRows(const QPoint* pts, std::size_t n, bool closed, int reach, const QRect& box, std::vector<Span>& out) {
  out.clear();
  segmentRows(pts, n, closed, reach, box.top(), box.bottom(), [&](int y, int x0, int x1) {
    x0 = std::max(x0, box.left());
    x1 = std::min(x1, box.right());
    if (x0 <= x1) out.push_back({y, x0, x1});
  });
  if (out.empty()) return;
  // Into row order by counting (a row holds a few intervals, one from each segment near it), then
  // left to right within each row.
  int top = out[0].y, bottom = out[0].y;
  for (const Span& s : out) top = std::min(top, s.y), bottom = std::max(bottom, s.y);
  static std::vector<int> at;
  static std::vector<Span> sorted;
  at.assign(static_cast<std::size_t>(bottom - top) + 2, 0);
  for (const Span& s : out) ++at[static_cast<std::size_t>(s.y - top) + 1];
  for (std::size_t i = 1; i < at.size(); ++i) at[i] += at[i - 1];
  sorted.resize(out.size());
  for (const Span& s : out) sorted[static_cast<std::size_t>(at[static_cast<std::size_t>(s.y - top)]++)] = s;
  // Each row now ends where at[] says.
  for (std::size_t r = 0, begin = 0; r + 1 < at.size(); begin = static_cast<std::size_t>(at[r++]))
    for (std::size_t i = begin + 1; i < static_cast<std::size_t>(at[r]); ++i)
      for (std::size_t k = i; k > begin && sorted[k - 1].x0 > sorted[k].x0; --k) std::swap(sorted[k - 1], sorted[k]);
  out.clear();
  for (const Span& s : sorted) {
    if (!out.empty() && out.back().y == s.y && s.x0 <= out.back().x1 + 1)
      out.back().x1 = std::max(out.back().x1, s.x1);
    else
      out.push_back(s);
  }
}

}  // namespace

void Cover::reset(const Box& area) {
  area_ = area;
  words_ = area.r >= area.l ? static_cast<std::size_t>(area.r - area.l) / 64 + 1 : 0;
  const std::size_t rows = area.b >= area.t ? static_cast<std::size_t>(area.b - area.t) + 1 : 0;
  bits_.assign(words_ * rows, 0);
}

namespace {

// Bits a .. b (from the row's start, a <= b) of a row: the first word's and the last word's, and
// the whole words between them.
struct RowBits {
  std::size_t first, last;
  std::uint64_t head, tail;
  RowBits(int a, int b)
      : first(static_cast<std::size_t>(a) / 64), last(static_cast<std::size_t>(b) / 64),
        head(~std::uint64_t(0) << (a % 64)), tail(~std::uint64_t(0) >> (63 - b % 64)) {
    if (first == last) head &= tail, tail = head;
  }
  bool allSet(const std::uint64_t* row) const {
    if ((row[first] & head) != head || (row[last] & tail) != tail) return false;
    for (std::size_t w = first + 1; w < last; ++w)
      if (row[w] != ~std::uint64_t(0)) return false;
    return true;
  }
  void set(std::uint64_t* row) const {
    row[first] |= head;
    row[last] |= tail;
    for (std::size_t w = first + 1; w < last; ++w) row[w] = ~std::uint64_t(0);
  }
};

}  // namespace

void Cover::add(const std::vector<Span>& spans) {
  for (const Span& s : spans) {
    if (s.y < area_.t || s.y > area_.b) continue;
    const int a = std::max(s.x0, area_.l) - area_.l, b = std::min(s.x1, area_.r) - area_.l;
    if (a <= b) RowBits(a, b).set(bits_.data() + static_cast<std::size_t>(s.y - area_.t) * words_);
  }
}

bool Cover::hides(const std::vector<Span>& spans) const {
  for (const Span& s : spans) {
    if (s.y < area_.t || s.y > area_.b) continue;
    const int a = std::max(s.x0, area_.l) - area_.l, b = std::min(s.x1, area_.r) - area_.l;
    if (a <= b && !RowBits(a, b).allSet(bits_.data() + static_cast<std::size_t>(s.y - area_.t) * words_))
      return false;
  }
  return true;
}

bool Cover::hides(const Box& box) const {
  const int a = std::max(box.l, area_.l) - area_.l, b = std::min(box.r, area_.r) - area_.l;
  if (a > b) return true;
  const RowBits bits(a, b);
  for (int y = std::max(box.t, area_.t); y <= std::min(box.b, area_.b); ++y)
    if (!bits.allSet(bits_.data() + static_cast<std::size_t>(y - area_.t) * words_)) return false;
  return true;
}

void reachSpans(const QPoint* pts, std::size_t n, int reach, const QRect& box, std::vector<Span>& out) {
  out.clear();
  if (n == 0 || box.isEmpty()) return;
  int top = pts[0].y(), bottom = pts[0].y();
  for (std::size_t i = 1; i < n; ++i) top = std::min(top, pts[i].y()), bottom = std::max(bottom, pts[i].y());
  top = std::max(top - reach, box.top());
  bottom = std::min(bottom + reach, box.bottom());
  if (top > bottom) return;
  // One span a row, widened by each segment's part near it: a row's crossings of the outline lie
  // in those parts, so the span holds the polygon's inside on that row as well.
  out.assign(static_cast<std::size_t>(bottom - top) + 1, Span{0, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});
  for (int y = top; y <= bottom; ++y) out[static_cast<std::size_t>(y - top)].y = y;
  segmentRows(pts, n, true, reach, top, bottom, [&](int y, int x0, int x1) {
    Span& s = out[static_cast<std::size_t>(y - top)];
    s.x0 = std::min(s.x0, x0);
    s.x1 = std::max(s.x1, x1);
  });
}

void wideStroke(const QPoint* pts, std::size_t n, int width, bool closed, const QRect& within, std::vector<Span>& out) {
  out.clear();
  if (n == 0) return;
  QRect box(pts[0], QSize(1, 1));
  for (std::size_t i = 1; i < n; ++i) box = box.united(QRect(pts[i], QSize(1, 1)));
  box.adjust(-width, -width, width, width);
  box = box.intersected(within);
  if (box.isEmpty()) return;
  // QPainter strokes into a mask whose top left corner is the box's. The mask is kept from call to
  // call, with a painter open on it, and is all clear between calls. Only the pixels near the line
  // are read, and cleared again, so an outline costs its length and not its box. Pixels the pen
  // paints beyond the box, where the mask is larger, are cleared and not taken. A box larger than
  // the room kept has a mask of its own.
  struct Kept {
    QImage mask;
    QPainter painter;   // after the mask: it ends before the mask goes
    int width = 0;      // of the painter's pen
  };
  constexpr int kKeptPixels = 1 << 24;
  static Kept kept;
  QImage own;
  std::optional<QPainter> ownPainter;
  const bool fits = qint64(box.width()) * box.height() <= kKeptPixels;
  if (fits && (kept.mask.width() < box.width() || kept.mask.height() < box.height())) {
    if (kept.painter.isActive()) kept.painter.end();
    kept.mask = QImage(std::max(kept.mask.width(), box.width()), std::max(kept.mask.height(), box.height()),
                       QImage::Format_Alpha8);
    kept.mask.fill(0);
  }
  if (fits && !kept.painter.isActive()) {
    kept.painter.begin(&kept.mask);
    kept.painter.setRenderHint(QPainter::Antialiasing, false);
    kept.width = 0;
  }
  if (!fits) {
    own = QImage(box.size(), QImage::Format_Alpha8);
    own.fill(0);
    ownPainter.emplace(&own);
    ownPainter->setRenderHint(QPainter::Antialiasing, false);
  }
  QImage& mask = fits ? kept.mask : own;
  {
    QPainter& p = fits ? kept.painter : *ownPainter;
    if (!fits || kept.width != width) p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (fits) kept.width = width;
    p.setTransform(QTransform::fromTranslate(-box.left() + 0.5, -box.top() + 0.5));
    static QPainterPath path;   // its room kept from call to call
    path.clear();
    path.moveTo(pts[0]);
    for (std::size_t i = 1; i < n; ++i) path.lineTo(pts[i]);
    if (closed) path.closeSubpath();
    if (n == 1) path.lineTo(pts[0]);
    p.drawPath(path);
  }
  uchar* const bits = mask.bits();
  const qsizetype stride = mask.bytesPerLine();
  static std::vector<Span> near;
  nearRows(pts, n, closed, width / 2 + 2, QRect(box.topLeft(), mask.size()), near);
  for (const Span& s : near) {
    uchar* row = bits + static_cast<std::size_t>(s.y - box.top()) * stride;
    const int l = s.x0 - box.left(), r = s.x1 - box.left();
    if (s.y <= box.bottom()) {
      const int last = std::min(r, box.width() - 1);
      int x = l;
      while (x <= last) {
        // Most of the pixels near the line are clear: eight at a time while they are.
        if (std::uint64_t w; x + 8 <= last + 1 && (std::memcpy(&w, row + x, 8), w == 0)) {
          x += 8;
          continue;
        }
        if (row[x] < 128) {
          ++x;
          continue;
        }
        const int a = x;
        while (x <= last && row[x] >= 128) ++x;
        out.push_back({s.y, a + box.left(), x - 1 + box.left()});
      }
    }
    std::memset(row + l, 0, static_cast<std::size_t>(r - l + 1));
  }
}

}  // namespace plat::raster
