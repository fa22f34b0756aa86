/*
 * Draws library items and converts them to and from their block in a plan file. A drawing is a
 * list of length-prefixed records that the item's methods walk through one shared loop, and each
 * figure ends up in dispLow3. fixtDraw places an item by changing the view's transform around an
 * ordinary draw, so the drawing code works in the item's own frame throughout. On the file side,
 * getImage checks the fixed block, and fromRecord adds the drawing and refuses the record unless
 * both parse and the lengths agree.
 */
#include "CADN/fixtheader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CADN/cadobject.h"
#include "CADN/picture.h"
#include "geometry/devtrans.h"
#include "geometry/dimennum.h"
#include "geometry/drawprim.h"
#include "geometry/filebounds.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "output/dxffixture.h"
#include "platform/window.h"
#include "platform/bytes.h"

int noDrawText = 0;

namespace {
using plat::i16At;

// Copies a file field of n bytes that may lack its NUL into dst of n + 1 bytes, always ended.
void boundedCopy(char* dst, const char* src, std::size_t n) {
  std::size_t i = 0;
  for (; i < n && src[i]; ++i) dst[i] = src[i];
  // Zeroing the whole rest, not just one byte, leaves nothing of a longer earlier text in dst.
  for (; i <= n; ++i) dst[i] = 0;
}

// Walks the records of a drawing; f gets each parsed record. False when the drawing is damaged.
template <class F>
bool eachRecord(const std::vector<std::uint8_t>& d, F f) {
  // Each record begins with its own length, and a length of 0 ends the list. f has already run for
  // the records ahead of a damaged one, so a caller that ignores the result works with the part
  // before the damage.
  std::size_t at = 0;
  while (at + 2 <= d.size()) {
    const int len = i16At(&d[at]);
    if (len == 0) return true;
    if (len < 5 || at + static_cast<std::size_t>(len) > d.size()) return false;
    // A record of a kind that is not a figure draws nothing.
    compileLine r;
    if (compileLine::lengthOf(i16At(&d[at + 2])) != 0) {
      if (!r.parse(&d[at], len)) return false;
      f(r);
    }
    at += static_cast<std::size_t>(len);
  }
  // Running out of bytes without meeting the closing 0 counts as damage, except for an empty
  // drawing.
  return d.empty();
}
}  // namespace

void labelText(const char* name, int n, char out[12]) {
  // n stops the copy in a field that has no NUL, and the limit of 11 leaves room for the
  // terminator in out.
  int i = 0;
  for (; i < n && i < 11 && name[i] && name[i] != '_'; ++i) out[i] = name[i];
  out[i] = 0;
}

// ---- The item ----

fixtHeader* fixtHeader::copyFixt() const { return cHeapNew(new fixtHeader(*this), 22); }

int fixtHeader::getType() const {
  if (isFurniture()) return 17;
  if (type >= 10 && type <= 18) return 9;
  return 1;
}

// With an 89-byte block the record limit of 2048 is the tighter one: at most 1959 drawing bytes
// are accepted.
bool fixtHeader::setDrawing(const std::uint8_t* data, int n) {
  // The plan stores block and drawing as one record, which a reader takes only up to its limit.
  if (n < 0 || n > maxDrawing || imageSize + n > maxRecord) return false;
  drawing.assign(data, data + n);
  // size has to follow the drawing, because fromRecord refuses a record whose size word differs
  // from its length.
  size = static_cast<int16>(imageSize + n);
  return true;
}

int fixtHeader::changeBothDimen() const {
  int both = 0;
  eachRecord(drawing, [&](const compileLine& r) {
    if (r.kind == compileLine::kArc) both = 1;
    if (r.kind == compileLine::kBox) {
      // A box counts only when its axis is clearly slanted. A run of 10 by 1 does, since 20 * 1 >
      // 10; a run of 40 by 1 does not.
      const double dx = std::fabs(r.v[2] - r.v[0]), dy = std::fabs(r.v[3] - r.v[1]);
      if (20 * dy > dx && 20 * dx > dy) both = 1;
    }
  });
  return both;
}

bool fixtHeader::drawingBounds(double& x0, double& y0, double& x1, double& y1) const {
  // The four outputs are written only once a point is added, so after a false result they hold
  // whatever the caller had in them. The item's scales are not applied.
  bool any = false;
  auto add = [&](double x, double y) {
    if (!any) x0 = x1 = x, y0 = y1 = y;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    any = true;
  };
  eachRecord(drawing, [&](const compileLine& r) {
    switch (r.kind) {
      case compileLine::kLine: add(r.v[0], r.v[1]), add(r.v[2], r.v[3]); break;
      case compileLine::kArc:
      case compileLine::kArcFixed:
        // The full circle bounds the arc; enough for extents checks and preview scaling.
        add(r.v[4] - r.v[6], r.v[5] - r.v[6]), add(r.v[4] + r.v[6], r.v[5] + r.v[6]);
        break;
      case compileLine::kCircle: add(r.v[0] - r.v[2], r.v[1] - r.v[2]), add(r.v[0] + r.v[2], r.v[1] + r.v[2]); break;
      case compileLine::kBox: {
        // The box is stored as its centre line and full thickness. A line from (0,0) to (10,0)
        // with thickness 2 gives the corners (0,±1) and (10,±1).
        vector v(location(r.v[0], r.v[1]), location(r.v[2], r.v[3]), 0);
        const vector L = v.unitVectLeft();
        const double h = r.v[4] / 2;
        for (int s = -1; s <= 1; s += 2) {
          add(r.v[0] + L.x * h * s, r.v[1] + L.y * h * s);
          add(r.v[2] + L.x * h * s, r.v[3] + L.y * h * s);
        }
        break;
      }
    }
  });
  return any;
}

void dispLow3(HDC hdc, const compileLine& r, const fixtHeader* item) {
  const double sx = item ? item->xScale : 1.0, sy = item ? item->yScale : 1.0;
  // Scales within 0.01 of 1 count as 1, so rounding in stored floats does not send an item down
  // the scaled paths.
  const bool scaled = item && (std::fabs(sx - 1) > 0.01 || std::fabs(sy - 1) > 0.01);
  const bool uniform = item && std::fabs(sx - 1) > 0.01 && std::fabs(sy - 1) > 0.01 && std::fabs(sx - sy) < 0.01;
  auto pt = [&](int i, bool scale) {
    return scale ? location(r.v[i] * sx, r.v[i + 1] * sy) : location(r.v[i], r.v[i + 1]);
  };
  switch (r.kind) {
    case compileLine::kLine: drawLine(hdc, pt(0, scaled), pt(2, scaled)); break;
    case compileLine::kArc: {
      if (!scaled) {
        drawArc(hdc, pt(4, false), r.v[6], pt(0, false), pt(2, false));
        break;
      }
      const location S = pt(0, true), E = pt(2, true);
      // The result must still be a circular arc through both scaled ends. The centre's offset from
      // the chord's middle is scaled crosswise, x by sy and y by sx, which keeps it square to the
      // scaled chord and so equally far from both ends. With sx 2, sy 1, ends (1,0) and (0,1) and
      // centre (0,0), the ends become (2,0) and (0,1), C is (0.5,-0.5), and both squared distances
      // are 2.5.
      const double mx = (r.v[0] + r.v[2]) / 2, my = (r.v[1] + r.v[3]) / 2;
      const location C(r.v[4] * sy - (sy - sx) * mx, sx * r.v[5] - (sx - sy) * my);
      drawArc(hdc, C, std::hypot(S.x - C.x, S.y - C.y), S, E);
      break;
    }
    case compileLine::kArcFixed:
      // This kind follows the scales only when they agree; otherwise it keeps its stored size and
      // place.
      if (uniform) drawArc(hdc, pt(4, true), r.v[6] * sy, pt(0, true), pt(2, true));
      else drawArc(hdc, pt(4, false), r.v[6], pt(0, false), pt(2, false));
      break;
    case compileLine::kCircle:
      drawCircle(hdc, pt(0, scaled), scaled ? r.v[2] * std::min(sx, sy) : r.v[2], 255, 3);
      break;
    case compileLine::kBox: {
      const location a = pt(0, scaled), b = pt(2, scaled);
      double h = r.v[4];
      // Thickness lies across the axis, so a box running mainly along x takes the y scale and one
      // running mainly along y the x scale. Between those, at a ratio of 4 or less, it stays as
      // stored.
      if (scaled) {
        const double w = std::fabs(b.x - a.x), hh = std::fabs(b.y - a.y);
        if (w > 4 * hh) h *= sy;
        else if (hh > 4 * w) h *= sx;
      }
      logBox(hdc, a, b, h, r.v[5], 255, 3);
      break;
    }
    default: break;
  }
}

namespace {
void drawLabel(HDC hdc, const location& at, const char* name, int n, unsigned long colour = 0) {
  if (noDrawText || (!hdc && !dxfOut)) return;
  char text[12];
  labelText(name, n, text);
  const double size = (text[0] >= '0' && text[0] <= '9' && !text[1]) ? -3.5 : -2.9;
  drawNum2(hdc, at, text, size, colour);
}
}  // namespace

void fixtHeader::tdraw(HWND w) {
  HDC dc = GetDC(w);
  if (!dc) return;
  // The earlier value is put back rather than 0, so a caller that had already turned text off
  // keeps it off.
  const int keep = noDrawText;
  noDrawText = 1;
  draw(dc, 0);
  noDrawText = keep;
  ReleaseDC(w, dc);
}

void fixtHeader::draw(HDC hdc, unsigned long mode) {
  const int level = (hdc && !isDisplayList(hdc)) ? SaveDC(hdc) : 0;
  if (level) SelectObject(hdc, GetStockObject(HOLLOW_BRUSH));
  eachRecord(drawing, [&](const compileLine& r) {
    // A tiny circle marks where the label goes and is not drawn as a circle, even when mode 1
    // leaves the label out. The radius is tested before scaling.
    if (r.kind == compileLine::kCircle && r.v[2] < 0.3) {
      if (mode != 1) drawLabel(hdc, location(r.v[0], r.v[1]), name, static_cast<int>(sizeof name), mode);
      return;
    }
    dispLow3(hdc, r, this);
  });
  if (level) RestoreDC(hdc, level);
}

void fixtHeader::fixtDraw(HDC hdc, const location& at, const vector& dir, unsigned long mode) {
  // An item facing -y has dir (0,-1): atan2 gives -90 degrees, and -90 - 270 = -360, so it is
  // inserted unturned.
  if (!hdc && dxfOut) {
    // The item's block holds its drawing; the plan only places it.
    DXFfixture(this, at, std::atan2(dir.y, dir.x) * 180.0 / M_PI - 270.0);
    return;
  }
  devTrans* view = cadView();
  if (!view) return;
  const double len = std::hypot(dir.x, dir.y);
  // These are the sine and cosine of the turn that takes the front from -y to dir. For dir (1,0),
  // s is 1 and c is 0, and the item's (0,-1) lands on (1,0). A dir of zero length means no turn.
  const double s = len > 0 ? dir.x / len : 0.0, c = len > 0 ? -dir.y / len : 1.0;
  transform place;
  place.matrix[0][0] = c, place.matrix[0][1] = -s, place.matrix[0][2] = at.x;
  place.matrix[1][0] = s, place.matrix[1][1] = c, place.matrix[1][2] = at.y;
  // The view is shared, so its transform must be put back after the draw or everything drawn later
  // would be displaced.
  const transform saved = view->toDevT;
  view->toDevT = saved * place;
  draw(hdc, mode);
  view->toDevT = saved;
}

// ---- The plan-file block ----

void fixtHeader::putImage(plat::ByteWriter& w, std::size_t off) const {
  // getImage reads the same offsets and fromPlanRecord patches some of them, so a change of layout
  // has to be made in all three.
  w.putI16(off + 0, size);
  w.putBytes(off + 2, position, 10);
  w.putBytes(off + 12, name, 8);
  w.putI32(off + 20, filePos);
  w.putU16(off + 24, flags);
  w.putF32(off + 26, depth);
  w.putF32(off + 30, width);
  w.putU32(off + 34, 0);
  w.putU8(off + 38, type);
  w.putBytes(off + 39, descr, 20);
  w.putU8(off + 59, 0);
  w.putF32(off + 60, height);
  w.putF32(off + 64, xScale);
  w.putF32(off + 68, yScale);
  w.putF32(off + 72, zScale);
  w.putBytes(off + 76, colours, 4);
  w.putBytes(off + 80, libName, 8);
  w.putU8(off + 88, libKind);
}

bool fixtHeader::getImage(plat::ByteReader& r, std::size_t off) {
  // Values are gathered in locals and assigned after the last check, so a refused block leaves the
  // item unchanged.
  int16 sz = 0;
  uint16 fl = 0;
  int32 pos = 0;
  float f[6] = {};
  std::uint8_t t = 0, kind = 0, c[4] = {};
  char buf[89] = {};
  for (int i = 0; i < 89; ++i)
    if (!r.getU8(off + static_cast<std::size_t>(i), reinterpret_cast<std::uint8_t&>(buf[i]))) return false;
  if (!r.getI16(off, sz) || !r.getI32(off + 20, pos) || !r.getU16(off + 24, fl) || !r.getF32(off + 26, f[0]) ||
      !r.getF32(off + 30, f[1]) || !r.getU8(off + 38, t) || !r.getF32(off + 60, f[2]) || !r.getF32(off + 64, f[3]) ||
      !r.getF32(off + 68, f[4]) || !r.getF32(off + 72, f[5]) || !r.getU8(off + 88, kind))
    return false;
  for (int i = 0; i < 4; ++i) r.getU8(off + 76 + static_cast<std::size_t>(i), c[i]);
  for (float v : f)
    if (!saneSize(v, kMaxPlanExtent)) return false;
  if (sz < imageSize || sz > maxRecord || kind > 2) return false;
  size = sz, filePos = pos, flags = fl, depth = f[0], width = f[1], type = t, height = f[2];
  xScale = f[3], yScale = f[4], zScale = f[5], libKind = kind;
  std::memcpy(colours, c, 4);
  boundedCopy(position, buf + 2, sizeof position - 1);
  boundedCopy(name, buf + 12, 8);
  boundedCopy(descr, buf + 39, 20);
  boundedCopy(libName, buf + 80, 8);
  return true;
}

fixtHeader* fixtHeader::fromRecord(const std::uint8_t* rec, int len) {
  if (!rec || len < imageSize || len > maxRecord) return nullptr;
  plat::ByteReader r(rec, static_cast<std::size_t>(len));
  fixtHeader probe;
  if (!probe.getImage(r, 0) || probe.size != len) return nullptr;
  std::vector<std::uint8_t> d(rec + imageSize, rec + len);
  probe.drawing = d;
  bool ended = d.empty();
  if (!d.empty()) {
    // The drawing must parse whole and end with its 0.
    std::size_t at = 0;
    while (at + 2 <= d.size()) {
      const int n = i16At(&d[at]);
      if (n == 0) {
        // The closing 0 must be the last two bytes. fromPlanRecord therefore cuts off slack before
        // it calls this.
        ended = at + 2 == d.size();
        break;
      }
      compileLine cl;
      if (n < 5 || at + static_cast<std::size_t>(n) > d.size()) break;
      if (compileLine::lengthOf(i16At(&d[at + 2])) != 0 && !cl.parse(&d[at], n)) break;
      at += static_cast<std::size_t>(n);
    }
  }
  if (!ended) return nullptr;
  return cHeapNew(new fixtHeader(probe), 22);
}

int dispLow2(HDC hdc, pictIO& stream, const char* name) {
  int len = 0, drawn = 0;
  const std::uint8_t* rec;
  while ((rec = stream.readnext(len)) != nullptr) {
    compileLine r;
    // Records of an unknown kind are passed over uncounted, while a damaged record ends the
    // drawing.
    if (len >= 5 && compileLine::lengthOf(i16At(rec + 2)) == 0) continue;
    if (!r.parse(rec, len)) break;
    if (r.kind == compileLine::kCircle && r.v[2] < 0.5) {
      drawLabel(hdc, location(r.v[0], r.v[1]), name, 12);
    } else {
      dispLow3(hdc, r, nullptr);
    }
    ++drawn;
  }
  return drawn;
}
