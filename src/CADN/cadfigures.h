#pragma once
// The small figures: the north pointer, the CAD dimension line and the page frame.
#include "CADN/box.h"
#include "CADN/line.h"

class northPoint : public line {
 public:
  northPoint() = default;
  explicit northPoint(const pvector& v);

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  cadObjectC* makeCopy() override;
  int16 which() const override;
};

class dimenLine2 : public line {
 public:
  static constexpr std::size_t dimWord1Offset = 59;
  static constexpr std::size_t dimWord2Offset = 61;
  static constexpr std::size_t marksOffset = 63;
  static constexpr std::size_t markCountOffset = 67;
  static constexpr std::size_t dimWord3Offset = 69;
  static constexpr std::size_t dimWord4Offset = 71;
  static constexpr std::size_t dimWord5Offset = 73;
  static constexpr std::size_t imageSize = 75;
  static constexpr int markSize = 10;
  static constexpr int maxMarks = 5;

  dimenLine2();
  // The positioned vector is not used and the line enters no drawing.
  explicit dimenLine2(const pvector& v);
  ~dimenLine2() override;

  void draw(HDC hdc) override;
  void concentric(double d) override;
  cadObjectC* makeCopy() override;
  int16 which() const override;
  void wdraw(HDC hdc, int);

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  void write(pictIO& io) override;

  int16 dimWord1 = 0;
  int16 dimWord2 = 0;
  BYTE* marks = nullptr;  // room for maxMarks marks of markSize bytes, owned
  int16 markCount = 0;
  int16 dimWord3 = 0;
  int16 dimWord4 = 0;
  int16 dimWord5 = 0;
};

class pictframe : public box {
 public:
  pictframe();
  pictframe(const pvector& axis, double height);
  ~pictframe() override;

  void draw(HDC hdc) override;
  int16 which() const override;
};
