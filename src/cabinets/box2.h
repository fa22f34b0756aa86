#pragma once
// The generic box shape: a centre line with a width, whose four sides move one at a time, and
// the closed polygon of edges built on it. Stair flights and landings derive from them.
//
// Sides of a box: 0 the left long side along the centre line, 1 the right long side against
// it, 2 the start end (right to left), 3 the far end (left to right). The outside of the shape
// lies to the left of every side.
#include <cstdint>

#include "CADN/cadobject.h"
#include "geometry/alist.h"
#include "platform/bytes.h"

class box2 : public cadObject {
 public:
  // The image of the box part of a record body, from the object's first byte.
  static constexpr std::size_t imageSize = 76;

  double width = 0.0;
  int16 closed = 0;
  int16 topHeight = 0;   // sixteenths of an inch
  int16 baseHeight = 0;  // sixteenths of an inch
  float spare = -1.0f;
  int16 sideWall[4] = {-1, -1, -1, -1};

  box2() = default;
  ~box2() override = default;

  int16 which() const override;
  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void tdraw(HWND hwnd, int) override;

  virtual int numEdges() const { return 4; }
  virtual pvector getSide(int i) const;
  // Moves side i outward (to its left) by d inches, keeping the other three.
  virtual void moveSide(int i, double d, int);
  virtual void moveObject(const vector& v);
  // Moves the whole shape d inches toward side i.
  void moveBox(whichSide i, double d);
  void reflect(const pvector& axis);

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  bool getImage(plat::ByteReader& r, std::size_t off);

 protected:
  // What tdraw draws with the temporary pen: the outline.
  virtual void tempOutline(HDC dc) { draw(dc); }
};

// One edge of a polygon shape, with the wall it was snapped to.
class pvEdge : public cadComponent {
 public:
  static constexpr std::size_t recordSize = 60;

  int16 wallNo = -1;
  int16 flags = 0;
  int16 wallFrom = 0;
  int16 wallTo = 0;

  pvEdge() = default;
  explicit pvEdge(const pvector& v) : cadComponent(v) {}
  int16 which() const override { return 3; }
};

// A polygon of edges, closed when `closed` is 1; the box part's centre line is unused.
class polyVector : public box2 {
 public:
  cadList edges{10};

  polyVector() = default;
  polyVector(const pvector* lines, int count, int isClosed);
  ~polyVector() override;

  int numEdges() const override { return edges.lastSlot() + 1; }
  pvector getSide(int i) const override;
  void moveObject(const vector& v) override;
  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  pvEdge* edge(int i) const;
  int locInPoly(const location& p) const;
  void reflect(const pvector& axis);
};
