#pragma once
// The magnitudes a value read from a file may have. A plan reaches some miles across at most;
// anything farther, and anything not finite, is damage, and is refused before it can overflow
// the drawing, scrolling and device arithmetic downstream.
#include <cmath>

#include "geometry/pvector.h"

constexpr double kMaxPlanExtent = 1.0e6;  // inches from the origin

inline bool saneCoord(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxPlanExtent; }

// A positive size (text height, snap distance and the like) no larger than limit.
inline bool saneSize(double v, double limit) { return std::isfinite(v) && v >= 0 && v <= limit; }

// A stored line: its start in the plan, a direction of about unit length, a length that keeps
// its end in the plan.
inline bool saneLine(const pvector& l) {
  const double dx = l.vector::x, dy = l.vector::y;
  return saneCoord(l.location::x) && saneCoord(l.location::y) && std::isfinite(dx) && std::isfinite(dy) &&
         std::fabs(dx) <= 1.5 && std::fabs(dy) <= 1.5 && std::isfinite(l.length) &&
         std::fabs(l.length) <= 4 * kMaxPlanExtent;
}
