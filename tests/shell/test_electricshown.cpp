// The electrical commands show the window's electrical items, so that outlets placed by hand or
// by Place Outlets are seen as soon as they are made.
#include "shellfixture.h"

namespace {

using ElectricShown = shellFixture;

TEST_F(ElectricShown, EachElectricalCommandShowsTheElectricalItems) {
  for (int cmd : {462, 463, 464, 465, 468, 642}) {
    wA[0].displayed = static_cast<uint16>(wA[0].displayed & ~0x200u);
    command(cmd);
    EXPECT_EQ(cState, cmd);
    EXPECT_EQ(wA[0].displayed & 0x200u, 0x200u) << cmd;
    command(359);
  }
}

}  // namespace
