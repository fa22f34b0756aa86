/*
 * Holds the work that windows projecting from a wall share: the test of whether one may stand, the
 * change to a new wall thickness, and the storing of segments and windows. putWindow and getWindow
 * are a pair over the same 50-byte image, which getWindow turns back into a full record so that
 * nwindow's own reader does the decoding.
 */
#include "items/projecting.h"

#include <cstring>
#include <vector>

#include "geometry/classcode.h"
#include "geometry/heapcheck.h"
#include "plan/wall.h"

namespace projecting {

int refusal(bool spanFits, int side, const subWall* owner) {
  if (!spanFits) return 28002;
  if (side == 4) return 28001;
  if (owner && owner->which() == cc::wall && (static_cast<const wall*>(owner)->wallFlags & wfRailing)) return 28006;
  return 0;
}

void changeThickness(subWall* segments, int n, double t, double& width, double mitre[2], int outFace) {
  const double now = segments[0].thick / 16.0;
  if (!(now > 0.0) || !(t > 0.0)) return;
  const double r = t / now;
  // Thickness is held in sixteenths of an inch. The factor just above 16 keeps a product a hair
  // below a whole number from being cut to the sixteenth under it.
  const int16 th = static_cast<int16>(std::trunc(t * 16.0001));
  for (int i = 0; i < n; ++i) segments[i].thick = th;
  // Needs the mitre before it is scaled below. Going from 4 to 6 inches with a mitre of 2 gives r
  // = 1.5 and adds 2 * 2 * 0.5 = 2 inches.
  width += 2 * mitre[outFace] * (r - 1);
  mitre[0] *= r;
  mitre[1] *= r;
}

bool getSegment(plat::ByteReader& r, std::size_t off, subWall& s, lobject* owner) {
  pvector line;
  int16 thick = 0, ref = 0, flags = 0;
  if (!line.getImage(r, off) || !r.getI16(off + 46, thick) || !r.getBytes(off + 48, s.reserved48, 6) ||
      !r.getI16(off + 54, ref) || !r.getI16(off + 68, flags))
    return false;
  if (!sane(line.location::x, -1e6, 1e6) || !sane(line.location::y, -1e6, 1e6) ||
      !sane(line.vGetlength(), 0.0, 100000.0) || !sane(line.vGetx(), -1.0001, 1.0001) ||
      !sane(line.vGety(), -1.0001, 1.0001) || thick < 0)
    return false;
  s.pvector::operator=(line);
  s.thick = thick;
  s.refOffset = ref;
  s.subFlags = flags;
  s.owner = owner;
  return true;
}

void putWindow(plat::ByteWriter& w, std::size_t off, const nwindow& n) {
  const std::vector<std::uint8_t> wr = n.record();
  for (std::size_t k = 2; k < 50; ++k) w.putU8(off + k, wr[4 + k]);
}

bool getWindow(const std::uint8_t* image, nwindow& n) {
  // The image is a window record's bytes 4-53.
  std::uint8_t rec[nwindow::recordSize] = {};
  std::memcpy(rec + 4, image, 50);
  rec[0] = static_cast<std::uint8_t>(nwindow::recordSize);
  rec[2] = static_cast<std::uint8_t>(cc::nwindow);
  nwindow* read = nwindow::readRecord(rec, sizeof rec);
  if (!read) return false;
  subWall* keep = n.owner;
  n = *read;
  // The assignment above also replaced the owner, so the segment n lies in is put back.
  n.owner = keep;
  cHeapDelete(read);
  return true;
}

}  // namespace projecting
