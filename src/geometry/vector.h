#pragma once
// A direction and a length kept apart, with the standard-angle code that names the direction
// exactly when it is a multiple of 15 degrees, so parallel tests compare integers.
#include <cstddef>

#include "geometry/location.h"
#include "platform/bytes.h"

class vector {
 public:
  double x = 0.0;  // unit direction
  double y = 0.0;
  double length = 0.0;  // inches
  int16 angle = 0;      // standard-angle code; 0 = arbitrary direction

  // 16-bit image: class-table word, x at 2, y at 10, length at 18, angle at 26.
  static constexpr std::size_t imageSize = 28;

  vector() = default;
  vector(double ax, double ay, double alength, int code)
      : x(ax), y(ay), length(alength), angle(static_cast<int16>(code)) {}
  vector(double dx, double dy, int code) { setvector(dx, dy, code); }
  vector(const location& from, const location& to, int code) { setvector(from, to, code); }
  explicit vector(int code);
  vector(const vector&) = default;
  vector& operator=(const vector&) = default;

  // Slot order of the class table; keep it.
  virtual double vGetlengthC() const;  // 0
  virtual int16 which() const;         // 1

  // A difference too small to give a direction becomes the zero vector with code 0.
  void setvector(double dx, double dy, int code);
  void setvector(const location& from, const location& to, int code);
  void setvector(const vector& v) { *this = v; }

  double vGetx() const { return x; }
  double vGety() const { return y; }
  double vGetlength() const { return length; }
  int getAngle() const { return angle; }
  void setAngle(int code) { angle = static_cast<int16>(code); }
  void setlength(double l) { length = l; }

  vector unitVector() const { return vector(x, y, 1.0, angle); }
  int perpen() const;
  vector unitVectLeft() const { return vector(-y, x, 1.0, perpen()); }
  vector unitVectRight() const { return vector(y, -x, 1.0, -perpen()); }
  vector operator-() const { return vector(-x, -y, length, -angle); }
  vector& operator*=(double f);

  double sinewith(const vector& w) const { return x * w.y - y * w.x; }
  double coswith(const vector& w) const { return x * w.x + y * w.y; }
  double dot(const vector& w) const { return coswith(w) * length * w.length; }
  double angleDeg() const;
  int parallelTo(const vector& w, double tol) const;
  int sameAngleAs(const vector& w, double tol) const;
  vector project(const vector& w) const;
  void reflect(const vector& m);

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  bool getImage(plat::ByteReader& r, std::size_t off);
};

vector operator*(const vector& v, double f);
vector operator/(const vector& v, double d);
vector operator+(const vector& a, const vector& b);
vector operator-(const vector& a, const vector& b);

location operator+(const location& p, const vector& v);
location operator-(const location& p, const vector& v);
// The vector from b to a, code 0.
vector operator-(const location& a, const location& b);

// The class-table word carries nothing in a file; readers rebuild it.
inline void vector::putImage(plat::ByteWriter& w, std::size_t off) const {
  auto f = w.fixed<imageSize>(off);
  f.putI16(0, 0);
  f.putF64(2, x);
  f.putF64(10, y);
  f.putF64(18, length);
  f.putI16(26, angle);
}
