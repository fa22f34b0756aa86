#pragma once
// The straight drafting figure and the base of every figure with two ends: it joins into
// polylines, snaps onto the figures it touches and carries reference points at its ends.
#include "CADN/cadobject.h"

class polyLine;
class point;

class line : public cadObjectC {
 public:
  static constexpr std::size_t ownerOffset = 52;
  static constexpr std::size_t outSideOffset = 56;
  static constexpr std::size_t reversedOffset = 58;
  static constexpr std::size_t imageSize = 59;

  line() = default;
  explicit line(const pvector& v);  // in the current drawing at once
  ~line() override;

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  int16 which() const override;
  location vgetLoc(whichEnd e) const override;
  void extendToLoc(whichEnd e, const location& p) override;

  void move(const vector& v) override;
  void resize(const location& c, double f) override;
  void concentric(double d) override;
  void rotate(const transform& t) override;
  cadObjectC* makeCopy() override;
  double DistToLoc(const location& loc, whichEnd& end, line** part) override;
  void snapLocation(location& loc, whichEnd end, int type) override;
  void setDevRect(tagFRECT& r) override;

  virtual vector vgetVect(whichEnd e) const;                 // 25
  virtual int endAngle(whichEnd e) const;                    // 26
  virtual pvector getPvect() const;                          // 27
  virtual void moveEnd(whichEnd e, const location& p);       // 28
  virtual int reverse();                                     // 29
  virtual double getRadius(whichEnd e) const;                // 30
  virtual location getCenter(whichEnd e) const;              // 31
  virtual void aMoveEnd(whichEnd e, const location& p);      // 32

  using cadObjectC::DistToLoc;

  // Crossing of this line with another figure nearest end e (or, for e > 1, nearest loc along
  // this line); 1 and loc set, or 0.
  int interSection(cadObjectC* other, whichEnd e, location& loc, int& flag);

  // Joining and snapping.
  line* isLinkedTo(whichEnd e, whichEnd& ne) const;
  cadObjectC* connect(line* other, whichEnd& oe);
  void disconnect(whichEnd e);
  cadObjectC* connectNew(HWND hwnd, int snapType, int erase);
  cadObjectC* snapLine(HWND hwnd, line** holder, whichEnd& e, int erase);
  void lineEndPoint(HWND hwnd, whichEnd e);

  // Reference points that belong to the ends.
  point* getOwnedPoint(whichEnd e) const;
  void delOwnedPoint(whichEnd e);
  whichEnd discOwnedPoint(whichEnd e);
  void fixOwnedPoints(HWND hwnd);

  // The end where travel through a polyline enters the line.
  whichEnd chainStart() const { return reversed ? endEnd : startEnd; }

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  void write(pictIO& io) override;
  bool getImage(plat::ByteReader& r, std::size_t off);

  polyLine* owner = nullptr;
  int16 outSide = 0;  // side of the polyline's outside: 0 left, 1 right
  BYTE reversed = 0;  // runs against the polyline's direction of travel

 protected:
  // The reference points at the ends change ends with them.
  void swapPointEnds();
  // One snapping step of snapLine; the figure it answers may be a member.
  cadObjectC* snapEnd(HWND hwnd, line** holder, whichEnd& e, int erase);
  // The segment's device rectangle grown by m inches; the hit margin of setRect.
  double rectMargin() const;
  void copyLineTo(line& l) const;
};

// 1 when the class code is one of the two-ended figures that join into polylines.
inline bool isJoinable(int code) { return code == cc::line || code == cc::arcc || code == cc::cirArc; }
