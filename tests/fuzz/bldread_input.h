#pragma once
// Feeds bytes to the library builder as a ".BLD" script and the drawing its items name, then
// walks the library built as the symbol library reader does; shared by the fuzz target and the
// replay of its corpus in the CAD tests. The bytes are the script, a zero byte, and the drawing,
// which is written as "A.CA1" and "B.CA1" beside the script.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "CADN/buildlib.h"
#include "fuzzsupport.h"
#include "libread_input.h"

// The items of the library built, or -1 when the build stopped at an error.
inline int readBldBytes(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = "/tmp/vandotes-bldread-" + std::to_string(::getpid()) + "/";
  ::mkdir(dir.c_str(), 0700);
  const auto* cut = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  const std::size_t scriptSize = cut ? static_cast<std::size_t>(cut - data) : size;
  const std::size_t drawingAt = cut ? scriptSize + 1 : size;
  if (!putFuzzBytes(dir + "S.BLD", data, scriptSize) ||
      !putFuzzBytes(dir + "A.CA1", data + drawingAt, size - drawingAt) ||
      !putFuzzBytes(dir + "B.CA1", data + drawingAt, size - drawingAt))
    return 0;
  int err = 0;
  int got = -1;
  if (libBuild((dir + "S.BLD").c_str(), err)) {
    got = 0;
    if (readGroup* g = readGroup::create((dir + "S.PLB").c_str())) {
      int budget = 2000;
      got = walkLibLevel(g, 0, budget);
      cHeapDelete(g);
    }
  } else if (err != 44 && err != 45 && err != 46 && err != 47 && err != 50) {
    __builtin_trap();
  }
  for (const char* f : {"S.BLD", "S.PLB", "A.CA1", "B.CA1"}) std::remove((dir + f).c_str());
  return got;
}
