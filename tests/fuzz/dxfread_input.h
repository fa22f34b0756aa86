#pragma once
// Feeds bytes to the DXF reader of "Load 3D Library..." as the one DXF file of a folder, which
// compiles into a library file, then reads the symbol back from that library as the model
// builder does; shared by the fuzz target and the replay of its corpus in the 3D tests.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CADN/fixtheader.h"
#include "fuzzsupport.h"
#include "geometry/affine.h"
#include "geometry/pictio.h"
#include "plan/plan.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "view3d/plan3d.h"
#include "view3d/symlib3d.h"

// The faces of the symbol compiled, or -1 when the DXF file was reported damaged. Aborts when
// the library written is not one the reader takes whole.
inline int readDxfBytes(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = "/tmp/vandotes-dxfread-" + std::to_string(::getpid()) + "/";
  static const std::string file = dir + "SYMBOL.DXF";
  static const std::string libFile = "/tmp/vandotes-dxfread-" + std::to_string(::getpid()) + ".3DL";
  ::mkdir(dir.c_str(), 0700);
  if (!putFuzzBytes(file, data, size)) return 0;
  plat::ScriptedMessageBoxes boxes;
  {
    pictIO out;
    if (out.open(libFile.c_str(), 4, 0) < 0) return 0;
    if (dxfWriteFolder(out, dir) != 0) __builtin_trap();
    out.close();
  }
  const bool reported = !boxes.shown().empty();
  int got = 0;
  {
    fuzzModel built;
    pictIO lib;
    char name[9] = "SYMBOL";
    if (dxfPositionLib(lib, libFile.c_str(), name) != 0) __builtin_trap();
    int len = 0;
    infoHeader header;
    const std::uint8_t* head = lib.readnext(len);
    if (!header.getImage(head, len)) __builtin_trap();
    fixtHeader item;
    transform placement;
    placement.identity();
    const int added = dxfCopySurfs(lib, &item, 1, 16, placement, 0);
    // A damaged file leaves an empty symbol; every face of a sound one goes into the model.
    if (added < 0 || !boxes.shown().empty() != reported) __builtin_trap();
    if (reported && added != 0) __builtin_trap();
    if (added > header.faceCount) __builtin_trap();
    got = reported ? -1 : added;
  }
  std::remove(file.c_str());
  std::remove(libFile.c_str());
  return got;
}
