#pragma once
// The create tools of CAD mode: editC draws lines, boxes, ovals, circles and the north pointer
// with a straight rubber band; editCir draws an arc by a curving drag between its ends. A click
// without a drag places a reference point.
#include "CADN/editgen.h"
#include "geometry/pvector.h"
#include "geometry/tempbox.h"

class picture;
class cadObjectC;
class cirArc;

class editC : public editGen {
 public:
  tempBox band;
  int16 angleCode = 0;
  location startLoc;
  location endLoc;
  cadObjectC* figure = nullptr;  // stays null: the figure made belongs to the drawing at once
  picture* pict = nullptr;
  int16 pointFound = 0;

  static editC* startEdit(int mode, picture* pict);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void memCheck() override;
  int16 which() const override;
};

class editCir : public editGen {
 public:
  location startLoc;
  location currLoc;
  location midLoc;
  double sumX = 0.0, sumY = 0.0;
  int32 numSamples = 0;
  int16 drawn = 0;
  int16 fixAngles = 1;
  pvector chord;
  cirArc* figure = nullptr;  // owned until the release gives it to the drawing
  int16 angleCode = 0;
  int16 pointFound = 0;
  picture* pict = nullptr;

  static editCir* startEdit(int mode, picture* pict);
  ~editCir() override;

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void memCheck() override;
  int16 which() const override;
};

// The press point of a line or arc taken from a reference point or, failing that, from the
// object snap; 1 when it was.
int cadSnapStart(picture* pict, location& at);
// The north of the drawing, seconds of arc, from a pointer's direction.
int32 northSeconds(const vector& v);
