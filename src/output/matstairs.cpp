// The materials of stair steps and landings: treads, riser trim, landing joists, rim and floor.
#include <cmath>

#include "cabinets/stairs.h"
#include "output/materiallist.h"

// Sizes reach sixteenthsText in sixteenths of an inch. The lengths multiplied by 16 gain 0.5 so
// that the cut rounds to the nearest sixteenth, while treadThick is passed as it stands.
void materialList::stepLoad(stepObj* step, int exterior) {
  const stairSection* flight = step ? step->owner : nullptr;
  const stairCase* stair = flight ? flight->stair : nullptr;
  if (!stair) return;
  const int c = exterior ? catDecks : catIntTrim;
  const long W = matCut(step->vGetlength() * 16 + 0.5);
  const long D = matCut((flight->treadWidth + stair->nosing) * 16 + 0.5);
  const std::string across = sixteenthsText(W) + "x";
  matAdd(this, c, across + sixteenthsText(D) + "-" + sixteenthsText(stair->treadThick) + "\"", 20, 1,
         exterior ? "ext. stair tread" : "stair tread", nullptr, 1);
  const bool openRisers = stair->style[1] != 0;
  if (!openRisers)
    matAdd(this, c, across + sixteenthsText(matCut(stair->riserHeight * 16 + 0.5)) + "\"", 20, 1, "riser trim", nullptr,
           1);
}

void materialList::loadLanding(landing* l, int exterior) {
  if (!l) return;
  location centre;
  const double A = std::fabs(l->getArea(centre));
  double P = 0;
  for (int i = 0; i < l->numEdges(); ++i) P += l->getSide(i).vGetlength();
  const int c = exterior ? catDecks : catIntTrim;
  const char* size = exterior ? "2x8" : "2x10";
  // A is in square inches: joists 16 inches apart need A / 16 inches of board, and half the
  // outline is added. A 48 by 48 landing gives 2304 / 192 = 12, plus 192 / 24 = 8, plus 1, so 21
  // feet.
  matAdd(this, c, size, 22, 0, "landing joists - fir", "ft", matCut(A / 12 / 16 + P / 24 + 1));
  matAdd(this, c, size, 23, 0, exterior ? "rdwd deck rim" : "landing rim trim", "ft", matCut(P / 12 + 1));
  // Adding 0.95 before the cut raises nearly any part of a square foot to a whole one, yet leaves
  // an exact 16 at 16.
  matAdd(this, catFlooring, "", 24, 0, "landing flooring", "sf", matCut(A / 144 + 0.95));
}
