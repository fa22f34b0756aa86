/*
 * Gives three small figures what sets them apart from the line or box they derive from. Each
 * answers its class code, which the drawing file stores and later uses to choose the class to
 * build. The north pointer and page frame draw themselves, while the dimension line is only
 * carried through the file. The view and the current picture are looked up at each call, and
 * either may be absent.
 */
#include "CADN/cadfigures.h"

#include "CADN/picture.h"
#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "platform/bytes.h"

// --- north pointer ---

northPoint::northPoint(const pvector& v) : line(v) {}

int16 northPoint::which() const { return cc::northPoint; }

cadObjectC* northPoint::makeCopy() { return nullptr; }

void northPoint::draw(HDC hdc) {
  // The arrow (a closed head, the shaft and a notched tail), in hundredths of the length.
  static const int arrow[][2] = {{87, 0},  {82, -6}, {100, 0}, {82, 6},  {87, 0},   {27, 0},
                                 {20, 6},  {0, 6},   {7, 0},   {0, -6},  {20, -6},  {27, 0}};
  // The letter, upright whatever the pointer's direction: (along y, along x).
  static const int letter[][2] = {{-9, -5}, {9, -5}, {-9, 5}, {9, 5}};
  const location S(location::x, location::y);
  const vector u = unitVector(), R = unitVectRight();
  const double k = length / 100;
  // Maps (along, across) in hundredths to plan inches: at length 50, k is 0.5, so {82, 6} lies 41
  // along and 3 to the R side.
  auto at = [&](int a, int b) { return S + u * (a * k) + R * (b * k); };
  for (std::size_t i = 1; i < sizeof arrow / sizeof arrow[0]; ++i)
    cadDrawLine(hdc, at(arrow[i - 1][0], arrow[i - 1][1]), at(arrow[i][0], arrow[i][1]));
  const location P = S + u * (130 * k);
  auto letterAt = [&](int i) { return location(P.x + letter[i][1] * k, P.y + letter[i][0] * k); };
  for (int i = 1; i < 4; ++i) cadDrawLine(hdc, letterAt(i - 1), letterAt(i));
}

void northPoint::setRect(RECT& r) {
  devTrans* view = cadView();
  if (!view) return;
  const location S(location::x, location::y);
  tagFRECT f;
  // The letter's centre is 1.3 lengths out and it reaches 0.09 further when the pointer runs along
  // y, hence 1.4.
  view->lSetRect2(f, S, S + unitVector() * (1.4 * length), 0.1 * length);
  cadRectFromDev(r, f);
}

// --- CAD dimension line ---

dimenLine2::dimenLine2() { length = 0.0; }

dimenLine2::dimenLine2(const pvector&) {}

dimenLine2::~dimenLine2() {
  // Allocated as an array by picture::readObject, so it must be freed as one.
  if (marks) cHeapDeleteArray(marks);
}

int16 dimenLine2::which() const { return cc::dimenLine2; }

void dimenLine2::draw(HDC) {}

void dimenLine2::concentric(double) {}

cadObjectC* dimenLine2::makeCopy() { return nullptr; }

void dimenLine2::wdraw(HDC, int) {}

void dimenLine2::putImage(plat::ByteWriter& w, std::size_t off) const {
  line::putImage(w, off);
  w.putI16(off + dimWord1Offset, dimWord1);
  w.putI16(off + dimWord2Offset, dimWord2);
  // An address means nothing on disk; write() appends the mark bytes after the image instead.
  w.putI32(off + marksOffset, 0);
  w.putI16(off + markCountOffset, markCount);
  w.putI16(off + dimWord3Offset, dimWord3);
  w.putI16(off + dimWord4Offset, dimWord4);
  w.putI16(off + dimWord5Offset, dimWord5);
}

// --- page frame ---

pictframe::pictframe() { lineColor = 12; }

pictframe::pictframe(const pvector& axis, double h) : box(axis, h) { lineColor = 12; }

pictframe::~pictframe() {
  if (picture* pic = cadPicture())
    if (pic->frame == this) pic->frame = nullptr;
}

int16 pictframe::which() const { return cc::pictframe; }

void pictframe::draw(HDC hdc) {
  picture* pic = cadPicture();
  // A hidden frame stays in the figure list and is still saved.
  if (pic && (pic->showFlags & 0x40)) box::draw(hdc);
}
