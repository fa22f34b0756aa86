/*
 * Builds, measures, saves and reads dimension lines, including the temporary ones. dimenLoad
 * gathers the walls a line crosses, and for some modes the openings of walls parallel to it, as
 * marks; it sorts them along the line, trims the line to the outer ones and settles those that lie
 * close together. setMark and setExt supply the extension and face offset of a mark. In a file,
 * record and readRecord replace a mark's pointer by a wall or opening number. kind steers
 * lifetime: a line of kind 2 holds its marks within itself and is not taken from any list when
 * destroyed.
 */
#include "plan/dimenline.h"

#include "geometry/filebounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "CADN/editgen.h"
#include "geometry/alist.h"
#include "geometry/dimennum.h"
#include "geometry/filebounds.h"
#include "geometry/messages.h"
#include "items/door.h"
#include "items/opening.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "platform/bytes.h"
#include "shell/shelllink.h"

std::string& dimenLine::fontName = dimenFontName;

namespace {

constexpr double kBeyondEnds = 12.0;  // a wall this far past an end of the stroke is still marked
// Marks nearer to each other than this are settled in dimenLoad; two exactly 4 apart both stand.
constexpr double kMergeGap = 3.99;

// Cuts toward zero, so -3.7 gives -3.
int trunc16(double v) { return static_cast<int>(std::trunc(v)); }

// A curved wall does not count here, so it gets no preference over an opening when close marks are
// settled.
bool isStraightWall(const lobject* o) { return o && o->which() == cc::wall; }
bool isOpeningCode(int c) { return c >= cc::door && c <= cc::pierO; }

// The candidates of one gathering; a full store refuses further entries instead of overrunning.
class markStore {
 public:
  int count() const { return n_; }
  bool add(const dimenMark& m) {
    if (n_ >= dimenLine::candidateStore) return false;
    items_[n_++] = m;
    return true;
  }
  dimenMark* begin() { return items_.data(); }
  dimenMark* end() { return items_.data() + n_; }
  dimenMark& operator[](int i) { return items_[i]; }

 private:
  std::array<dimenMark, dimenLine::candidateStore> items_{};
  int n_ = 0;
};

}  // namespace

// Lines of kind 0 have a display bit of their own.
unsigned dimenShowFlag(int kind) { return kind == 0 ? 0x2u : 0x1u; }

dimenLine::dimenLine() = default;

dimenLine::dimenLine(const location& a, const location& b, int code) : pvector(a, b, code) {}

dimenLine::dimenLine(const location& a, const location& b, double r, int code, int mode) : pvector(a, b, code) {
  kind = 1;
  reach = static_cast<int16>(std::clamp(std::trunc(r), -32768.0, 32767.0));
  // The line enters the plan's list only when at least two marks were found; otherwise no list
  // holds it and it stays with the caller.
  if (length >= 1.0 && dimenLoad(mode)) {
    if (plan* pl = currentPlan()) pl->dimenList.pAddStart(this);
  }
}

dimenLine::~dimenLine() {
  if (kind != 2) {
    // Erased first, because draw still needs the marks that are freed next.
    if (shownInCurrent() && wAp->hWnd) wdraw(wAp->hWnd, bFalse);
  }
  setMarks(nullptr, 0);
  if (kind == 2) return;
  if (plan* pl = currentPlan()) pl->dimenList.pRem(this);
  if (editGen::currentEdit) editGen::currentEdit->dimens.pRem(this);
}

// Takes over m, which must be null or an array from cHeapNew. The old array is freed first if the
// line owns it, so m must not be that same array.
void dimenLine::setMarks(dimenMark* m, int n) {
  if (marks && ownsMarks_) cHeapDeleteArray(marks);
  marks = m;
  numMarks = static_cast<int16>(n);
  ownsMarks_ = true;
}

int16 dimenLine::which() const { return cc::dimenLine; }

void dimenLine::memCheck() {
  memCheckBlock(this, sizeof(dimenLine));
  if (numMarks < 0 || (numMarks > 0 && !marks)) error(11115);
}

bool dimenLine::shownInCurrent() const {
  if (kind == 2 || !wAp || wAp->kind != 1) return false;
  return (wAp->displayed & dimenShowFlag(kind)) != 0;
}

// ---- marks of a line ----

int dimenLine::dimenLoad(int mode) {
  // The old marks go at once, so a return before the new array is set leaves the line without
  // marks.
  setMarks(nullptr, 0);
  plan* pl = currentPlan();
  if (!pl) return 0;
  // Absolute codes let a wall match whichever way it was drawn.
  const int P = std::abs(perpen());
  const int ownCode = std::abs(static_cast<int>(angle));
  const double len = length;
  markStore cand;

  // The first pass leaves out crossing walls flagged wfNoLocate. The second admits them and runs
  // only when the first ended with fewer than two candidates.
  for (int pass = 0; pass < 2; ++pass) {
    plistScan s(pl->wallList);
    while (lobject* o = s.next()) {
      // Tested once per wall, so the openings of one wall can pass this limit; the store's own
      // limit then stops them.
      if (cand.count() >= candidateLimit) break;
      const int wc = o->which();
      if (wc != cc::wall && wc != cc::curveWall) continue;
      wall* w = static_cast<wall*>(o);
      const int code = std::abs(static_cast<int>(w->getAngle()));
      if (code == P) {
        if (pass == 0 && (w->wallFlags & wfNoLocate)) continue;
        int parallel = 0;
        const location c = cross(*w, parallel);
        if (parallel) continue;
        const double t = distAlong(startEnd, c);
        if (t < -kBeyondEnds || t > len + kBeyondEnds) continue;
        const int x = setMark(w);
        // An item further from the line than reach gives no mark.
        if (std::abs(x) > reach) continue;
        dimenMark m;
        m.pos = static_cast<float>(t);
        m.item = w;
        m.extension = static_cast<int16>(x);
        m.faceOffset = setExt(w, m.markKind);
        cand.add(m);
      } else if (mode != 0 && code == ownCode) {
        if (std::abs(trunc16(w->DistToLoc(getLoc(startEnd)))) > reach) continue;
        const double s0 = distAlong(startEnd, w->getLoc(startEnd));
        // An opening's pos counts from its wall's start, so it is subtracted when the wall runs
        // against the line: with the wall's start at 100, a pos of 30 lands at 70.
        const double f = w->getAngle() == angle ? 1.0 : -1.0;
        plistScan os(w->openList);
        while (lobject* oo = os.next()) {
          if (oo->which() == cc::whatch) continue;
          const opening* op = static_cast<const opening*>(oo);
          const double t = s0 + f * op->pos;
          if (t < -kBeyondEnds || t > len + kBeyondEnds) continue;
          dimenMark m;
          m.pos = static_cast<float>(t);
          m.item = oo;
          m.extension = setMark(oo);
          if (!cand.add(m)) break;
        }
      }
    }
    if (cand.count() > 1) break;
  }
  const int n = cand.count();
  if (n <= 1) return 0;

  {
    // Sorted by pos, the float at the start of each record.
    static_assert(offsetof(dimenMark, pos) == 0);
    std::vector<void*> rows;
    for (dimenMark* m = cand.begin(); m != cand.end(); ++m) rows.push_back(m);
    shell9(rows.data(), n, 0);
    // rows point into the store itself, so the sorted records are copied out before they are
    // written back; writing directly would overwrite records still to be read.
    std::vector<dimenMark> sorted;
    for (void* r : rows) sorted.push_back(*static_cast<dimenMark*>(r));
    std::copy(sorted.begin(), sorted.end(), cand.begin());
  }
  int first = 0, last = n - 1;
  // Drops an outer mark when its neighbour lies nearer the end of the stroke. With marks at -10
  // and 2 the first goes; on a line of 100, marks at 97 and 108 lose the last.
  if (std::fabs(cand[0].pos) > cand[1].pos) first = 1;
  if (std::fabs(len - cand[last].pos) > std::fabs(len - cand[last - 1].pos)) last -= 1;
  if (last - first < 1) return 0;

  // Trim the line to its outer marks.
  const double s = cand[first].pos;
  const double e = cand[last].pos;
  // The line now starts at its first mark, and positions count from there: marks at 2 and 50
  // become 0 and 48, with a length of 48.
  location::x += vector::x * s;
  location::y += vector::y * s;
  length = e - s;
  for (int i = first; i <= last; ++i) cand[i].pos = static_cast<float>(cand[i].pos - s);

  std::vector<dimenMark> out;
  out.reserve(last - first + 1);
  for (int i = first; i <= last; ++i) {
    const dimenMark& c = cand[i];
    if (out.empty() || !(c.pos - out.back().pos < kMergeGap)) {
      out.push_back(c);
      continue;
    }
    dimenMark& prev = out.back();
    const bool prevIsFirst = out.size() == 1;
    const bool prevWall = isStraightWall(prev.item), candWall = isStraightWall(c.item);
    // Mode 2 keeps both close marks. They change places only where that puts a wall instead of an
    // opening at the end of the line.
    if (mode == 2) {
      if ((prevIsFirst && !prevWall && candWall) || (i == last && !candWall && prevWall)) {
        const dimenMark p = prev;
        prev = c;
        out.push_back(p);
      } else {
        out.push_back(c);
      }
      continue;
    }
    // The earlier mark stays when its extension is more than 5 shorter, or when it is a straight
    // wall and the new item is not. Otherwise the new one takes its place, except that the line's
    // first mark also stays when neither rule decides. Extensions of 20 then 12 give d = -8, so
    // between two walls the second wins.
    const int d = std::abs(c.extension) - std::abs(prev.extension);
    if (d > 5) continue;
    if (prevWall && !candWall) continue;
    if (d < -5 || (candWall && !prevWall) || !prevIsFirst) {
      prev = c;
      continue;
    }
  }
  dimenMark* arr = cHeapNew(new dimenMark[out.size()], 35);
  std::copy(out.begin(), out.end(), arr);
  setMarks(arr, static_cast<int>(out.size()));
  fixLength();
  // Settling close marks can leave a single one, which measures nothing.
  return numMarks >= 2 ? 1 : 0;
}

int16 dimenLine::setMark(lobject* item) const {
  if (!item) return 0;
  const int c = item->which();
  if (c == cc::vertex) return static_cast<int16>(trunc16(DistToLoc(*static_cast<location*>(item))));
  if (c == cc::wall || c == cc::curveWall) {
    const wall* w = static_cast<const wall*>(item);
    const int a = trunc16(DistToLoc(w->getLoc(startEnd)));
    const int b = trunc16(DistToLoc(w->getLoc(endEnd)));
    // Ends on opposite sides, or one on the line, mean the line meets the wall itself, so no
    // extension is needed. Otherwise the nearer end counts: -30 and -12 give -12.
    if ((a <= 0 && b >= 0) || (a >= 0 && b <= 0)) return 0;
    return static_cast<int16>(std::abs(b) < std::abs(a) ? b : a);
  }
  if (isOpeningCode(c)) {
    const opening* o = static_cast<const opening*>(item);
    if (!o->owner) return 0;
    const int a = trunc16(DistToLoc(o->owner->getLoc(startEnd)));
    // The extension stops short of the owner's line by the opening's depth and a margin: a
    // distance of -50 and a depth of 4 give -37. Doors with side above 1, other than sliding and
    // pocket ones, use the smaller margin.
    double g = o->depth + 9.0;
    if (c == cc::door && o->side > 1) {
      const int k = static_cast<const door*>(o)->doorKind;
      if (k != door::sliding && k != door::pocket) g = o->depth + 4.0;
    }
    return static_cast<int16>(trunc16(a <= 0 ? a + g : a - g));
  }
  return 0;
}

// Gives the offset from the wall's line to the place measured, signed along the dimension line.
// The face toward a room of class 0 comes first, then an offset already known for this wall, then
// the option word's choice.
int16 dimenLine::setExt(wall* w, BYTE& markKind) const {
  const int T = w->thick, R = w->refOffset;
  const double wl = w->vGetlength();
  int parallel = 0;
  const location c = cross(*w, parallel);
  double p = w->distAlong(startEnd, c);
  // Keeps the place where rooms are looked up at least 3 from either end of the wall.
  if (p <= 3.0) p = 3.0;
  else if (p > wl - 3.0) p = wl - 3.0;
  markKind = 0;
  int d = R / 2;
  if (angle == w->perpen()) d = -d;
  if (R == 0) d = 0;

  int side = -1;
  bool anyEntry = false;
  for (int i = 0; i < 2; ++i) {
    // Each side is measured from its own end: a wall of 120 crossed at 30 is looked up at 30 and
    // at 90.
    const double along = i == 0 ? p : wl - p;
    roomentry* e = w->getRoomEntry(static_cast<whichEnd>(i), along);
    if (!e || !e->ownerRoom) continue;
    anyEntry = true;
    // Side 1 replaces side 0 when both qualify, unless the room on side 0 has roomType 0, which
    // ends the search.
    if (e->ownerRoom->roomClass() == 0) side = i;
    if (e->ownerRoom->roomType == 0) break;
  }
  if (side >= 0) {
    const vector r = w->unitVectRight();
    // Tells whether the line runs toward the chosen face, and so whether half the thickness is
    // added or taken away: with d = 0 and T = 72 the result is 36 or -36.
    const double q = (vector::x * r.x + vector::y * r.y) * (side == 0 ? 1.0 : -1.0);
    return static_cast<int16>(q > 0 ? d + T / 2 : d - T / 2);
  }
  if (!anyEntry) {
    for (int i = 0; i < numMarks; ++i) {
      const int f = marks[i].faceOffset;
      if (marks[i].item == w && f != 0 && f >= -64 && f <= 64) return static_cast<int16>(f);
    }
  }
  if (wAp && (wAp->options & 0x800)) return static_cast<int16>(angle < 1 ? d + T / 2 : d - T / 2);
  // markKind 1 makes draw keep the tick and extension line of a mark whose offset is not 0 and
  // whose extension is 0.
  if (d != 0) markKind = 1;
  return static_cast<int16>(d);
}

// ---- the file image ----

std::vector<std::uint8_t> dimenLine::image() const {
  plat::ByteWriter w(imageSize);
  pvector::putImage(w, 0);
  w.putI16(46, kind);
  w.putI16(48, reach);
  w.putU32(50, marks ? 1u : 0u);  // a pointer has no meaning in a file; only whether there is one
  w.putI16(54, numMarks);
  w.putI16(56, drawState);
  // The selected mark is not saved; readRecord also sets it to none.
  w.putI16(58, -1);
  w.putF32(60, selPos);
  return w.take();
}

std::vector<std::uint8_t> dimenLine::record() const {
  const std::size_t size = 4 + imageSize + dimenMark::imageSize * static_cast<std::size_t>(std::max<int>(numMarks, 0));
  plat::ByteWriter w(size);
  w.putI16(0, static_cast<int>(size));
  w.putI16(2, cc::dimenLine);
  const std::vector<std::uint8_t> img = image();
  w.putBytes(4, img.data(), img.size());
  for (int i = 0; i < numMarks; ++i) {
    const dimenMark& m = marks[i];
    const std::size_t off = 4 + imageSize + dimenMark::imageSize * i;
    int number = 0;
    int face = m.faceOffset;
    if (m.item) {
      const int c = m.item->which();
      if (c == cc::wall || c == cc::curveWall) {
        // 0 stands for no item, so wall 4 is written as 5 and an opening in it as 10005.
        number = static_cast<const wall*>(m.item)->wallNo + 1;
      } else if (isOpeningCode(c)) {
        const opening* o = static_cast<const opening*>(m.item);
        const subWall* sw = o->owner;
        if (sw && sw->which() == cc::wall) {
          number = 10001 + static_cast<const wall*>(sw)->wallNo;
          // For an opening the face field carries its place in the wall's list instead of an
          // offset, and readRecord uses it to find the opening again.
          face = sw->openList.position(o);
        }
      }
    }
    w.putF32(off, m.pos);
    w.putI16(off + 4, face);
    w.putI16(off + 6, m.extension);
    w.putU8(off + 8, m.markKind);
    w.putU8(off + 9, 0);
    w.putI32(off + 10, number);
  }
  return w.take();
}

// The plan's walls and their openings must be in place already, since the numbers are looked up in
// them. The line itself changes only after every check has passed, so false leaves it as it was.
bool dimenLine::readRecord(const std::uint8_t* data, std::size_t size, int version, plan& pl) {
  plat::ByteReader r(data, size);
  int16 recSize = 0, code = 0, n = 0;
  if (!r.getI16(0, recSize) || !r.getI16(2, code) || code != cc::dimenLine) return false;
  if (recSize < 0 || static_cast<std::size_t>(recSize) != size) return false;
  pvector line;
  int16 k = 0, rch = 0, mode = 1;
  float sp = 0.0f;
  if (!(line.getImage(r, 4) && r.getI16(4 + 46, k) && r.getI16(4 + 48, rch) && r.getI16(4 + 54, n) &&
        r.getI16(4 + 56, mode) && r.getF32(4 + 60, sp)))
    return false;
  if (n < 0 || size != 4 + imageSize + dimenMark::imageSize * static_cast<std::size_t>(n)) return false;
  // Kind 2 is for temporary lines, which are not accepted from a file.
  if (k < 0 || k > 1) return false;
  std::vector<dimenMark> ms(n);
  for (int i = 0; i < n; ++i) {
    const std::size_t off = 4 + imageSize + dimenMark::imageSize * i;
    dimenMark& m = ms[i];
    int32 number = 0;
    uint8_t mk = 0;
    int16 face = 0, ext = 0;
    if (!(r.getF32(off, m.pos) && r.getI16(off + 4, face) && r.getI16(off + 6, ext) && r.getU8(off + 8, mk) &&
          r.getI32(off + 10, number)))
      return false;
    m.extension = ext;
    m.markKind = mk;
    m.faceOffset = face;
    // A number naming no wall, or an opening its wall does not hold (this version may have left
    // it out), gives a mark without an item; the rest of the line still measures.
    if (number >= 10001 && number <= 32768) {
      wall* w = dynamic_cast<wall*>(pl.wallArray.at(number - 10001));
      m.item = w && face >= 0 && face < w->openList.numNodes() ? w->openList.at(face) : nullptr;
      // The field held the opening's place in the list, so it must not be taken for an offset.
      m.faceOffset = 0;
    } else if (number > 0 && number <= alist::maxSlots) {
      m.item = pl.wallArray.at(number - 1);
      // Before version 105 the offset was in units 16 times larger: 3 becomes 48.
      if (m.item && version < 105) m.faceOffset = static_cast<int16>(std::clamp(face * 16, -32768, 32767));
    }
    if (!std::isfinite(m.pos) || std::fabs(m.pos) > kMaxPlanExtent) return false;
  }
  if (!saneLine(line)) return false;
  static_cast<pvector&>(*this) = line;
  kind = k;
  reach = rch;
  drawMode = 1;
  drawState = mode;
  selMark = -1;
  selPos = std::isfinite(sp) ? sp : 0.0f;
  // A line without marks gets a null array, and the copy below then has nothing to write.
  dimenMark* arr = n ? cHeapNew(new dimenMark[n], 35) : nullptr;
  std::copy(ms.begin(), ms.end(), arr);
  setMarks(arr, n);
  return true;
}

// ---- temporary lines ----

tempDimen::tempDimen(const location& a, const location& b, int code, double offset, int extA, int extB)
    : dimenLine(a, b, code) {
  kind = 2;
  inner[0].pos = 0.0f;
  inner[1].pos = static_cast<float>(length);
  marks = inner;
  numMarks = 2;
  // The marks are part of this object, so setMarks must not free them.
  ownsMarks_ = false;
  if (wAp && (wAp->options & 0x2)) {
    plan* pl = currentPlan();
    // Makes room for a number above the line: a height of 10 gives 8, so an offset of 24 becomes
    // 16 or 32, depending on the line's direction.
    const double g = (pl ? pl->dimNumHeight : 0) * 0.8;
    if (vector::x > 0 || (vector::x == 0 && vector::y > 0))
      offset -= g;
    else
      offset += g;
  }
  const vector left = unitVectLeft();
  location::x += left.x * offset;
  location::y += left.y * offset;
  const int ext[2] = {extA, extB};
  for (int j = 0; j < 2; ++j) {
    dimenMark& m = inner[j];
    m.markKind = 0;
    m.spare = 0;
    if (ext[j]) {
      m.faceOffset = 0;
      // The line was moved left by offset and extensions count to the right, so this one reaches
      // back to the measured point.
      m.extension = static_cast<int16>(trunc16(offset));
    } else {
      m.extension = 0;
      // An offset other than 0, with no extension and markKind 0, makes draw leave out the
      // extension line.
      m.faceOffset = -16;
      m.pos += 1.0f;
    }
  }
}

int16 tempDimen::which() const { return cc::tempDimen; }
