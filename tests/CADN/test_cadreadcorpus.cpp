// The fuzz target's corpus of drawing files goes through the reader: no crash, the "bad-" files
// are refused whole, the "part-" ones keep the figures before their damage, and the "ok-" ones
// are read.
#include <gtest/gtest.h>

#include <filesystem>

#include "../fuzz/cadread_input.h"
#include "cadfilecase.h"

TEST(CadReadCorpus, EveryFileIsReadOrRefusedWithoutACrash) {
  cadFixture fx;
  const std::filesystem::path corpus =
      std::filesystem::path(VANDOTES_TEST_DATA).parent_path().parent_path() / "fuzz" / "cadcorpus";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    const auto data = cadFileCase::bytes(entry.path().string());
    bool partial = false;
    const int got = readCadBytes(data.data(), data.size(), &partial);
    ++files;
    if (name.rfind("ok-", 0) == 0) {
      EXPECT_GE(got, 1) << name;
      EXPECT_FALSE(partial) << name;
    } else if (name.rfind("part-", 0) == 0) {
      EXPECT_GE(got, 1) << name;
      EXPECT_TRUE(partial) << name;
    } else if (name.rfind("bad-", 0) == 0) {
      EXPECT_EQ(got, -1) << name;
    }
  }
  EXPECT_GE(files, 10);
}
