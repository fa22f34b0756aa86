/*
 * Records drawing calls as the 16-bit words of a Windows metafile and writes them to disk.
 * CreateMetaFile gives a context its writer, put() turns one call at a time into records, and
 * CloseMetaFile adds the header and saves the file. The writer remembers what playback will have
 * at each point: objects in their slots, modes, colours and the current position. It writes only
 * the differences before a figure, so that memory must change together with the records. Figures
 * crossing the clip are cut by the geometry helpers first.
 */
#include "platform/metafile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string_view>

#include "platform/gdiint.h"

// A closed metafile is known only by the path of its file; the records are not kept in memory.
struct MetaFileRec {
  std::string path;
};

namespace plat {

namespace {

using point = std::pair<double, double>;

// The part of the segment a-b inside the box (inclusive), by its parameters along it; false when
// none of it is.
bool cutSegment(point& a, point& b, const int box[4]) {
  // Liang-Barsky clipping: t0 and t1 close in on the visible part. For (0,5)-(10,5) and a box from
  // x 2 to 8, y 0 to 10, the left side gives -2/-10 = 0.2 and the right 8/10 = 0.8, so (2,5)-(8,5)
  // remains.
  double t0 = 0, t1 = 1;
  const double dx = b.first - a.first, dy = b.second - a.second;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.first - box[0], box[2] - a.first, a.second - box[1], box[3] - a.second};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side, so there is no crossing to divide for: it is either
    // wholly beyond the side or not limited by it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const point from = a;
  // An end that was not cut is left untouched, so it keeps its exact coordinates.
  if (t1 < 1) b = {from.first + t1 * dx, from.second + t1 * dy};
  if (t0 > 0) a = {from.first + t0 * dx, from.second + t0 * dy};
  return true;
}

// A cut point as a record coordinate: rounded, and kept in the box against the rounding.
std::pair<int, int> onGrid(const point& p, const int box[4]) {
  return {std::clamp(static_cast<int>(std::lround(p.first)), box[0], box[2]),
          std::clamp(static_cast<int>(std::lround(p.second)), box[1], box[3])};
}

// The polygon cut to the box, one side of the box after another.
std::vector<point> cutRing(std::vector<point> ring, const int box[4]) {
  // Sutherland-Hodgman clipping: sides go left, right, top, bottom, each working on what the one
  // before left over. A ring with nothing left ends the loop early.
  for (int side = 0; side < 4 && !ring.empty(); ++side) {
    const bool vertical = side < 2;
    const double edge = box[side == 0 ? 0 : side == 1 ? 2 : side == 2 ? 1 : 3];
    auto keep = [&](const point& p) {
      const double v = vertical ? p.first : p.second;
      return side == 0 || side == 2 ? v >= edge : v <= edge;
    };
    std::vector<point> out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const point& a = ring[i];
      // The index wraps, so the closing side from the last point to the first is cut as well.
      const point& b = ring[(i + 1) % ring.size()];
      const bool ka = keep(a), kb = keep(b);
      if (ka) out.push_back(a);
      if (ka != kb) {
        const double va = vertical ? a.first : a.second, vb = vertical ? b.first : b.second;
        // One end is kept and the other is not, so va and vb differ and the division is sound.
        // From 0 to 10 with the edge at 4, t is 0.4.
        const double t = (edge - va) / (vb - va);
        out.push_back({a.first + t * (b.first - a.first), a.second + t * (b.second - a.second)});
      }
    }
    ring = std::move(out);
  }
  return ring;
}

// Points along the ellipse in the box from angle a0 over sweep (counter-clockwise as seen on the
// device, where y grows downward).
std::vector<point> ellipsePoints(int l, int t, int r, int b, double a0, double sweep) {
  const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, rx = (r - l) / 2.0, ry = (b - t) / 2.0;
  // A full turn gets 96 steps and a quarter 24, with at least 8 for short arcs. The loop runs to n
  // inclusive, so a full turn ends back on its starting point.
  const int n = std::max(8, static_cast<int>(std::ceil(96 * sweep / (2 * std::numbers::pi))));
  std::vector<point> out;
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + sweep * i / n;
    out.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
  }
  return out;
}

// A colour takes two words, low one first: 0x00332211 becomes 0x2211 and 0x0033.
std::uint16_t lo(COLORREF c) { return static_cast<std::uint16_t>(c & 0xFFFF); }
std::uint16_t hi(COLORREF c) { return static_cast<std::uint16_t>((c >> 16) & 0xFFFF); }
// The first byte goes low because bytes() writes the low byte first, which keeps the pair in order
// in the file.
std::uint16_t bytePair(int a, int b) { return static_cast<std::uint16_t>((a & 0xFF) | ((b & 0xFF) << 8)); }
}  // namespace

void WmfWriter::record(std::uint16_t fn, std::initializer_list<std::uint16_t> params) {
  record(fn, std::vector<std::uint16_t>(params));
}

void WmfWriter::record(std::uint16_t fn, const std::vector<std::uint16_t>& params) {
  // The size counts words and includes its own two and the function number: a LINETO with 2
  // parameters has size 5.
  const std::uint32_t size = static_cast<std::uint32_t>(3 + params.size());
  words_.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
  words_.push_back(static_cast<std::uint16_t>(size >> 16));
  words_.push_back(fn);
  words_.insert(words_.end(), params.begin(), params.end());
  // The largest record size goes into the header, so each record must come through here to be
  // counted.
  maxRecord_ = std::max(maxRecord_, size);
  ++count_;
}

// Playback puts a created object in the lowest free place of its table. The same rule here keeps
// the numbers in SELECTOBJECT and DELETEOBJECT pointing at the right objects.
int WmfWriter::newSlot() {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i]) {
      slots_[i] = true;
      return static_cast<int>(i);
    }
  slots_.push_back(true);
  return static_cast<int>(slots_.size() - 1);
}

// The new object is made and selected before the old one is deleted, so that playback never
// deletes a selected object.
void WmfWriter::replace(int& slot, std::uint16_t createFn, const std::vector<std::uint16_t>& params) {
  const int made = newSlot();
  record(createFn, params);
  record(wmf::SELECTOBJECT, {u(made)});
  // A slot of -1 means nothing was made yet. With a pen in slot 0 and nothing else, the new pen
  // takes slot 1, then 0 is freed and goes to the next object made.
  if (slot >= 0) {
    record(wmf::DELETEOBJECT, {u(slot)});
    slots_[static_cast<std::size_t>(slot)] = false;
  }
  slot = made;
}

void WmfWriter::syncPen(HDC dc) { syncPen(dc, dc->st.pen ? dc->st.pen->pen : LOGPEN{}); }

void WmfWriter::syncPen(HDC dc, const LOGPEN& p) {
  const COLORREF c = gdi::resolve(dc, p.lopnColor);
  // The finished parameters also serve as the memory of the selected pen: equal words mean that
  // playback already has it, and nothing is written.
  const std::vector<std::uint16_t> params{u(static_cast<int>(p.lopnStyle)), u(p.lopnWidth.x), 0, lo(c), hi(c)};
  if (penSlot_ >= 0 && params == pen_) return;
  pen_ = params;
  replace(penSlot_, wmf::CREATEPENINDIRECT, params);
}

void WmfWriter::syncBrush(HDC dc) {
  LOGBRUSH b = dc->st.brush ? dc->st.brush->brush : LOGBRUSH{};
  // The colour is resolved before the comparison, so a brush counts as changed when its resolved
  // colour does.
  const COLORREF c = gdi::resolve(dc, b.lbColor);
  const std::vector<std::uint16_t> params{u(static_cast<int>(b.lbStyle)), lo(c), hi(c), u(b.lbHatch)};
  if (brushSlot_ >= 0 && params == brush_) return;
  brush_ = params;
  replace(brushSlot_, wmf::CREATEBRUSHINDIRECT, params);
}

void WmfWriter::syncFont(HDC dc) {
  const LOGFONT f = dc->st.font ? dc->st.font->font : LOGFONT{};
  std::vector<std::uint16_t> params{u(f.lfHeight), u(f.lfWidth), u(f.lfEscapement), u(f.lfOrientation),
                                    u(f.lfWeight), bytePair(f.lfItalic, f.lfUnderline),
                                    bytePair(f.lfStrikeOut, f.lfCharSet), bytePair(f.lfOutPrecision, f.lfClipPrecision),
                                    bytePair(f.lfQuality, f.lfPitchAndFamily)};
  // The face name as a 32-byte zero-ended field.
  char face[LF_FACESIZE] = {};
  // At most LF_FACESIZE - 1 bytes are copied into a zeroed field, so a terminator is always left
  // and unused bytes compare equal.
  std::memcpy(face, f.lfFaceName, strnlen(f.lfFaceName, LF_FACESIZE - 1));
  for (int i = 0; i < LF_FACESIZE; i += 2) params.push_back(bytePair(face[i], face[i + 1]));
  if (fontSlot_ >= 0 && params == font_) return;
  font_ = params;
  replace(fontSlot_, wmf::CREATEFONTINDIRECT, params);
}

void WmfWriter::syncState(HDC dc, bool text) {
  const auto& st = dc->st;
  // Each assignment inside a record call updates the remembered value along with the record, so
  // the same mode is not written twice in a row.
  if (st.rop != rop_) record(wmf::SETROP2, {u(rop_ = st.rop)});
  if (st.bkMode != bkMode_) record(wmf::SETBKMODE, {u(bkMode_ = st.bkMode)});
  const COLORREF bk = gdi::resolve(dc, st.bk);
  if (bk != bk_) record(wmf::SETBKCOLOR, {lo(bk_ = bk), hi(bk)});
  // Fill mode matters only to figures, text colour and alignment only to text; each is left until
  // a call needs it.
  if (!text) {
    if (st.fillMode != fillMode_) record(wmf::SETPOLYFILLMODE, {u(fillMode_ = st.fillMode)});
    return;
  }
  const COLORREF tc = gdi::resolve(dc, st.text);
  if (tc != text_) record(wmf::SETTEXTCOLOR, {lo(text_ = tc), hi(tc)});
  if (st.align != align_) record(wmf::SETTEXTALIGN, {u(static_cast<int>(align_ = st.align))});
}

// Returns whether a clip is set, and leaves its bounding box in box_. Without a clip box_ keeps
// old values, so it may be used only after a true result.
bool WmfWriter::clipBox(HDC dc) {
  if (!dc->st.clipped) return false;
  bool any = false;
  for (const QRect& c : dc->st.clip) {
    if (c.isEmpty()) continue;
    // QRect's right() and bottom() are the last pixels inside, hence the 1: a rectangle at x 10
    // with width 5 gives 10 to 15.
    const int r[4] = {c.left(), c.top(), c.right() + 1, c.bottom() + 1};
    if (!any) std::copy(r, r + 4, box_);
    box_[0] = std::min(box_[0], r[0]), box_[1] = std::min(box_[1], r[1]);
    box_[2] = std::max(box_[2], r[2]), box_[3] = std::max(box_[3], r[3]);
    any = true;
  }
  // A clip with no area gets a box whose right lies left of its left, so no segment or fill
  // survives the cutting.
  if (!any) box_[0] = box_[1] = 0, box_[2] = box_[3] = -1;
  return true;
}

void WmfWriter::lineTo(HDC dc, int x0, int y0, int x1, int y1) {
  point a{x0, y0}, b{x1, y1};
  if (!cutSegment(a, b, box_)) return;
  const auto from = onGrid(a, box_), to = onGrid(b, box_);
  // atX_ and atY_ are where playback stands, which can differ from the context's own position once
  // lines have been cut. A move is written only when the two would not meet.
  if (from.first != atX_ || from.second != atY_) record(wmf::MOVETO, {u(from.second), u(from.first)});
  syncPen(dc);
  syncState(dc, false);
  record(wmf::LINETO, {u(to.second), u(to.first)});
  atX_ = to.first, atY_ = to.second;
}

void WmfWriter::cutPolyline(HDC dc, const std::vector<point>& pts, bool closed) {
  // A null pen draws no outline, and fewer than 2 points make no segment.
  if (!dc->st.pen || dc->st.pen->pen.lopnStyle == PS_NULL || pts.size() < 2) return;
  std::vector<std::pair<int, int>> run;
  // Each piece as a move and lines: some readers fill a polyline record as if it were closed.
  auto flush = [&]() {
    if (run.size() >= 2) {
      syncPen(dc);
      syncState(dc, false);
      if (run[0].first != atX_ || run[0].second != atY_) record(wmf::MOVETO, {u(run[0].second), u(run[0].first)});
      for (std::size_t i = 1; i < run.size(); ++i) record(wmf::LINETO, {u(run[i].second), u(run[i].first)});
      atX_ = run.back().first, atY_ = run.back().second;
    }
    run.clear();
  };
  // A closed figure has one segment more than an open one, from the last point back to the first:
  // 4 points give 4 instead of 3.
  const std::size_t segments = closed ? pts.size() : pts.size() - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    point a = pts[i], b = pts[(i + 1) % pts.size()];
    if (!cutSegment(a, b, box_)) {
      flush();
      continue;
    }
    const auto from = onGrid(a, box_), to = onGrid(b, box_);
    // The piece does not go on from the last point, as when the line left the box and came back
    // elsewhere, so a new run begins.
    if (run.empty() || run.back() != from) {
      flush();
      run.push_back(from);
    }
    run.push_back(to);
  }
  flush();
}

void WmfWriter::cutPolygon(HDC dc, const std::vector<point>& pts) {
  if (dc->st.brush && dc->st.brush->brush.lbStyle != BS_NULL) {
    // The first word is held for the point count, known only after cutting.
    std::vector<std::uint16_t> params{0};
    for (const point& p : cutRing(pts, box_)) {
      const auto [x, y] = onGrid(p, box_);
      params.insert(params.end(), {u(x), u(y)});
    }
    // Four corners make 9 words, and (9 - 1) / 2 gives 4. Fewer than 3 points enclose no area and
    // are not written.
    params[0] = u(static_cast<int>((params.size() - 1) / 2));
    if (params[0] >= 3) {
      // The box's edge is no side of the figure: the fill goes without the pen.
      syncPen(dc, LOGPEN{PS_NULL, {0, 0}, 0});
      syncBrush(dc);
      syncState(dc, false);
      record(wmf::POLYGON, params);
    }
  }
  // The outline comes after the fill so that it lies on top. It is cut from the original points,
  // and its syncPen selects the context's pen again after the null pen.
  cutPolyline(dc, pts, true);
}

// Takes one drawing call by name, with n integers in a. A name not handled below, or too few
// numbers, writes nothing.
void WmfWriter::put(HDC dc, const char* opName, const int* a, std::size_t n, const std::string& text) {
  const std::string_view op(opName);
  auto need = [&](std::size_t k) { return n >= k; };
  // Must come first: the helpers below and the cutting methods read the box this sets.
  const bool cut = clipBox(dc);
  auto allIn = [&](const int* xy, std::size_t k) {
    for (std::size_t i = 0; i + 1 < k; i += 2)
      if (!inBox(xy[i], xy[i + 1])) return false;
    return true;
  };
  auto points = [&](const int* xy, std::size_t k) {
    std::vector<point> out;
    for (std::size_t i = 0; i + 1 < k; i += 2) out.push_back({xy[i], xy[i + 1]});
    return out;
  };
  // A box (l, t, r, b) that meets the clip's box.
  auto meets = [&](int l, int t, int r, int b) {
    // Corners may come in either order, so the smaller and larger of each pair are compared.
    return std::max(l, r) >= box_[0] && std::min(l, r) <= box_[2] && std::max(t, b) >= box_[1] && std::min(t, b) <= box_[3];
  };
  // Points as the records keep them: x then y for lists, y before x for single points.
  if (op == "IntersectClipRect" && need(4)) {
    // Playback keeps no saved states of ours: a clip inside SaveDC is not written, as RestoreDC
    // could not take it back; the figures are cut to it all the same.
    if (dc->saved.empty()) record(wmf::INTERSECTCLIPRECT, {u(a[3]), u(a[2]), u(a[1]), u(a[0])});
  } else if (op == "MoveTo" && need(2)) {
    // A position outside is taken up by the line that starts there, where it enters the box.
    if (cut && !inBox(a[0], a[1])) return;
    record(wmf::MOVETO, {u(a[1]), u(a[0])});
    atX_ = a[0], atY_ = a[1];
  } else if (op == "LineTo" && need(2)) {
    const POINT& cp = dc->st.cp;
    // The plain record is enough only when playback already stands at the line's start and both
    // ends are inside. Otherwise lineTo cuts the line and writes the missing move.
    if (cut && !(atX_ == cp.x && atY_ == cp.y && inBox(cp.x, cp.y) && inBox(a[0], a[1]))) {
      lineTo(dc, cp.x, cp.y, a[0], a[1]);
      return;
    }
    syncPen(dc);
    syncState(dc, false);
    record(wmf::LINETO, {u(a[1]), u(a[0])});
    atX_ = a[0], atY_ = a[1];
  } else if ((op == "Polyline" || op == "Polygon") && n >= 4 && n % 2 == 0) {
    const bool filled = op == "Polygon";
    if (cut && !allIn(a, n)) {
      if (filled)
        cutPolygon(dc, points(a, n));
      else
        cutPolyline(dc, points(a, n), false);
      return;
    }
    syncPen(dc);
    if (filled) syncBrush(dc);
    syncState(dc, false);
    // The list starts with its point count: 3 points make 7 words.
    std::vector<std::uint16_t> params{u(static_cast<int>(n / 2))};
    for (std::size_t i = 0; i < n; ++i) params.push_back(u(a[i]));
    record(filled ? wmf::POLYGON : wmf::POLYLINE, params);
  } else if ((op == "Rectangle" || op == "Ellipse") && need(4)) {
    const int corners[4] = {a[0], a[1], a[2], a[3]};
    if (cut && !allIn(corners, 4)) {
      if (!meets(a[0], a[1], a[2], a[3])) return;
      const int l = std::min(a[0], a[2]), t = std::min(a[1], a[3]), r = std::max(a[0], a[2]), b = std::max(a[1], a[3]);
      // A rectangle's right and bottom edges lie one short of the given corner, so (0,0,10,5) is
      // outlined to x 9 and y 4.
      if (op == "Rectangle")
        cutPolygon(dc, {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}});
      else
        cutPolygon(dc, ellipsePoints(l, t, r, b, 0, 2 * std::numbers::pi));
      return;
    }
    syncPen(dc);
    syncBrush(dc);
    syncState(dc, false);
    // The record holds the corners in reverse: bottom, right, top, left.
    record(op == "Rectangle" ? wmf::RECTANGLE : wmf::ELLIPSE, {u(a[3]), u(a[2]), u(a[1]), u(a[0])});
  } else if (op == "Arc" && need(8)) {
    const int corners[4] = {a[0], a[1], a[2], a[3]};
    if (cut && !allIn(corners, 4)) {
      if (!meets(a[0], a[1], a[2], a[3])) return;
      const int l = std::min(a[0], a[2]), t = std::min(a[1], a[3]), r = std::max(a[0], a[2]), b = std::max(a[1], a[3]);
      const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
      // Angles from the centre to the start and end points, with y negated because it grows
      // downward. In the box (0,0,100,100), start (100,50) gives 0 and end (50,0) gives a quarter
      // turn.
      const double a0 = std::atan2(-(a[5] - cy), a[4] - cx), a1 = std::atan2(-(a[7] - cy), a[6] - cx);
      // The added two turns keep fmod's argument positive: from a quarter turn back to 0 gives
      // three quarters, not minus one quarter.
      double sweep = std::fmod(a1 - a0 + 4 * std::numbers::pi, 2 * std::numbers::pi);
      // Start and end in the same direction mean the whole ellipse, not an empty arc.
      if (sweep < 1e-12) sweep = 2 * std::numbers::pi;
      cutPolyline(dc, ellipsePoints(l, t, r, b, a0, sweep), false);
      return;
    }
    syncPen(dc);
    syncState(dc, false);
    record(wmf::ARC, {u(a[7]), u(a[6]), u(a[5]), u(a[4]), u(a[3]), u(a[2]), u(a[1]), u(a[0])});
  } else if ((op == "FillRect" && need(4)) || (op == "PatBlt" && need(5))) {
    const bool pat = op == "PatBlt";
    // The brush that fills is the one the call names; the next figure selects its own again.
    const auto rop = static_cast<std::uint32_t>(pat ? a[4] : PATCOPY);
    // FillRect passes corners and PatBlt a width and height, while the record wants height, width,
    // top, left. FillRect (10,20,30,50) is written with height 30 and width 20.
    if (!cut) {
      syncBrush(dc);
      if (pat)
        record(wmf::PATBLT, {lo(rop), hi(rop), u(a[3]), u(a[2]), u(a[1]), u(a[0])});
      else
        record(wmf::PATBLT, {lo(rop), hi(rop), u(a[3] - a[1]), u(a[2] - a[0]), u(a[1]), u(a[0])});
      return;
    }
    // (l, t, r, b) with r and b just outside the area, as both calls mean it, cut to the box.
    int l = a[0], t = a[1], r = pat ? a[0] + a[2] : a[2], b = pat ? a[1] + a[3] : a[3];
    // A negative width or height, or swapped corners, is put in order before the cut, which relies
    // on l < r and t < b.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    l = std::max(l, box_[0]), t = std::max(t, box_[1]), r = std::min(r, box_[2]), b = std::min(b, box_[3]);
    if (l >= r || t >= b) return;
    syncBrush(dc);
    record(wmf::PATBLT, {lo(rop), hi(rop), u(b - t), u(r - l), u(t), u(l)});
  } else if (op == "SetPixel" && need(3)) {
    if (cut && !inBox(a[0], a[1])) return;
    const COLORREF c = gdi::resolve(dc, static_cast<COLORREF>(a[2]));
    record(wmf::SETPIXEL, {lo(c), hi(c), u(a[1]), u(a[0])});
  } else if (op == "TextOut" && need(2)) {
    // Text is kept or dropped whole by its reference point; its characters are not cut to the box.
    if (cut && !inBox(a[0], a[1])) return;
    syncFont(dc);
    syncState(dc, true);
    // The count is in bytes, and an odd length is padded with a zero: "abc" becomes 3, then "ab",
    // then "c" with 0.
    std::vector<std::uint16_t> params{u(static_cast<int>(text.size()))};
    for (std::size_t i = 0; i < text.size(); i += 2)
      params.push_back(bytePair(text[i], i + 1 < text.size() ? text[i + 1] : 0));
    params.push_back(u(a[1]));
    params.push_back(u(a[0]));
    record(wmf::TEXTOUT, params);
  }
  // SaveDC, RestoreDC and SetROP2 change only the context's state, which each figure's records
  // bring the metafile to.
}

std::vector<std::uint8_t> WmfWriter::bytes() const {
  // 9 words of header, the records, and 3 for the closing record. A single LINETO of 5 words makes
  // 17 words, or 34 bytes.
  const std::uint32_t total = static_cast<std::uint32_t>(9 + words_.size() + 3);
  std::vector<std::uint8_t> out;
  out.reserve(total * 2);
  auto w16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto w32 = [&](std::uint32_t v) {
    w16(static_cast<std::uint16_t>(v & 0xFFFF));
    w16(static_cast<std::uint16_t>(v >> 16));
  };
  w16(2);        // a metafile recorded into a file
  w16(9);        // header size in words
  w16(0x0300);   // version
  w32(total);
  // Slots are reused but never removed, so the table's size is the largest number of objects alive
  // at once, which playback must make room for.
  w16(static_cast<std::uint16_t>(slots_.size()));
  w32(maxRecord_);
  w16(0);
  for (std::uint16_t v : words_) w16(v);
  // The closing record is appended directly rather than through record(), so bytes() changes
  // nothing in the writer.
  w32(3);
  w16(wmf::EOF_);
  return out;
}

}  // namespace plat

using plat::gdi::validDC;

HDC CreateMetaFile(const char* path) {
  if (!path || !*path) return nullptr;
  QFile f(QString::fromLocal8Bit(path));
  // Opened once just to learn early whether the path can be written; a file already there is
  // emptied now, and the records follow only in CloseMetaFile.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return nullptr;
  f.close();
  // A recording context that draws nothing; its size is the largest a metafile's coordinates take.
  HDC dc = plat::createRecordingDC(nullptr, 32767, 32767, DT_METAFILE);
  dc->meta = new plat::WmfWriter;
  dc->metaPath = path;
  return dc;
}

HMETAFILE CloseMetaFile(HDC dc) {
  if (!validDC(dc) || !dc->meta) return nullptr;
  // The bytes and the path are copied out first, because the context is gone before the file is
  // written. A failed write therefore returns null with the context already deleted.
  const std::vector<std::uint8_t> data = dc->meta->bytes();
  const std::string path = dc->metaPath;
  delete dc->meta;
  // Cleared before DeleteDC so that the context holds no pointer to the deleted writer.
  dc->meta = nullptr;
  DeleteDC(dc);
  QFile f(QString::fromLocal8Bit(path.c_str()));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return nullptr;
  const qint64 n = f.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size()));
  if (n != static_cast<qint64>(data.size()) || !f.flush()) return nullptr;
  f.close();
  // Checked again after the close, since closing can fail too.
  if (f.error() != QFileDevice::NoError) return nullptr;
  auto* mf = new MetaFileRec;
  mf->path = path;
  return mf;
}

BOOL DeleteMetaFile(HMETAFILE mf) {
  if (!mf) return FALSE;
  // Frees the handle alone; the file stays on disk.
  delete mf;
  return TRUE;
}

int SetMapMode(HDC dc, int mode) {
  if (!validDC(dc)) return 0;
  // The mode is only passed to the writer. The context's own mapping does not change, so MM_TEXT
  // is returned as the previous mode each time.
  if (dc->meta) dc->meta->mapMode(mode);
  return MM_TEXT;
}

DWORD SetWindowOrg(HDC dc, int x, int y) {
  if (!validDC(dc)) return 0;
  if (dc->meta) dc->meta->windowOrg(x, y);
  return 0;
}

DWORD SetWindowExt(HDC dc, int x, int y) {
  if (!validDC(dc)) return 0;
  if (dc->meta) dc->meta->windowExt(x, y);
  // The previous extent is reported as 1 by 1, since the context itself keeps no scaling.
  return MAKELONG(1, 1);
}

UINT GetTempFileName(const char* prefix, char* out, int size) {
  if (!out || size <= 0) return 0;
  // Set before anything can fail, so the caller finds an empty string on every later failure.
  out[0] = 0;
  QTemporaryFile f(QDir::tempPath() + "/" + QString::fromLatin1(prefix ? prefix : "TMP") + "XXXXXX.TMP");
  // The file must outlive this object: it stays on disk, empty, and so keeps its unique name
  // taken.
  f.setAutoRemove(false);
  if (!f.open()) return 0;
  const QByteArray name = f.fileName().toLocal8Bit();
  f.close();
  // The terminator needs a byte as well: a name of 20 bytes needs a size of at least 21. If it
  // does not fit, the file just made is removed again.
  if (name.size() >= size) {
    QFile::remove(f.fileName());
    return 0;
  }
  std::memcpy(out, name.constData(), static_cast<std::size_t>(name.size()) + 1);
  return 1;
}
