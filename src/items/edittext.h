#pragma once
// The tools of text items and callouts. A press in the text or callout mode picks the text,
// text with arrow, room label or callout under it: the text tool moves the block, drags a side to
// change its width (the box keeps its area while it is dragged and the text flows into the new
// width), moves the arrowhead and the bend of a leader, and opens the text dialog on a double
// click; the callout tool moves the callout and turns, adds and removes its arrowheads.
#include <string>

#include "CADN/editgen.h"
#include "geometry/vector.h"

class textObj;
class callout;
class room;

class editRoot : public editGen {
 public:
  location pressLoc;
  location drawLoc;
  RECT oldRect{0, 0, 0, 0};
  vector moveOffset;
  int16 activeHandle = -1;
  lobject* item = nullptr;

  editRoot() : moveOffset(0.0, 0.0, 0.0, 0) {}

  // The tool of the item under p, its handles and outline drawn; null when nothing is there.
  static editRoot* startEdit(HWND w, location& p);
  void tmpDraw(HWND w, int how) override;
  void tdraw(HWND w, const location& at);
  virtual void tdrawh(HDC hdc, const location& at) = 0;
  virtual void makeHandles() = 0;

 protected:
  // The plan point of a mouse message's device point.
  static location planPointOf(LPARAM position);
};

class editText : public editRoot {
 public:
  int16 boxWidth = 0, boxHeight = 0;   // pixels
  int16 startWidth = 0;
  int16 minWidth = 1;                  // at least 1: the box's height is its area over its width
  int32 boxArea = 0;
  room* labelRoom = nullptr;

  editText(textObj* t, room* r);
  ~editText() override;

  // The text item, text with arrow, room label or callout under p; *r the room of a label.
  static lobject* findText(const location& p, room** r);
  // A press in the text mode on nothing: a text made through the dialog, or the paste.
  static void create(HWND w, const location& p);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void deleteObject() override;
  void memCheck() override;
  int16 which() const override;
  void tdrawh(HDC hdc, const location& at) override;
  void makeHandles() override;

 private:
  textObj* text() const;
  // Replaces the item by one of the other class with the same fields.
  void convert(bool toArrow);
  bool arrowShown_ = false;   // the leader is drawn in the temporary colour
};

class editCallout : public editRoot {
 public:
  explicit editCallout(callout* c);
  ~editCallout() override;

  // A press in the callout mode on nothing: a callout made through the dialog, or the paste.
  static void create(HWND w, const location& p);

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void deleteObject() override;
  void memCheck() override;
  int16 which() const override;
  void tdrawh(HDC hdc, const location& at) override;
  void makeHandles() override;

 private:
  callout* co() const;
};

// "TextEntry": the text, its character height and whether it has an arrow (arrow -1 on entry
// disables that choice). 1 on OK, with the results in the three arguments; 0 on Cancel.
int DoTextDlg(HINSTANCE inst, HWND owner, float& size, std::string& text, int& arrow);
// "CalloutEntry" (kind -1: a new callout, its shape chosen) or "CalloutEdit". text is the
// 16-byte field, edited in place. 1 on OK.
int DoCalloutDlg(HINSTANCE inst, HWND owner, float& size, char* text, int& kind);
