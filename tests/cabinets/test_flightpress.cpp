// A press with a flight selected drags that flight only where it lands on it, its handles or
// just beside a side; a press elsewhere ends the flight's tool and leaves the flight where it is,
// so that dragging in open floor does not carry the selected staircase along.
#include <gtest/gtest.h>

#include "cabinets/stairtools.h"
#include "stairfixture.h"

namespace {

LPARAM at(int x, int y) { return static_cast<LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16)); }

}  // namespace

TEST(FlightTool, APressAwayFromTheSelectedFlightDragsNothing) {
  // The flight runs up from (50, -90) for 40 inches, 20 wide: x 40..60, y -90..-50. The side
  // grip reaches 3 inches beyond the outline.
  const struct {
    double x, y;
    int grabbed;  // -1: the tool refuses the press
  } cases[] = {{50, -70, 4}, {61.5, -70, 1}, {38.5, -70, 0}, {50, -48, 3}, {50, -92, 2},
               {80, -70, -1}, {50, -20, -1}, {50, -99, -1}, {64, -70, -1}, {62, -45, -1}};
  for (const auto& c : cases) {
    viewedStairs f;
    stairSection* s = f.flight(50, -90, 90, 40, 20);
    ASSERT_NE(s, nullptr);
    location on(50, -70);
    auto* t = dynamic_cast<editSection*>(editSection::startEdit(on, 546));
    ASSERT_NE(t, nullptr);
    const location press = f.view.toDev(location(c.x, c.y)), to = f.view.toDev(location(c.x + 10, c.y + 10));
    editGen* r = t->initEdit(nullptr, 0, at(static_cast<int>(press.x), static_cast<int>(press.y)));
    if (c.grabbed < 0) {
      EXPECT_EQ(r, nullptr) << c.x << " " << c.y;
    } else {
      ASSERT_EQ(r, t) << c.x << " " << c.y;
      EXPECT_EQ(t->grabbed, c.grabbed) << c.x << " " << c.y;
    }
    if (r) {
      t->execEdit(nullptr, at(static_cast<int>(to.x), static_cast<int>(to.y)));
      t->finishEdit(nullptr);
    }
    delete t;
    if (c.grabbed < 0) {
      EXPECT_NEAR(s->getLoc(startEnd).x, 50, 1e-9) << c.x << " " << c.y;
      EXPECT_NEAR(s->getLoc(startEnd).y, -90, 1e-9) << c.x << " " << c.y;
      EXPECT_NEAR(s->length, 40, 1e-9);
      EXPECT_NEAR(s->width, 20, 1e-9);
    }
    EXPECT_EQ(f.stairFaultsNow(), "");
  }
}
