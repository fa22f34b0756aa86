#pragma once
// The standard directions of the plan (multiples of 15 degrees) and their angle codes.
//
// Code 0 is an arbitrary direction. For k != 0 the table entry is (|k| - 1) / 2; an odd |k| is
// the entry's angle, an even |k| that angle + 90 degrees, and a negative k adds 180 degrees.
// Entry 2 (45 degrees) is inactive: 45 degrees is named through entry 1 (315 + 90).
// Angles grow counter-clockwise with y pointing north.
#include "platform/wintypes.h"

class location;
class vector;

struct angTabEntry {
  double tangent;
  double cosine;
  double sine;
  int16 tenths;  // angle in tenths of a degree; -1 marks the inactive entry
};

class angleX {
 public:
  static constexpr int16 numAngles = 14;
  static const angTabEntry angTab[7];
  // The 24 active codes in increasing angle from 0 degrees, then a 0 terminator and zeros.
  static int16 angOrder[32];

  // Text-angle correction for devices whose pixels are not square; indexed by |code|.
  static int16 isAspect;
  static float aspect;
  static int16 aspAng[numAngles + 1];
  static float aspFact[numAngles + 1];

  static double unitX(int k);
  static double unitY(int k);
  static double tancot(int k);
  static int getAngle(int k);
  static int getAngle(const vector& v);
  static double fGetAngle(const vector& v);
  static int diffAngle(int a, int b);
  static int diffAngle360(int a, int b);
  static int perpAng(int k);
  static int nextCCW(int k);
  static int nextCW(int k);
  static int reflect(int m, int k);
  static int closeAngle(const vector* v, double tol);
  static int stdAngle(const location& from, location& to);
  static int fontAngle(int k);
  static int fontAngle(const vector& v);
  static void aspAngSet(double aspect);
  static double aspLength(const vector& v);
  static void angOrdSet();
};

// The true (never negative) remainder of a by a positive n; C++ % keeps the sign of a.
constexpr int modPos(int a, int n) {
  const int r = a % n;
  return r < 0 ? r + n : r;
}
