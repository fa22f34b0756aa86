/*
 * Measures and moves a directed segment kept as a start point, a unit direction and a length. The
 * end is computed from these, so whatever moves the start must also adjust the length or vector if
 * the end is to stay put. Distances given with an end run from that end into the segment.
 */
#include "geometry/pvector.h"

#include <cmath>

int16 pvector::which() const { return cc::pvector; }

location pvector::getLoc(whichEnd e) const {
  if (e == startEnd) return location(location::x, location::y);
  return location(eGetx(), eGety());
}

location pvector::vgetLoc(whichEnd e) const { return getLoc(e); }

vector pvector::unitVector(whichEnd e) const {
  if (e == startEnd) return vector(vector::x, vector::y, 1.0, angle);
  return vector(-vector::x, -vector::y, 1.0, -angle);
}

location pvector::locAlong(double d, whichEnd e) const {
  if (e == startEnd) return location(location::x + vector::x * d, location::y + vector::y * d);
  return location(eGetx() - vector::x * d, eGety() - vector::y * d);
}

location pvector::locAlongC(double d, whichEnd e) const { return locAlong(d, e); }

// Projects p on the direction. From (0,0) along (1,0) with length 10, p = (3,4) gives 3 from the
// start and 7 from the end.
double pvector::distAlong(whichEnd e, const location& p) const {
  const double a = (p.x - location::x) * vector::x + (p.y - location::y) * vector::y;
  return e == startEnd ? a : length - a;
}

double pvector::distAlongC(whichEnd e, const location& p) const { return distAlong(e, p); }

double pvector::distAlong2(whichEnd& e, const location& p) const {
  const double a = distAlong(startEnd, p);
  const double b = length - a;
  // A tie goes to the end. On that segment (12,0) gives a = 12, b = -2, so endEnd and 2; (3,4)
  // gives startEnd and -3.
  if (std::fabs(b) <= std::fabs(a)) {
    e = endEnd;
    return a - length;
  }
  e = startEnd;
  return -a;
}

double pvector::DistToLoc(const location& p) const {
  return (p.x - location::x) * vector::y - (p.y - location::y) * vector::x;
}

whichEnd pvector::closer(const location& p) const {
  // Compares sums of x and y differences, not true distances; a tie again answers the end.
  const double toStart = std::fabs(p.x - location::x) + std::fabs(p.y - location::y);
  const double toEnd = std::fabs(p.x - eGetx()) + std::fabs(p.y - eGety());
  return toEnd <= toStart ? endEnd : startEnd;
}

pvector pvector::operator-() const {
  return pvector(getLoc(endEnd), vector(-vector::x, -vector::y, length, -angle));
}

location pvector::reflect(const location& p) const {
  // For (3,4) the signed distance is -4, so t = -8 and the image is (3,-4).
  const double t = 2.0 * DistToLoc(p);
  return location(p.x - vector::y * t, p.y + vector::x * t);
}

int pvector::reflect(const pvector& m) {
  const location s = m.reflect(static_cast<const location&>(*this));
  location::x = s.x;
  location::y = s.y;
  vector::reflect(static_cast<const vector&>(m));
  return angle;
}

void pvector::extendEnd(whichEnd e, double d) {
  // Moving the start back while the length grows keeps the end in place; a negative d shortens.
  if (e == startEnd) {
    location::x -= vector::x * d;
    location::y -= vector::y * d;
  }
  length += d;
}

// distAlong is negative beyond the end e, so its negation is the growth needed.
void pvector::extendToLoc(whichEnd e, const location& p) { extendEnd(e, -distAlong(e, p)); }

void pvector::extendAlong(whichEnd e, const vector& v) {
  // The code is put back afterwards, whatever the vector assignment does to it.
  const int code = angle;
  const vector along = vector::project(v);
  vector& self = *this;
  if (e == endEnd) {
    self = self + along;
  } else {
    location::operator+=(along);
    self = self - along;
  }
  angle = static_cast<int16>(code);
}

bool pvector::getImage(plat::ByteReader& r, std::size_t off) {
  // Read into a temporary, so a failed read leaves this object unchanged.
  pvector p;
  if (!(p.location::getImage(r, off) && p.vector::getImage(r, off + vectorOffset))) return false;
  *this = p;
  return true;
}
