#pragma once
// Cabinets, library items carried as cabinets and free-standing fireplaces.
#include "geometry/pvector.h"

class fixtHeader;

class cabinet : public pvector {
 public:
  vector depthV;                         // direction and depth
  int16 width = 0;                       // whole inches
  lobject* connect[4] = {};              // the wall, cabinet or stairs joined at each side
  whichSide connectSide[4] = {leftSide, leftSide, leftSide, leftSide};
  int16 cabType = 0;                     // 0 base, 1 full height, 2 wall cabinet, 3 shelf and rod
  fixtHeader* libItem = nullptr;
  int16 listIndex = -1;
  BYTE cornerSize = 0;
  BYTE mark = 0;

  cabinet() = default;
  ~cabinet() override;
  cabinet(const cabinet&) = delete;
  cabinet& operator=(const cabinet&) = delete;

  int16 which() const override;
  // Side s of the body: 0 and 1 the ends, 2 the back, 3 the front.
  pvector getSide(int s) const;
  void disconnect(int s);
  void disconnect(lobject* item);
  // Mirrors the item in place about the axis line; its links follow, a wall it stands against
  // now holding it on its other side.
  void reflect(pvector& axis);
  // Which side (0 to 3) of the cabinet lies along a room face within dist of it; 4 for none.
  int closeSide(const pvector& face, double& dist, double span[2]) const;
};
