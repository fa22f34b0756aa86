#pragma once
// A room traced from wall faces.
#include "geometry/location.h"
#include "plan/roomentry.h"
#include "plan/roomparam.h"

class room : public lobject {
 public:
  roomentry* entries = nullptr;  // owned array, in tracing order
  int16 numEntries = 0;
  BYTE roomType = 255;
  double area = 0.0;
  location labelLoc;
  int16 valid = 1;
  int16 listIndex = -1;
  roomParam params;

  // Set by every invalidation; cleared when the rooms are traced again.
  static int16 invalidFlag;

  room() = default;
  ~room() override;
  room(const room&) = delete;
  room& operator=(const room&) = delete;

  int16 which() const override;
  // Unlinks each entry from its wall side's chain and frees the entries.
  void cleanUp();
  void invalRoom();
};
