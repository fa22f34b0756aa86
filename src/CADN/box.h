#pragma once
// The closed drafting figures on one shape: a box is an axis (from the middle of one short side to
// the middle of the other) and a height across it; circles and ovals reuse that axis and height.
#include "CADN/cadobject.h"

class box : public cadObjectC {
 public:
  static constexpr std::size_t heightOffset = 52;
  static constexpr std::size_t cornerRadiusOffset = 60;
  static constexpr std::size_t boxFlagsOffset = 68;
  static constexpr std::size_t fillPatternOffset = 70;
  static constexpr std::size_t fillColorOffset = 71;
  static constexpr std::size_t imageSize = 72;

  box() = default;
  explicit box(const pvector& axis);  // square, in the current drawing
  box(const pvector& axis, double height);

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  int16 which() const override;

  void move(const vector& v) override;
  void resize(const location& c, double f) override;
  void concentric(double d) override;
  void rotate(const transform& t) override;
  cadObjectC* makeCopy() override;
  double DistToLoc(const location& loc, whichEnd& end, line** part) override;
  void snapLocation(location& loc, whichEnd end, int type) override;
  void setDevRect(tagFRECT& r) override;

  virtual void reshape(whichEnd e, double x);  // 25
  virtual int numEdges() const;                // 26
  virtual pvector getSide(int i) const;        // 27
  virtual int isClosed() const;                // 28

  using cadObjectC::DistToLoc;

  // The corner A = S + n h/2 (the start of side 0).
  location cornerA() const;
  location centre() const { return locAlong(length / 2, startEnd); }

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  void write(pictIO& io) override;
  bool getImage(plat::ByteReader& r, std::size_t off);

  double height = 0.0;
  double cornerRadius = -1.0;  // -1: square corners
  int16 boxFlags = 0;          // bit 0: closed (polylines)
  BYTE fillPattern = 255;      // 255 none, 0-15 hatch, above 15 solid
  BYTE fillColor = 3;
};

class circle : public box {
 public:
  circle() = default;
  explicit circle(const pvector& diameter);

  void draw(HDC hdc) override;
  int16 which() const override;
  void resize(const location& c, double f) override;
  cadObjectC* makeCopy() override;
  double DistToLoc(const location& loc, whichEnd& end, line** part) override;
  void snapLocation(location& loc, whichEnd end, int type) override;
  void reshape(whichEnd e, double x) override;
};

class oval : public box {
 public:
  static constexpr std::size_t endRadiusOffset = 72;
  static constexpr std::size_t sideRadiusOffset = 80;
  static constexpr std::size_t jointOffset = 88;
  static constexpr std::size_t imageSize = 106;

  oval() = default;
  explicit oval(const pvector& axis);
  oval(const pvector& axis, double height);

  void draw(HDC hdc) override;
  int16 which() const override;
  void move(const vector& v) override;
  void resize(const location& c, double f) override;
  void concentric(double d) override;
  void rotate(const transform& t) override;
  cadObjectC* makeCopy() override;
  double DistToLoc(const location& loc, whichEnd& end, line** part) override;
  void snapLocation(location& loc, whichEnd end, int type) override;
  void reshape(whichEnd e, double x) override;

  void ovalSet();

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  void write(pictIO& io) override;
  bool getImage(plat::ByteReader& r, std::size_t off);

  double endRadius = 0.0;
  double sideRadius = 0.0;
  location joint;
};
