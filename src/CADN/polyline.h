#pragma once
// A chain of lines and arcs joined end to end: it owns its members, may be closed, filled and
// drawn with rounded corners, and is offset as one figure.
#include "CADN/box.h"
#include "geometry/alist.h"

class line;

class polyLine : public box {
 public:
  static constexpr std::size_t membersOffset = 72;
  static constexpr std::size_t outerRadiusOffset = 86;
  static constexpr std::size_t innerRadiusOffset = 94;
  static constexpr std::size_t imageSize = 102;
  static constexpr int maxFillPoints = 40;

  explicit polyLine(int capacity);
  ~polyLine() override;

  void draw(HDC hdc) override;
  int16 which() const override;
  void move(const vector& v) override;
  void resize(const location& c, double f) override;
  void concentric(double d) override;
  void rotate(const transform& t) override;
  cadObjectC* makeCopy() override;
  double DistToLoc(const location& loc, whichEnd& end, line** part) override;
  void reshape(whichEnd e, double x) override;
  int numEdges() const override;
  pvector getSide(int i) const override;
  int isClosed() const override;

  void initialize(int reset);
  void addLine(line* l, whichEnd& le, whichEnd pe);
  line* getStart() const;
  line* member(int i) const;
  void setupRect();
  void conIntersect(line* a, whichEnd ea, line* b, whichEnd eb);
  void setClosed(bool c);

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  void write(pictIO& io) override;
  bool getImage(plat::ByteReader& r, std::size_t off);

  cadList members;
  double outerRadius = -1.0;
  double innerRadius = -1.0;
};

// A cursor over a polyline's members in the order of travel, or over one free line.
class polyScan {
 public:
  polyScan(line* l, whichEnd dir);

  line* next();
  whichEnd startEnd() const;
  void setRemove() { remove = 1; }

  polyLine* poly = nullptr;
  line* single = nullptr;
  int16 count = 0;
  int16 dir = 0;
  int16 first = -1;
  int16 cursor = 0;
  int16 remove = 0;

 private:
  line* current = nullptr;
};
