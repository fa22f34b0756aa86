// Settings files: case-blind look-ups, defaults, cut values, enumeration, and rewrites that keep the rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/profile.h"

namespace {

// Each test puts known text on disk, calls the profile functions and checks the returned values or
// the file's exact bytes. Written values are held in memory first, so the file is compared only
// after a flush, which readAll does itself. The fixture deletes its file before each test, so
// every test starts without one.
std::string readAll(const std::string& path) {
  plat::profileFlush();  // changes reach the disk at exit, or when asked
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    path = plat::profilePath("TESTPROF.INI");
    // Flush before removing: changes still held from an earlier test could otherwise be written
    // later and bring the file back.
    plat::profileFlush();
    std::filesystem::remove(path);
  }
  // Binary mode keeps the line ends as given, so a test can mix CR LF and LF. The stream closes on
  // return, before any look-up.
  void write(const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  // size is what the call is told, and must not exceed the 256 bytes of buf.
  std::string get(const char* s, const char* k, const char* def = "dflt", int size = 64) {
    char buf[256];
    GetPrivateProfileString(s, k, def, buf, size, "TESTPROF.INI");
    return buf;
  }
  std::string path;
};

TEST_F(Profile, FileLivesInTheSettingsFolder) {
  const char* home = std::getenv("VANDOTES_HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(path, std::string(home) + "/TESTPROF.INI");
  // A name that is already a full path is returned unchanged.
  EXPECT_EQ(plat::profilePath("/tmp/x/A.INI"), "/tmp/x/A.INI");
}

TEST_F(Profile, LookupsIgnoreCaseAndFallBackToDefault) {
  write("; comment\n[Windows]\nwindX = 12\r\nWindWidth=640\n\n[PlanFiles]\nplan1=/home/u/HOUSE.PL1\n");
  struct Case {
    const char *section, *key, *want;
  } cases[] = {
      {"windows", "windx", "12"},      {"WINDOWS", "WINDWIDTH", "640"}, {"Windows", "windy", "dflt"},
      {"Fonts", "dimen", "dflt"},      {"planfiles", "PLAN1", "/home/u/HOUSE.PL1"},
  };
  for (const Case& c : cases) EXPECT_EQ(get(c.section, c.key), c.want) << c.section << "/" << c.key;
  EXPECT_EQ(GetPrivateProfileInt("WINDOWS", "windx", 5, "TESTPROF.INI"), 12);
  EXPECT_EQ(GetPrivateProfileInt("Windows", "windheight", 5, "TESTPROF.INI"), 5);
}

TEST_F(Profile, ValueIsCutToTheBuffer) {
  write("[Fonts]\ndimen=Liberation Sans Narrow\n");
  char buf[8] = "xxxxxxx";
  EXPECT_EQ(GetPrivateProfileString("Fonts", "dimen", "Arial", buf, 8, "TESTPROF.INI"), 7);
  EXPECT_STREQ(buf, "Liberat");
  // The default is cut like a stored value: three bytes leave room for "Ar" and the terminator.
  EXPECT_EQ(GetPrivateProfileString("Fonts", "text", "Arial", buf, 3, "TESTPROF.INI"), 2);
  EXPECT_STREQ(buf, "Ar");
}

TEST_F(Profile, IntegersParseLikeTheSystem) {
  write("[P]\na=-3\nb=20px\nc=abc\nd=+7\n");
  EXPECT_EQ(GetPrivateProfileInt("P", "a", 9, "TESTPROF.INI"), -3);
  EXPECT_EQ(GetPrivateProfileInt("P", "b", 9, "TESTPROF.INI"), 20);
  // The default of 9 is for a missing key only; a value without leading digits counts as 0.
  EXPECT_EQ(GetPrivateProfileInt("P", "c", 9, "TESTPROF.INI"), 0);
  EXPECT_EQ(GetPrivateProfileInt("P", "d", 9, "TESTPROF.INI"), 7);
}

TEST_F(Profile, NullKeyListsTheKeys) {
  write("[PlanFiles]\nplan1=a\nplan2=b\n[Other]\nx=1\n");
  char buf[64];
  int n = GetPrivateProfileString("planfiles", nullptr, "", buf, sizeof buf, "TESTPROF.INI");
  // The length is given because the text contains zeros: two names of five characters, each with
  // its terminator, make 12. One more zero, outside the count, ends the list.
  EXPECT_EQ(std::string(buf, n), std::string("plan1\0plan2\0", 12));
  EXPECT_EQ(buf[n], 0);
  n = GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, "TESTPROF.INI");
  EXPECT_EQ(std::string(buf, n), std::string("PlanFiles\0Other\0", 16));
}

TEST_F(Profile, RewriteKeepsOtherSectionsAndComments) {
  write("; settings of the plan program\n[Fonts]\ndimen=Arial\n\n[Windows]\nwindx=1\n; keep me\nwindy=2\n");
  ASSERT_TRUE(WritePrivateProfileString("windows", "WINDX", "30", "TESTPROF.INI"));
  ASSERT_TRUE(WritePrivateProfileString("Fonts", "text", "Times", "TESTPROF.INI"));
  ASSERT_TRUE(WritePrivateProfileString("Printing", "overlap", "2", "TESTPROF.INI"));
  std::string text = readAll(path);
  // A replaced line takes the key's spelling from the call, while the section header keeps its
  // own. The new key goes above the blank line that closes [Fonts], and a new section is added at
  // the end after a blank line.
  EXPECT_EQ(text,
            "; settings of the plan program\n[Fonts]\ndimen=Arial\ntext=Times\n\n[Windows]\nWINDX=30\n"
            "; keep me\nwindy=2\n\n[Printing]\noverlap=2\n");
  EXPECT_EQ(get("Windows", "windx"), "30");
  EXPECT_EQ(get("FONTS", "dimen"), "Arial");
}

TEST_F(Profile, NullValueRemovesKeyAndNullKeyRemovesSection) {
  write("[A]\nx=1\ny=2\n[B]\nz=3\n");
  ASSERT_TRUE(WritePrivateProfileString("A", "x", nullptr, "TESTPROF.INI"));
  // A null key drops the section with all its keys, and "b" finds [B] because names ignore case
  // here too.
  ASSERT_TRUE(WritePrivateProfileString("b", nullptr, nullptr, "TESTPROF.INI"));
  EXPECT_EQ(readAll(path), "[A]\ny=2\n");
}

TEST_F(Profile, MissingFileIsCreatedOnWrite) {
  EXPECT_EQ(get("Windows", "windx", "0"), "0");
  ASSERT_TRUE(WritePrivateProfileString("Windows", "windx", "4", "TESTPROF.INI"));
  EXPECT_EQ(readAll(path), "[Windows]\nwindx=4\n");
}

TEST_F(Profile, DamagedFileGivesDefaultsAndIsNotTruncatedByRead) {
  // The explicit length of 20 keeps the zero bytes, at which a plain literal would end.
  std::string junk("\x01\xff[\x00\x00=\x02 garbage\n[Win", 20);
  write(junk);
  EXPECT_EQ(get("Windows", "windx"), "dflt");
  EXPECT_EQ(GetPrivateProfileInt("Windows", "windx", 7, "TESTPROF.INI"), 7);
  // readAll flushes first, so this also shows that look-ups alone leave nothing to write back.
  EXPECT_EQ(readAll(path), junk);
}

TEST_F(Profile, WinIniPair) {
  ASSERT_TRUE(WriteProfileString("windows", "device", "PDF,pdf,FILE:"));
  char buf[64];
  GetProfileString("Windows", "Device", "", buf, sizeof buf);
  EXPECT_STREQ(buf, "PDF,pdf,FILE:");
  // The file need not exist until the flush, so the check has to follow it.
  plat::profileFlush();
  EXPECT_TRUE(std::filesystem::exists(plat::profilePath("WIN.INI")));
}

}  // namespace
