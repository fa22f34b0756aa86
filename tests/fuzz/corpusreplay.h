#pragma once
// Replays a fuzz target's committed corpus in the ordinary tests: every file goes through the
// reader without a crash, an "ok-" file gives at least 1 and a "bad-" file -1 (refused or
// reported); other files are inputs the fuzzer kept and only must not crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The files replayed.
template <class Read>
int replayCorpus(const char* folder, Read read) {
  const std::filesystem::path corpus =
      std::filesystem::path(VANDOTES_TEST_DATA).parent_path().parent_path() / "fuzz" / folder;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int got = read(data.data(), data.size());
    ++files;
    if (name.rfind("ok-", 0) == 0) {
      EXPECT_GE(got, 1) << name;
    } else if (name.rfind("bad-", 0) == 0) {
      EXPECT_EQ(got, -1) << name;
    }
  }
  return files;
}
