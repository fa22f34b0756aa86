// The messages that the stair and landing tools, the automatic outlets, the bay and bow windows,
// the text entry and the electrical symbol reader raise have their texts in the shipped file.
#include <gtest/gtest.h>

#include <cstring>

#include "geometry/graphics.h"
#include "geometry/messages.h"

TEST(ShippedMessages, TheStairOutletAndWindowMessagesHaveTexts) {
  graphics app;
  app.progDir = VANDOTES_PROGRAM_DIR "/";
  graphics* saved = cG;
  cG = &app;
  ASSERT_EQ(errInit(), 1);
  for (int n : {4603, 11631, 17001, 17002, 17003, 17004, 17005, 17006, 17008, 17009, 17010, 28001, 32001, 32003, 32005}) {
    char buf[800] = {};
    EXPECT_EQ(checkError(n, buf, sizeof buf), 1) << n;
    EXPECT_GT(std::strlen(buf), 10u) << n;
  }
  cG = saved;
}
