#include <utility>

#include "cabinets/cabinet.h"
#include "geometry/classcode.h"

void cabinet::reflect(pvector& line) {
  if (cornerSize) {
    // A corner cabinet's notch must stay at its front right: it is framed from its other end
    // before the mirror turns it over.
    vector l = unitVectLeft(), u = unitVector();
    const double h = width / 2.0;
    location::x += l.x * h + u.x * h;
    location::y += l.y * h + u.y * h;
    const vector r = unitVectRight();
    static_cast<vector&>(*this) = vector(r.x, r.y, length, r.angle);
  }
  pvector::reflect(line);
  if (cornerSize) {
    std::swap(connect[0], connect[2]);
    std::swap(connectSide[0], connectSide[2]);
    std::swap(connect[1], connect[3]);
    std::swap(connectSide[1], connectSide[3]);
  } else {
    std::swap(connect[0], connect[1]);
    std::swap(connectSide[0], connectSide[1]);
    std::swap(cornerCab[0], cornerCab[1]);
  }
  for (int s = 0; s < 4; ++s) {
    const lobject* o = connect[s];
    if (!o) continue;
    const int code = o->which();
    const bool isWall = code == cc::wall || code == cc::curveWall;
    if (!isWall && static_cast<const cabinet*>(o)->cornerSize) {
      const int k = connectSide[s];
      connectSide[s] = static_cast<whichSide>(k < 2 ? k + 2 : k - 2);
    } else if (code == cc::curveWall) {
      // The mirror turns a curved wall end for end, which leaves its faces where they were.
    } else if (connectSide[s] <= rightSide) {
      connectSide[s] = otherSide(connectSide[s]);
    }
  }
}
