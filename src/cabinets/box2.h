#pragma once
// The generic box shape: a centre line with a width, whose four sides move one at a time, and
// the closed polygon of edges built on it. Stair flights and landings derive from them; plain
// shapes drawn with the box tool live in the plan's list of stair parts.
//
// Sides of a box: 0 the left long side along the centre line, 1 the right long side against
// it, 2 the start end (right to left), 3 the far end (left to right). The outside of the shape
// lies to the left of every side, and every edge of a polygon runs the same way round.
#include <cstdint>
#include <string>

#include "CADN/cadobject.h"
#include "geometry/alist.h"
#include "platform/bytes.h"

class plan;

class box2 : public cadObject {
 public:
  // The image of the box part of a record body, from the object's first byte.
  static constexpr std::size_t imageSize = 76;
  // Snapping looks at no more sides than this.
  static constexpr int maxSnapSides = 40;
  // A wall face farther than this from a side is not snapped to.
  static constexpr double snapReach = 4.0;

  double width = 0.0;
  int16 closed = 0;
  int16 topHeight = 0;   // sixteenths of an inch
  int16 baseHeight = 0;  // sixteenths of an inch
  float spare = -1.0f;
  int16 sideWall[4] = {-1, -1, -1, -1};

  box2() = default;
  // Leaves the current plan's list of stair parts when it is in it.
  ~box2() override;

  int16 which() const override;
  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void tdraw(HWND hwnd, int) override;

  virtual int numEdges() const { return 4; }
  virtual pvector getSide(int i) const;
  // Moves side i outward (to its left) by d inches, keeping the other three.
  virtual void moveSide(int i, double d, int isFinal);
  virtual void moveObject(const vector& v);
  // Snaps side `side` (0 to numEdges - 1), or the whole shape for any other value, onto the
  // wall faces that face it; wallOut (up to 40 entries, may be null) gets the wall found per side.
  virtual void snapTo(int side, int* wallOut);
  // Moves the whole shape d inches toward side i.
  void moveBox(whichSide i, double d);
  void reflect(const pvector& axis);
  // For every side (at most 40) the wall whose face looks at it within 4 inches: its number (-1
  // none; entries of sides without a wall are set to -1, their gap and stretch left alone), the
  // clear gap to that face (positive when there is room) and the stretch {from, to} of the side
  // that the wall covers, in sixteenths of an inch along the side.
  void snapCalc(int, int* walls, double* gaps, int (*stretches)[2]) const;

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  bool getImage(plat::ByteReader& r, std::size_t off);

 protected:
  // What tdraw draws with the temporary pen: the outline.
  virtual void tempOutline(HDC dc) { draw(dc); }
  // The temporary pen around tempOutline, into the window.
  void tempDrawInto(HWND hwnd);
};

// One edge of a polygon shape, with the wall it was snapped to.
class pvEdge : public cadComponent {
 public:
  static constexpr std::size_t recordSize = 60;
  // The edge's image from its first byte: the line, its list index and the four words.
  static constexpr std::size_t imageSize = 56;

  int16 wallNo = -1;
  int16 flags = 0;
  int16 wallFrom = 0;
  int16 wallTo = 0;

  pvEdge() = default;
  explicit pvEdge(const pvector& v, int f = 0) : cadComponent(v), flags(static_cast<int16>(f)) {}
  int16 which() const override { return 3; }

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  // False for an image that no edge of a plan can have (NaN, huge, no direction).
  bool getImage(plat::ByteReader& r, std::size_t off);
};

// A polygon of edges, closed when `closed` is 1; the box part's centre line is unused.
class polyVector : public box2 {
 public:
  cadList edges{10};

  polyVector() = default;
  polyVector(const pvector* lines, int count, int isClosed);
  ~polyVector() override;
  polyVector(const polyVector&) = delete;
  polyVector& operator=(const polyVector&) = delete;

  int16 which() const override;
  int numEdges() const override { return edges.lastSlot() + 1; }
  // Edge i; below 0 the last, beyond the last edge 0.
  pvector getSide(int i) const override;
  // Moves edge i sideways by x (positive to its left); its neighbours follow. While isFinal is 0
  // no edge is added or removed; isFinal 1 closes the ring and removes edges that shrank away.
  void moveSide(int i, double x, int isFinal) override;
  void moveObject(const vector& v) override;
  void snapTo(int side, int* wallOut) override;
  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void tdraw(HWND hwnd, int) override;

  pvEdge* edge(int i) const;
  pvEdge* at(int i) const { return edge(i); }
  // Takes edge i out of the ring (not destroyed): i, or -1 when out of range.
  int removeSide(int i);
  // A new edge along line inserted after edge i.
  pvEdge* addSide(int i, const pvector& line);
  // The range of signed distances (positive to the right of edge i) that the edge may be
  // dragged through before an edge vanishes: limits[0] <= 0 <= limits[1].
  void getMoveLimits(int i, double* limits) const;
  // The part of a sideways move x of edge i (as moveSide takes it) that keeps the moved edge and
  // its stretched neighbours off every other edge of the ring: the limits above only guard the
  // neighbours, while a far part of the ring may lie in the way.
  double clearMove(int i, double x) const;
  // Moves each edge onto the first line of the same direction that overlaps its middle nearer
  // than tol.
  void snapEdges(double tol, const pvector* lines, int n);
  int locInPoly(const location& p) const;
  // The area in square inches (positive for a ring in the stated orientation) and its centre.
  double getArea(location& centre) const;
  void reflect(const pvector& axis);
  // Folds away the overlap where edge b runs straight back along edge a (b follows a): false
  // when they do not, or when the ring would keep fewer than 3 edges.
  bool foldBack(pvEdge* a, pvEdge* b);
  // How many edges are longer than len inches.
  int edgesLongerThan(double len) const;
  // Nothing is left of the ring: two or fewer edges longer than an inch, or (its edges folded
  // onto one line) less than a square inch inside.
  bool collapsed() const;
};

// Changes offset, a sideways distance from line, so that the parallel line at that distance lies
// on the plan's snap grid (nothing without a plan or with no snap unit).
void snapPvector(const pvector& line, double& offset);

// The faults of a polygon's ring (closed, edges consistent, nothing degenerate), one line each;
// empty when sound. minEdge: the shortest edge allowed.
std::string polyFaults(const polyVector& p, double minEdge = 0.0);
