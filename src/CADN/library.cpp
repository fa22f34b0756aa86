/*
 * Reads symbol libraries one tree level at a time and turns their entries into fixtHeader items.
 * setupLibrary opens the library held in openLib, setupNextLevel lists a level into tables, and
 * getEntry or storeFixt seeks to a listed entry. The levels share the offsets array as consecutive
 * runs, so a level must be listed before the one below it, and choosing another entry makes the
 * deeper runs stale. The stream position is shared too: itemFromHeader reads on from where
 * getEntry or readLib stopped. readLib finds an item by its digit string without the tables.
 */
#include "CADN/library.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "CADN/fixtheader.h"
#include "geometry/heapcheck.h"
#include "platform/bytes.h"
#include "shell/shelllink.h"

const char* const libSuffix[kLibKinds] = {".LBA", ".LBF", ".LBS"};
char currLibName[kLibKinds][9] = {"FIXTLIB", "FURNLIB", "SYMBLIB"};
const char* const holdlibname[kLibKinds] = {"Fixture", "Furniture", "Symbol"};
readGroup* openLib = nullptr;

namespace {
using plat::i16At;

// Copies at most n bytes of a field that may lack its NUL, always ending dst with one.
void fieldCopy(char* dst, const std::uint8_t* src, int n) {
  // dst needs n + 1 bytes, since the NUL may follow n copied characters.
  int i = 0;
  for (; i < n && src[i]; ++i) dst[i] = static_cast<char>(src[i]);
  dst[i] = 0;
}

// Passes over an item's drawing records up to its 0; false when the file ends or fails first.
bool skipItem(pictIO& s) {
  int len = 0;
  while (s.readnext(len)) {
  }
  return !s.failed();
}

using plat::f64At;
}  // namespace

// setupLibrary uses the name at its next call, but itemFromHeader stamps it on items from now on,
// even if the open library has another name.
bool setLibName(int kind, const char* name) {
  if (kind < 0 || kind >= kLibKinds || !name) return false;
  const std::size_t n = std::strlen(name);
  if (n == 0 || n > 8) return false;
  std::memcpy(currLibName[kind], name, n + 1);
  return true;
}

readGroup* readGroup::create(const char* path) {
  readGroup* g = cHeapNew(new readGroup, 33);
  if (!g) return nullptr;
  int len = 0;
  const std::uint8_t* rec = nullptr;
  if (path && g->stream.open(path, 0, 0) >= 0) rec = g->stream.readnext(len);
  // The class is an int16 at byte 2, so 4 bytes must be present before it is read.
  if (!rec || len < 4 || i16At(rec + 2) != kLibHeaderClass) {
    cHeapDelete(g);
    return nullptr;
  }
  // Level 0 has one entry, the library header at offset 0; the run of level 1 starts right behind
  // it.
  g->offsets[0] = 0;
  g->count[0] = 1;
  g->base[0] = 0;
  g->base[1] = 1;
  g->offsets[1] = 0;
  return g;
}

// Lists the entries below the record at which the stream stands, storing file offsets only. The
// first record after it decides whether the level holds items or categories.
int readGroup::readCategory(int32* positions, int capacity, int level, int& n) {
  maxDepth[level] = maxWidth[level] = 0;
  n = 0;
  int len = 0;
  const std::uint8_t* rec = stream.readnext(len);
  if (!rec) return 0;
  if (i16At(rec + 2) == kItemClass) skipItem(stream);
  bool items = false, firstSince = false;
  for (;;) {
    const long p = stream.rtell();
    rec = stream.readnext(len);
    if (!rec || len < 4) break;
    const int cls = i16At(rec + 2);
    if (cls != kCategoryClass) {
      // Once a category has been listed, the items that follow lie inside it and are passed over,
      // not listed.
      if (n == 0 || items) {
        if (n < capacity) {
          positions[n++] = static_cast<int32>(p);
          firstSince = true;
        }
        items = true;
      }
      // Only the first item after a listed entry is measured, so a category counts with its first
      // item. Sizes of 1e6 or more and NaN fail the comparisons and leave the maxima alone.
      if (firstSince && len >= 24) {
        const double d = f64At(rec + 8), w = f64At(rec + 16);
        if (d > maxDepth[level] && d < 1e6) maxDepth[level] = static_cast<float>(d);
        if (w > maxWidth[level] && w < 1e6) maxWidth[level] = static_cast<float>(w);
        firstSince = false;
      }
      if (!skipItem(stream)) break;
      continue;
    }
    const int catLevel = len >= 6 ? i16At(rec + 4) : 0;
    // When listing level 2, a category of level 2 is an entry, one of level 3 lies deeper and is
    // ignored, and one of level 1 ends the list.
    if (catLevel == level) {
      if (n < capacity) {
        positions[n++] = static_cast<int32>(p);
        firstSince = true;
      }
    } else if (catLevel < level) {
      break;
    }
  }
  itemLevel = static_cast<int16>(items ? level : level + 1);
  return items ? 0 : level + 1;
}

int readGroup::setupNextLevel(int level, int index, bool& isItems) {
  if (level < 0 || level + 1 >= kLevels) return 0;
  // A level already listed is answered from the tables and index is ignored; getEntry lowers
  // deepest when another entry is chosen, which forces a new listing here.
  if (deepest >= level + 1) {
    isItems = itemLevel == level + 1;
    return count[level + 1];
  }
  if (deepest < level || index < 0 || index >= count[level]) return 0;
  const int first = base[level + 1];
  // Room for this level's run and its terminating 0.
  const int capacity = kPositions - first - 1;
  // With first = 1 there is room for 98 entries and the closing 0 at slot 99. A full run puts the
  // next base at 100, so capacity becomes -1 and nothing deeper is listed.
  if (capacity < 0) return 0;
  deepest = static_cast<int16>(level + 1);
  selected[level] = static_cast<int16>(index);
  int n = 0;
  if (stream.lseek(offsets[base[level] + index], 0) == offsets[base[level] + index])
    readCategory(offsets + first, capacity, level + 1, n);
  offsets[first + n] = 0;
  count[level + 1] = static_cast<int16>(n);
  if (level + 2 < kLevels) base[level + 2] = static_cast<int16>(first + n + 1);
  selected[level + 1] = 0;
  isItems = itemLevel == level + 1;
  return n;
}

const std::uint8_t* readGroup::getEntry(int level, int index, long& position, char* text) {
  if (text) text[0] = 0;
  if (level < 0 || level > deepest || index < 0 || index >= count[level]) return nullptr;
  const long at = offsets[base[level] + index];
  if (stream.lseek(at, 0) != at) return nullptr;
  // Another choice invalidates the runs below this level, because they were listed for the entry
  // selected before.
  if (index != selected[level]) {
    selected[level] = static_cast<int16>(index);
    deepest = static_cast<int16>(level);
  }
  bool first = true;
  for (;;) {
    const long p = stream.rtell();
    int len = 0;
    const std::uint8_t* rec = stream.readnext(len);
    if (!rec || len < 4) return nullptr;
    const int cls = i16At(rec + 2);
    if (cls == kItemClass) {
      if (len != kItemHeaderSize) return nullptr;
      if (first && text) fieldCopy(text, rec + 52, 20);
      // The copy stays valid while the drawing is read from the stream, but the next successful
      // getEntry overwrites it.
      std::memcpy(item, rec, kItemHeaderSize);
      position = p;
      return item;
    }
    if (first && text && len > 6) fieldCopy(text, rec + 6, len - 6 < 22 ? len - 6 : 22);
    first = false;
  }
}

// Writes one digit per level and omits level 0, which has a single entry: selections 2 and 5 on
// levels 1 and 2 give "25".
void readGroup::getPosition(char* text) const {
  int n = 0;
  for (int l = 1; l <= deepest && l < kLevels; ++l) text[n++] = static_cast<char>('0' + selected[l]);
  text[n] = 0;
}

fixtHeader* readGroup::storeFixt(int level, int index, int kind) {
  long at = 0;
  // getEntry must run before getPosition, as it updates the selection the string is made from and
  // leaves the stream at the drawing.
  const std::uint8_t* h = getEntry(level, index, at, nullptr);
  if (!h) return nullptr;
  char pos[11];
  getPosition(pos);
  return itemFromHeader(h, stream, pos, at, kind);
}

fixtHeader* itemFromHeader(const std::uint8_t* h, pictIO& stream, const char* position, long at, int kind) {
  if (!h || i16At(h) != kItemHeaderSize) return nullptr;
  const double depth = f64At(h + 8), width = f64At(h + 16);
  // Written as a negated test so that NaN is refused as well.
  if (!(depth >= 0 && depth < 1e6 && width >= 0 && width < 1e6)) return nullptr;
  fixtHeader* f = cHeapNew(new fixtHeader, 44);
  if (!f) return nullptr;
  std::strncpy(f->position, position ? position : "", sizeof f->position - 1);
  // The name up to its first point, cut to the field and always ended.
  int i = 0;
  for (; i < 12 && i < 8 && h[40 + i] && h[40 + i] != '.'; ++i)
    f->name[i] = static_cast<char>(h[40 + i]);
  f->name[i] = 0;
  f->filePos = static_cast<int32>(at);
  f->flags = static_cast<uint16>(i16At(h + 72));
  f->type = static_cast<BYTE>(i16At(h + 74) & 0xFF);
  f->depth = static_cast<float>(depth);
  f->width = static_cast<float>(width);
  fieldCopy(f->descr, h + 52, 20);
  // A kind out of range, such as the -1 from levelExtents, skips the library name and kind.
  if (kind >= 0 && kind < kLibKinds) {
    std::memcpy(f->libName, currLibName[kind], strnlen(currLibName[kind], 8));
    f->libKind = static_cast<BYTE>(kind);
  }
  std::string d;
  bool fits = true;
  int len = 0;
  while (const std::uint8_t* rec = stream.readnext(len)) {
    // The 2 leaves room for the closing int16 0. After one record too many nothing more is
    // appended, yet the loop reads on to the end of the item.
    if (d.size() + static_cast<std::size_t>(len) + 2 + fixtHeader::imageSize > fixtHeader::maxRecord) fits = false;
    if (fits) d.append(reinterpret_cast<const char*>(rec), static_cast<std::size_t>(len));
  }
  if (stream.failed()) fits = false;
  if (fits) {
    d.append(2, '\0');
    f->setDrawing(reinterpret_cast<const std::uint8_t*>(d.data()), static_cast<int>(d.size()));
  }
  return f;
}

// Walks the file by the same listing rules as readCategory. For "20" it passes two level 1
// categories, stops in the third and returns the first item there; an empty string gives null.
const std::uint8_t* readLib(pictIO& stream, const char* position, long& at) {
  if (!position || stream.lseek(0, 0) != 0) return nullptr;
  int len = 0;
  const std::uint8_t* rec = stream.readnext(len);
  if (!rec || len < 4 || i16At(rec + 2) != kLibHeaderClass) return nullptr;
  const std::size_t digits = strnlen(position, readGroup::kLevels);
  for (std::size_t k = 0; k < digits; ++k) {
    const int level = static_cast<int>(k) + 1;
    if (position[k] < '0' || position[k] > '9') return nullptr;
    const int d = position[k] - '0';
    const bool last = k + 1 == digits;
    bool items = false;
    for (int j = 0; j <= d;) {
      at = stream.rtell();
      rec = stream.readnext(len);
      if (!rec || len < 4) return nullptr;
      if (i16At(rec + 2) == kCategoryClass) {
        const int l = len >= 6 ? i16At(rec + 4) : 0;
        if (l == level) ++j;
        else if (l < level) return nullptr;
        continue;
      }
      if (j == 0 || items) {
        items = true;
        // An item has nothing below it, so it can only answer the last digit.
        if (j == d) return last ? rec : nullptr;
        ++j;
      }
      if (!skipItem(stream)) return nullptr;
    }
  }
  return nullptr;
}

void closeLibrary() {
  if (openLib) {
    cHeapDelete(openLib);
    openLib = nullptr;
  }
}

// Any open library is closed first, even when the new kind is refused, so pointers into the old
// openLib die here.
int setupLibrary(int kind) {
  closeLibrary();
  if (kind < 0 || kind >= kLibKinds) return 0;
  const std::string file = std::string(currLibName[kind]) + libSuffix[kind];
  openLib = readGroup::create(programFile(file.c_str()).c_str());
  if (!openLib) {
    userErr(7001 + kind);
    return 0;
  }
  return 1;
}

// The smaller ratio makes both directions fit: a 100 by 60 box with extent 50 by 20 gives min(2,
// 3) = 2.
double cellScale(double boxW, double boxH, double width, double depth) {
  auto sane = [](double v) { return std::isfinite(v) && v > 0.01 && v < 1e6 ? v : 1.0; };
  return std::min(boxW / sane(width), boxH / sane(depth));
}

void levelExtents(readGroup& g, int level, double& width, double& depth) {
  width = depth = 0;
  if (level < 0 || level >= readGroup::kLevels) return;
  width = g.maxWidth[level], depth = g.maxDepth[level];
  if (width > 0 && depth > 0) return;
  // Reading entries moves the selection only when it changes; keep the current one.
  const int16 keepSelected = g.selected[level], keepDeepest = g.deepest;
  double w = 0, d = 0;
  for (int e = 0; e < g.count[level]; ++e) {
    long at = 0;
    const std::uint8_t* h = g.getEntry(level, e, at, nullptr);
    if (!h) continue;
    fixtHeader* f = itemFromHeader(h, g.stream, "", at, -1);
    if (!f) continue;
    double x0, y0, x1, y1;
    if (f->drawingBounds(x0, y0, x1, y1)) {
      // The width is taken as symmetric about x = 0, so x from -3 to 5 counts as 10; the depth is
      // the larger reach from y = 0, so y from -4 to 2 counts as 4.
      w = std::max({w, std::fabs(x0) * 2, std::fabs(x1) * 2});
      d = std::max({d, -y0, y1});
    }
    cHeapDelete(f);
  }
  // Restoring both makes the deeper runs current again, since getEntry leaves the tables
  // themselves unchanged.
  g.selected[level] = keepSelected, g.deepest = keepDeepest;
  if (!(width > 0)) width = w;
  if (!(depth > 0)) depth = d;
}
