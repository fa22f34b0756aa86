#pragma once
// A positioned vector: a start point and a vector; its end is start + direction * length.
// The base of walls, cabinets, dimension lines and every drafting figure.
//
// Both bases have x and y: location::x, location::y are the start, vector::x, vector::y the
// unit direction.
#include "geometry/vector.h"

class pvector : public location, public vector {
 public:
  // 16-bit image: the location part (class-table word, start at 2 and 10), then the vector part
  // with its own class-table word at 18, direction at 20 and 28, length at 36, code at 44.
  static constexpr std::size_t imageSize = 46;
  static constexpr std::size_t vectorOffset = 18;

  pvector() = default;
  pvector(const location& from, const location& to, int code) : location(from), vector(from, to, code) {}
  pvector(const location& start, const vector& v) : location(start), vector(v) {}
  pvector(const pvector&) = default;
  pvector& operator=(const pvector&) = default;

  int16 which() const override;

  // Slots after the item root's; subclasses whose path is not a straight line override them.
  virtual location vgetLoc(whichEnd e) const;
  virtual vector unitVector(whichEnd e) const;
  virtual location locAlongC(double d, whichEnd e) const;
  virtual double distAlongC(whichEnd e, const location& p) const;
  virtual void extendToLoc(whichEnd e, const location& p);

  location getLoc(whichEnd e) const;
  double eGetx() const { return location::x + vector::x * length; }
  double eGety() const { return location::y + vector::y * length; }
  vector unitVector() const { return vector::unitVector(); }
  location locAlong(double d, whichEnd e) const;
  double distAlong(whichEnd e, const location& p) const;
  // From the nearer end: positive beyond it, negative inside the segment.
  double distAlong2(whichEnd& e, const location& p) const;
  // Signed distance across the line: positive on the right of the direction.
  double DistToLoc(const location& p) const;
  whichEnd closer(const location& p) const;
  pvector operator-() const;
  location reflect(const location& p) const;
  int reflect(const pvector& m);
  void extendEnd(whichEnd e, double d);
  void extendAlong(whichEnd e, const vector& v);

  // Plane geometry against other lines, points and rectangles.
  whichSide sideOf(const pvector& o) const;
  location cross(const pvector& o, int& parallel) const;
  // Moves the end nearer the crossing point onto it and returns that end. Parallel lines have
  // no crossing: the segment stays as it is, parallel is 1 and the result is the end.
  whichEnd extendToCross(const pvector& o, int& parallel);
  whichEnd extendToCross(const pvector& o);
  int CloseToLoc(const location& p) const;
  int locInPvect(const location& p) const;
  pvector circleInt(const location& m, double r) const;
  void pvSetFRect(tagFRECT& r) const;

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  bool getImage(plat::ByteReader& r, std::size_t off);
};

inline void pvector::putImage(plat::ByteWriter& w, std::size_t off) const {
  location::putImage(w, off);
  vector::putImage(w, off + vectorOffset);
}
