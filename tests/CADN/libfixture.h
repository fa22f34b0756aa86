#pragma once
// Small symbol libraries built by the builder in a folder of their own: drawing files written
// record by record, a script, and the library that comes of them.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "CADN/buildlib.h"
#include "CADN/fixtheader.h"
#include "CADN/library.h"
#include "CADN/picture.h"

struct libCase {
  std::string dir;

  libCase() {
    static int n = 0;
    dir = (std::filesystem::temp_directory_path() / ("libcase-" + std::to_string(::getpid()) + "-" + std::to_string(n++)))
              .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~libCase() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  libCase(const libCase&) = delete;
  libCase& operator=(const libCase&) = delete;

  static void put16(std::vector<std::uint8_t>& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  static void putF32(std::vector<std::uint8_t>& b, float v) {
    std::uint8_t x[4];
    std::memcpy(x, &v, 4);
    b.insert(b.end(), x, x + 4);
  }
  // One compiled record: kind and its floats.
  static std::vector<std::uint8_t> rec(int kind, std::initializer_list<float> v) {
    std::vector<std::uint8_t> b;
    put16(b, static_cast<int>(5 + 4 * v.size()));
    put16(b, kind);
    b.push_back(0);
    for (float f : v) putF32(b, f);
    return b;
  }
  static std::vector<std::uint8_t> cat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> b;
    for (const auto& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
  }

  // A drawing file: header with its page frame, the figures' records, the display list. The
  // header's offset of the list is where the figures end unless one is given.
  void drawing(const std::string& file, double depth, double width, const std::vector<std::uint8_t>& list,
               const std::vector<std::uint8_t>& figures = {}, int offset = -1) const {
    std::vector<std::uint8_t> b(picture::headerSize, 0);
    b[0] = picture::headerSize & 0xFF, b[1] = picture::headerSize >> 8;
    b[2] = picture::headerType;
    const int at = offset >= 0 ? offset : picture::headerSize + static_cast<int>(figures.size()) + 2;
    b[4] = at & 0xFF, b[5] = static_cast<std::uint8_t>(at >> 8);
    b[12] = 5, b[14] = 100;
    std::memcpy(&b[18], &depth, 8);
    std::memcpy(&b[26], &width, 8);
    b.insert(b.end(), figures.begin(), figures.end());
    put16(b, 0);
    b.insert(b.end(), list.begin(), list.end());
    put16(b, 0);
    write(file, b);
  }
  void write(const std::string& file, const std::vector<std::uint8_t>& b) const {
    std::ofstream out(dir + "/" + file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  void text(const std::string& file, const std::string& t) const {
    std::ofstream out(dir + "/" + file, std::ios::binary);
    out << t;
  }
  std::vector<std::uint8_t> bytes(const std::string& file) const {
    std::ifstream in(dir + "/" + file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Builds a script; the error number of a failed build, 0 on success.
  int build(const std::string& script, const std::string& t) const {
    text(script, t);
    int err = 0;
    const int ok = libBuild((dir + "/" + script).c_str(), err);
    return ok ? 0 : err;
  }
  std::string path(const std::string& file) const { return dir + "/" + file; }
};
