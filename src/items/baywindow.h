#pragma once
// Bay and box windows: a window that projects out of an exterior wall as three short segments,
// two sides at an angle to the wall and a front parallel to it, each holding one window.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "items/nwindow.h"
#include "items/opening.h"
#include "plan/subwall.h"

class bayWindow : public opening {
 public:
  static constexpr std::size_t recordSize = 438;
  static constexpr double bayCos = 0.707106781;

  double cosAngle = bayCos;  // 0 for a box window
  double sinAngle = bayCos;  // negated on face 1
  subWall bayWalls[3];       // side toward the wall's start, side toward its end, front
  double mitre[2] = {0, 0};  // by face of the main wall
  nwindow bayWinds[3];       // bayWinds[i] lies in bayWalls[i]
  int16 extraWord = 0;

  bayWindow();
  bayWindow(double pos, double span, whichSide side, subWall* owner);
  ~bayWindow() override;
  bayWindow(const bayWindow&) = delete;
  bayWindow& operator=(const bayWindow&) = delete;

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void write(pictIO& io) override;
  lobject* copyItem() override { return nullptr; }
  void memCheck() override;
  int16 which() const override;
  int adjust() override;
  void setWidth(double x) override;
  void setDepth(double x) override;
  int noSec() override { return 3; }
  void drawDimen(HDC hdc, int phase) override;
  void loadMatData() override;
  double getExt(whichSide face) const override { return mitre[face != 0 ? 1 : 0]; }

  // Builds the three segments from pos, width, depth, the angle and the main wall.
  void setup();
  // The main wall takes thickness t inches: the segments and the mitres follow it.
  void changeThickness(double t);
  // The plan is mirrored about axis; the main wall has been mirrored and the bay's side turned.
  void reflect(const pvector& axis);
  double maxWidth(int segment, double& centre);
  void adjustWind();
  vector getWCorner(int end, whichSide face) const;
  void drawSubWall(HDC hdc, const vector k[2][2], subWall& segment, int i);
  // The room moulding of the profile round the inside of the bay at height z (inches); built in
  // the 3D model.
  void bayMoulding(const struct trimPattern* profile, int n, double z);

  // The segment a window of this bay lies in, or -1.
  int segmentOf(const subWall* s) const;
  std::vector<std::uint8_t> record() const;
  // The bay of a record, its segments and windows filled; null for a damaged record.
  // A record of a file of an older version is converted.
  static bayWindow* readRecord(const std::uint8_t* rec, std::size_t size, int version = recordVersion);

 private:
  void linkParts();
  double sigma(int i) const { return i == 0 ? 1.0 : -1.0; }
  void placeSide(int i);
  void placeFront();
};

// The segment's fit-window flag: its window fills the segment.
inline bool fitsWindow(const subWall& s) { return (s.subFlags & 1) != 0; }
