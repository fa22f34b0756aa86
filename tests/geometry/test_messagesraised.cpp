// Texts of the shipped message file. The messages that the stair and landing tools, the automatic
// outlets, the bay and bow windows, the text entry and the electrical symbol reader raise have
// their texts; and the one refusal that the door, window, fireplace, cabinet and railing dialogs
// all give on the foundation floor names each of them, so that a double click on a fireplace there
// does not tell the user about railings; and the question before the last plan window of a house
// closes says that its other windows stay, as they do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "geometry/graphics.h"
#include "geometry/messages.h"

namespace {

struct ShippedMessageTexts : ::testing::Test {
  graphics app;
  graphics* saved = cG;
  void SetUp() override {
    app.progDir = VANDOTES_PROGRAM_DIR "/";
    cG = &app;
    ASSERT_EQ(errInit(), 1);
  }
  void TearDown() override { cG = saved; }
};

TEST_F(ShippedMessageTexts, TheStairOutletAndWindowMessagesHaveTexts) {
  for (int n : {4603, 11631, 17001, 17002, 17003, 17004, 17005, 17006, 17008, 17009, 17010, 28001, 32001, 32003, 32005}) {
    char buf[800] = {};
    EXPECT_EQ(checkError(n, buf, sizeof buf), 1) << n;
    EXPECT_GT(std::strlen(buf), 10u) << n;
  }
}

TEST_F(ShippedMessageTexts, TheFoundationRefusalNamesEveryDialogThatGivesIt) {
  char buf[800] = {};
  ASSERT_EQ(checkError(31009, buf, sizeof buf), 1);
  std::string text(buf);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* item : {"door", "window", "fireplace", "cabinet", "railing", "foundation"})
    EXPECT_NE(text.find(item), std::string::npos) << item << " in: " << buf;
}

TEST_F(ShippedMessageTexts, TheLastPlanWindowQuestionSaysTheOtherWindowsStay) {
  char buf[800] = {};
  ASSERT_EQ(checkError(12901, buf, sizeof buf), 1);
  std::string text(buf);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_NE(text.find("stay open"), std::string::npos) << buf;
  EXPECT_EQ(text.find("closed"), std::string::npos) << "nothing but this window closes: " << buf;
}

}  // namespace
