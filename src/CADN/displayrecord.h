#pragma once
// The figure records shared by a library item's compiled drawing and a drawing file's display
// list: {int16 length, int16 kind, byte 0, floats}, a line with 4 floats, an arc with 7, a box
// with 6 and a circle with 3.
#include <cstdint>

#include "platform/wintypes.h"

struct compileLine {
  static constexpr int16 kLine = 31, kArc = 32, kBox = 33, kCircle = 35, kArcFixed = 40;
  int16 kind = 0;
  float v[7] = {};
  // The length a record of this kind has on file; 0 for a kind that is not a drawing record.
  static int lengthOf(int kind);
  // Decodes one record of len bytes; false when its length does not fit its kind or a value is
  // not finite.
  bool decode(const std::uint8_t* rec, int len);
  // As decode, and every value must also be a plan magnitude.
  bool parse(const std::uint8_t* rec, int len);
};
