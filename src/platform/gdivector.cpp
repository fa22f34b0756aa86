// The figures of a printer context kept as vectors: the printer draws lines, fills and text
// itself, at its own resolution, instead of a picture of the page made at ours.
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "platform/gdiint.h"
#include "platform/raster.h"

namespace raster = plat::raster;

namespace plat::gdi {

void VectorPage::paint(QPainter& p) const {
  for (const auto& op : ops) op(p);
}

}  // namespace plat::gdi

namespace plat::gdi::vec {

namespace {

constexpr std::uint32_t kPaper = 0xFFFFFFFFu;

QColor qcolor(std::uint32_t px) { return QColor::fromRgb(px | 0xFF000000u); }

// What a pen colour leaves on white paper under the context's raster operation; false when it
// leaves the paper as it is.
bool penColour(HDC dc, COLORREF c, QColor& out) {
  const std::uint32_t p = raster::toPixel(resolve(dc, c));
  const int rop = dc->st.rop;
  const std::uint32_t r = rop == R2_COPYPEN ? p : raster::rop2(rop, p, kPaper);
  if (rop == R2_NOP) return false;
  out = qcolor(r);
  return true;
}

// The clip the figure is painted through, shared with the figures before it under the same clip.
std::shared_ptr<QRegion> clipOf(HDC dc) {
  VectorPage& v = *dc->vector;
  if (!dc->st.clipped) {
    v.lastClipped = false;
    v.region.reset();
    return nullptr;
  }
  if (!v.lastClipped || !v.region || v.lastClip != dc->st.clip) {
    QRegion r;
    for (const QRect& c : dc->st.clip) r += c;
    v.region = std::make_shared<QRegion>(r);
    v.lastClip = dc->st.clip;
    v.lastClipped = true;
  }
  return v.region;
}

void keep(HDC dc, std::function<void(QPainter&)> paint) {
  auto clip = clipOf(dc);
  dc->vector->ops.push_back([clip, paint = std::move(paint)](QPainter& p) {
    if (clip)
      p.setClipRegion(*clip);
    else
      p.setClipping(false);
    paint(p);
  });
}

int penWidth(HDC dc) { return std::max(1, dc->st.pen->pen.lopnWidth.x); }
bool penVisible(HDC dc) { return dc->st.pen && dc->st.pen->pen.lopnStyle != PS_NULL; }

// The context's pen as the printer paints it: its width in page pixels, round at its ends and
// corners when wide, dashed as its style says when thin. Qt::NoPen when it paints nothing; a
// second pen in `gaps` when its dashes' gaps take the background colour.
QPen qpen(HDC dc, QPen* gaps = nullptr) {
  if (gaps) *gaps = QPen(Qt::NoPen);
  QColor c;
  if (!penVisible(dc) || !penColour(dc, dc->st.pen->pen.lopnColor, c)) return QPen(Qt::NoPen);
  const int w = penWidth(dc);
  QPen pen(c, w, Qt::SolidLine, w > 1 ? Qt::RoundCap : Qt::FlatCap, w > 1 ? Qt::RoundJoin : Qt::MiterJoin);
  if (w == 1) {
    const raster::Dashes d = raster::dashPattern(dc->st.pen->pen.lopnStyle);
    if (d.count > 0) {
      QList<qreal> dashes;
      for (int i = 0; i < d.count; ++i) dashes.push_back(d.runs[i]);
      pen.setDashPattern(dashes);
      QColor bk;
      if (gaps && dc->st.bkMode == OPAQUE && penColour(dc, dc->st.bk, bk)) *gaps = QPen(bk, 1, Qt::SolidLine, Qt::FlatCap);
    }
  }
  return pen;
}

// The brush as the printer paints it; the hatch's gaps, when opaque, in `back`.
QBrush qbrush(HDC dc, HBRUSH b, QBrush* back = nullptr) {
  if (back) *back = QBrush(Qt::NoBrush);
  if (!b || b->brush.lbStyle == BS_NULL) return QBrush(Qt::NoBrush);
  QColor c;
  if (!penColour(dc, b->brush.lbColor, c)) return QBrush(Qt::NoBrush);
  if (b->brush.lbStyle != BS_HATCHED) return QBrush(c);
  static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                           Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  QColor bk;
  if (back && dc->st.bkMode == OPAQUE && penColour(dc, dc->st.bk, bk)) *back = QBrush(bk);
  return QBrush(c, hatches[std::clamp<int>(b->brush.lbHatch, 0, 5)]);
}

// Pixel (x, y) is the square from (x, y) to (x + 1, y + 1): a thin line runs through the middles.
QPointF mid(const QPoint& p) { return QPointF(p.x() + 0.5, p.y() + 0.5); }

QPolygonF middles(const QPoint* pts, std::size_t n) {
  QPolygonF poly;
  poly.reserve(static_cast<int>(n));
  for (std::size_t i = 0; i < n; ++i) poly << mid(pts[i]);
  return poly;
}

// A figure's outline and fill: its back (opaque hatch gaps) first, then the fill, then the pen.
template <class Shape>
void figure(HDC dc, bool filled, Shape shape) {
  QPen gaps;
  const QPen pen = qpen(dc, &gaps);
  QBrush back;
  const QBrush brush = filled ? qbrush(dc, dc->st.brush, &back) : QBrush(Qt::NoBrush);
  if (pen.style() == Qt::NoPen && brush.style() == Qt::NoBrush) return;
  keep(dc, [=](QPainter& p) {
    if (back.style() != Qt::NoBrush) {
      p.setPen(Qt::NoPen);
      p.setBrush(back);
      shape(p, true);
    }
    if (brush.style() != Qt::NoBrush) {
      p.setPen(Qt::NoPen);
      p.setBrush(brush);
      shape(p, true);
    }
    p.setBrush(Qt::NoBrush);
    if (gaps.style() != Qt::NoPen) {
      p.setPen(gaps);
      shape(p, false);
    }
    if (pen.style() != Qt::NoPen) {
      p.setPen(pen);
      shape(p, false);
    }
  });
}

}  // namespace

void lines(HDC dc, const QPoint* pts, std::size_t n, bool closed) {
  if (n < 2) return;
  const QPolygonF poly = middles(pts, n);
  figure(dc, false, [poly, closed](QPainter& p, bool) {
    if (closed)
      p.drawPolygon(poly);
    else
      p.drawPolyline(poly);
  });
}

void polygon(HDC dc, const QPoint* pts, std::size_t n) {
  if (n < 2) return;
  const QPolygonF poly = middles(pts, n);
  const Qt::FillRule rule = dc->st.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
  figure(dc, true, [poly, rule](QPainter& p, bool) { p.drawPolygon(poly, rule); });
}

void rectangle(HDC dc, int l, int t, int r, int b) {
  if (!penVisible(dc)) {
    // Without a pen the filled area is one pixel smaller each way.
    const QRectF area(l, t, r - l - 1, b - t - 1);
    figure(dc, true, [area](QPainter& p, bool) { p.drawRect(area); });
    return;
  }
  // The frame of a pen w wide lies inside the box: its middle is w / 2 in from each side.
  const double w = std::min(penWidth(dc), std::min(r - l, b - t) / 2 + 1);
  const QRectF frame(l + w / 2, t + w / 2, r - l - w, b - t - w);
  const QRectF inside = frame.adjusted(w / 2, w / 2, -w / 2, -w / 2);
  figure(dc, true, [frame, inside](QPainter& p, bool fill) { p.drawRect(fill ? inside : frame); });
}

void ellipse(HDC dc, int l, int t, int r, int b, bool fill, double a0, double sweep) {
  const double w = penVisible(dc) ? penWidth(dc) : 0;
  const QRectF box(l + w / 2, t + w / 2, r - l - w, b - t - w);
  if (!fill) {
    const int start = static_cast<int>(std::lround(a0 * 16)), span = static_cast<int>(std::lround(sweep * 16));
    figure(dc, false, [box, start, span](QPainter& p, bool) { p.drawArc(box, start, span); });
    return;
  }
  figure(dc, true, [box](QPainter& p, bool) { p.drawEllipse(box); });
}

void fill(HDC dc, int l, int t, int r, int b, HBRUSH brush) {
  QBrush back;
  const int rop = dc->st.rop;
  dc->st.rop = R2_COPYPEN;   // a fill of a rectangle copies, whatever the pen's operation
  const QBrush q = qbrush(dc, brush, &back);
  dc->st.rop = rop;
  if (q.style() == Qt::NoBrush) return;
  const QRectF area(l, t, r - l, b - t);
  keep(dc, [area, q, back](QPainter& p) {
    if (back.style() != Qt::NoBrush) p.fillRect(area, back);
    p.fillRect(area, q);
  });
}

void pattern(HDC dc, int x, int y, int w, int h, unsigned op) {
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  HBRUSH b = dc->st.brush;
  const bool solid = b && b->brush.lbStyle == BS_SOLID;
  const std::uint32_t pat = b && b->brush.lbStyle != BS_NULL ? raster::toPixel(resolve(dc, b->brush.lbColor)) : 0;
  if (op == ((PATCOPY >> 16) & 0xFF) && b && b->brush.lbStyle != BS_NULL && !solid) {
    fill(dc, x, y, x + w, y + h, b);
    return;
  }
  // On white paper the operation gives one colour, or leaves the paper.
  const std::uint32_t r = raster::rop3(op, pat, 0, kPaper);
  if ((r & 0x00FFFFFFu) == 0x00FFFFFFu && op != ((WHITENESS >> 16) & 0xFF) && op != ((PATCOPY >> 16) & 0xFF)) return;
  const QRectF area(x, y, w, h);
  const QColor c = qcolor(r);
  keep(dc, [area, c](QPainter& p) { p.fillRect(area, c); });
}

void pixel(HDC dc, int x, int y, COLORREF c) {
  const QColor q = qcolor(raster::toPixel(resolve(dc, c)));
  keep(dc, [x, y, q](QPainter& p) { p.fillRect(QRectF(x, y, 1, 1), q); });
}

void text(HDC dc, int x, int y, double deg, QPointF at, QRectF cell, const QString& s) {
  QColor fg, bg;
  if (!penColour(dc, dc->st.text, fg)) return;
  const bool opaque = dc->st.bkMode == OPAQUE && penColour(dc, dc->st.bk, bg);
  const QFont font = qtFont(dc->st.font);
  keep(dc, [=](QPainter& p) {
    p.save();
    p.translate(x, y);
    p.rotate(-deg);
    if (opaque) p.fillRect(cell, bg);
    p.setFont(font);
    p.setPen(fg);
    p.drawText(at, s);
    p.restore();
  });
}

void image(HDC dc, int x, int y, int w, int h, const QImage& src, int sx, int sy, unsigned op) {
  if (w <= 0 || h <= 0) return;
  QImage part = src.copy(sx, sy, w, h).convertToFormat(QImage::Format_RGB32);
  if (op != ((SRCCOPY >> 16) & 0xFF)) {
    // Each pixel as the operation leaves it on white paper.
    HBRUSH b = dc->st.brush;
    const std::uint32_t pat = b && b->brush.lbStyle != BS_NULL ? raster::toPixel(resolve(dc, b->brush.lbColor)) : 0;
    for (int v = 0; v < part.height(); ++v) {
      auto* row = reinterpret_cast<std::uint32_t*>(part.scanLine(v));
      for (int u = 0; u < part.width(); ++u) row[u] = raster::rop3(op, pat, row[u], kPaper);
    }
  }
  const QRectF to(x, y, w, h);
  keep(dc, [to, part](QPainter& p) { p.drawImage(to, part); });
}

}  // namespace plat::gdi::vec
