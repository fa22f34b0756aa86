#pragma once
// The symbol that points at a detail, section or elevation: one or two short rows of text in a
// circle, square, triangle or hexagon, with up to five arrowheads at standard directions; two
// shapes add a cross-section line. Callouts live in the plan's text list.
#include <cstdint>
#include <vector>

#include "geometry/location.h"

class callout : public location {
 public:
  static constexpr int kRecordSize = 74;
  // Shapes: 0 circle, 1 circle with cross-section line, 11 square, 12 triangle, 13 hexagon,
  // 14 hexagon with cross-section line.
  static bool sectioned(int shape) { return shape == 1 || shape == 14; }
  static bool knownShape(int shape) { return shape == 0 || shape == 1 || (shape >= 11 && shape <= 14); }

  char text[16] = {};      // the top row, or the top row, '/' and the bottom row
  int16 length = 0;        // the text's length when the callout was made
  float size = 0.0f;       // character height, inches
  float radius = 0.0f;     // of the shape, from the text (setup)
  int16 arrows[6] = {};    // angle codes of the arrowheads, ended by 0
  BYTE sectionData[6] = {};  // [0] the cross-section line's length in inches
  std::int32_t spareLong = 0;
  BYTE shape = 0;
  BYTE tempDraw = 0;       // set only while a tool draws the callout as its outline
  BYTE spareByte1 = 0, spareByte2 = 0;

  // A new callout at the front of the current plan's text list.
  callout(const location& at, const char* s, float charSize);
  // An empty callout in no list, for the reader and for copies.
  callout() = default;
  ~callout() override;
  callout(const callout&) = delete;
  callout& operator=(const callout&) = delete;

  void setup();
  void sizeText(double widths[2], int counts[2]) const;
  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void write(pictIO& io) override;
  lobject* copyItem() override;
  void memCheck() override;
  int16 which() const override;
  void drawSectionLine(HDC hdc);
  void tdrawSectionLine(HWND w);
  void copyFieldsTo(callout& c) const;
  // The number of arrowheads before the 0 entry.
  int arrowCount() const;

  // The record, all 74 bytes.
  std::vector<std::uint8_t> record() const;
  // Takes a record's fields; false, changing nothing, for a wrong size, a number out of range,
  // an unknown shape or an angle code that is none of the standard ones. The text and the arrow
  // list are always ended.
  bool setRecord(const std::uint8_t* rec, std::size_t size);
};
