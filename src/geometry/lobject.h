#pragma once
// The root of every plan item and drafting figure: the protocol by which lists, windows, the plan
// file, the materials list and the copy command handle items without knowing their class.
#include "geometry/classcode.h"
#include "platform/wintypes.h"

class pictIO;
struct matRecord;

class lobject {
 public:
  lobject() = default;
  lobject(const lobject&) = default;
  lobject& operator=(const lobject&) = default;

  // Slot order matters to readers of the class protocol; keep it.
  virtual ~lobject();                                          // 0
  virtual void draw(HDC hdc);                                  // 1
  virtual void setRect(RECT& r);                               // 2
  virtual void showCircle(HDC hdc);                            // 3
  virtual void write(pictIO& io);                              // 4
  virtual int16 getMatData(matRecord* rec, BYTE& category);    // 5
  virtual int16 getTypeString(matRecord* rec, int16 kind);     // 6
  virtual void loadMatData();                                  // 7
  virtual lobject* copyItem();                                 // 8
  virtual void memCheck();                                     // 9
  virtual int16 which() const;                                 // 10
};
