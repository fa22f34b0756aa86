#pragma once
// Doors: doorways, hinged single and double doors, sliding, pocket, bifold and garage doors.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/vector.h"
#include "items/opening.h"

class door : public opening {
 public:
  enum : int16 { doorway = 0, hinged = 1, twoLeaves = 2, sliding = 3, pocket = 4, bifold = 5, garage = 6 };
  static constexpr std::size_t recordSize = 60;

  BYTE thickness = 0;     // leaf, sixteenths
  BYTE doorFlags = 0;     // 0x1 the 3D model shows the leaf closed
  int16 hinge = 0;        // the hinged end; a pocket door's pocket end
  int16 swing = 0;        // the face the leaf opens toward
  int16 doorKind = doorway;
  int16 swingAngle = 0;   // angle code of the drawn open leaf; 0 means the wall's perpendicular
  BYTE doorStyle = 0;     // 0 default, 1 slab, 10 glass
  BYTE doorColor = 255;
  BYTE leafCode = 0;
  BYTE frameWidth = 0;    // sixteenths, 0 the default
  int16 frameBottom = 0;  // sixteenths, 0 the default

  door() = default;
  // A new door of placing command mode in a free stretch of freeWidth; width 0 when refused.
  door(double pos, double freeWidth, whichSide side, subWall* owner, int mode);

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void write(pictIO& io) override;
  lobject* copyItem() override;
  void memCheck() override;
  int16 which() const override;
  int adjust() override;
  void drawDimen(HDC hdc, int phase) override;
  int16 getMatData(matRecord* rec, BYTE& category) override;
  int16 getTypeString(matRecord* rec, int16 kind) override;

  void getDoorVals(int& style, int& code, int& thick, int& frameW, int& frameB) const;
  void hingeSet(int end, int face);
  int pocketAdjust(double freeLow, double freeHigh, double slack[2], double& growth);
  void drawDimenN(HDC hdc, bool showText);
  // The unit direction of the open leaf of the hinged end: swingAngle, or the wall's normal
  // toward swing from its real direction when the angle is not set.
  vector leafDir() const;
  bool inRailing() const;
  // The message that refuses a door of kind k on this door's wall and face with freeWidth inches
  // free there, or 0. Placing, pasting and the dialog's kind change all ask it.
  int refusalFor(int16 k, double freeWidth) const;
  void copyDoor(const door& d);

  // The 60-byte record; a record that is not a door's gives null. A record of a file of an
  // older version is converted; its hinged doors open along wallNormal, the perpendicular code
  // of the wall that holds them.
  std::vector<std::uint8_t> record() const;
  static door* readRecord(const std::uint8_t* rec, std::size_t size, int version = recordVersion,
                          int wallNormal = 0);

 private:
  void drawSwing(HDC hdc, const location& J, int end);
  void drawBifold(HDC hdc, const location& J, int end);
  void drawSlider(HDC hdc, const location& J, int end);
  void drawPocket(HDC hdc, const location& J, int end);
  void drawGarage(HDC hdc, const location& J0, const location& J1);
};

// The stretch a pocket may use: from the previous opening's end to the next one's start, 2 inches clear.
void pocketSpace(const door& d, double space[2]);

// The names of the door styles and kinds in the lists of the door dialog.
const char* doorStyleName(int style);
const char* doorKindName(int kind);
