#pragma once
// What bay and bow windows share: both project out of an exterior wall as segments of their own,
// each holding a window, and both keep those segments and windows in their records as images.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "items/nwindow.h"
#include "items/opening.h"
#include "plan/subwall.h"
#include "platform/bytes.h"

namespace projecting {

// A value read from a record: finite and within [lo, hi].
inline bool sane(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// The message that refuses a projecting window at side of owner (spanFits false: the span given
// is too short for it), or 0 where it may stand.
int refusal(bool spanFits, int side, const subWall* owner);

// The main wall takes thickness t inches: the n segments take it too, and the width and the
// mitres (kept by face) grow in proportion; outFace is the face the window projects from.
void changeThickness(subWall* segments, int n, double t, double& width, double mitre[2], int outFace);

// Reads the segment image at off into s, owned by owner; false for a damaged image.
bool getSegment(plat::ByteReader& r, std::size_t off, subWall& s, lobject* owner);

// The image of window n at off: its record without the size and class words.
void putWindow(plat::ByteWriter& w, std::size_t off, const nwindow& n);
// Fills n from the window image at image, keeping the segment n lies in; false for a damaged
// image, which leaves n as it was.
bool getWindow(const std::uint8_t* image, nwindow& n);

// The temporary dimensions of o in phase: the opening's own and those that own draws (given the
// draw mode and whether sizes are shown) as automatic dimensions, then its windows', which
// windows draws given their phase.
template <class Own, class Windows>
void drawDimens(opening& o, HDC hdc, int phase, Own&& own, Windows&& windows) {
  if (!o.endSlide(phase)) return;
  const bool sizes = opening::showsSizes();
  if (o.tempShown(phase, opening::showsAutoDimens())) {
    o.opening::drawDimen(hdc, phase == -1 ? 0 : phase);
    own(phase == 0 ? 1 : 0, sizes);
  }
  if (o.width < 6.0) return;
  if (sizes && (phase == -1 || phase == 2)) return;
  windows(phase == -1 ? 0 : phase == 2 ? 1 : phase);
}

}  // namespace projecting
