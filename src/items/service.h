#pragma once
// An electrical item, on a wall or free, linked in a ring with the items it is connected to.
#include "geometry/location.h"
#include "platform/wintypes.h"

class wall;

class service : public lobject {
 public:
  int16 type = 0;
  int16 side = 0;          // side on its wall
  float position = 0.0f;   // along its wall, inches from the start
  floatLoc freeLoc;        // plan point of an item on no wall
  int16 direction = 0;     // standard-angle code
  wall* servWall = nullptr;
  service* ring = this;    // the next item of the connection ring; itself when unconnected

  service() = default;
  ~service() override;
  service(const service&) = delete;
  service& operator=(const service&) = delete;

  int16 which() const override;
  void servAdd(wall* w);
  location servPosition() const;
};
