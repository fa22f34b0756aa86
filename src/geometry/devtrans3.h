#pragma once
// The view transform of a 3D window: the model (inches, z up) of an elevation, overview or
// camera view onto the device (x right, y down, z the depth toward the viewer), with an optional
// perspective toward an eye point. Zooms, scrolls and resizes compose onto the device side as in
// plan windows. Surfaces cache their device coordinates under a stamp; any change of the mapping
// sets the stamp to 0 so that the 3D pipeline hands out a new one before mapping again.
#include <cstddef>
#include <cstdint>

#include "geometry/devtrans.h"
#include "geometry/transform3.h"

class devTrans3 : public genTrans {
 public:
  float logOffset = 0.0f;  // never given a value here; carried through copies and files
  transform3 toDevT;
  transform3 toLogT;       // the inverse of toDevT, with its perspective flag
  transform3 savedT;
  float hAngle = 0.0f;     // degrees about the vertical
  float vAngle = 0.0f;     // degrees from looking straight down (0) to level (90)
  float viewZoom = 0.0f;
  vector3 viewVector;      // unit, from the look-at point toward the viewer
  location3 eye;
  float eyeDistance = 0.0f;
  int16 perspective = 0;   // 1 for a camera view
  float persCoef[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  int16 subPixel = 1;      // device units per pixel of the 3D pipeline
  int16 drawCounter = 1;
  int16 counterBase = 0;
  int16 counterSpan = 0;   // 0: the counter runs on without wrapping
  std::uint8_t stamp = 0;         // 0 = no stamp since the mapping last changed
  std::uint8_t savedStamp = 0;
  int16 savedSubPixel = 0;
  tagLRECT savedExtent;
  std::uint8_t reserved[16] = {};
  int16 viewNo = 0;
  tagRECT prevRect;
  int16 prevSubPixel = 0;
  std::uint8_t prevStamp = 0;     // the stamp when prevRect was taken, 0 = none
  // Not in the image: 0 no clipping, 1 a full clip pass is due, 2 clipped.
  int16 clipState = 0;

  // The last stamp handed out; after 255 it starts again at 1.
  static int16 masterDevCount;
  static int16 masterViewAngleNo;
  // The View Angle dialog, which edits hAngle, vAngle and viewZoom and returns 1 on OK. Until a
  // dialog is installed viewDirection changes nothing.
  static int (*viewAngleDialog)(devTrans3& t);
  // Told when the redraw counter wraps to the first value of its range, so that whatever stamped
  // device coordinates with the counter can forget stamps that would come round again.
  static void (*counterWrapped)(int first, int count);

  // 16-bit image, also the file image of a layout's 3D view: table word 0, devWidth 2,
  // devHeight 4, devExtent 6, aspect 22, saved 30, logOffset 32, toDevT 36, toLogT 130,
  // savedT 224, hAngle 318, vAngle 322, viewZoom 326, viewVector 330, eye 349, eyeDistance 361,
  // perspective 365, persCoef 367, subPixel 383, drawCounter 385, counterBase 387,
  // counterSpan 389, stamp 391, savedStamp 392, savedSubPixel 393, savedExtent 395,
  // reserved 411, viewNo 427, prevRect 429, prevSubPixel 437, prevStamp 439.
  static constexpr std::size_t imageSize = 440;
  // The layout record: the size word (444), the class word (85), the image.
  static constexpr std::size_t recordSize = 444;

  devTrans3() = default;
  devTrans3(float width, float height);
  devTrans3(const devTrans3&) = default;
  devTrans3& operator=(const devTrans3&) = default;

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

  // A model point to device x and y; depth gets the device z.
  location toDev(const location3& p, float& depth) const;
  // A device point at device depth z back to the model; a perspective is not undone.
  location3 toLog(const location& p, float z) const;
  void setDevPers();

  // Looks at lookAt after turning the model by -h degrees about the vertical and -v about x,
  // showing at least width x height inches.
  void makeDevTrans(const location3& lookAt, int h, int v, float zoom, float width, float height);
  void intoDevice(transform3& T, float w, float h);
  // A camera on the line's start looking along it from eyeHeight; the caller turns the
  // perspective on.
  void makeDevTransP(const pvector& line, float eyeHeight);
  // The model point under the window's centre; width gets the model width the window shows.
  location3 reverseInto(float& width) const;
  void reverseAngles();
  int viewDirection();

  void resetCounts() { stamp = prevStamp = 0; }
  void upCounter();
  // The stamp of the current mapping, handing out the next one when it has none.
  std::uint8_t takeStamp();

  // Device rectangles of items in a 3D window.
  void ilSetRect2(tagRECT& out, const location& a, const location& b, double halfWidth, float z0, float z1);
  void ibSetRect2(tagRECT& out, const location& a, const location& b, const location& c, float z0, float z1);

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  // Refuses an image with a value out of its range and leaves this unchanged. The stamps read
  // are cleared: they were handed out in another session.
  bool getImage(plat::ByteReader& r, std::size_t off);
  void putRecord(plat::ByteWriter& w, std::size_t off) const;
  bool getRecord(plat::ByteReader& r, std::size_t off);

 private:
  void setPrevRect(const tagRECT& r);
  // The eight corners through toDev into out, unless the perspective guard empties it.
  void setRect3(tagRECT& out, const location (&pts)[4], const location& a, const location& b, float z0, float z1);
};
