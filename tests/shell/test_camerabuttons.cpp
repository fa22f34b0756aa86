// The camera buttons of a camera window say what their commands do: the moves to the left and to
// the right share their lower word with the turns that way, the four moves share "CAM" on top,
// and the two turns another word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/restypes.h"

namespace {

// The pixels of rows [from, to) of a button's bitmap.
std::vector<unsigned> band(int command, int from, int to) {
  const res::BitmapTemplate* b = res::findBitmap(("btn" + std::to_string(command)).c_str());
  EXPECT_NE(b, nullptr) << command;
  if (!b) return {};
  return std::vector<unsigned>(b->pixels.begin() + from * b->width, b->pixels.begin() + to * b->width);
}
std::vector<unsigned> top(int command) { return band(command, 2, 12); }
std::vector<unsigned> bottom(int command) { return band(command, 12, 21); }

TEST(CameraButtons, EachSaysWhichWayItMovesOrTurnsTheCamera) {
  // 490 forward, 491 back, 492 left, 493 right, 494 turn left, 495 turn right.
  EXPECT_EQ(bottom(492), bottom(494)) << "moving and turning to the left both say so";
  EXPECT_EQ(bottom(493), bottom(495)) << "moving and turning to the right both say so";
  for (int c : {491, 492, 493}) EXPECT_EQ(top(c), top(490)) << c;
  EXPECT_EQ(top(494), top(495));
  EXPECT_NE(top(494), top(490)) << "a turn is told apart from a move";
  const int moves[] = {490, 491, 492, 493};
  for (int a : moves)
    for (int b : moves)
      if (a < b) EXPECT_NE(bottom(a), bottom(b)) << a << " and " << b;
}

}  // namespace
