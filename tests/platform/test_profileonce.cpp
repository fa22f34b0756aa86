// A settings file is parsed once however many keys are read, and written once however many
// keys change, when the changes are flushed at exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/profile.h"

namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ProfileOnce, ManyKeysAreReadFromOneParseAndWrittenInOneWrite) {
  const std::string path = plat::profilePath("ONCE.INI");
  plat::profileFlush();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "; settings\n[Windows]\n";
    for (int i = 0; i < 500; ++i) out << "key" << i << "=" << i << "\n";
  }
  // A file that has rested: its stamp tells that it did not change since it was read.
  const auto rested = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10);
  std::filesystem::last_write_time(path, rested);
  const long reads = plat::profileStats().reads, writes = plat::profileStats().writes;
  for (int i = 0; i < 500; ++i)
    ASSERT_EQ(GetPrivateProfileInt("Windows", ("key" + std::to_string(i)).c_str(), -1, "ONCE.INI"), i);
  EXPECT_EQ(plat::profileStats().reads - reads, 1);
  const std::string before = contents(path);
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(WritePrivateProfileString("Fonts", ("face" + std::to_string(i)).c_str(), "Arial", "ONCE.INI"));
  ASSERT_TRUE(WritePrivateProfileString("Windows", "key7", "70", "ONCE.INI"));
  EXPECT_EQ(contents(path), before);  // nothing written yet
  EXPECT_EQ(GetPrivateProfileInt("Windows", "key7", -1, "ONCE.INI"), 70);  // but read back as changed
  ASSERT_TRUE(plat::profileFlush());
  EXPECT_EQ(plat::profileStats().writes - writes, 1);
  const std::string after = contents(path);
  EXPECT_NE(after.find("key7=70\n"), std::string::npos);
  EXPECT_NE(after.find("[Fonts]\nface0=Arial\n"), std::string::npos);
  EXPECT_NE(after.find("; settings\n"), std::string::npos);
  ASSERT_TRUE(plat::profileFlush());
  EXPECT_EQ(plat::profileStats().writes - writes, 1);  // nothing changed since
  std::filesystem::remove(path);
}

TEST(ProfileOnce, AFileChangedOnDiskIsReadAgain) {
  const std::string path = plat::profilePath("AGAIN.INI");
  plat::profileFlush();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "[A]\nx=1\n";
  EXPECT_EQ(GetPrivateProfileInt("A", "x", -1, "AGAIN.INI"), 1);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "[A]\nx=2\n";
  EXPECT_EQ(GetPrivateProfileInt("A", "x", -1, "AGAIN.INI"), 2);
  std::filesystem::remove(path);
  EXPECT_EQ(GetPrivateProfileInt("A", "x", -1, "AGAIN.INI"), -1);
}

}  // namespace
