#pragma once
// A curved wall: a wall whose line bends as two arcs that meet at a point, one toward each end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "plan/wall.h"

// The curve of a curved wall: where its two arcs meet, their centres and radii, and the curve's
// end lines at end 0 and end 1.
struct parc {
  static constexpr std::size_t imageSize = 162;

  location junction;
  location centre[2];
  double radius[2] = {0.0, 0.0};
  pvector endLine[2];

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  bool getImage(plat::ByteReader& r, std::size_t off);

  // Fits the two arcs to the end lines: 0 when none fit, 1 when fitted, 2 when fitted after the
  // end lines changed places.
  int setup();

  // How far the curve lies from a wall line on its left (d[0], negative) and right (d[1],
  // positive), and what gives each: 2 the arc, 0 or 1 an end of the line.
  void distToPvect(const pvector& line, double d[2], whichEnd ends[2]) const;
  // Where the line crosses the arcs before (d[0]) and after (d[1]) its start: 2 when the crossing
  // after the start lies tol or more inside the curve, the arc's number when nearer its end, 3
  // when the line crosses nothing after its start.
  int distToCross(const pvector& line, double d[2], double tol) const;
  // Signed distance of p from the curve, positive on the side away from the arc's centre; arc
  // receives the arc that measured it.
  double DistToLoc(const location& p, whichEnd& arc) const;
  // The arc whose half of the curve holds p (split by the line from centre 0 to the junction).
  int arcOf(const location& p) const;
};

class curveWall : public wall {
 public:
  static constexpr std::size_t imageSize = 266;

  parc arc;
  int16 endOffset[2] = {0, 0};  // sideways inches from each end vertex to its end line

  curveWall() = default;
  // A curved wall along two end lines, in the current plan; ok receives setup()'s result.
  curveWall(const pvector& line0, const pvector& line1, int& ok);
  int16 which() const override;
  void memCheck() override;
  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  // The radius of each arc from its centre to the curve's outside face, with ticks at the ends
  // and the junction (flag 0 draws the numbers, other flags erase them).
  void drawDimen(HDC hdc, int flag);
  // The faces as four plain arcs in the temporary pen (flag 0 or 1), then drawDimen.
  void tdrawh(HDC hdc, int flag);
  void tdraw(HWND w, int flag);

  // Points along the curve at a sideways offset (positive to the right of the way from end 0 to
  // end 1), from end 0 to end 1, no more than about 5 degrees of arc apart.
  std::vector<location> facePoints(double offset) const;
  // The integral of y dx along the curve from end 0 to end 1: what a straight stretch between the
  // same points adds to a ring's area, for a stretch that bends.
  double yDx() const;
  double chordYDx() const;

  // The length of the curve, and the point (with the way on) at a length s from end 0 along it.
  double curveLength() const;
  location curvePoint(double s, vector* tangent = nullptr) const;
  // Where an opening at pos along the chord stands on the curve: as far along the curve, in
  // proportion, so an opening keeps its width along the arc.
  double curveAt(double pos) const;

  // The cap that closes end e when the curve leaves it alongside a straight wall, the way the
  // wall runs: from the curve's inside face point there across to the wall's far face.
  bool alongsideCap(whichEnd e, const location& inside, location* cap);

  // Refits the arcs and lays the chord; 0 also when the radii are too small to draw.
  int setup();
  // Takes a then b as its end vertices (b then a for a result of 2).
  void connect(vertex* a, vertex* b, int result);
  // Snaps end e onto a wall nearby; setup()'s result.
  int snapEnd(whichEnd e);
  // The end line's start for a join of end e with end (or middle) we of w.
  void curvPlace(whichEnd e, wall* w, int we);

  std::vector<std::uint8_t> image() const;
  // The same image put at off of w.
  void putRecordImage(plat::ByteWriter& w, std::size_t off) const;
};

// The second stroke of the curved-wall command: the new curved wall joined to the plan, or null.
curveWall* FormCurveWall(const pvector& line0, const pvector& line1);
