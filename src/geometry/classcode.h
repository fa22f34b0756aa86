#pragma once
// The class codes of every class: the answer of `which` and the class word of every object record.
// These numbers are a file-format fact; this header is the one place that holds them.
#include <string_view>

#include "platform/wintypes.h"

namespace cc {
inline constexpr int16 lobject = 0;
inline constexpr int16 opening = 0;
inline constexpr int16 location = 1;
inline constexpr int16 vector = 2;
inline constexpr int16 pvector = 3;
inline constexpr int16 cadComponent = 3;
inline constexpr int16 cadObject = 3;
inline constexpr int16 cadObjectC = 3;
inline constexpr int16 pvEdge = 3;
inline constexpr int16 vertex = 4;
inline constexpr int16 subWall = 5;
inline constexpr int16 wall = 6;
inline constexpr int16 curveWall = 7;
inline constexpr int16 door = 9;
inline constexpr int16 nwindow = 10;
inline constexpr int16 bayWindow = 11;
inline constexpr int16 bowWindow = 12;
inline constexpr int16 firePlaceO = 13;
inline constexpr int16 pierO = 14;
inline constexpr int16 cabinet = 15;
inline constexpr int16 stairs = 16;
inline constexpr int16 firePlaceC = 17;
inline constexpr int16 service = 21;
inline constexpr int16 room = 23;
inline constexpr int16 dimenLine = 24;
inline constexpr int16 dimenLine2 = 24;
inline constexpr int16 tempDimen = 24;
inline constexpr int16 textObj = 25;
inline constexpr int16 textArrow = 26;
inline constexpr int16 callout = 27;
inline constexpr int16 whatch = 28;
inline constexpr int16 foundation = 29;
inline constexpr int16 plan = 30;
inline constexpr int16 line = 31;
inline constexpr int16 arcc = 32;
inline constexpr int16 box = 33;
inline constexpr int16 box2 = 33;
inline constexpr int16 picture = 33;
inline constexpr int16 oval = 34;
inline constexpr int16 circle = 35;
inline constexpr int16 polyLine = 36;
inline constexpr int16 polyVector = 36;
inline constexpr int16 northPoint = 37;
inline constexpr int16 pictframe = 38;
inline constexpr int16 layoutBox = 39;
inline constexpr int16 cirArc = 40;
inline constexpr int16 point = 41;
inline constexpr int16 camera = 43;
inline constexpr int16 stairCase = 44;
inline constexpr int16 stepObj = 45;
inline constexpr int16 stairSection = 46;
inline constexpr int16 landing = 47;
inline constexpr int16 editSurface = 49;
inline constexpr int16 editPullLine = 50;
inline constexpr int16 editPullRect = 51;
inline constexpr int16 editC = 52;
inline constexpr int16 editW = 52;
inline constexpr int16 editCir = 53;
inline constexpr int16 editConnect = 53;
inline constexpr int16 editOpening = 54;
inline constexpr int16 editWall = 55;
inline constexpr int16 editDimen = 56;
inline constexpr int16 editCurve = 57;
inline constexpr int16 cabMove = 58;
inline constexpr int16 editService = 59;
inline constexpr int16 editText = 60;
inline constexpr int16 editCamera = 61;
inline constexpr int16 editSection = 62;
inline constexpr int16 editLanding = 63;
inline constexpr int16 modClass = 64;
inline constexpr int16 editBox = 64;
inline constexpr int16 editPoly = 65;
inline constexpr int16 editLabel = 66;
inline constexpr int16 editCallout = 70;
inline constexpr int16 groupMove = 71;
inline constexpr int16 editRoom2 = 72;
inline constexpr int16 vector3 = 74;
inline constexpr int16 pvector3 = 74;
inline constexpr int16 viewScene = 83;
inline constexpr int16 threeSpace = 83;
inline constexpr int16 devTrans = 84;
inline constexpr int16 devTrans3 = 85;
// Record types that are not classes share the numbering.
inline constexpr int16 drawHeader = 86;
}  // namespace cc

// Every class name with its code, so a reader can tell a known class word from damage.
struct classCodeEntry {
  std::string_view name;
  int16 code;
};
extern const classCodeEntry classCodeTable[];
extern const int classCodeCount;

// 1 when some class answers this code.
bool isClassCode(int code);
// The code of a class by name, or -1 for a name no class has.
int classCodeOf(std::string_view name);
