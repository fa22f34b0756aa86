/*
 * Lays out, draws and stores blocks of text on a plan, with or without a leader arrow. Drawing and
 * the measuring of a block both go through breakLines, so they agree on where lines end. For the
 * file, image() puts the fields at fixed offsets and writeTextRecord adds a header and the
 * characters; setRecord reads the same fields back and changes the object only after its checks
 * have passed. The arrow class extends the base image and reader with its own fields behind the
 * shared ones. Items made with a position join the current plan's list, and the destructor takes
 * plain text out again.
 */
#include "items/textobj.h"

#include <algorithm>
#include <cmath>

#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/filebounds.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "geometry/vector.h"
#include "plan/plan.h"
#include "platform/bytes.h"
#include "shell/shelllink.h"

const char* textObj::fontName = "Arial";

static_assert(textObj::kMaxLength + 47 == pictIO::kMaxWrite && textObj::kMaxArrowLength + 85 == pictIO::kMaxWrite);

namespace {

// Null for any transform other than a devTrans, so the cast is made only when the class code
// allows it.
devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }

bool planWindow() { return wAp && wAp->kind == 1; }

// Widths count in 25ths of the character height: 50 units at size 6 are 12 inches.
int tableWidth(unsigned char c) { return fontclass::charWid[c]; }

// A stored text: the characters up to the terminator, which must lie inside the record.
bool recordChars(const std::uint8_t* rec, std::size_t size, std::size_t at, std::string& out) {
  if (at >= size) return false;
  std::size_t n = 0;
  while (at + n < size && rec[at + n] != 0) ++n;
  if (at + n >= size) return false;
  out.assign(reinterpret_cast<const char*>(rec + at), n);
  return true;
}

}  // namespace

// ---- Making and unmaking ----

textObj::textObj(const location& at, const std::string& s, float charSize) : location(at) {
  setText(s);
  size = charSize;
  // For size 6 this is 120 inches. The height stays 0 until a layout supplies it.
  width = 20 * charSize;
  if (plan* p = currentPlan()) p->textList.pAddStart(this);
}

textObj::~textObj() {
  // A copy held for pasting is in no list, so there is nothing to take out.
  if (cG && cG->pasteItem == this) return;
  // A room's label is forgotten by whoever deletes it (its room, or the text tool, which knows
  // the room); plain text leaves the plan's list.
  if (flags & roomLabelFlag) return;
  if (plan* p = currentPlan()) p->textList.pRem(this);
}

int16 textObj::which() const { return cc::textObj; }

void textObj::memCheck() { memCheckBlock(this, sizeof(textObj)); }

void textObj::setText(const std::string& s) {
  text = s;
  // The field has 16 bits, so the count stops at 32767.
  length = static_cast<int16>(std::min<std::size_t>(s.size(), 0x7FFF));
}

void textObj::copyFieldsTo(textObj& t) const {
  t.setlocation(x, y);
  t.text = text;
  t.length = length;
  t.size = size;
  t.width = width;
  t.height = height;
  t.spare1 = spare1;
  t.flags = flags;
  t.spare2 = spare2;
  t.spare3 = spare3;
}

lobject* textObj::copyItem() {
  if (!cG) return nullptr;
  if (cG->pasteItem) {
    lobject* old = cG->pasteItem;
    // Cleared before the delete, so that nothing running during it finds the dying item here.
    cG->pasteItem = nullptr;
    cHeapDelete(old);
  }
  // Even a text with arrow is held as plain text: the arrow points at something here only.
  textObj* t = cHeapNew(new textObj(), 2304);
  copyFieldsTo(*t);
  // The copy belongs to no room. With the flag left on, the destructor would skip taking it out of
  // a plan's list.
  t->flags &= static_cast<BYTE>(~roomLabelFlag);
  cG->pasteItem = t;
  cG->pasteState = -cmd::text;
  return t;
}

// ---- Line breaking and layout ----

std::vector<textObj::line> textObj::breakLines(const std::string& s, double w, double sz) {
  std::vector<line> lines;
  // The block's width in table units: 120 inches at size 6 give 500. A size of zero or less gives
  // 0, which puts each word on a line of its own.
  const double lim = sz > 0 ? std::trunc(25.0 * w / sz) : 0.0;
  // Clamped before the cast, because converting a double that does not fit a long is undefined.
  const long limit = std::isfinite(lim) ? static_cast<long>(std::clamp(lim, -2.0e9, 2.0e9)) : 0;
  const int n = static_cast<int>(s.size());
  // Reading past the end gives 0, so the end of the text closes the last line like any other stop.
  auto at = [&](int i) -> unsigned char { return i < n ? static_cast<unsigned char>(s[i]) : 0; };
  int b = 0;
  for (;;) {
    long sum = 0, sumAtBreak = 0;
    int lastBreak = -1, e = b, i = b;
    long measured = 0;
    for (;;) {
      const unsigned char c = at(i);
      if (c == ' ' || c == '\r' || c == 0) {
        // The sum is tested only where a word ends. With a limit of 500 and words ending at 300
        // and 560, the line goes back to the blank at 300 and takes that width, without the blank
        // itself.
        if (sum > limit) {
          // A single word wider than the block stays whole on its line.
          e = lastBreak >= 0 ? lastBreak : i;
          measured = lastBreak >= 0 ? sumAtBreak : sum;
          break;
        }
        if (c != ' ') {
          e = i;
          measured = sum;
          break;
        }
        lastBreak = i;
        sumAtBreak = sum;
      }
      sum += tableWidth(c);
      ++i;
    }
    lines.push_back(line{b, e - b, measured});
    if (at(e) == 0) return lines;
    // The line ended on a blank or a CR, so this skip moves forward at least one character and the
    // outer loop must finish. At most one LF is taken, so a second CR LF gives an empty line. An
    // LF without a CR does not break a line.
    int j = e;
    while (j < n) {
      const char c = s[j];
      if (c == ' ' || c == '\r') {
        ++j;
      } else {
        if (c == '\n') ++j;
        break;
      }
    }
    b = j;
  }
}

// The rectangle follows the widest line, not the block's width, and is 1 percent wider than it.
// The anchor is the middle of the top edge and y falls downwards: two lines at size 6 reach 2.5 *
// 1.5244 * 6, about 22.9 inches, below it.
void textObj::setUpRect(tagFRECT& r) {
  const std::vector<line> lines = breakLines(text, width, size);
  long most = 0;
  for (const line& l : lines) most = std::max(most, l.units);
  const double w = most * static_cast<double>(size) / 25.0;
  r.left = x - 0.505 * w;
  r.right = x + 0.505 * w;
  r.top = y;
  r.bottom = y - (static_cast<double>(lines.size()) + 0.5) * 1.5244 * size;
}

// Works from the stored width and height, so these must be up to date. Without a plan window or a
// devTrans, r keeps its old contents.
void textObj::setRect(RECT& r) {
  devTrans* t = view();
  if (!planWindow() || !t) return;
  const location a = t->toDev(location(x - width / 2.0, y));
  const location b = t->toDev(location(x + width / 2.0, y - height));
  r.left = static_cast<LONG>(std::trunc(a.x - 1));
  r.top = static_cast<LONG>(std::trunc(a.y));
  r.right = static_cast<LONG>(std::trunc(b.x + 1));
  // A further tenth on the right: 40 to 240 becomes 40 to 260.
  r.right += (r.right - r.left) / 10;
  r.bottom = static_cast<LONG>(std::trunc(b.y));
}

// ---- Drawing ----

void textObj::drawText(HDC hdc) {
  plan* p = currentPlan();
  genTrans* t = conv;
  const vector east(1.0, 0.0, 1.0, 1);
  const int kind = (flags & roomLabelFlag) ? kindRoomLabels : kindText;
  fontclass f(hdc, fontName, PS_SOLID, p ? p->getColor(kind) : 0, R2_NOTXORPEN, &east, size,
              t ? t->devOvrLog() : 1.0);
  const double step = 3.1 * std::fabs(f.halfHeight);
  location at(x - width / 2.0, y);
  if (!hdc) {
    if (!dxfOut) return;
    // DXF text stands on its insertion point by default, so the first line starts one step below
    // the block's top.
    at.y -= step;
  }
  for (const line& l : breakLines(text, width, size)) {
    if (hdc) {
      // TextOut gets 0, 0, so the place of the line comes from this call.
      moveToLoc(hdc, at);
      if (l.count > 0) TextOut(hdc, 0, 0, text.c_str() + l.start, l.count);
    } else if (l.count > 0) {
      DXFText(at, 0.75 * step, 0.0, text.c_str() + l.start, l.count);
    }
    // Empty lines take their step too, which keeps blank lines visible.
    at.y -= step;
  }
  if (which() == cc::textArrow) static_cast<textArrow*>(this)->drawArrow(hdc);
}

void textObj::draw(HDC hdc) { drawText(hdc); }

// ---- Records ----

std::vector<std::uint8_t> textObj::image() const {
  // Offsets count from the image's start, which is byte 4 of the record, so setRecord looks four
  // bytes further on: x is at 2 here and at 6 there.
  plat::ByteWriter w(kImageSize);
  w.putF64(2, x);
  w.putF64(10, y);
  w.putI16(22, length);
  w.putF32(24, size);
  w.putF32(28, width);
  w.putF32(32, height);
  w.putI16(36, spare1);
  w.putU8(38, flags);
  w.putU8(39, spare2);
  w.putI16(40, spare3);
  return w.take();
}

bool textObj::setRecord(const std::uint8_t* rec, std::size_t sz) {
  plat::ByteReader r(rec, sz);
  double ax = 0, ay = 0;
  int16 stored = 0, s1 = 0, s3 = 0;
  float cs = 0, wd = 0, ht = 0;
  uint8_t fl = 0, s2 = 0;
  // The characters follow the image, so they start at byte 46 for plain text and at 84 for a text
  // with arrow.
  const std::size_t textAt = 4 + (which() == cc::textArrow ? textArrow::kImageSize : kImageSize);
  std::string s;
  if (!(r.getF64(6, ax) && r.getF64(14, ay) && r.getI16(26, stored) && r.getF32(28, cs) && r.getF32(32, wd) &&
        r.getF32(36, ht) && r.getI16(40, s1) && r.getU8(42, fl) && r.getU8(43, s2) && r.getI16(44, s3)))
    return false;
  // Written as a negated test so that a size that is not a number is refused too.
  if (!saneCoord(ax) || !saneCoord(ay) || !(cs > 0) || !saneSize(cs, 10000.0) ||
      !saneSize(wd, 4 * kMaxPlanExtent) || !saneSize(ht, 4 * kMaxPlanExtent) || stored < 0)
    return false;
  if (!recordChars(rec, sz, textAt, s)) return false;
  // The stored length counts the characters; a text that runs on past it is cut to it.
  if (s.size() > static_cast<std::size_t>(stored)) s.resize(static_cast<std::size_t>(stored));
  setlocation(ax, ay);
  // Sets length from the characters really found, so a stored count of 20 over 12 characters
  // becomes 12.
  setText(s);
  size = cs;
  width = wd;
  height = ht;
  spare1 = s1;
  flags = fl;
  spare2 = s2;
  spare3 = s3;
  return true;
}

namespace {

// One record: size, class code, the object's image from its byte 4, the text and its zero.
void writeTextRecord(pictIO& io, int code, const std::vector<std::uint8_t>& img, const std::string& s) {
  // Five characters of plain text make 4 + 42 + 5 + 1 = 52 bytes. Nothing is put in the last byte,
  // so the buffer must start out zeroed for the text to end.
  const std::size_t size = 4 + img.size() + s.size() + 1;
  plat::ByteWriter w(size);
  w.putI16(0, static_cast<int>(size));
  w.putI16(2, code);
  w.putBytes(4, img.data(), img.size());
  w.putBytes(4 + img.size(), s.data(), s.size());
  io.write(reinterpret_cast<const char*>(w.data().data()), static_cast<int>(size));
}

}  // namespace

void textObj::write(pictIO& io) {
  // A text longer than its record can hold was cut when it was made; cut here too, so the file
  // never holds a record its reader would refuse.
  const std::string s = text.substr(0, kMaxLength);
  std::vector<std::uint8_t> img = image();
  // image() holds the uncut length, so the count is replaced, low byte first: 1989 is stored as C5
  // 07.
  img[22] = static_cast<std::uint8_t>(s.size() & 0xFF);
  img[23] = static_cast<std::uint8_t>(s.size() >> 8);
  writeTextRecord(io, cc::textObj, img, s);
}

// The longer image leaves fewer characters: 4 + 80 + 1951 + 1 is the full 2036 bytes.
void textArrow::write(pictIO& io) {
  const std::string s = text.substr(0, kMaxArrowLength);
  std::vector<std::uint8_t> img = image();
  img[22] = static_cast<std::uint8_t>(s.size() & 0xFF);
  img[23] = static_cast<std::uint8_t>(s.size() >> 8);
  writeTextRecord(io, cc::textArrow, img, s);
}

// ---- Text with arrow ----

textArrow::textArrow(const location& at, const std::string& s, float charSize) : textObj(at, s, charSize) {
  spare5 = 1;
}

textArrow::~textArrow() = default;

int16 textArrow::which() const { return cc::textArrow; }

void textArrow::memCheck() { memCheckBlock(this, sizeof(textArrow)); }

lobject* textArrow::copyItem() { return textObj::copyItem(); }

// Picks the side of the block facing the next point of the leader: the tip when straight,
// otherwise the bend. With x 100 and width 40 the half is 22, so a point left of 78 starts the
// leader at 76 and one right of 122 at 122. Between them it starts 4 inches above or below the
// block.
location textArrow::getStartLoc() const {
  const floatLoc& p = straight ? tip : bend;
  const double mid = y - height / 2.0, half = width / 2.0 + 2;
  if (p.x < x - half) return location(x - half - 2, mid);
  if (p.x > x + half) return location(x + half, mid);
  if (p.y > mid) return location(x, y + 4);
  return location(x, y - height - 4);
}

void textArrow::drawArrow(HDC hdc) {
  const location s = getStartLoc(), b(bend), t(tip);
  drawLine(hdc, s, b);
  drawLine(hdc, b, t);
  const double dx = t.x - b.x, dy = t.y - b.y, len = std::hypot(dx, dy);
  // With bend and tip in one place the last leg has no direction, so no head is drawn.
  if (!(len > 0)) return;
  const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
  // The two strokes of the head start one character height back from the tip and half a height to
  // either side.
  const location base(t.x - ux * size, t.y - uy * size);
  drawLine(hdc, location(base.x + nx * size / 2, base.y + ny * size / 2), t);
  drawLine(hdc, location(base.x - nx * size / 2, base.y - ny * size / 2), t);
}

void textArrow::tdrawArrow(HWND w, int flag) {
  HDC dc = GetDC(w);
  if (!dc) return;
  plan* p = currentPlan();
  const COLORREF c = flag ? (cG ? cG->tempPenColor : 0) : (p ? p->getColor(kindText) : 0);
  HPEN pen = CreatePen(PS_SOLID, 1, c);
  HGDIOBJ old = pen ? SelectObject(dc, pen) : nullptr;
  // In this mode drawing the same leader again in the same colour takes it off the window.
  const int rop = SetROP2(dc, R2_NOTXORPEN);
  drawArrow(dc);
  SetROP2(dc, rop);
  if (pen) {
    // The pen has to leave the device context first, since GDI does not delete a selected one
    // properly.
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  ReleaseDC(w, dc);
}

// Needs the block's width and height already laid out. With x 200 and width 120, c is 24, which
// puts the bend at 116 and the tip at 92.
void textArrow::initArrow() {
  const double c = std::min(width / 2.0, 24.0);
  bend = floatLoc{static_cast<float>(x - width / 2.0 - c), static_cast<float>(y - height / 2.0)};
  tip = floatLoc{static_cast<float>(x - width / 2.0 - 2 * c), static_cast<float>(y - height / 2.0)};
  straight = 1;
}

std::vector<std::uint8_t> textArrow::image() const {
  std::vector<std::uint8_t> img = textObj::image();
  plat::ByteWriter w(kImageSize);
  // The base fields keep their offsets at the front, which lets textObj::setRecord read both kinds
  // of record.
  w.putBytes(0, img.data(), img.size());
  w.putF32(42, tip.x);
  w.putF32(46, tip.y);
  w.putF32(50, bend.x);
  w.putF32(54, bend.y);
  w.putF32(58, spareLoc1.x);
  w.putF32(62, spareLoc1.y);
  w.putF32(66, spareLoc2.x);
  w.putF32(70, spareLoc2.y);
  w.putI16(74, straight);
  w.putI16(76, spare4);
  w.putI16(78, spare5);
  return w.take();
}

bool textArrow::setRecord(const std::uint8_t* rec, std::size_t sz) {
  plat::ByteReader r(rec, sz);
  float f[8] = {};
  int16 st = 0, s4 = 0, s5 = 0;
  for (int i = 0; i < 8; ++i)
    if (!r.getF32(46 + 4 * i, f[i]) || !std::isfinite(f[i])) return false;
  if (!r.getI16(78, st) || !r.getI16(80, s4) || !r.getI16(82, s5)) return false;
  // Only tip and bend must lie within the plan's range; the two spare points need only be finite.
  for (int i = 0; i < 4; ++i)
    if (!saneCoord(f[i])) return false;
  // Comes after the arrow's own checks because it changes the object when it succeeds.
  if (!textObj::setRecord(rec, sz)) return false;
  tip = floatLoc{f[0], f[1]};
  bend = floatLoc{f[2], f[3]};
  spareLoc1 = floatLoc{f[4], f[5]};
  spareLoc2 = floatLoc{f[6], f[7]};
  straight = st ? 1 : 0;
  spare4 = s4;
  // The stored value is read only to show that the record reaches that far; the object takes 1.
  spare5 = 1;
  (void)s5;
  return true;
}
