// The fuzz target's corpus of library files goes through the library reader: no crash, the
// "bad-" files are refused and the "ok-" ones give items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../fuzz/libread_input.h"
#include "platform/msgbox.h"

TEST(LibReadCorpus, EveryFileIsReadOrRefusedWithoutACrash) {
  plat::ScriptedMessageBoxes boxes;
  const std::filesystem::path corpus =
      std::filesystem::path(VANDOTES_TEST_DATA).parent_path().parent_path() / "fuzz" / "libcorpus";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int got = readLibBytes(data.data(), data.size());
    ++files;
    if (name.rfind("ok-", 0) == 0) EXPECT_GE(got, 1) << name;
    if (name.rfind("bad-", 0) == 0) EXPECT_EQ(got, -1) << name;
  }
  EXPECT_GE(files, 10);
}
