#pragma once
// Masonry fireplaces: the parameter record shared by the fireplace built into a wall and the
// free-standing one, its size rule and plan drawing, and the fireplace in a wall.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/pvector.h"
#include "items/opening.h"

// Thirteen whole-inch values; the order is that of the plan-file record.
class firePlace {
 public:
  static constexpr std::size_t recordSize = 26;

  int16 fireboxWidth = 24;
  int16 fireboxDepth = 18;
  int16 backDepth = 13;  // masonry behind the firebox
  int16 hearthDepth = 20;
  int16 fireWidth = 48;
  int16 fireSide = 0;  // the face the firebox opens to
  int16 hearthWidth = 48;
  int16 fireboxOffset = 0;  // negative to the left; the 3D model's, not the plan's
  int16 fireHeight = 48;
  int16 fireboxBottom = 1;
  int16 fireboxHeight = 25;
  int16 spare1 = 0;
  int16 spare2 = 0;

  // Back to face.
  int totalDepth() const { return fireboxDepth + backDepth; }
  // The width rule: width becomes the fireplace's even width of at least 48, or 0 below 12.
  void adjust(double& width);
  void drawFrplc(HDC hdc, const pvector& locator) const;
  // The drawing programs of the body with its firebox and of the hearth.
  void programs(int body[28], int hearth[12]) const;
  void setRect(RECT& r, const pvector& locator) const;
  void drawDimen(HDC hdc, const pvector& locator, int phase) const;

  // The bounds of the record: what get takes, and what a fireplace's writer may write.
  bool inBounds() const;
  void put(plat::ByteWriter& w, std::size_t off) const;
  bool get(plat::ByteReader& r, std::size_t off);
};

// A polyline of (direction, distance) moves from the locator, ended by a negative direction:
// 0 left normal, 1 right normal, 2 backward, 3 forward; a positive distance records a vertex.
void genDraw(HDC hdc, const pvector& locator, const int* program);
std::vector<location> genPoints(const pvector& locator, const int* program);

class firePlaceO : public opening {
 public:
  static constexpr std::size_t recordSize = 70;

  firePlace fire;

  firePlaceO() = default;
  // clickSide: the face of the owner the placing click lay on.
  firePlaceO(double pos, double span, whichSide side, subWall* owner, whichSide clickSide);

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void write(pictIO& io) override;
  void memCheck() override;
  int16 which() const override;
  int adjust() override;
  void setDepth(double x) override;
  int depthSide() override { return fire.fireSide == 0 ? 1 : 0; }
  void drawDimen(HDC hdc, int phase) override;
  // Counted by the foundation loader, not as a unit.
  void loadMatData() override {}

  // The centre of the fireplace's back, pointing to its face.
  pvector getLocator() const;
  void setFromFire();
  void drawFoundation(HDC hdc, const pvector& locator);

  std::vector<std::uint8_t> record() const;
  // A record of a file of an older version is converted.
  static firePlaceO* readRecord(const std::uint8_t* rec, std::size_t size, int version = recordVersion);
  // What the plan reader does after the record: the width rule and the projection, nothing more,
  // so that a stored firebox keeps its depth.
  void afterRead();
};
