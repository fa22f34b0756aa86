// Text on device contexts: fonts resolved to installed faces with fixed metrics, extents, and
// TextOut through the raster operation like every other figure.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

// Fonts are made and deleted around every drawing call; what is worked out for one (its Qt font,
// the masks of texts drawn in it) is kept by what it asks for, so the next one like it finds it.
bool sameFont(const LOGFONT& a, const LOGFONT& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
         a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
         std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

std::uint64_t fontHash(const LOGFONT& f) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](unsigned v) { h = (h ^ v) * 1099511628211ull; };
  mix(static_cast<unsigned>(f.lfHeight) & 0xFFFF);
  mix(static_cast<unsigned>(f.lfWidth) & 0xFFFF);
  mix(static_cast<unsigned>(f.lfEscapement) & 0xFFFF);
  mix(static_cast<unsigned>(f.lfWeight) & 0xFFFF);
  mix(f.lfItalic | f.lfUnderline << 8 | f.lfStrikeOut << 16);
  for (int i = 0; i < LF_FACESIZE && f.lfFaceName[i]; ++i) mix(static_cast<unsigned char>(f.lfFaceName[i]));
  return h;
}

struct QtFontSlot {
  bool used = false;
  LOGFONT font;
  QFont qfont;
};

struct TextMask {
  bool used = false;
  LOGFONT font;
  UINT place = 0;      // the alignment bits
  bool opaque = false;
  std::string text;
  Metrics k{};
  int width = 0;
  QImage mask;         // null until drawn
  QPoint offset;       // of the mask's corner from the reference point
};

constexpr std::size_t kTextMasks = 512;

std::vector<TextMask>& textMasks() {
  static std::vector<TextMask> masks(kTextMasks);
  return masks;
}

std::size_t maskSlot(const LOGFONT& font, std::string_view text, UINT place, bool opaque) {
  std::uint64_t h = fontHash(font) ^ (place << 1) ^ (opaque ? 1u : 0u);
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return static_cast<std::size_t>(h ^ (h >> 29)) % kTextMasks;
}

}  // namespace

namespace plat::gdi {

const QFont& qtFont(GdiObjectRec* fo) {
  if (fo->fontReady) return fo->qfont;
  const LOGFONT& lf = fo->font;
  static std::vector<QtFontSlot> made(64);
  QtFontSlot& slot = made[fontHash(lf) % made.size()];
  if (slot.used && sameFont(slot.font, lf)) {
    fo->qfont = slot.qfont;
    fo->fontReady = true;
    return fo->qfont;
  }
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
  slot.used = true;
  slot.font = lf;
  slot.qfont = q;
  return fo->qfont;
}

}  // namespace plat::gdi

namespace {

// The cache slot of a text in a font, its width and the font's metrics filled in.
TextMask& measured(GdiObjectRec* fo, std::string_view text, UINT place, bool opaque) {
  TextMask& m = textMasks()[maskSlot(fo->font, text, place, opaque)];
  const bool known = m.used && sameFont(m.font, fo->font) && m.place == place && m.opaque == opaque && m.text == text;
  if (!known) {
    const QFont& f = plat::gdi::qtFont(fo);
    m.used = true;
    m.font = fo->font;
    m.place = place;
    m.opaque = opaque;
    m.text.assign(text);
    m.k = metricsOf(f);
    m.width = QFontMetrics(f).horizontalAdvance(QString::fromLatin1(text.data(), static_cast<int>(text.size())));
    m.mask = QImage();
  }
  return m;
}

}  // namespace

using plat::gdi::qtFont;
using plat::gdi::validDC;

BOOL GetTextExtentPoint(HDC dc, const char* s, int n, SIZE* out) {
  if (!validDC(dc) || !s || !out) return FALSE;
  if (n < 0) n = static_cast<int>(std::strlen(s));
  // Kept with the masks under an alignment no text has, as extents are asked for without drawing.
  const TextMask& m = measured(fontOf(dc), std::string_view(s, static_cast<std::size_t>(n)), 0xFFFFu, false);
  out->cx = m.width;
  out->cy = m.k.height;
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
  plat::gdi::record(dc, "TextOut", {x, y}, std::string_view(s, static_cast<std::size_t>(n)));
  if (n == 0) return TRUE;
  const std::string_view text(s, static_cast<std::size_t>(n));
  GdiObjectRec* fo = fontOf(dc);
  const bool opaque = dc->st.bkMode == OPAQUE;
  const UINT place = dc->st.align & 30;
  // Repaints draw the same texts again and again: what they need of the font (width, ascent) and
  // the mask of their pixels come from a cache, so a text already drawn costs no font work.
  TextMask& m = measured(fo, text, place, opaque);
  const Metrics k = m.k;
  const int width = m.width;
  const double deg = fo->font.lfEscapement / 10.0;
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
  if (dc->vector)
    plat::gdi::vec::text(dc, x, y, deg, QPointF(along, baseline), QRectF(along, baseline - k.ascent, width, k.height),
                         QString::fromLatin1(s, n));
  QImage* img = plat::gdi::surface(dc);
  if (!img) return TRUE;

  // Glyphs and, when opaque, their cell drawn into a mask in the text's own frame, then written
  // through the raster operation: 255 the text colour, 128 the background. The mask depends on
  // where the text lies only through the offset of its box from the reference point, which is
  // part of what a cached mask is checked against.
  QTransform frame;
  frame.translate(x, y);
  frame.rotate(-deg);
  const QRectF cell(along, baseline - k.ascent, width, k.height);
  const QRect box = frame.mapRect(cell).toAlignedRect().adjusted(-2, -2, 2, 2);
  if (box.isEmpty() || box.width() > 8192 || box.height() > 8192) return TRUE;
  const QPoint offset = box.topLeft() - QPoint(x, y);
  if (m.mask.isNull() || m.offset != offset || m.mask.size() != box.size()) {
    m.offset = offset;
    m.mask = QImage(box.size(), QImage::Format_Alpha8);
    m.mask.fill(0);
    QPainter p(&m.mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.translate(-box.left(), -box.top());
    p.setTransform(frame, true);
    if (opaque) p.fillRect(cell, QColor(0, 0, 0, 128));
    p.setFont(qtFont(fo));
    p.setPen(QColor(0, 0, 0, 255));
    p.drawText(QPointF(along, baseline), QString::fromLatin1(s, n));
  }
  plat::raster::Sink sink(*img, plat::gdi::drawClip(dc), dc->st.rop);
  const plat::raster::Ink fg = plat::raster::penInk(dc->st.rop, plat::raster::toPixel(plat::gdi::resolve(dc, dc->st.text)));
  const plat::raster::Ink bg = plat::raster::penInk(dc->st.rop, plat::raster::toPixel(plat::gdi::resolve(dc, dc->st.bk)));
  const QImage& mask = m.mask;
  for (int v = 0; v < mask.height(); ++v) {
    const plat::raster::Run* runs;
    const int count = sink.runs(box.top() + v, box.left(), box.right(), runs);
    if (count == 0) continue;
    const uchar* row = mask.constScanLine(v) - box.left();
    std::uint32_t* out = sink.row(box.top() + v);
    for (int i = 0; i < count; ++i)
      for (int u = runs[i].x0; u <= runs[i].x1; ++u) {
        if (row[u] >= 192)
          out[u] = fg.apply(out[u]);
        else if (row[u] >= 64)
          out[u] = bg.apply(out[u]);
      }
  }
  return TRUE;
}
