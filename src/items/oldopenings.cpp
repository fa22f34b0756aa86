/*
 * Rebuilds older opening records in fresh, zero-filled buffers of today's length, so that missing
 * fields read as 0. Records that only grew at the end need widened; a bay record also has its
 * window images moved apart and its three sub-walls converted in place. Failure comes back as an
 * empty vector or false.
 */
#include "items/oldopenings.h"

#include <cmath>
#include <cstring>

#include "items/baywindow.h"
#include "items/nwindow.h"
#include "platform/bytes.h"

namespace oldOpenings {

namespace {

constexpr std::size_t oldWindowImage = 44;
constexpr std::size_t windowImage = 50;
constexpr std::size_t bayWindowsAt = 286;

void put16(std::vector<std::uint8_t>& rec, std::size_t at, int v) {
  rec[at] = static_cast<std::uint8_t>(v & 0xFF);
  rec[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

std::vector<std::uint8_t> widened(const std::uint8_t* rec, std::size_t size, std::size_t shortest,
                                  std::size_t today) {
  if (!rec || size < shortest || size > today) return {};
  std::vector<std::uint8_t> out(today, 0);
  std::memcpy(out.data(), rec, size);
  put16(out, 0, static_cast<int>(today));
  return out;
}

bool convertSubWall(std::vector<std::uint8_t>& rec, std::size_t off) {
  plat::ByteReader r(rec.data(), rec.size());
  double inches = 0;
  int16 ref = 0;
  // Both values are read before anything is written, because the new thickness overwrites the
  // start of the old double.
  if (!r.getF64(off + 46, inches) || !r.getI16(off + 54, ref)) return false;
  // A sub-wall of a bay is a few inches thick; the same bound as the walls of such files.
  if (!std::isfinite(inches) || inches < 0 || inches > 2000.0) return false;
  // The factor slightly above 16 keeps a value a hair under a whole sixteenth from losing one: 5.5
  // inches gives 88.00055, cut to 88.
  const int thick = static_cast<int>(std::trunc(inches * 16.0001));
  const int refNow = ref * 16;
  // The offset must fit 16 bits in sixteenths: 2047 inches gives 32752 and passes, 2048 gives
  // 32768 and fails.
  if (refNow < -32768 || refNow > 32767) return false;
  put16(rec, off + 46, thick);
  std::memset(rec.data() + off + 48, 0, 6);
  put16(rec, off + 54, refNow);
  return true;
}

std::vector<std::uint8_t> bayRecord(const std::uint8_t* rec, std::size_t size) {
  const std::size_t shortest = bayWindowsAt + 3 * oldWindowImage;
  if (!rec || size < shortest || size > bayWindow::recordSize) return {};
  std::vector<std::uint8_t> out(bayWindow::recordSize, 0);
  std::memcpy(out.data(), rec, bayWindowsAt);
  put16(out, 0, static_cast<int>(bayWindow::recordSize));
  // Each window image keeps its offsets; what it lacked, from its type on, stays 0 for the defaults.
  static_assert(windowImage + 4 == nwindow::recordSize);
  // Images at 286, 330 and 374 move to 286, 336 and 386.
  for (std::size_t i = 0; i < 3; ++i)
    std::memcpy(out.data() + bayWindowsAt + windowImage * i, rec + bayWindowsAt + oldWindowImage * i,
                oldWindowImage);
  for (std::size_t i = 0; i < 3; ++i)
    if (!convertSubWall(out, 60 + 70 * i)) return {};
  return out;
}

}  // namespace oldOpenings
