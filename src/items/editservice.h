#pragma once
// The tools of electrical items: editService places a new item where the user clicks and moves
// or turns an existing one; editConnect joins two items' rings by a line dragged between them,
// or takes an item out of its ring when the line starts and ends on it.
#include "CADN/editgen.h"
#include "CADN/pullline.h"
#include "geometry/location.h"
#include "items/service.h"

class fixtHeader;
class wall;

// What the last editService::find saw: the wall near the point, its face on the point's side,
// which of the two walls found it is, and the point's distance along each.
extern wall* clWall;
extern int clSide;
extern int clii;
extern double distAlongW[2];

class editService : public editGen {
 public:
  location dragLoc;
  location handleLoc;
  service* item = nullptr;
  service ghost;  // the copy that follows the mouse

  editService(service* item, location& p);
  ~editService() override;

  static service* find(location& p);
  static editService* startEdit(location& p, int mode, fixtHeader** symbol, int& stop);
  static service* create(int kind, location& p, fixtHeader** symbol);

  void makeHandles();
  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void tmpDraw(HWND w, int how) override;
  void deleteObject() override;
  void memCheck() override;
  int16 which() const override;
};

class editConnect : public editPullLine {
 public:
  static editConnect* startEdit(int mode);
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void memCheck() override;
  int16 which() const override;
};

// Joins the chains of a and b (a's item onto b's), or takes a out of its ring when a is b.
// 0 when done, else the message number that tells why not (14109, 14110).
int connectItems(service* a, service* b);
