#pragma once
// Plan points in inches (y grows north) and the small shared types that carry plan geometry.
#include <cstddef>

#include "geometry/lobject.h"
#include "platform/bytes.h"

class vector;
namespace plat {
class ByteWriter;
class ByteReader;
}  // namespace plat
class pvector;

// A plan point kept compactly as two floats.
struct floatLoc {
  float x = 0.0f;
  float y = 0.0f;
};

// The two ends of a line, wall or vector.
enum whichEnd : int { startEnd = 0, endEnd = 1 };
inline whichEnd otherEnd(int e) { return static_cast<whichEnd>(1 - e); }

// Where something lies relative to a directed line, or which side of an item is meant.
enum whichSide : int {
  leftSide = 0,   // the side unitVectLeft points to
  rightSide = 1,
  side2 = 2,      // the other pair of sides of a four-sided item
  side3 = 3,
  onLine = 4,     // within the tolerance of the test
  acrossLine = 5  // a segment with ends on both sides
};
// 0 <-> 1, 2 <-> 3, 4 stays 4, and 5 gives 0.
whichSide otherSide(int s);

enum boolean : int { bFalse = 0, bTrue = 1 };

// A plan rectangle; top is the larger y, left the smaller x.
struct tagFRECT {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

class location : public lobject {
 public:
  double x = 0.0;
  double y = 0.0;

  location() = default;
  location(double ax, double ay) : x(ax), y(ay) {}
  location(int ax, int ay) : x(ax), y(ay) {}
  location(const location&) = default;
  location(const floatLoc& f) : x(f.x), y(f.y) {}
  location& operator=(const location&) = default;
  location& operator=(const floatLoc& f) {
    x = f.x;
    y = f.y;
    return *this;
  }

  double pGetx() const { return x; }
  double pGety() const { return y; }
  void setlocation(const location& p) { x = p.x, y = p.y; }
  void setlocation(double ax, double ay) { x = ax, y = ay; }

  int16 which() const override;

  // Move by the vector's direction times its length.
  location& operator+=(const vector& v);
  location& operator-=(const vector& v);

  double RoughDist(const location& p) const;
  double DistToLoc(const location& p) const;
  location reflect(const location& p) const;
  void lResize(const location& c, double f);
  int isInFrect(const tagFRECT& r) const;

  // Side of a line: with the snap tolerance (0, 1 or 4 on the line), and without (0 or 1).
  whichSide sideOf(const pvector& v) const;
  whichSide XsideOf(const pvector& v) const;

  // 16-bit image: class-table word, x at 2, y at 10.
  static constexpr std::size_t imageSize = 18;
  void putImage(plat::ByteWriter& w, std::size_t off) const;
  bool getImage(plat::ByteReader& r, std::size_t off);
};

void fAsign(floatLoc& f, const location& p);

// The class-table word carries nothing in a file; readers rebuild it.
inline void location::putImage(plat::ByteWriter& w, std::size_t off) const {
  auto f = w.fixed<imageSize>(off);
  f.putI16(0, 0);
  f.putF64(2, x);
  f.putF64(10, y);
}
