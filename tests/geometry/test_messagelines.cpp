// One over-long line in the message file spoils only the entry it belongs to: that entry shows
// the fallback text, and every later lookup, before or after the line, still finds its text.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "platform/msgbox.h"

namespace {

// Writes a small message file with one over-long line into a temporary folder, points the program
// globals at it, and looks entries up on both sides of that line. text asks the lookup directly,
// while shownText goes through the message box and so also sees the fallback. write must come
// before either, since it creates the file and runs errInit on it.
struct LongLineTest : ::testing::Test {
  graphics app;
  plat::ScriptedMessageBoxes boxes;
  std::string dir = ::testing::TempDir() + "long-message-lines/";
  void SetUp() override {
    std::filesystem::create_directories(dir);
    std::strcpy(app.title, "Vandotes");
    app.progDir = dir.c_str();
    cG = &app;
  }
  void TearDown() override { cG = nullptr; }
  void write(const std::string& bytes) {
    // The stream is a temporary, so the file is closed and complete before errInit opens it.
    std::ofstream(dir + "error.int", std::ios::binary) << bytes;
    ASSERT_EQ(errInit(), 1);
  }
  std::string text(int n) {
    char buf[400];
    return checkError(n, buf, sizeof buf) ? std::string(buf) : std::string("<none>");
  }
  std::string shownText(int n) {
    // Old boxes are dropped first, so the last one shown can only come from this call.
    boxes.clear();
    userErr2(n);
    return boxes.shown().empty() ? std::string("<no box>") : boxes.shown().back().text;
  }
};

TEST_F(LongLineTest, AnEntryWhoseLineIsTooLongShowsTheFallback) {
  for (std::size_t len : {2048u, 2100u, 5000u}) {
    write("-101\nFirst.\n-102\n" + std::string(len, 'x') + "\n-103\nThird.\n");
    const std::string shown = shownText(102);
    EXPECT_NE(shown.find("No message for this error no. 102"), std::string::npos) << len << ": " << shown;
  }
}

TEST_F(LongLineTest, EntriesBeforeAndAfterAnOverLongLineAreStillFound) {
  for (std::size_t len : {2048u, 2049u, 4096u, 7000u}) {
    write("-101\nFirst.\n-102\n" + std::string(len, 'x') + "\n-103\nThird.\n-104\nFourth.\n");
    // 103 is reached by reading across the long line. 101 is lower and makes the search start
    // again from the top.
    EXPECT_EQ(text(103), "Third.") << len;
    EXPECT_EQ(text(101), "First.") << len;
    EXPECT_EQ(shownText(102).find("No message"), 0u) << len;
    EXPECT_EQ(text(104), "Fourth.") << len;
    EXPECT_EQ(text(101), "First.") << len;
    EXPECT_EQ(shownText(103), "Third.") << len;
  }
}

}  // namespace
