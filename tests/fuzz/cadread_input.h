#pragma once
// Feeds bytes to the drawing reader as the drawing file of a plan; shared by the fuzz target and
// the replay of its corpus in the CAD tests.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "CADN/picture.h"

// Returns the number of figures read (the drawing is deleted again), -1 when the file was
// refused as damaged.
inline int readCadBytes(const std::uint8_t* data, std::size_t size) {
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
  // A refused drawing comes back empty, never half read.
  if (damaged && p->figures.numNodes() != 0) __builtin_trap();
  const int got = damaged ? -1 : p->figures.numNodes();
  delete p;
  std::remove(file.c_str());
  return got;
}
