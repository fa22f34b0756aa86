#pragma once
// What a cabinet draws, as the lines of the DXF file that its drawing writes, blanks trimmed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cabinets/cabinet.h"
#include "geometry/drawprim.h"
#include "geometry/pictio.h"

inline std::vector<std::string> cabDxf(cabinet* c) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("cabdraw-" + std::to_string(::getpid()) + ".dxf")).string();
  pictIO io;
  EXPECT_GE(io.open(path.c_str(), 4, 0), 0);
  dxfOut = &io;
  c->draw(nullptr);
  dxfOut = nullptr;
  io.close();
  std::ifstream f(path);
  std::vector<std::string> t;
  for (std::string l; std::getline(f, l);) t.push_back(l.erase(0, l.find_first_not_of(' ')));
  std::filesystem::remove(path);
  return t;
}
