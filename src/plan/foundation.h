#pragma once
// The foundation settings of a plan, used by its foundation floor; sizes in inches.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/lobject.h"

class plan;

class foundation : public lobject {
 public:
  static constexpr std::size_t imageSize = 20;

  int16 type = 0;            // 0 footings, 1 piers
  int16 wallThickness = 8;
  int16 wallHeight = 24;
  int16 footingWidth = 18;
  int16 pierDiameter = 12;
  int16 pierDepth = 96;
  int16 pierSeparation = 96;
  plan* ownerPlan = nullptr;

  ~foundation() override;
  int16 which() const override;
  void write(pictIO& io) override;

  // The 20-byte memory image (the owner pointer written as 0).
  std::vector<std::uint8_t> image() const;
  bool setImage(const std::uint8_t* data, std::size_t size);
};
