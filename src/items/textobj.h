#pragma once
// Free text on a plan and text with a leader arrow; rooms use a text item as their name label.
// Lines are broken with the width table measured when the program starts, never with device
// extents, so a text breaks at the same places on the screen, on paper and in a DXF file.
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/location.h"

class textObj : public location {
 public:
  static constexpr BYTE roomLabelFlag = 0x80;
  // A record must fit the most one write of the plan file may send (pictIO::kMaxWrite, 2036),
  // or it could not be read back: a plain text's 47 bytes around its characters leave room for
  // this many, a text with arrow's 85 for fewer.
  static constexpr int kMaxLength = 2036 - 47;
  static constexpr int kMaxArrowLength = 2036 - 85;
  static constexpr std::size_t kImageSize = 42;   // the object's bytes before its characters

  std::string text;    // line ends are CR LF, as the text dialog gives them
  int16 length = 0;    // kept equal to text's length
  float size = 0.0f;   // character height, inches
  float width = 0.0f;  // the block's width, inches: lines are broken to fit it
  float height = 0.0f; // the block's height, inches, from the laid-out text
  int16 spare1 = 1;    // stored and copied, no other use
  BYTE flags = 0;
  BYTE spare2 = 0;
  int16 spare3 = 0;

  // A new item at the front of the current plan's text list, 20 characters wide.
  textObj(const location& at, const std::string& s, float charSize);
  // An item in no list: for the reader, copies and room labels.
  textObj() = default;
  ~textObj() override;
  textObj(const textObj&) = delete;
  textObj& operator=(const textObj&) = delete;

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void write(pictIO& io) override;
  lobject* copyItem() override;
  void memCheck() override;
  int16 which() const override;
  // The plan rectangle of the laid-out text; the edit tool takes width and height from it.
  virtual void setUpRect(tagFRECT& r);

  void setText(const std::string& s);
  // Copies every field but the class's own into t (the text, sizes, spares, flags, anchor).
  void copyFieldsTo(textObj& t) const;

  // The record image from object byte 4 (record byte 8 holds image byte 4), without the text.
  virtual std::vector<std::uint8_t> image() const;
  // Takes the fields of a record (from record byte 0); false, changing nothing, when the record is
  // short, a number is not finite or out of range, or the text has no terminator in the record.
  virtual bool setRecord(const std::uint8_t* rec, std::size_t size);

  // One laid-out line: the characters [start, start + count) and its width in table units.
  struct line {
    int start = 0, count = 0;
    long units = 0;
  };
  // The lines of s in a block of width w for characters of height sz.
  static std::vector<line> breakLines(const std::string& s, double w, double sz);

  static const char* fontName;

 protected:
  void drawText(HDC hdc);
};

class textArrow : public textObj {
 public:
  static constexpr std::size_t kImageSize = 80;

  floatLoc tip;
  floatLoc bend;
  floatLoc spareLoc1, spareLoc2;
  int16 straight = 1;   // 1: the bend is kept halfway between the leader's start and the tip
  int16 spare4 = 0;
  int16 spare5 = 1;

  textArrow(const location& at, const std::string& s, float charSize);
  textArrow() = default;
  ~textArrow() override;

  void write(pictIO& io) override;
  lobject* copyItem() override;
  void memCheck() override;
  int16 which() const override;
  std::vector<std::uint8_t> image() const override;
  bool setRecord(const std::uint8_t* rec, std::size_t size) override;

  // Where the leader leaves the block.
  location getStartLoc() const;
  void drawArrow(HDC hdc);
  // The leader on the window in not-xor: in the temporary colour (flag != 0) or the plan's.
  void tdrawArrow(HWND w, int flag);
  // The default leader: from the middle of the left side, pointing left.
  void initArrow();
};
