// Library items in plan files: the record of an item is its 89-byte block followed by its
// drawing, and the block's first word, the item's size, frames the record.
#include <cstring>
#include <vector>

#include "CADN/fixtheader.h"
#include "CADN/library.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "platform/bytes.h"
#include "shell/shelllink.h"

namespace {
// The block's length in files of a version: 89, 80 in version 106, 40 before.
int blockLength(int version) { return version >= 107 ? fixtHeader::imageSize : version == 106 ? 80 : 40; }

// The library files that items of files older than version 105 came from, by library kind.
const char* const oldLibrary[3] = {"fixtold.plb", "furnold.plb", "symblib.lbs"};
const char* const oldLibName[3] = {"fixtlib", "furnlib", "symblib"};
}  // namespace

fixtHeader* fixtHeader::readFixture(pictIO& io, int kind, int version, bool& damaged) {
  int len = 0;
  const std::uint8_t* rec = io.readnext(len);
  if (!rec) {
    damaged = true;
    return nullptr;
  }
  return fromPlanRecord(rec, len, kind, version, damaged);
}

fixtHeader* fixtHeader::fromPlanRecord(const std::uint8_t* rec, int len, int kind, int version, bool& damaged) {
  damaged = false;
  if (!rec || len > maxRecord) {
    damaged = true;
    return nullptr;
  }
  const int head = blockLength(version);
  if (len - head < minDrawing) {
    userErr(4604);
    return nullptr;
  }
  const int type = rec[38];
  const int libKind = type >= furnitureType ? 1 : kind == 3 ? 2 : 0;
  // The record as the current block lays it out: an older, shorter block is widened, the parts
  // it lacks taken as a library gives them.
  std::vector<std::uint8_t> img(static_cast<std::size_t>(imageSize + len - head), 0);
  std::memcpy(img.data(), rec, static_cast<std::size_t>(head));
  std::memcpy(img.data() + imageSize, rec + head, static_cast<std::size_t>(len - head));
  if (img.size() > static_cast<std::size_t>(maxRecord)) {
    // Widened, the record would no longer fit one that a plan file can hold.
    userErr(4604);
    return nullptr;
  }
  // Bytes after the drawing's closing 0 are slack of the record, not part of the item.
  for (std::size_t at = imageSize; at + 2 <= img.size();) {
    const int n = img[at] | (img[at + 1] << 8);
    if (n == 0) {
      img.resize(at + 2);
      break;
    }
    if (n < 5 || n > 0x7FFF) break;
    at += static_cast<std::size_t>(n);
  }
  plat::ByteWriter w(img.size());
  w.putBytes(0, img.data(), img.size());
  w.putI16(0, static_cast<int16>(img.size()));
  if (head < 80) {
    std::uint8_t blank[21] = {};
    w.putBytes(39, blank, 21);
    w.putF32(60, 36.0f);
    w.putF32(64, 1.0f);
    w.putF32(68, 1.0f);
    w.putF32(72, 1.0f);
    const std::uint8_t colours[4] = {255, 255, 255, 255};
    w.putBytes(76, colours, 4);
  }
  if (head < imageSize) {
    std::uint8_t name[8] = {};
    std::memcpy(name, oldLibName[libKind], 7);
    w.putBytes(80, name, 8);
  }
  w.putU8(88, static_cast<std::uint8_t>(libKind));
  if (version < 105) {
    // The description lived in the old library only.
    char position[11] = {};
    for (int i = 0; i < 10 && rec[2 + i]; ++i) position[i] = static_cast<char>(rec[2 + i]);
    pictIO lib;
    if (lib.open(programFile(oldLibrary[libKind]).c_str(), 0, 0) >= 0) {
      long at = 0;
      if (const std::uint8_t* h = readLib(lib, position, at)) {
        std::uint8_t d[20] = {};
        for (int i = 0; i < 20 && h[52 + i]; ++i) d[i] = h[52 + i];
        w.putBytes(39, d, 20);
      }
      lib.close();
    }
  }
  const std::vector<std::uint8_t> whole = w.take();
  fixtHeader* f = fromRecord(whole.data(), static_cast<int>(whole.size()));
  if (!f) damaged = true;
  return f;
}

int fixtHeader::writeFixture(pictIO& io) {
  // A record longer than a plan file's record could not be read back, and everything after it
  // would be lost with it: such an item is written without its drawing.
  const bool fits = imageSize + drawing.size() <= static_cast<std::size_t>(maxRecord);
  // A reader drops an item whose record holds fewer drawing bytes than the shortest drawing; a
  // drawing that ends sooner (its end mark early in the record it was read from) is written with
  // zeros after its end up to that length, which the reader takes as slack.
  const std::size_t padding =
      fits && !drawing.empty() && drawing.size() < static_cast<std::size_t>(minDrawing) ? minDrawing - drawing.size() : 0;
  flags = static_cast<uint16>(flags & ~0x0002);
  filePos = static_cast<int32>(io.fileSize());
  size = static_cast<int16>(imageSize + (fits ? drawing.size() + padding : 0));
  plat::ByteWriter w(imageSize);
  putImage(w, 0);
  const std::vector<std::uint8_t> block = w.take();
  if (io.write(reinterpret_cast<const char*>(block.data()), imageSize) < 0) return -1;
  if (fits && !drawing.empty() &&
      io.write(reinterpret_cast<const char*>(drawing.data()), static_cast<int>(drawing.size())) < 0)
    return -1;
  if (padding) {
    const char zeros[minDrawing] = {};
    if (io.write(zeros, static_cast<int>(padding)) < 0) return -1;
  }
  return fits ? 0 : 1;
}
