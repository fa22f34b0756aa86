#pragma once
// The two upper bases of every drafting figure: a line colour and style with the temporary
// outline (cadObject), and the editing operations that tools, snapping and the drawing call on a
// figure without knowing its class (cadObjectC).
#include <cstddef>
#include <initializer_list>

#include "CADN/cadcomponent.h"
#include "geometry/affine.h"
#include "platform/gdi.h"

class line;
class picture;

// The device-context value under which figures record their display list instead of drawing.
inline bool isDisplayList(HDC hdc) { return hdc == reinterpret_cast<HDC>(1); }
class devTrans;

class cadObject : public cadComponent {
 public:
  cadObject() = default;
  explicit cadObject(const pvector& v) : cadComponent(v) {}

  virtual void tdraw(HWND hwnd, int) = 0;  // 16

  BYTE lineColor = 255;  // 255: the pen of the moment
  BYTE lineStyle = 255;  // 255: the style of the moment
};

class cadObjectC : public cadObject {
 public:
  // Image offsets of the base fields; the figure's record body is its image.
  static constexpr std::size_t listIndexOffset = 46;
  static constexpr std::size_t lineColorOffset = 48;
  static constexpr std::size_t lineStyleOffset = 49;
  static constexpr std::size_t flagWordOffset = 50;
  static constexpr std::size_t imageSize = 52;

  cadObjectC() = default;
  // Puts the new figure into the current window's drawing.
  explicit cadObjectC(const pvector& v);
  ~cadObjectC() override;

  using pvector::DistToLoc;

  void tdraw(HWND hwnd, int) override;                                      // 16
  virtual void move(const vector& v) = 0;                                    // 17
  virtual void resize(const location& c, double f) = 0;                      // 18
  virtual void concentric(double d) = 0;                                     // 19
  virtual void rotate(const transform& t) = 0;                               // 20
  virtual cadObjectC* makeCopy() = 0;                                        // 21
  virtual double DistToLoc(const location& loc, whichEnd& end, line** part) = 0;  // 22
  virtual void snapLocation(location& loc, whichEnd end, int type) = 0;          // 23
  virtual void setDevRect(tagFRECT& r) = 0;                                  // 24

  // Draws in the figure's own colour and style.
  void adraw(HDC hdc);

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  bool getImage(plat::ByteReader& r, std::size_t off);

  int16 flagWord = 0;

  // Copies the colours, style and flag word of another figure.
  void copyLookOf(const cadObjectC& from) { copyLook(from); }
  // Counts a change made through an operation that is not the figure's own.
  void changedNow() const { changed(); }

 protected:
  // Copies the fields that every copy keeps.
  void copyLook(const cadObjectC& from);
  // A figure that sits in a list has changed: the plan has unsaved changes.
  void changed() const;
};

// The current window's view transform as a plan view, or null.
devTrans* cadView();
// The current window's drawing, or null.
picture* cadPicture();
// Counts a change of the current plan (a figure was made, edited or deleted).
void cadNoteChange();
// Deletes a figure through the allocation registry's check.
void cadDelete(cadObjectC* f);
// The device rectangle r (as doubles) widened by one pixel on each side and truncated.
void cadRectFromDev(RECT& out, const tagFRECT& r);
// A figure's setDevRect widened by one pixel; nothing without a view.
void cadRectOf(cadObjectC& f, RECT& out);
// Applies a rotation to a positioned vector; a direction that lands on a standard angle gets
// its code again.
void rotatePvector(pvector& p, const transform& t);
// The point of the circle about c of radius r in the direction of p from c (c itself for p = c).
location onCircle(const location& c, double r, const location& p);
// 1 when every number is finite and of plan size (a damaged image gives NaN or huge values).
bool allFinite(std::initializer_list<double> values);
// The unit vector of v's direction, with its code.
inline vector unitOf(const vector& v) { return vector(v.x, v.y, 1.0, v.angle); }
