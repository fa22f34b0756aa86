#include "view3d/hiddenline.h"

#include <cmath>
#include <cstdlib>

#include "geometry/messages.h"

namespace {

int16 round16(double v) {
  double r = std::floor(v + 0.5);
  if (r > 32767) r = 32767;
  if (r < -32767) r = -32767;
  return static_cast<int16>(r);
}

}  // namespace

void edgeCheckOutline(plotLines* pieces, int i, int& count, const int16* xyz, int n, int turn,
                      int k) {
  plotLines& p = pieces[i];
  const int m = k / 8 > 1 ? k / 8 : 1;
  if (std::abs(p.x2 - p.x1) + std::abs(p.y2 - p.y1) < m) {
    p.x2 = p.x1;
    p.y2 = p.y1;
    return;
  }
  // An edge-on polygon covers nothing on the screen.
  if (n < 3 || turn == 0) return;

  // The part of the piece strictly inside the polygon is the stretch of the piece's parameter
  // t (0 at its start, 1 at its end) where it lies on the inner side of every edge of the
  // outline, by more than a sub-pixel unit: a piece running along the outline, as an edge
  // that two faces share does, stays whole. Nearly parallel edges only decide by which side the
  // piece is on.
  constexpr double onOutline = 0.05;
  const double px = p.x1, py = p.y1;
  const double dx = p.x2 - px, dy = p.y2 - py;
  const double len = std::fabs(dx) + std::fabs(dy);
  double lo = -0.001, hi = 1.001;
  for (int e = 0; e < n && lo < hi; ++e) {
    const int16* a = xyz + 3 * e;
    const int16* b = xyz + 3 * ((e + 1) % n);
    const double ex = b[0] - a[0], ey = b[1] - a[1];
    const double elen = std::hypot(ex, ey);
    if (elen < 1e-9) continue;
    // Signed distance from the edge's line, positive inside, at t = 0 and its rate along t.
    const double d0 = turn * (ex * (py - a[1]) - ey * (px - a[0])) / elen - onOutline;
    const double rate = turn * (ex * dy - ey * dx) / elen;
    if (std::fabs(rate) <= 1e-6 * len) {
      if (d0 <= 0) hi = lo;  // parallel and outside or on this edge: nothing is inside
      continue;
    }
    const double t = -d0 / rate;
    if (rate > 0)
      lo = t > lo ? t : lo;
    else
      hi = t < hi ? t : hi;
  }
  if (lo >= hi) return;  // the piece does not pass through the polygon

  const bool startInside = lo <= 0;
  const bool endInside = hi >= 1;
  if (startInside && endInside) {  // wholly hidden
    p.x2 = p.x1;
    p.y2 = p.y1;
    return;
  }
  if (startInside) {  // the start is covered: the piece begins where it leaves the polygon
    p.x1 = round16(px + hi * dx);
    p.y1 = round16(py + hi * dy);
    return;
  }
  if (endInside) {
    p.x2 = round16(px + lo * dx);
    p.y2 = round16(py + lo * dy);
    return;
  }
  // Through the middle: the part after the polygon becomes a new piece.
  if (count >= kMaxEdgePieces) {
    error(774);
    return;
  }
  plotLines& q = pieces[count++];
  q.x1 = round16(px + hi * dx);
  q.y1 = round16(py + hi * dy);
  q.x2 = p.x2;
  q.y2 = p.y2;
  p.x2 = round16(px + lo * dx);
  p.y2 = round16(py + lo * dy);
}

void dropShortPieces(plotLines* pieces, int& count) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const plotLines& p = pieces[i];
    if (std::abs(p.x2 - p.x1) < 2 && std::abs(p.y2 - p.y1) < 2) continue;
    pieces[kept++] = p;
  }
  count = kept;
}
