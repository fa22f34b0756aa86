// The tool bar's text field as the edit tools write it: lengths, a drag's length with its
// direction, angles and plain text.
#include <gtest/gtest.h>

#include <string>

#include "geometry/location.h"
#include "shell/toolbar.h"

TEST(PadText, LengthsInFeetAndInches) {
  showLengthPad(126.0);
  EXPECT_EQ(padText(), "10'6");
  showLengthPad(120.0);
  EXPECT_EQ(padText(), "10'");
}

TEST(PadText, DragLengthIsFollowedByItsDirection) {
  struct Row {
    location from, to;
    double added;
    const char* text;
  } rows[] = {
      // "10'" is 3 characters: (10 - 3) x 1.5 = 10 blanks, then degrees and minutes.
      {{0.0, 0.0}, {120.0, 0.0}, 0.0, "10'          0d "},
      {{0.0, 0.0}, {0.0, 66.0}, 0.0, "5'6          90d "},
      {{10.0, 10.0}, {-50.0, 10.0}, 0.0, "5'            180d "},
      {{0.0, 0.0}, {-12.0, -12.0}, 0.0, "1'5          -135d "},
      // The added length counts, and the whole is shown without its sign.
      {{0.0, 0.0}, {12.0, 0.0}, -36.0, "2'            0d "},
      // A distance of 0.1 inch or less has no direction.
      {{0.0, 0.0}, {0.1, 0.0}, 0.0, ""},
      {{5.0, 5.0}, {5.0, 5.0}, 0.0, ""},
  };
  for (const Row& r : rows) {
    showLengthDeg(r.from, r.to, r.added);
    EXPECT_EQ(padText(), r.text) << r.to.x << "," << r.to.y;
  }
}

TEST(PadText, LongLengthTextsGetFewerBlanks) {
  // "1028'10" is 7 characters: (10 - 7) x 1.5 = 4.5, so 4 blanks; "102880'7" gets 3.
  showLengthDeg(location(0.0, 0.0), location(12346.0, 0.0), 0.0);
  EXPECT_EQ(padText(), "1028'10    0d ");
  showLengthDeg(location(0.0, 0.0), location(0.0, 1234567.0), 0.0);
  EXPECT_EQ(padText(), "102880'7   90d ");
}

TEST(PadText, AnglesInDegreesAndMinutes) {
  showAnglePad(3.14159265358979 / 4);
  EXPECT_EQ(padText(), "45d ");
  showAnglePad(3.14159265358979 / 3 + 0.5 * 3.14159265358979 / 180);
  EXPECT_EQ(padText(), "60d 30'");
  showTextPad("Plotter line");
  EXPECT_EQ(padText(), "Plotter line");
  showTextPad(nullptr);
  EXPECT_EQ(padText(), "");
}
