#pragma once
// Feeds bytes to the reader of settings files as a private settings file and asks for every
// section, key and value it lists, into buffers of several sizes; shared by the fuzz target and
// the replay of its corpus in the platform tests.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzzbytes.h"
#include "platform/profile.h"

namespace settingsRead {

// The zero-ended names of a list read into buf of n bytes.
inline std::vector<std::string> names(const char* buf, int n) {
  std::vector<std::string> out;
  for (int at = 0; at < n && buf[at];) {
    const int len = static_cast<int>(strnlen(buf + at, static_cast<std::size_t>(n - at)));
    out.emplace_back(buf + at, static_cast<std::size_t>(len));
    at += len + 1;
  }
  return out;
}

}  // namespace settingsRead

// The values read, -1 when the file gave no section. Aborts when a copied text runs past its
// buffer or is not ended within it.
inline int readSettingsBytes(const std::uint8_t* data, std::size_t size) {
  static const std::string file = "/tmp/vandotes-settingsread-" + std::to_string(::getpid()) + ".INI";
  if (!putFuzzBytes(file, data, size)) return 0;
  constexpr int kRoom = 8192;
  std::vector<char> buf(kRoom + 16, '\x7f');
  const int n = GetPrivateProfileString(nullptr, nullptr, "", buf.data(), kRoom, file.c_str());
  if (n < 0 || n >= kRoom || buf[kRoom] != '\x7f') __builtin_trap();
  const std::vector<std::string> sections = settingsRead::names(buf.data(), n + 1);
  if (sections.empty()) return -1;
  int values = 0;
  for (std::size_t s = 0; s < sections.size() && s < 64; ++s) {
    std::vector<char> keys(kRoom + 16, '\x7f');
    const int k = GetPrivateProfileString(sections[s].c_str(), nullptr, "", keys.data(), kRoom, file.c_str());
    if (k < 0 || k >= kRoom || keys[kRoom] != '\x7f') __builtin_trap();
    const std::vector<std::string> listed = settingsRead::names(keys.data(), k + 1);
    for (std::size_t i = 0; i < listed.size() && i < 64; ++i) {
      for (int room : {1, 2, 33, 260}) {
        std::vector<char> v(static_cast<std::size_t>(room) + 16, '\x7f');
        const int got = GetPrivateProfileString(sections[s].c_str(), listed[i].c_str(), "\x01", v.data(), room,
                                                file.c_str());
        if (got < 0 || got >= room || v[static_cast<std::size_t>(got)] != 0 || v[static_cast<std::size_t>(room)] != '\x7f')
          __builtin_trap();
      }
      (void)GetPrivateProfileInt(sections[s].c_str(), listed[i].c_str(), 0, file.c_str());
      ++values;
    }
  }
  std::remove(file.c_str());
  return values;
}
