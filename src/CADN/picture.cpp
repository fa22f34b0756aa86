/*
 * Keeps a plan's drafting figures and reference points, finds the figure nearest a plan location,
 * draws them and packs the drawing's own fields into a binary image. The figure list can have
 * empty slots, so the loops over it test each entry. A hit test with a location also remembers the
 * second nearest figure, which a later call without a location answers. The cadDraw functions
 * either draw on the device or, for the display-list handle, append records to loWrite, which has
 * to be set first or nothing is recorded.
 */
#include "CADN/picture.h"

#include <cmath>
#include <vector>

#include "CADN/cadfigures.h"
#include "CADN/line.h"
#include "CADN/point.h"
#include "CADN/polyline.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/pictio.h"
#include "platform/bytes.h"

pictIO* picture::loWrite = nullptr;
int16 picture::mState = cadEdit::concentric;
int16 picture::mErase = 1;
int16 picture::mRangle = 1;
int16 picture::mPoly = 0;
int16 picture::mRotPt = 0;
// In sixteenths of an inch, so plan windows start with a 1 inch grid and the print layout with
// 1/16 inch.
int16 picture::mGrid[2] = {16, 1};
int16 picture::gI = 0;
double picture::mConJump = 0.0;
double picture::mRotJump = 0.0;
BYTE picture::gSnapType = 1;
double picture::gSnapDist = 1.0;
int16 picture::mSpecial = 0;
cadObjectC* (*picture::readLayoutBox)(pictIO& io, const std::uint8_t* rec, int len) = nullptr;
bool (*picture::keptInFile)(cadObjectC* f) = nullptr;

picture::picture(int capacity) : figures(capacity) { setDefaults(); }

picture::~picture() { clear(); }

int16 picture::which() const { return cc::picture; }

void picture::setDefaults() {
  scale[0] = scale[1] = 1.0;
  // Sets bits 0x02, 0x08 and 0x10, so by default findObject can hit north pointers (0x10), but
  // neither dimension lines (0x04) nor the page frame (0x40).
  showFlags = 0x1A;
  fileName.clear();
  reserved1 = reserved2 = 0;
  currPoint = nullptr;
  north = 324000;
  frame = nullptr;
}

void picture::clear() {
  // The remembered runner-up points into the list deleted next, so it is dropped first; currPoint
  // and, through setDefaults, frame are reset for the same reason.
  runnerUp = nullptr;
  runnerPart = nullptr;
  figures.deleteList();
  points.deleteList();
  currPoint = nullptr;
  setDefaults();
}

void picture::addA(cadObjectC* f) {
  if (!f) return;
  figures.pAdd(f);
  cadNoteChange();
}

void picture::removeA(cadObjectC* f) {
  if (!f) return;
  // Forgets the runner-up before its figure leaves the list, so that no later hit test answers
  // with it.
  if (f == runnerUp) runnerUp = nullptr, runnerPart = nullptr;
  if (figures.pRem(f) >= 0) cadNoteChange();
}

void picture::setMin(devTrans* view, int gridIndex) {
  gI = static_cast<int16>(gridIndex);
  if (!view) return;
  const double perInch = view->devOvrLog();
  // The hit distance is one hundredth of the view's width in plan inches: 800 device units at 2
  // per inch span 400 inches and give 4. Zooming in therefore makes picking finer. A zero scale
  // gives no finite value, and the previous distance stays.
  const double d = view->devWidth / perInch * 0.01;
  if (std::isfinite(d) && d > 0.0) gSnapDist = d;
}

void picture::setRect(RECT& r) {
  bool any = false;
  RECT u{};
  for (int i = 0; i <= figures.lastSlot(); ++i) {
    lobject* o = figures.at(i);
    if (!o) continue;
    RECT fr;
    static_cast<cadObjectC*>(o)->setRect(fr);
    if (!any) {
      u = fr;
      any = true;
    } else {
      u.left = std::min(u.left, fr.left), u.top = std::min(u.top, fr.top);
      u.right = std::max(u.right, fr.right), u.bottom = std::max(u.bottom, fr.bottom);
    }
  }
  // With no figures r keeps what the caller put in it, so callers must set it beforehand.
  if (any) r = u;
}

cadObjectC* picture::findObject(const location* loc, const cadObjectC* except, double& dist, whichEnd& end,
                                line** part, int kind) {
  dist = gSnapDist;
  end = static_cast<whichEnd>(3);
  if (!loc) {
    // The runner-up may have gone since; only a figure still in the drawing is answered.
    cadObjectC* r = runnerUp && figures.position(runnerUp) >= 0 ? runnerUp : nullptr;
    line* p = r ? runnerPart : nullptr;
    // A part counts only while it is still a member of the polyline; otherwise the figure is
    // answered without a part.
    if (p && (r->which() != cc::polyLine || static_cast<polyLine*>(r)->members.position(p) < 0)) p = nullptr;
    if (r) dist = runnerDist, end = runnerEnd;
    if (part) *part = p;
    return r;
  }
  runnerUp = nullptr;
  runnerEnd = static_cast<whichEnd>(3);
  runnerDist = gSnapDist;
  runnerPart = nullptr;
  cadObjectC* best = nullptr;
  line* bestPart = nullptr;
  for (int i = 0; i <= figures.lastSlot(); ++i) {
    cadObjectC* f = static_cast<cadObjectC*>(figures.at(i));
    if (!f || f == except) continue;
    whichEnd fe = static_cast<whichEnd>(3);
    line* fp = nullptr;
    const double d = f->DistToLoc(*loc, fe, &fp);
    // Keeps |dist| <= |runnerDist|, both starting at gSnapDist. With a limit of 1.0 and figures at
    // 0.5, 0.2 and 0.3, the first becomes best, the second pushes it down to runner-up, and the
    // third replaces that runner-up. On equal distances the earlier slot wins. Distances may be
    // negative, hence the absolute values.
    if (!(std::fabs(d) < std::fabs(runnerDist))) continue;
    const int code = f->which();
    if (code == cc::northPoint && !(showFlags & 0x10)) continue;
    if (code == cc::dimenLine2 && !(showFlags & 0x04)) continue;
    const bool isFrame = static_cast<cadObjectC*>(frame) == f;
    if (isFrame && !(showFlags & 0x40)) continue;
    const bool special = code == cc::northPoint || code == cc::dimenLine2 || isFrame;
    // Kind 0 accepts every figure, 1 only north pointers, dimension lines and the page frame, 2
    // only the others; any other value rejects all.
    if (kind == 1 ? !special : kind == 2 ? special : kind != 0) continue;
    if (std::fabs(d) < std::fabs(dist)) {
      // The old best moves down with its distance, end and part together, before the new one
      // overwrites them.
      if (best) runnerUp = best, runnerDist = dist, runnerEnd = end, runnerPart = bestPart;
      best = f, dist = d, end = fe, bestPart = fp;
    } else {
      runnerUp = f, runnerDist = d, runnerEnd = fe, runnerPart = fp;
    }
  }
  if (part) *part = bestPart;
  return best;
}

void picture::drawPict(HDC hdc, RECT r, int printing) {
  for (int i = 0; i <= figures.lastSlot(); ++i) {
    cadObjectC* f = static_cast<cadObjectC*>(figures.at(i));
    if (!f) continue;
    const int code = f->which();
    if (printing && code == cc::pictframe) continue;
    // Lines and arcs that have an owner are not drawn from this list.
    if ((code == cc::line || code == cc::arcc || code == cc::cirArc) && static_cast<line*>(f)->owner) continue;
    RECT fr;
    f->setRect(fr);
    if (fr.left < r.right && r.left < fr.right && fr.top < r.bottom && r.top < fr.bottom) f->adraw(hdc);
  }
  if (printing) return;
  plistScan s(points);
  while (lobject* o = s.next()) o->draw(hdc);
}

void picture::zeroFrame() {
  devTrans* view = cadView();
  if (!frame) return;
  // A copy, because the frame's own position may change in the loop below, while the view shift
  // still needs the old one.
  const location start(frame->location::x, frame->location::y);
  const vector v = location(0.0, 0.0) - start;
  for (int i = 0; i <= figures.lastSlot(); ++i) {
    cadObjectC* f = static_cast<cadObjectC*>(figures.at(i));
    if (f) f->move(v);
  }
  if (!view) return;
  // Both points are converted before the view changes. Shifting it by their difference makes up
  // for the move, so the figures stay where they were on screen: a frame at (120, 48) moves to the
  // origin, and the origin then shows where (120, 48) did.
  const location d0 = view->toDev(start), d1 = view->toDev(location(0.0, 0.0));
  view->toDevT.settrans(tTranslate, d0.x - d1.x, d0.y - d1.y);
  view->setMatrices();
}

void picture::putImage(plat::ByteWriter& w, std::size_t off) const {
  box::putImage(w, off);
  w.putF64(off + unsetOffset, unset[0]);
  w.putF64(off + unsetOffset + 8, unset[1]);
  w.putF64(off + scaleOffset, scale[0]);
  w.putF64(off + scaleOffset + 8, scale[1]);
  w.putU16(off + showFlagsOffset, showFlags);
  // The figure list: class-table word, capacity, next free, highest slot, array, last word.
  w.putI16(off + figuresOffset, 0);
  w.putI16(off + figuresOffset + 2, figures.capacity());
  w.putI16(off + figuresOffset + 4, figures.nextFree());
  w.putI16(off + figuresOffset + 6, figures.lastSlot());
  // The array address means nothing outside memory, so zero is stored. The list takes 14 bytes in
  // all, from offset 106 up to the points at 120.
  w.putI32(off + figuresOffset + 8, 0);
  w.putI16(off + figuresOffset + 12, 0);
  w.putI32(off + pointsOffset, 0);
  w.putI32(off + currPointOffset, 0);
  w.putI16(off + reserved1Offset, reserved1);
  // Stored as index plus one, so that 0 can mean no frame while slot 0 stays usable.
  w.putI32(off + frameOffset, frame ? frame->listIndex + 1 : 0);
  w.putChars(off + fileNameOffset, fileName, fileNameSize);
  w.putI16(off + reserved2Offset, reserved2);
  w.putI32(off + northOffset, north);
}

// --- drawing primitives ---

namespace {
void record(int type, std::initializer_list<double> values) {
  if (!picture::loWrite) return;
  plat::ByteWriter w;
  // The length counts the whole record: 5 bytes of length, type and a zero byte, then 4 per value.
  // A line with four coordinates takes 21 bytes, an arc with seven values 33.
  w.i16(static_cast<int>(5 + 4 * values.size())).i16(type).u8(0);
  for (double v : values) w.f32(static_cast<float>(v));
  picture::loWrite->write(reinterpret_cast<const char*>(w.data().data()), static_cast<int>(w.size()));
}
}  // namespace

void cadDrawLine(HDC hdc, const location& a, const location& b) {
  if (isDisplayList(hdc)) return record(cc::line, {a.x, a.y, b.x, b.y});
  drawLine(hdc, a, b);
}

void cadDrawArc(HDC hdc, const location& centre, double radius, const location& start, const location& end) {
  if (isDisplayList(hdc)) return record(cc::arcc, {start.x, start.y, end.x, end.y, centre.x, centre.y, radius});
  drawArc(hdc, centre, radius, start, end);
}

void cadDrawCircle(HDC hdc, const location& centre, double radius, int pattern, int colour) {
  // Pattern and colour are not part of the record; the same holds for boxes.
  if (isDisplayList(hdc)) return record(cc::circle, {centre.x, centre.y, radius});
  drawCircle(hdc, centre, radius, pattern, colour);
}

void cadDrawBox(HDC hdc, const location& start, const location& end, double height, double radius, int pattern,
                int colour) {
  if (isDisplayList(hdc)) return record(cc::box, {start.x, start.y, end.x, end.y, height, radius});
  logBox(hdc, start, end, height, radius, pattern, colour);
}

void logBox(HDC hdc, const location& a, const location& b, double height, double radius, int pattern, int colour) {
  vector v = b - a;
  const double h = height / 2;
  const vector L = v.unitVectLeft(), R = v.unitVectRight(), u = v.unitVector();
  if (radius <= 0) {
    // The corners run round the outline from the left of a, as both the fill and the four sides
    // need. For a centre line (0,0) to (10,0) and height 4 they are (0,2), (0,-2), (10,-2) and
    // (10,2).
    const location q1 = a + L * h, q2 = a + R * h, q3 = q2 + v, q4 = q1 + v;
    if (pattern != 255) {
      const location q[4] = {q1, q2, q3, q4};
      fillPoly(hdc, q, 4, pattern, colour);
    }
    drawLine(hdc, q1, q2);
    drawLine(hdc, q2, q3);
    drawLine(hdc, q3, q4);
    drawLine(hdc, q4, q1);
    return;
  }
  location nearA[2], nearB[2];
  for (int k = 0; k < 2; ++k) {
    const double s = k == 0 ? 1.0 : -1.0;
    // Traces one long side with its two corners, s mirroring it to the other side. For (0,0) to
    // (10,0), height 4 and radius 1, the left pass gives p1 (0,1), c1 (1,1), p2 (1,2), p3 (9,2),
    // c2 (9,1) and p4 (10,1).
    const location p1 = a + L * (s * (h - radius));
    const location c1 = p1 + u * radius;
    const location p2 = c1 + L * (s * radius);
    const location p3 = p2 + u * (v.length - 2 * radius);
    const location c2 = p3 + R * (s * radius);
    const location p4 = c2 + u * radius;
    // Arcs run counter-clockwise: on the left side from the long side round to the short one.
    if (k == 0) {
      drawArc(hdc, c1, radius, p2, p1);
      drawLine(hdc, p2, p3);
      drawArc(hdc, c2, radius, p4, p3);
    } else {
      // Mirroring reverses the turning sense, so the arc ends are swapped against the left side.
      drawArc(hdc, c1, radius, p1, p2);
      drawLine(hdc, p2, p3);
      drawArc(hdc, c2, radius, p3, p4);
    }
    nearA[k] = p1, nearB[k] = p4;
  }
  // The short sides join the arc ends that the two passes left behind.
  drawLine(hdc, nearA[0], nearA[1]);
  drawLine(hdc, nearB[0], nearB[1]);
}

void fillPoly(HDC hdc, const location* pts, int n, int pattern, int colour) {
  devTrans* view = cadView();
  if (!view || !hdc || isDisplayList(hdc) || n < 3) return;
  std::vector<POINT> dev(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const location d = view->toDev(pts[i]);
    dev[static_cast<std::size_t>(i)] = POINT{trunc32(d.x), trunc32(d.y)};
  }
  const COLORREF rgb = graphics::getColor(colour);
  HBRUSH brush = pattern > 15 ? CreateSolidBrush(rgb) : CreateHatchBrush(pattern, rgb);
  const int level = SaveDC(hdc);
  // Without a pen only the interior is painted; logBox draws the outline itself afterwards.
  SelectObject(hdc, GetStockObject(NULL_PEN));
  if (brush) SelectObject(hdc, brush);
  Polygon(hdc, dev.data(), n);
  // Takes the brush out of the device context first, since GDI must not delete an object that is
  // still selected.
  RestoreDC(hdc, level ? level : -1);
  if (brush) DeleteObject(brush);
}
