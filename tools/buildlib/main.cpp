// The library builder as a program of its own: buildlib SCRIPT.BLD writes SCRIPT.PLB.
#include <cstdio>

#include "CADN/buildlib.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: buildlib SCRIPT.BLD\n");
    return 2;
  }
  int err = 0;
  if (libBuild(argv[1], err)) return 0;
  std::fprintf(stderr, "buildlib: %s: Internal Error no. %d\n", argv[1], err);
  return 1;
}
