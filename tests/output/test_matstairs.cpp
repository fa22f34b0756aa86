// Stair steps and landings as the staircase builder counts them: treads, riser trim, landing
// joists, rim and floor.
#include <gtest/gtest.h>

#include "cabinets/stairs.h"
#include "matfixture.h"

namespace {

TEST(MatStairs, AStepListsItsTreadAndRiser) {
  matFixture f;
  stairCase stair;
  stair.nosing = 1;
  stair.treadThick = 16;
  stair.riserHeight = 7.5;
  stair.style[1] = 0;
  stairSection flight;
  flight.stair = &stair;
  flight.treadWidth = 10.25;
  stepObj step(pvector(location(0, 0), location(36, 0), 1), 120, &flight);
  f.list->stepLoad(&step, 0);
  // 36 across; (10.25 + 1) x 16 = 180 sixteenths deep; 1 inch thick; 7.5 inches high.
  EXPECT_EQ(f.lines(), f.sorted({"16|36x11 1/4-1\"|stair tread|1|", "16|36x7 1/2\"|riser trim|1|"}));
  stair.style[1] = 1;  // open risers
  f.list->stepLoad(&step, 1);
  EXPECT_EQ(f.count(catDecks, "36x11 1/4-1\"", "ext. stair tread"), 1);
  EXPECT_EQ(f.count(catDecks, "36x7 1/2\""), 0);
  stepObj loose(pvector(location(0, 0), location(36, 0), 1), 120, nullptr);
  f.list->stepLoad(&loose, 0);  // a step of no flight counts nothing
  EXPECT_EQ(f.count(catIntTrim, "36x11 1/4-1\""), 1);
  flight.stair = nullptr;  // the flight is in no staircase's list to leave
}

TEST(MatStairs, ALandingFourFeetSquare) {
  matFixture f;
  const location c[4] = {{0, 0}, {48, 0}, {48, 48}, {0, 48}};
  pvector edges[4];
  for (int i = 0; i < 4; ++i) edges[i] = pvector(c[i], c[(i + 1) % 4], 0);
  landing l(edges, 4, 0, 2);
  f.list->loadLanding(&l, 0);
  EXPECT_EQ(f.lines(), f.sorted({
                           "16|2x10|landing joists - fir|21|ft",  // 2304 / 192 + 192 / 24 + 1
                           "16|2x10|landing rim trim|17|ft",      // 192 / 12 + 1
                           "11||landing flooring|16|sf",          // 2304 / 144 + 0.95
                       }));
  f.list->loadLanding(&l, 1);
  EXPECT_EQ(f.count(catDecks, "2x8", "rdwd deck rim"), 17);
}

}  // namespace
