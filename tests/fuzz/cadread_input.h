#pragma once
// Feeds bytes to the drawing reader as the drawing file of a plan; shared by the fuzz target and
// the replay of its corpus in the CAD tests.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "CADN/picture.h"
#include "CADN/polyline.h"

// Returns the number of figures read (the drawing is deleted again), -1 when the file was
// refused as damaged; partial, when given, tells a damaged file whose figures before the damage
// (a figure of a kind not known here) were kept.
inline int readCadBytes(const std::uint8_t* data, std::size_t size, bool* partial = nullptr) {
  static const std::string plan = "/tmp/vandotes-cadread-" + std::to_string(::getpid()) + ".PL1";
  static const std::string file = picture::cadFileName(plan);
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  bool damaged = false;
  picture* p = picture::cadRead(plan.c_str(), 0, &damaged);
  // A drawing kept in part holds whole figures only: no polyline with a member missing.
  for (int i = 0; i <= p->figures.lastSlot(); ++i) {
    const auto* f = static_cast<const cadObjectC*>(p->figures.at(i));
    if (f && f->which() == cc::polyLine) {
      const auto* pl = static_cast<const polyLine*>(f);
      if (pl->members.numNodes() != pl->members.lastSlot() + 1) __builtin_trap();
    }
  }
  if (partial) *partial = damaged && p->figures.numNodes() > 0;
  const int got = damaged && p->figures.numNodes() == 0 ? -1 : p->figures.numNodes();
  delete p;
  std::remove(file.c_str());
  return got;
}
