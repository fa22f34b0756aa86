#pragma once
// Automatic outlets for a room: its perimeter as one closed path from a door, cut into runs of
// free wall, cabinets, doors and fireplaces, with the electrical items already along it.
#include "geometry/location.h"
#include "items/service.h"
#include "platform/wintypes.h"

class room;
struct wlStruct;

// Program-wide spacing settings, inches.
extern int16 outletSpace;
extern int16 outletMin;
extern int16 cabOutSpace;

struct servEntry {
  float place = 0;     // on the perimeter path
  int16 itemType = 0;
  service* item = nullptr;
};

struct editRoom {
  wlStruct* runs = nullptr;
  int runCount = 0;
  servEntry* items = nullptr;
  int16 itemCount = 0;
  int16 cursor = 0;
  room* rm = nullptr;
  int16 ownsRoom = 0;
  RECT dirty;

  editRoom(int runs, int items);
  ~editRoom();
  editRoom(const editRoom&) = delete;
  editRoom& operator=(const editRoom&) = delete;

  // 0 when the room's class takes no outlets (message given), else 1.
  int outletPlace();
  float nextOut(servType t, float p, servType& found);
  void wallOutPlace(int firstRun, int* places, int count, int* slack);
  void cabOutPlace(int run);

  // Removes the items that stand where new ones belong.
  void clearItems();
  void addDirty(const service* s);
};

// A click of the outlet placing mode at p: places the outlets of the room there.
void placeOutletsAt(location& p);
