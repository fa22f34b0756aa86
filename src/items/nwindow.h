#pragma once
// Standard windows: an opening with a type, a material and frame sizes, each either its own or
// the plan's default, so that a changed plan default reaches every window that keeps it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "items/opening.h"

class nwindow : public opening {
 public:
  static constexpr std::size_t recordSize = 54;
  // The frame bottom that follows the plan's frame width. Kept apart from every real value, so
  // that a bottom of 255 sixteenths stays a value; the record stores the mark as 255.
  static constexpr int16 frameBottomDefault = -1;

  BYTE windType = 0;      // 0 the plan's default type
  BYTE material = 0;      // 0 the plan's default, 4 wood, 5 aluminum
  BYTE frameDepth = 255;  // sixteenths; 255 the plan's frame thickness
  BYTE frameWidth = 255;  // sixteenths; 255 the plan's frame width
  int16 frameBottom = frameBottomDefault;  // sixteenths
  BYTE movableSize = 0;   // whole inches
  BYTE frameColor = 255;
  int16 extraWord = 0;

  nwindow();
  // A new window in a free stretch of span; width 0 when refused.
  nwindow(double pos, double span, whichSide side, subWall* owner);
  nwindow(const nwindow&) = delete;
  nwindow& operator=(const nwindow& o);

  void draw(HDC hdc) override;
  void write(pictIO& io) override;
  lobject* copyItem() override;
  void memCheck() override;
  int16 which() const override;
  int adjust() override;
  void setDepth(double value) override;
  void drawDimen(HDC hdc, int phase) override;
  int16 getMatData(matRecord* rec, BYTE& category) override;
  int16 getTypeString(matRecord* rec, int16 kind) override;

  void setDefaults();
  // The window's frame values, the defaults of plan p standing in for those it leaves unset.
  void getWindowVals(const plan* p, BYTE& type, BYTE& mat, int& fDepth, int& fWidth, int& fBottom) const;
  void drawDimenN(HDC hdc, bool showText);

  std::vector<std::uint8_t> record() const;
  // A record of a file of an older version is converted.
  static nwindow* readRecord(const std::uint8_t* rec, std::size_t size, int version = recordVersion);
};

// The window types in the order of the dialogs' lists, and their names.
inline constexpr int numWindTypes = 15;
extern const BYTE windTypeCodes[numWindTypes];
const char* windTypeName(int code);
