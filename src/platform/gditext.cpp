// Text on device contexts: fonts resolved to installed faces with fixed metrics, extents, and
// TextOut through the raster operation like every other figure.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi.h"
#include "platform/gdiint.h"
#include "platform/raster.h"

namespace {

// Faces the plans name, mapped to their installed metric twins so text widths are the same on
// every machine. A face that is neither here nor installed falls back to the sans twin.
QString installedFace(const char* face) {
  struct Twin {
    const char* name;
    const char* twin;
  };
  static const Twin twins[] = {
      {"Arial", "Liberation Sans"},          {"Helvetica", "Liberation Sans"},
      {"Helv", "Liberation Sans"},           {"MS Sans Serif", "Liberation Sans"},
      {"System", "Liberation Sans"},         {"Modern", "Liberation Sans"},
      {"", "Liberation Sans"},               {"Arial Narrow", "Liberation Sans Narrow"},
      {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
      {"Tms Rmn", "Liberation Serif"},       {"Courier New", "Liberation Mono"},
      {"Courier", "Liberation Mono"},
  };
  const QString f = QString::fromLatin1(face).trimmed();
  for (const Twin& t : twins)
    if (f.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) return QString::fromLatin1(t.twin);
  if (QFontDatabase::hasFamily(f)) return f;
  return QStringLiteral("Liberation Sans");
}

struct Metrics {
  int ascent, descent, height;
};

Metrics metricsOf(const QFont& f) {
  QFontMetrics m(f);
  return {m.ascent(), m.descent(), m.ascent() + m.descent()};
}

GdiObjectRec* fontOf(HDC dc) { return dc->st.font; }

}  // namespace

namespace plat::gdi {

const QFont& qtFont(GdiObjectRec* fo) {
  if (fo->fontReady) return fo->qfont;
  const LOGFONT& lf = fo->font;
  QFont q(installedFace(lf.lfFaceName));
  q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
  q.setHintingPreference(QFont::PreferNoHinting);
  q.setKerning(false);
  q.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
  q.setItalic(lf.lfItalic != 0);
  q.setUnderline(lf.lfUnderline != 0);
  q.setStrikeOut(lf.lfStrikeOut != 0);
  // A positive height is the cell (ascent plus descent), a negative one the em; zero a default.
  q.setPixelSize(1000);
  const QFontMetricsF ref(q);
  const double cellPerEm = std::max(0.5, (ref.ascent() + ref.descent()) / 1000.0);
  double em = lf.lfHeight > 0 ? lf.lfHeight / cellPerEm : lf.lfHeight < 0 ? -lf.lfHeight : 16 / cellPerEm;
  q.setPixelSize(std::clamp(static_cast<int>(std::lround(em)), 1, 4000));
  if (lf.lfWidth > 0) {
    const double avg = QFontMetricsF(q).averageCharWidth();
    if (avg > 0) q.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * lf.lfWidth / avg)), 1, 4000));
  }
  fo->qfont = q;
  fo->fontReady = true;
  return fo->qfont;
}

}  // namespace plat::gdi

using plat::gdi::qtFont;
using plat::gdi::validDC;

BOOL GetTextExtentPoint(HDC dc, const char* s, int n, SIZE* out) {
  if (!validDC(dc) || !s || !out) return FALSE;
  if (n < 0) n = static_cast<int>(std::strlen(s));
  const QFont& f = qtFont(fontOf(dc));
  out->cx = QFontMetrics(f).horizontalAdvance(QString::fromLatin1(s, n));
  out->cy = metricsOf(f).height;
  return TRUE;
}

DWORD GetTextExtent(HDC dc, const char* s, int n) {
  SIZE sz;
  if (!GetTextExtentPoint(dc, s, n, &sz)) return 0;
  return static_cast<DWORD>(MAKELONG(sz.cx, sz.cy));
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
  if (!validDC(dc) || !tm) return FALSE;
  const QFont& f = qtFont(fontOf(dc));
  const QFontMetrics m(f);
  const Metrics k = metricsOf(f);
  tm->tmHeight = k.height;
  tm->tmAscent = k.ascent;
  tm->tmDescent = k.descent;
  tm->tmInternalLeading = std::max(0, k.height - f.pixelSize());
  tm->tmExternalLeading = std::max(0, m.leading());
  tm->tmAveCharWidth = m.averageCharWidth();
  tm->tmMaxCharWidth = m.maxWidth();
  tm->tmWeight = fontOf(dc)->font.lfWeight;
  return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, const char* s, int n) {
  if (!validDC(dc) || !s || !plat::gdi::fits16(x) || !plat::gdi::fits16(y)) return FALSE;
  if (n < 0) n = static_cast<int>(std::strlen(s));
  const bool updateCP = dc->st.align & TA_UPDATECP;
  if (updateCP) x = dc->st.cp.x, y = dc->st.cp.y;
  plat::gdi::record(dc, "TextOut", {x, y}, std::string(s, n));
  if (n == 0) return TRUE;
  const QString str = QString::fromLatin1(s, n);
  const QFont& f = qtFont(fontOf(dc));
  const Metrics k = metricsOf(f);
  const int width = QFontMetrics(f).horizontalAdvance(str);
  const double deg = fontOf(dc)->font.lfEscapement / 10.0;
  const double rad = deg * 3.14159265358979323846 / 180.0;
  const double ux = std::cos(rad), uy = -std::sin(rad);   // along the text, y down

  // Where the text starts along its baseline, relative to the reference point.
  double along = 0, baseline = k.ascent;
  switch (dc->st.align & 6) {
    case TA_RIGHT: along = -width; break;
    case TA_CENTER: along = -width / 2.0; break;
    default: break;
  }
  switch (dc->st.align & 24) {
    case TA_BOTTOM: baseline = -k.descent; break;
    case TA_BASELINE: baseline = 0; break;
    default: break;
  }
  if (updateCP) {
    const int adv = (dc->st.align & 6) == TA_CENTER ? 0 : (dc->st.align & 6) == TA_RIGHT ? -width : width;
    dc->st.cp = {x + static_cast<int>(std::lround(adv * ux)), y + static_cast<int>(std::lround(adv * uy))};
  }
  QImage* img = plat::gdi::surface(dc);
  if (!img) return TRUE;

  // Glyphs and, when opaque, their cell drawn into a mask in the text's own frame, then written
  // through the raster operation: 255 the text colour, 128 the background.
  QTransform frame;
  frame.translate(x, y);
  frame.rotate(-deg);
  const QRectF cell(along, baseline - k.ascent, width, k.height);
  const QRect box = frame.mapRect(cell).toAlignedRect().adjusted(-2, -2, 2, 2);
  if (box.isEmpty() || box.width() > 8192 || box.height() > 8192) return TRUE;
  QImage mask(box.size(), QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.translate(-box.left(), -box.top());
    p.setTransform(frame, true);
    if (dc->st.bkMode == OPAQUE) p.fillRect(cell, QColor(0, 0, 0, 128));
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 255));
    p.drawText(QPointF(along, baseline), str);
  }
  plat::raster::Sink sink(*img, plat::gdi::drawClip(dc), dc->st.rop);
  const std::uint32_t fg = plat::raster::toPixel(plat::gdi::resolve(dc, dc->st.text));
  const std::uint32_t bg = plat::raster::toPixel(plat::gdi::resolve(dc, dc->st.bk));
  for (int v = 0; v < mask.height(); ++v) {
    const uchar* row = mask.constScanLine(v);
    for (int u = 0; u < mask.width(); ++u) {
      if (row[u] >= 192)
        sink.plot(box.left() + u, box.top() + v, fg);
      else if (row[u] >= 64)
        sink.plot(box.left() + u, box.top() + v, bg);
    }
  }
  return TRUE;
}
