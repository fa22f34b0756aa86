// The 3D library compiler as a program of its own: buildlib3d FOLDER OUTPUT compiles every DXF
// file of the folder into the 3D library OUTPUT, as the "Load 3D Library..." command does.
#include <cstdio>
#include <string>

#include "geometry/pictio.h"
#include "view3d/symlib3d.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: buildlib3d FOLDER OUTPUT\n");
    return 2;
  }
  std::string folder = argv[1];
  if (!folder.empty() && folder.back() != '/') folder += '/';
  pictIO lib;
  if (lib.open(argv[2], 4, 0) < 0) {
    std::fprintf(stderr, "buildlib3d: cannot write %s\n", argv[2]);
    return 1;
  }
  std::vector<std::string> names;
  const int r = dxfWriteFolder(lib, folder, &names);
  lib.close();
  if (r != 0 || names.empty()) {
    std::fprintf(stderr, "buildlib3d: %s: no library written\n", argv[1]);
    return 1;
  }
  return 0;
}
