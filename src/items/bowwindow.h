#pragma once
// Bow windows: a window that projects out of an exterior wall as an arc of equal straight
// segments, each holding a window. Only the first segment and its window are kept; the others are
// those turned about the arc's centre, one after the other, by getBowLocs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "items/nwindow.h"
#include "items/opening.h"
#include "plan/subwall.h"

class bowWindow : public opening {
 public:
  static constexpr std::size_t recordSize = 242;

  location centre;
  double radius = 0;     // of the arc through the segment corners on the main wall's reference line
  double bowDepth = 12;  // height of the outer arc over the chord
  subWall bowWall;       // the first segment
  double negSinStep = 0;
  nwindow bowWind;  // the window of every segment; it lies in bowWall
  int16 segments = 5;
  double stepAngle = 0;
  double cosStep = 1;
  double mitre[2] = {0, 0};  // by face of the main wall
  int16 extraWord = 0;

  bowWindow();
  bowWindow(double pos, double span, whichSide side, subWall* owner, int n);
  ~bowWindow() override;
  bowWindow(const bowWindow&) = delete;
  bowWindow& operator=(const bowWindow&) = delete;

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void write(pictIO& io) override;
  lobject* copyItem() override { return nullptr; }
  void memCheck() override;
  int16 which() const override;
  int adjust() override;
  void setWidth(double x) override;
  void setDepth(double x) override;
  int noSec() override { return segments; }
  void drawDimen(HDC hdc, int phase) override;
  void loadMatData() override;
  double getExt(whichSide face) const override { return mitre[face != 0 ? 1 : 0]; }

  // The main wall takes thickness t inches: the segment and the mitres follow it.
  void changeThickness(double t);
  // The plan is mirrored about axis; the main wall has been mirrored and the bow's side turned.
  void reflect(const pvector& axis);
  double maxWidth() const;
  // The corners of wall piece k: [0] on the outside face, [1] on the inside one. Called with
  // k = 0, 1, 2, ... in order; one walk at a time in the program. Answers k < segments.
  bool getBowLocs(location* a, location* b, int k);
  // The room moulding of the profile round the inside of the bow at height z (inches); ends and
  // endDirs receive its first and last points and the directions of its first and last pieces.
  // Built in the 3D model.
  void bowMoulding(const struct trimPattern* profile, int n, double z, struct location3* ends, class vector3* endDirs);

  std::vector<std::uint8_t> record() const;
  // The bow of a record, its segment and window filled; null for a damaged record.
  // A record of a file of an older version is converted.
  static bowWindow* readRecord(const std::uint8_t* rec, std::size_t size, int version = recordVersion);

 private:
  double g() const { return side == 1 ? -1.0 : 1.0; }
  int outFace() const { return side == 1 ? 1 : 0; }
};
