#pragma once
// View transforms: how a plan window, print job or layout view maps plan inches (y north) to
// device units (y down). Zooms, scrolls and resizes compose onto the device side of the map, and
// the way back to the plan is kept as its inverse, read from the centre of a device unit.
#include <cstddef>

#include "geometry/affine.h"
#include "platform/bytes.h"

class genTrans {
 public:
  int devWidth = 0;    // device area
  int devHeight = 0;
  tagLRECT devExtent;  // what the scroll bars cover
  double aspect = -1.0;
  int saved = 0;       // 1 while toDevSave holds a device transform

  // -(vertical / horizontal pixels per logical inch) of the screen; the sign turns y down.
  static double statAspect;

  genTrans() = default;
  genTrans(double width, double height);
  // The window code deletes view transforms through this base.
  virtual ~genTrans();

  virtual void setMatrices() = 0;
  virtual void toDevSave() = 0;
  virtual void toDevRestore() = 0;
  virtual double devOvrLog() = 0;
  virtual void setDev(int width, int height) = 0;
  virtual void rescale(tagRECT& r) = 0;
  virtual void translate(int dx, int dy) = 0;
  virtual void assign(genTrans* other) = 0;
  virtual void fRectToRect(tagRECT& out, tagFRECT& in) = 0;
  virtual void RectTofRect(tagFRECT& out, tagRECT& in) = 0;
  virtual int16 which() = 0;

  // Widens r about its centre to the proportions of a w x h area; ratio is r's size over the area's.
  static void shapeDev(tagRECT& r, double& ratio, int w, int h);

  // The first 32 bytes of every view transform's image: table word 0, devWidth 2, devHeight 4,
  // devExtent 6, aspect 22, saved 30.
  static constexpr std::size_t baseImageSize = 32;
  void putBaseImage(plat::ByteWriter& w, std::size_t off) const;
  bool getBaseImage(plat::ByteReader& r, std::size_t off);
};

class devTrans : public genTrans {
 public:
  double logOffset = 0.5;  // device units added before mapping back, so a unit maps from its centre
  transform toDevT;
  transform toLogT;        // the inverse of toDevT after the offset
  transform savedT;
  transform goodDevT;      // the last toDevT that had an inverse; not part of the image

  // 16-bit image, also the file image of a layout's view: table word 0, devWidth 2, devHeight 4,
  // devExtent 6, aspect 22, saved 30, logOffset 32, toDevT 40, toLogT 140, savedT 240.
  static constexpr std::size_t imageSize = 340;

  devTrans() = default;
  devTrans(double width, double height, double planWidth, double planHeight);

  location toDev(const location& p) const { return toDevT * p; }
  location toLog(const location& p) const { return toLogT * p; }

  void setMatrices() override;
  void toDevSave() override;
  void toDevRestore() override;
  double devOvrLog() override { return toDevT.sx; }
  void setDev(int width, int height) override;
  void rescale(tagRECT& r) override;
  void translate(int dx, int dy) override;
  void assign(genTrans* other) override;
  void fRectToRect(tagRECT& out, tagFRECT& in) override;
  void RectTofRect(tagFRECT& out, tagRECT& in) override;
  int16 which() override;
  virtual void setScale(double sx, double sy);

  // Device rectangles that items invalidate.
  void lSetRect2(tagFRECT& out, const location& a, const location& b, double pad);
  void ilSetRect2(tagRECT& out, const location& a, const location& b, double pad);
  void bSetRect2(tagFRECT& out, const location& a, const location& b, const location& c);
  void ibSetRect2(tagRECT& out, const location& a, const location& b, const location& c);
  void aSetRect2(tagFRECT& out, const location& a, const location& b, const location& c, double radius);

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  bool getImage(plat::ByteReader& r, std::size_t off);
};

// Truncation toward zero into 32 bits, saturating instead of overflowing.
int32 trunc32(double v);
