#pragma once
// A plan text item; rooms use one as their name label.
#include <string>

#include "geometry/location.h"

class textObj : public location {
 public:
  static constexpr BYTE roomLabelFlag = 0x80;

  std::string text;
  int16 textLen = 0;
  BYTE flags = 0;
  float charHeight = 0.0f;  // inches
  int16 lineCount = 1;
  float width = 0.0f;       // inches, from setUpRect
  float height = 0.0f;
  // Words of the file record that nothing uses; a round trip keeps them.
  int16 spare1 = 1;
  BYTE spare2 = 0;
  int16 spare3 = 0;

  textObj() = default;
  ~textObj() override;
  textObj(const textObj&) = delete;
  textObj& operator=(const textObj&) = delete;

  void draw(HDC hdc) override;
  int16 which() const override;
  void write(pictIO& io) override;
  void setText(const std::string& s);
  // The item's extent in plan inches: width and height from the text and its character height.
  virtual void setUpRect(tagFRECT& r);

  static const char* fontName;
};
