#pragma once
// A curved wall: a wall whose line bends as two arcs that meet at a point, one toward each end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "plan/wall.h"

// The curve of a curved wall: where its two arcs meet, their centres and radii, and the curve's
// end lines at end 0 and end 1.
struct wallCurve {
  static constexpr std::size_t imageSize = 162;

  location meet;
  location centre[2];
  double radius[2] = {0.0, 0.0};
  pvector ends[2];

  void putImage(plat::ByteWriter& w, std::size_t off) const;
  bool getImage(plat::ByteReader& r, std::size_t off);
};

class curveWall : public wall {
 public:
  static constexpr std::size_t imageSize = 266;

  wallCurve parc;
  int16 curveWords[2] = {0, 0};  // carried unchanged

  curveWall() = default;
  int16 which() const override;

  std::vector<std::uint8_t> image() const;
};
