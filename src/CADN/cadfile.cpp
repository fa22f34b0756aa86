// The drawing file of a plan: a 388-byte header, one record per figure (a polyline's members
// after it), and the display list, the same drawing as plain single-precision records.
//
// Companion names: a plan file "NAME.PL<digit>" keeps its drawing in "NAME.CA<digit>", as files
// stored so far do, and its backup "NAME.PB<digit>" the drawing's backup, "NAME.CB<digit>". Every
// other owner file (a print layout ".LA1", an undo file ".TM1", an auto-save file ".PA1") keeps
// its drawing under its own full name with ".CAD" appended. The two forms can never meet: the
// first always ends in a digit, the second never does, and the second is distinct for distinct
// owners. So a layout and a plan of one base name, or an auto-save and its plan, never write over
// each other's drawing.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "CADN/arcs.h"
#include "CADN/box.h"
#include "CADN/cadfigures.h"
#include "CADN/displayrecord.h"
#include "CADN/line.h"
#include "CADN/picture.h"
#include "CADN/polyline.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "platform/bytes.h"
#include "shell/shelllink.h"

namespace {

constexpr int kEmptyCapacity = 40;
constexpr int kSpare = 8;          // slots a read drawing has beyond its highest stored one
constexpr int kDamagedMessage = 11616;
constexpr int kUnknownMessage = 11618;
constexpr int kWriteMessage = 30027;
constexpr std::int32_t kFullTurn = 1296000;  // seconds of arc

using plat::i16At;

template <class Put>
int writeRecord(pictIO& io, int16 code, std::size_t imageSize, Put put, const BYTE* tail = nullptr,
                std::size_t tailSize = 0) {
  const std::size_t size = 4 + imageSize + tailSize;
  plat::ByteWriter w(size);
  put(w);
  // The image's class-table word stands where the length and code go.
  w.putI16(0, static_cast<int>(size));
  w.putI16(2, code);
  if (tailSize) {
    if (tail) w.putBytes(4 + imageSize, tail, tailSize);
    else
      for (std::size_t i = 0; i < tailSize; ++i) w.putU8(4 + imageSize + i, 0);
  }
  return io.write(reinterpret_cast<const char*>(w.data().data()), static_cast<int>(size));
}

picture* emptyDrawing() { return cHeapNew(new picture(kEmptyCapacity), 18); }

}  // namespace

// ---- Figure records ----

void line::write(pictIO& io) {
  writeRecord(io, which(), line::imageSize, [&](plat::ByteWriter& w) { putImage(w, 4); });
}

void cirArc::write(pictIO& io) {
  writeRecord(io, which(), cirArc::imageSize, [&](plat::ByteWriter& w) { putImage(w, 4); });
}

void arcc::write(pictIO& io) {
  writeRecord(io, which(), arcc::imageSize, [&](plat::ByteWriter& w) { putImage(w, 4); });
}

void box::write(pictIO& io) {
  writeRecord(io, which(), box::imageSize, [&](plat::ByteWriter& w) { box::putImage(w, 4); });
}

void oval::write(pictIO& io) {
  writeRecord(io, which(), oval::imageSize, [&](plat::ByteWriter& w) { putImage(w, 4); });
}

void polyLine::write(pictIO& io) {
  writeRecord(io, which(), polyLine::imageSize, [&](plat::ByteWriter& w) { putImage(w, 4); });
  for (int i = 0; i <= members.lastSlot(); ++i)
    if (line* m = member(i)) m->write(io);
}

void dimenLine2::write(pictIO& io) {
  const int n = markCount < 0 ? 0 : markCount > maxMarks ? maxMarks : markCount;
  writeRecord(io, which(), dimenLine2::imageSize, [&](plat::ByteWriter& w) { putImage(w, 4); }, marks,
              static_cast<std::size_t>(n * markSize));
}

// ---- Writing ----

std::string picture::cadFileName(const std::string& owner) {
  const std::size_t slash = owner.find_last_of('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t n = owner.size();
  const auto upper = [&](std::size_t at) { return std::toupper(static_cast<unsigned char>(owner[at])); };
  // A plan's backup "NAME.PB<digit>" keeps the backup of its drawing, "NAME.CB<digit>".
  if (n >= base + 4 && owner[n - 4] == '.' && upper(n - 3) == 'P' && (upper(n - 2) == 'L' || upper(n - 2) == 'B') &&
      std::isdigit(static_cast<unsigned char>(owner[n - 1]))) {
    std::string name = owner;
    const bool lower = std::islower(static_cast<unsigned char>(owner[n - 3]));
    name[n - 3] = lower ? 'c' : 'C';
    if (upper(n - 2) == 'L') name[n - 2] = std::islower(static_cast<unsigned char>(owner[n - 2])) ? 'a' : 'A';
    return name;
  }
  return owner + ".CAD";
}

void picture::write(pictIO& io) {
  plat::ByteWriter h(headerSize);
  reserved2 = 0;
  h.putI16(0, headerSize);
  h.putI16(2, headerType);
  // Figures that keep themselves out of the file (a print layout's live views) are not counted.
  int kept = figures.numNodes(), highest = figures.lastSlot() + 1;
  if (keptInFile) {
    int n = 0, top = 0;
    bool dropped = false;
    for (int i = 0; i <= figures.lastSlot(); ++i)
      if (auto* f = static_cast<cadObjectC*>(figures.at(i))) {
        if (!keptInFile(f)) {
          dropped = true;
          continue;
        }
        ++n;
        top = i + 1;
      }
    if (dropped) kept = n, highest = top;
  }
  h.putI16(6, kept);
  h.putI16(8, highest);
  h.putI16(12, 5);
  h.putI16(14, 100);
  h.putI16(16, 0);
  h.putF64(18, frame ? frame->length : 0.0);
  h.putF64(26, frame ? frame->height : 0.0);
  if (devTrans* v = cadView()) {
    v->toDevT.putImage(h, 50);
  } else {
    transform t;
    t.putImage(h, 50);
  }
  putImage(h, 152);
  // Only the figure list's counters mean anything on disk; the capacity is the one a reader gives
  // the list, so that a drawing read and written again is the same file.
  h.putI16(152 + figuresOffset + 2, highest + kSpare);
  h.putI16(152 + figuresOffset + 6, highest - 1);
  io.write(reinterpret_cast<const char*>(h.data().data()), headerSize);
}

int picture::pictSave(pictIO& io) {
  write(io);
  for (int i = 0; i <= figures.lastSlot(); ++i)
    if (lobject* f = figures.at(i)) f->write(io);
  const char end[2] = {0, 0};
  io.write(end, 2);
  if (io.writeFailed()) return -1;
  const long p0 = io.fileSize();
  loWrite = &io;
  for (int i = 0; i <= figures.lastSlot(); ++i) {
    cadObjectC* f = static_cast<cadObjectC*>(figures.at(i));
    if (!f) continue;
    const int code = f->which();
    if (code == cc::dimenLine2 || code == cc::pictframe || code == cc::layoutBox) continue;
    if ((code == cc::line || code == cc::arcc || code == cc::cirArc) && static_cast<line*>(f)->owner) continue;
    f->draw(reinterpret_cast<HDC>(1));
  }
  loWrite = nullptr;
  io.write(end, 2);
  if (io.writeFailed()) return -1;
  const long p1 = io.fileSize();
  if (io.lseek(0, 0) != 0) return -1;
  int len = 0;
  const std::uint8_t* rec = io.readnext(len);
  if (!rec || len != headerSize) return -1;
  std::vector<std::uint8_t> header(rec, rec + len);
  const long listLength = p1 - p0;
  header[4] = static_cast<std::uint8_t>(p0 & 0xFF);
  header[5] = static_cast<std::uint8_t>((p0 >> 8) & 0xFF);
  header[10] = static_cast<std::uint8_t>(listLength & 0xFF);
  header[11] = static_cast<std::uint8_t>((listLength >> 8) & 0xFF);
  if (io.lseek(0, 0) != 0) return -1;
  if (io.write(reinterpret_cast<const char*>(header.data()), headerSize) != headerSize || io.writeFailed()) return -1;
  return 0;
}

int picture::cadWrite(picture* pict, const char* ownerName, int flags, bool backup) {
  if (!ownerName || !*ownerName) return 0;
  const std::string name = cadFileName(ownerName);
  const bool quiet = (flags & 0x100) != 0;
  if (!pict || pict->figures.lastSlot() < 0) {
    // No figures, no file: the former drawing becomes the backup (or goes, when the save keeps
    // no backups), so that the plan never reopens with figures it no longer has.
    if (::access(name.c_str(), F_OK) != 0) return 0;
    const std::string bname = backupName(name);
    if (backup && bname != name) {
      if (std::rename(name.c_str(), bname.c_str()) == 0) return 0;
    } else if (::unlink(name.c_str()) == 0) {
      return 0;
    }
    if (!quiet) userErr2(kWriteMessage);
    return -1;
  }
  pict->fileName = ownerName;
  const int r = saveFileReplacing(name, true, backup, [&](pictIO& io) { return pict->pictSave(io); }, kWriteMessage);
  if (r == 0) return 0;
  if (!quiet) userErr2(kWriteMessage);
  return -1;
}

// ---- Reading ----

picture* picture::cadRead(const char* ownerName, int flags, bool* damaged) {
  (void)flags;
  if (damaged) *damaged = false;
  if (!ownerName || !*ownerName) return emptyDrawing();
  pictIO io;
  if (io.open(cadFileName(ownerName).c_str(), 0, 0) < 0) return emptyDrawing();
  picture* p = read(io, damaged);
  io.close();
  return p ? p : emptyDrawing();
}

picture* picture::read(pictIO& io, bool* damaged) {
  const long size = io.lseek(0, 2);
  if (io.lseek(0, 0) != 0) return nullptr;
  // The file under the drawing's name is the plan's drawing, whatever it holds: an empty or
  // unreadable one is damage, kept from being saved over (and backed up over) without a question.
  if (size == 0) {
    if (damaged) *damaged = true;
    userErr2(11614);
    return nullptr;
  }
  int len = 0;
  const std::uint8_t* rec = io.readnext(len);
  auto refuse = [&](const char* what) -> picture* {
    if (damaged) *damaged = true;
    userErr2(kDamagedMessage, what);
    return nullptr;
  };
  if (!rec || len != headerSize || i16At(rec + 2) != headerType) return refuse("its header");
  const std::vector<std::uint8_t> hdr(rec, rec + len);
  plat::ByteReader r(hdr);
  const int count = i16At(&hdr[6]), highest = i16At(&hdr[8]);
  if (count < 0 || highest < count || highest > alist::maxSlots - kSpare) return refuse("its figure count");
  // The image's own fields, checked before any drawing is made.
  box shape;
  double unsetV[2], scaleV[2];
  uint16 show = 0;
  int16 storedLast = 0, res1 = 0, res2 = 0;
  std::int32_t frameSlot = 0, northV = 0;
  if (!shape.getImage(r, 152) || !r.getF64(152 + unsetOffset, unsetV[0]) ||
      !r.getF64(152 + unsetOffset + 8, unsetV[1]) || !r.getF64(152 + scaleOffset, scaleV[0]) ||
      !r.getF64(152 + scaleOffset + 8, scaleV[1]) || !r.getU16(152 + showFlagsOffset, show) ||
      !r.getI16(152 + figuresOffset + 6, storedLast) || !r.getI16(152 + reserved1Offset, res1) ||
      !r.getI32(152 + frameOffset, frameSlot) || !r.getI16(152 + reserved2Offset, res2) ||
      !r.getI32(152 + northOffset, northV) || !allFinite({unsetV[0], unsetV[1], scaleV[0], scaleV[1]}))
    return refuse("its header");
  if (storedLast != highest - 1 || frameSlot < 0 || frameSlot > highest || northV <= -kFullTurn ||
      northV >= kFullTurn)
    return refuse("its header");
  const char* nameField = reinterpret_cast<const char*>(&hdr[152 + fileNameOffset]);
  if (!std::memchr(nameField, 0, fileNameSize)) return refuse("its file name");

  picture* p = cHeapNew(new picture(highest + kSpare), 18);
  static_cast<pvector&>(*p) = static_cast<const pvector&>(shape);
  p->lineColor = shape.lineColor, p->lineStyle = shape.lineStyle, p->flagWord = shape.flagWord;
  p->height = shape.height, p->cornerRadius = shape.cornerRadius, p->boxFlags = shape.boxFlags;
  p->fillPattern = shape.fillPattern, p->fillColor = shape.fillColor;
  p->unset[0] = unsetV[0], p->unset[1] = unsetV[1];
  p->scale[0] = scaleV[0], p->scale[1] = scaleV[1];
  p->showFlags = show;
  p->reserved1 = res1, p->reserved2 = res2;
  p->storedFrame = frameSlot;
  p->fileName = nameField;
  p->north = northV;
  // Reference points are not saved.
  p->currPoint = nullptr;

  auto fail = [&](const char* what) -> picture* {
    cHeapDelete(p);
    return refuse(what);
  };
  const int read = p->readObjects(io);
  if (read < 0) return fail("a figure record");
  if (read == kUnknownClass) {
    // A figure of a kind this version does not know ends the figures: those before it are kept,
    // the rest cannot be placed. The drawing is partial, so saving over its file asks first.
    if (damaged) *damaged = true;
    if (p->storedFrame > 0) {
      const lobject* f = p->figures.at(p->storedFrame - 1);
      if (!f || static_cast<const cadObjectC*>(f)->which() != cc::pictframe) p->storedFrame = 0;
    }
    if (p->unswizzle() < 0) return fail("its page frame");
    userErr2(kUnknownMessage);
    return p;
  }
  if (p->figures.numNodes() != count || p->figures.lastSlot() + 1 != highest) return fail("its figure count");
  // The header's offset of the display list holds the low 16 bits of the end of the figures.
  const long end = io.rtell();
  if (end < 0 || (static_cast<unsigned long>(end) & 0xFFFF) != static_cast<uint16>(i16At(&hdr[4])))
    return fail("the end of its figures");
  if (p->unswizzle() < 0) return fail("its page frame");
  return p;
}

int picture::readObjects(pictIO& io) {
  readingPoly = nullptr;
  membersDue = 0;
  for (;;) {
    int status = 0;
    cadObjectC* f = readObject(io, status);
    if (status == kUnknownClass) {
      // A polyline cut short by it would hold empty slots: it goes with the rest.
      if (membersDue > 0 && readingPoly) {
        figures.pRem(readingPoly);
        cHeapDelete(readingPoly);
      }
      readingPoly = nullptr;
      membersDue = 0;
      return kUnknownClass;
    }
    if (status < 0) return -1;
    if (!f) break;
  }
  // A polyline whose members did not all come would hold empty slots.
  if (membersDue > 0 || io.failed()) return -1;
  return 0;
}

cadObjectC* picture::readObject(pictIO& io, int& status) {
  status = 0;
  int len = 0;
  const std::uint8_t* rec = io.readnext(len);
  if (!rec) {
    // The section's end mark, or a file that ends where a record should be.
    if (io.failed() || len != 0) status = -1;
    return nullptr;
  }
  if (len < 4) return status = -1, nullptr;
  const int code = i16At(rec + 2);
  const std::size_t size = static_cast<std::size_t>(len);
  plat::ByteReader r(rec, size);
  auto sized = [&](std::size_t image) { return size == 4 + image; };
  int16 layoutIndex = -1;
  cadObjectC* f = nullptr;
  bool ok = false;
  int memberCapacity = 0;
  switch (code) {
    case cc::line:
    case cc::northPoint: {
      line* l = code == cc::line ? cHeapNew(new line(), 19) : cHeapNew(new northPoint(), 19);
      f = l;
      ok = sized(line::imageSize) && l->getImage(r, 4);
      break;
    }
    case cc::arcc: {
      arcc* a = cHeapNew(new arcc(), 19);
      f = a;
      ok = sized(arcc::imageSize) && a->getImage(r, 4);
      break;
    }
    case cc::cirArc: {
      cirArc* a = cHeapNew(new cirArc(), 19);
      f = a;
      ok = sized(cirArc::imageSize) && a->getImage(r, 4);
      break;
    }
    case cc::box:
    case cc::circle:
    case cc::pictframe: {
      box* b = code == cc::box      ? cHeapNew(new box(), 19)
               : code == cc::circle ? static_cast<box*>(cHeapNew(new circle(), 19))
                                    : static_cast<box*>(cHeapNew(new pictframe(), 19));
      f = b;
      ok = sized(box::imageSize) && b->box::getImage(r, 4);
      break;
    }
    case cc::oval: {
      oval* o = cHeapNew(new oval(), 19);
      f = o;
      ok = sized(oval::imageSize) && o->getImage(r, 4);
      break;
    }
    case cc::polyLine: {
      int16 next = 0, last = 0;
      if (!sized(polyLine::imageSize) || !r.getI16(4 + polyLine::membersOffset + 4, next) ||
          !r.getI16(4 + polyLine::membersOffset + 6, last))
        return status = -1, nullptr;
      // Members leave no holes: the last slot is the one before the next free one.
      if (next < 1 || next > alist::maxSlots || last != next - 1) return status = -1, nullptr;
      memberCapacity = next;
      polyLine* pl = cHeapNew(new polyLine(memberCapacity), 19);
      f = pl;
      ok = pl->getImage(r, 4);
      break;
    }
    case cc::dimenLine2: {
      int16 marksStored = 0;
      if (size < 4 + dimenLine2::imageSize || !r.getI16(4 + dimenLine2::markCountOffset, marksStored) ||
          marksStored < 0 || marksStored > dimenLine2::maxMarks ||
          size != 4 + dimenLine2::imageSize + static_cast<std::size_t>(marksStored * dimenLine2::markSize))
        return status = -1, nullptr;
      dimenLine2* d = cHeapNew(new dimenLine2(), 19);
      f = d;
      ok = d->line::getImage(r, 4) && r.getI16(4 + dimenLine2::dimWord1Offset, d->dimWord1) &&
           r.getI16(4 + dimenLine2::dimWord2Offset, d->dimWord2) &&
           r.getI16(4 + dimenLine2::dimWord3Offset, d->dimWord3) &&
           r.getI16(4 + dimenLine2::dimWord4Offset, d->dimWord4) &&
           r.getI16(4 + dimenLine2::dimWord5Offset, d->dimWord5);
      if (ok) {
        d->marks = cHeapNew(new BYTE[dimenLine2::maxMarks * dimenLine2::markSize](), 19);
        d->markCount = marksStored;
        std::memcpy(d->marks, rec + 4 + dimenLine2::imageSize,
                    static_cast<std::size_t>(marksStored * dimenLine2::markSize));
      }
      break;
    }
    case cc::layoutBox: {
      // The box's own records follow it and reuse the read buffer: its slot is taken first.
      if (!readLayoutBox || !r.getI16(4 + cadObjectC::listIndexOffset, layoutIndex)) return status = -1, nullptr;
      f = readLayoutBox(io, rec, len);
      if (!f) return status = -1, nullptr;
      ok = true;
      break;
    }
    default:
      // A class this version does not know: the figures end here.
      return status = kUnknownClass, nullptr;
  }
  int16 index = -1;
  if (ok && code == cc::layoutBox) index = layoutIndex;
  else if (ok) ok = r.getI16(4 + cadObjectC::listIndexOffset, index);
  const bool member = membersDue > 0;
  if (ok && member) {
    // Only lines and arcs join into polylines, and a polyline never starts inside another.
    // Members leave no holes, so each comes in the slot after the one before.
    ok = (code == cc::line || code == cc::arcc || code == cc::cirArc) &&
         index == readingPoly->members.lastSlot() + 1 && index < readingPoly->members.capacity() &&
         readingPoly->members.pAddNo(f, index) == index;
    if (ok) {
      static_cast<line*>(f)->owner = readingPoly;
      if (--membersDue == 0) readingPoly = nullptr;
    }
  } else if (ok) {
    ok = index >= 0 && index < figures.capacity() - kSpare && !figures.at(index) &&
         figures.pAddNo(f, index) == index;
    if (ok && code == cc::polyLine) {
      readingPoly = static_cast<polyLine*>(f);
      membersDue = memberCapacity;
    }
  }
  if (!ok) {
    cHeapDelete(f);
    status = -1;
    return nullptr;
  }
  return f;
}

int picture::unswizzle() {
  frame = nullptr;
  if (storedFrame <= 0) return 0;
  lobject* f = figures.at(storedFrame - 1);
  if (!f || static_cast<cadObjectC*>(f)->which() != cc::pictframe) return -1;
  frame = static_cast<pictframe*>(f);
  storedFrame = 0;
  return 0;
}

// ---- The display list ----

long displayListAt(pictIO& io) {
  if (io.lseek(0, 0) != 0) return -1;
  int len = 0;
  const std::uint8_t* rec = io.readnext(len);
  if (!rec || len != picture::headerSize || i16At(rec + 2) != picture::headerType) return -1;
  const uint16 stored = static_cast<uint16>(i16At(rec + 4));
  while (io.readnext(len)) {
  }
  if (io.failed() || len != 0) return -1;
  const long end = io.rtell();
  if (end < picture::headerSize + 2 || (static_cast<unsigned long>(end) & 0xFFFF) != stored) return -1;
  return end;
}

int dispLow(HDC hdc, pictIO& io) {
  const long at = displayListAt(io);
  if (at < 0 || io.lseek(at, 0) != at) return -1;
  int len = 0;
  const std::uint8_t* rec = nullptr;
  int drawn = 0;
  while ((rec = io.readnext(len)) != nullptr) {
    // The fixed arc belongs to item drawings alone: in a display list it is damage.
    compileLine c;
    if (!c.decode(rec, len) || c.kind == compileLine::kArcFixed) return drawn;
    const int type = c.kind;
    const float* v = c.v;
    if (type == cc::line) drawLine(hdc, location(v[0], v[1]), location(v[2], v[3]));
    else if (type == cc::arcc) drawArc(hdc, location(v[4], v[5]), v[6], location(v[0], v[1]), location(v[2], v[3]));
    else if (type == cc::circle) drawCircle(hdc, location(v[0], v[1]), v[2], 255, 0);
    else logBox(hdc, location(v[0], v[1]), location(v[2], v[3]), v[4], v[5], 255, 0);
    ++drawn;
  }
  return drawn;
}
