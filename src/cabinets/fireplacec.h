#pragma once
// A free-standing fireplace: a cabinet whose body is the fireplace's masonry block and which
// carries the fireplace record shared with the fireplace in a wall. The cabinet's location is
// the centre of the fireplace's back, its vector points toward the face and is as long as the
// masonry is deep; the hearth in front of the face lies outside the body.
#include <string>
#include <vector>

#include "cabinets/cabinet.h"
#include "items/fireplace.h"

class cabMove;

class firePlaceC : public cabinet {
 public:
  // The record after the cabinet's: its image, then the fire record of 13 int16.
  static constexpr std::size_t recordSize = 4 + cabinet::imageSize + firePlace::recordSize;

  firePlace fire;

  // An empty fireplace with the default record (the plan reader fills it).
  firePlaceC();
  // A new fireplace at `at`, height whole inches tall, facing -y.
  firePlaceC(const location& at, int height);
  ~firePlaceC() override = default;

  // A new fireplace `height` inches tall fitted into the room at `at`, with its placement tool
  // in *tool; null (and no tool) when the room cannot take its width (message shown).
  static firePlaceC* create(location& at, int height, cabMove** tool);

  int16 which() const override;
  void memCheck() override;
  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void write(pictIO& io) override;
  // A fireplace is no cabinet of the materials list.
  void loadMatData() override {}
  // Copies the fireplace with its record for pasting as a free-standing fireplace.
  lobject* copyItem() override;

  void getWidthVals(double& step, double& min, double& max) override;
  void getDepthVals(double& step, double& min, double& max) override;
  void setWidth(int w) override;
  void setCDepth(double d) override;
  // Sixteenths: a raised bottom is taken off the top, so the fireplace stays on the floor.
  void setHeight(int top, int bottom) override;

  // A copy with the same body, heights and record, in no list and linked to nothing: the shape
  // the placement tool drags.
  firePlaceC* copyFire() const;
  // The cabinet takes the record after the fireplace dialog changed it.
  void setFromFire();
  pvector getLocator() const;
  void drawFoundation(HDC hdc, const pvector& locator);
  // Drawn with the shape the placement tool drags: the firebox width, then the cabinet's own
  // dimension, which for the dragged fireplace stands clear of the firebox's.
  void drawDimen(HDC hdc, int phase) override;

  // The record: the cabinet's image with class code 17, then the fire record.
  std::vector<std::uint8_t> record(const plan* p) const;
};

class firePlaceO;
// The fireplace dialog "FireSpec" on a fireplace in a wall or on a free-standing one (exactly
// one of the two is given); 1 after OK.
int DoFireDlg(HINSTANCE inst, HWND owner, firePlaceO* inWall, firePlaceC* freeStanding);
