#pragma once
// Feeds bytes to the 3D symbol library reader as a library of the program directory and places
// every symbol its directory lists at a cabinet, as furniture, a counter-top item and a built-in
// appliance in turn; shared by the fuzz target and the replay of its corpus in the 3D tests.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../support/modelcheck.h"
#include "fuzzsupport.h"
#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/graphics.h"
#include "geometry/pictio.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "view3d/plan3d.h"
#include "view3d/symlib3d.h"

// The surfaces placed, or -1 when the library or a symbol of it was reported damaged. Aborts
// when a placed symbol leaves the model broken. Needs cG.
inline int readLib3DBytes(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = "/tmp/vandotes-lib3dread-" + std::to_string(::getpid()) + "/";
  static const std::string file = dir + "FURNLIB.L3F";
  ::mkdir(dir.c_str(), 0700);
  if (!putFuzzBytes(file, data, size)) return 0;
  plat::ScriptedMessageBoxes boxes;
  const std::string keepDir = cG->progDir;
  cG->progDir = dir;
  int got = 0;
  {
    fuzzModel built;
    plan3D& model = built.model;
    std::vector<libEntry> entries;
    {
      pictIO lib;
      if (lib.open(file.c_str(), 0, 0) >= 0) readLibDirectory(lib, entries);
    }
    std::vector<std::string> names;
    for (const libEntry& e : entries) names.emplace_back(e.name, strnlen(e.name, 8));
    // A damaged directory is reported when a symbol is looked for.
    if (names.empty()) names.emplace_back("CHAIR");
    cabinet c(location(100, 50), 30, 24, 0);
    static_cast<vector&>(c) = vector(1.0, 0.0, 24.0, 0);
    c.listIndex = 4;
    c.type = 0;
    c.topHeight = 36 * 16;
    c.bottomHeight = 0;
    c.front[0] = cabFront::make(cabFront::drawer, 36 * 16 - 24);
    c.front[1] = cabFront::make(cabFront::appliance, 552);
    c.setFrontCount(2);
    fixtHeader item;
    std::strcpy(item.libName, "FURNLIB");
    item.libKind = 1;
    item.type = 110;
    item.depth = 20;
    c.fixture = &item;
    static const uint16 kinds[3] = {0, 0x400, 0x800};
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::memset(item.name, 0, sizeof item.name);
      std::memcpy(item.name, names[i].data(), std::min(names[i].size(), sizeof item.name - 1));
      item.flags = kinds[i % 3];
      dxfReadLib(&c);
    }
    c.fixture = nullptr;
    model.setup();
    if (!modelCheck::check(model).empty()) __builtin_trap();
    got = boxes.shown().empty() ? model.numNodes() : -1;
  }
  cG->progDir = keepDir;
  std::remove(file.c_str());
  return got;
}
