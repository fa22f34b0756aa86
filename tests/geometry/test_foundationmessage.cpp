// The door, window, fireplace, cabinet and railing dialogs all refuse the foundation floor with
// one shipped message: its text names each of them, so that a double click on a fireplace there
// does not tell the user about railings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "geometry/graphics.h"
#include "geometry/messages.h"

TEST(ShippedMessages, TheFoundationRefusalNamesEveryDialogThatGivesIt) {
  graphics app;
  app.progDir = VANDOTES_PROGRAM_DIR "/";
  graphics* saved = cG;
  cG = &app;
  ASSERT_EQ(errInit(), 1);
  char buf[800] = {};
  ASSERT_EQ(checkError(31009, buf, sizeof buf), 1);
  std::string text(buf);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* item : {"door", "window", "fireplace", "cabinet", "railing", "foundation"})
    EXPECT_NE(text.find(item), std::string::npos) << item << " in: " << buf;
  cG = saved;
}
