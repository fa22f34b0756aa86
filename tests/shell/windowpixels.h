#pragma once
// The pixels a window shows in a device box, and how many of them two such takes differ in: what
// a window shows after an edit is compared with what a repaint of it shows.
#include <QImage>
#include <algorithm>
#include <vector>

#include "platform/window.h"
#include "platform/windowimpl.h"

inline std::vector<QRgb> pixelsIn(HWND w, POINT a, POINT b) {
  plat::pumpMessages();
  std::vector<QRgb> px;
  QImage* img = plat::backingImage(w);
  if (!img) return px;
  for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) px.push_back(img->valid(x, y) ? img->pixel(x, y) : 0);
  return px;
}

inline int differing(const std::vector<QRgb>& a, const std::vector<QRgb>& b) {
  int n = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
  return n + static_cast<int>(std::max(a.size(), b.size()) - std::min(a.size(), b.size()));
}
