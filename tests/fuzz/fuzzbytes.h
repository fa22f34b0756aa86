#pragma once
// The bytes of a fuzz input written as the file under test.
#include <cstdint>
#include <cstdio>
#include <string>

// Writes bytes as a file; false when it cannot be written.
inline bool putFuzzBytes(const std::string& file, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return true;
}
