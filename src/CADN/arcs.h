#pragma once
// The two arcs: the single circular arc on its chord, and the double arc of two tangent circular
// arcs joining a start point and tangent to an end point and tangent.
#include "CADN/line.h"

class cirArc : public line {
 public:
  static constexpr std::size_t centerOffset = 59;
  static constexpr std::size_t radiusOffset = 77;
  static constexpr std::size_t anglesOffset = 85;
  static constexpr std::size_t sideOffset = 101;
  static constexpr std::size_t startCodeOffset = 103;
  static constexpr std::size_t imageSize = 105;

  // Tangents of 0, 15, 30, 45 and 60 degrees: the half sweeps the arc tool snaps to.
  static const double allowedTan[5];
  static constexpr int noAllowed = 5;

  cirArc() = default;

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  int16 which() const override;
  double vGetlengthC() const override;
  location locAlongC(double x, whichEnd e) const override;
  double distAlongC(whichEnd e, const location& p) const override;
  void extendToLoc(whichEnd e, const location& p) override;

  void move(const vector& v) override;
  void resize(const location& c, double f) override;
  void concentric(double d) override;
  void rotate(const transform& t) override;
  cadObjectC* makeCopy() override;
  double DistToLoc(const location& loc, whichEnd& end, line** part) override;
  void snapLocation(location& loc, whichEnd end, int type) override;
  void setDevRect(tagFRECT& r) override;

  vector vgetVect(whichEnd e) const override;
  int endAngle(whichEnd e) const override;
  void moveEnd(whichEnd e, const location& p) override;
  int reverse() override;
  double getRadius(whichEnd e) const override;
  location getCenter(whichEnd e) const override;
  void aMoveEnd(whichEnd e, const location& p) override;

  void setup(const pvector& chord, const location& c, whichSide s, int flag);
  int arcSetup(const pvector& chord, const location& t, int snapAngles);
  void changeAngle(const location& p);
  // The middle of the arc, and the end where its counter-clockwise sweep begins.
  location middle() const;
  double sweep() const { return angles[side] - angles[1 - side]; }

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  void write(pictIO& io) override;
  bool getImage(plat::ByteReader& r, std::size_t off);

  location center;
  double radius = 0.0;
  double angles[2] = {0.0, 0.0};
  int16 side = 1;
  int16 startCode = 0;
};

class arcc : public line {
 public:
  static constexpr std::size_t centersOffset = 59;
  static constexpr std::size_t jointOffset = 95;
  static constexpr std::size_t radiiOffset = 113;
  static constexpr std::size_t endVectOffset = 129;
  static constexpr std::size_t imageSize = 175;

  arcc() = default;
  // From the start and its tangent to the end and its tangent; the line part enters the drawing.
  arcc(const pvector& start, const pvector& end);
  arcc& operator=(const arcc& o);

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  int16 which() const override;
  location vgetLoc(whichEnd e) const override;

  void move(const vector& v) override;
  void resize(const location& c, double f) override;
  void concentric(double d) override;
  void rotate(const transform& t) override;
  cadObjectC* makeCopy() override;
  double DistToLoc(const location& loc, whichEnd& end, line** part) override;
  void snapLocation(location& loc, whichEnd end, int type) override;
  void setDevRect(tagFRECT& r) override;

  vector vgetVect(whichEnd e) const override;
  int endAngle(whichEnd e) const override;
  pvector getPvect() const override;
  void moveEnd(whichEnd e, const location& p) override;
  int reverse() override;
  double getRadius(whichEnd e) const override;
  location getCenter(whichEnd e) const override;
  void aMoveEnd(whichEnd e, const location& p) override;

  int arcSet();
  pvector getPvectOfStart() const;  // the start and its tangent
  static void setRectLog(double* lo, double* hi, const location& a, const location& b, const location& c, double r);

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  void write(pictIO& io) override;
  bool getImage(plat::ByteReader& r, std::size_t off);

  location centers[2];
  location joint;
  double radii[2] = {0.0, 0.0};
  pvector endVect;
};
