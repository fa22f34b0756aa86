// One test of the values of each record kind of the items set into walls, shared by the writer
// and the plan reader: the kind's own reader, run over the record.
#include <memory>

#include "geometry/classcode.h"
#include "geometry/heapcheck.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/nwindow.h"
#include "items/opening.h"
#include "items/pier.h"
#include "items/whatch.h"

namespace {

template <class T>
bool takes(T* item) {
  // The reader hands over a newly built item, which is needed only as proof that the record was
  // accepted, so it is destroyed at once.
  if (!item) return false;
  cHeapDelete(item);
  return true;
}

}  // namespace

bool opening::recordInBounds(const std::vector<std::uint8_t>& rec) {
  if (rec.size() < 4) return false;
  const std::uint8_t* r = rec.data();
  const std::size_t n = rec.size();
  // The kind stands in bytes 2 and 3, low byte first; the cast restores the sign that joining the
  // bytes loses.
  switch (static_cast<int16>(r[2] | (r[3] << 8))) {
    case cc::door:
      return takes(door::readRecord(r, n));
    case cc::nwindow:
      // No version is passed, so the record is judged in today's layout: a window record of 48
      // bytes fails here and has to be converted first.
      return takes(nwindow::readRecord(r, n));
    case cc::bayWindow:
      return takes(bayWindow::readRecord(r, n));
    case cc::bowWindow:
      return takes(bowWindow::readRecord(r, n));
    case cc::firePlaceO:
      return takes(firePlaceO::readRecord(r, n));
    case cc::pierO:
      return takes(pierO::readRecord(r, n));
    case cc::whatch:
      return takes(whatch::readRecord(r, n));
    // An unknown kind counts as out of bounds, which makes writeRecord fail the save.
    default:
      return false;
  }
}

std::vector<std::uint8_t> opening::recordOf(const opening& o) {
  // The casts rely on which() naming the real class. A new storable kind needs a case here and in
  // recordInBounds.
  switch (o.which()) {
    case cc::door:
      return static_cast<const door&>(o).record();
    case cc::nwindow:
      return static_cast<const nwindow&>(o).record();
    case cc::bayWindow:
      return static_cast<const bayWindow&>(o).record();
    case cc::bowWindow:
      return static_cast<const bowWindow&>(o).record();
    case cc::firePlaceO:
      return static_cast<const firePlaceO&>(o).record();
    case cc::pierO:
      return static_cast<const pierO&>(o).record();
    case cc::whatch:
      return static_cast<const whatch&>(o).record();
    default:
      return {};
  }
}
