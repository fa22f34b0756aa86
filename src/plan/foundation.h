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

  int16 wallThickness = 8;
  int16 wallHeight = 24;
  int16 foundType = 0;       // 0 continuous footings, 1 piers
  int16 footingWidth = 18;
  int16 pierDiameter = 12;
  int16 depth = 96;
  int16 maxPierSpacing = 96;
  plan* ownerPlan = nullptr;

  // The dialog's limits of the six sizes, in the order of its fields 101 to 106.
  struct limits {
    int16 low, high;
  };
  static const limits sizeLimits[6];

  ~foundation() override;
  void memCheck() override;
  int16 which() const override;
  void write(pictIO& io) override;

  // The six sizes in the order of the dialog's fields: thickness, height, footing width, pier
  // diameter, depth, maximum separation.
  int16* size(int i);

  // The 20-byte memory image (the owner pointer written as 0).
  std::vector<std::uint8_t> image() const;
  // False for a short image, a kind other than footings or piers, or a size outside its limits.
  bool setImage(const std::uint8_t* data, std::size_t size);
};

// Runs "Foundation" on the settings: 1 Done, 0 closed with Escape (nothing changed).
int DoFoundDlg(HINSTANCE instance, HWND owner, foundation* f);
BOOL FOUNDDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
