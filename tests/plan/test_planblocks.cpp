// Blocks a plan owns beside its items: clearing the plan deletes its palette, a room's entry
// block is checked against its count, and a plan's defaults reset the least dimension text size.
#include <gtest/gtest.h>

#include "../view3d/heapguard.h"
#include "geometry/fontclass.h"
#include "plan/room.h"
#include "planfixture.h"
#include "roomcheck.h"
#include "platform/gdi.h"

namespace {

// The registry is made before the plan and goes after it, so every block of the plan is watched.
struct PlanBlocks : withHeap, planFixture, ::testing::Test {
  HPALETTE palette() {
    PALETTEENTRY e[3];
    e[1].peRed = 200;
    LOGPALETTE lp;
    lp.palNumEntries = 3;
    lp.palPalEntry = e;
    return CreatePalette(&lp);
  }
};

TEST_F(PlanBlocks, ClearingThePlanDeletesItsPalette) {
  HPALETTE pal = palette();
  WORD n = 0;
  ASSERT_GT(GetObject(pal, sizeof n, &n), 0);
  p.hPalette = pal;
  p.clear();
  EXPECT_EQ(p.hPalette, nullptr);
  EXPECT_EQ(GetObject(pal, sizeof n, &n), 0) << "the palette was deleted with the plan's contents";
  p.clear();   // nothing left to delete a second time
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PlanBlocks, ARoomsEntryBlockMustHoldOneRecordPerEntry) {
  roomPlan::box(*this, 0, 0, 240, 120);
  p.updateRooms(1);
  std::vector<room*> rooms;
  alistScan s(p.roomList);
  while (lobject* o = s.next()) rooms.push_back(static_cast<room*>(o));
  ASSERT_FALSE(rooms.empty());
  for (room* r : rooms) {
    ASSERT_GT(r->numEntries, 1);
    EXPECT_EQ(h.sizeOf(r->entries), sizeof(roomentry) * static_cast<std::size_t>(r->numEntries));
    r->memCheck();
  }
  EXPECT_TRUE(boxes.shown().empty()) << "rooms as traced pass";
  room* r = rooms[0];
  const struct {
    int delta;
    const char* what;
  } cases[] = {{-1, "a count below the block"}, {1, "a count beyond the block"}};
  for (const auto& c : cases) {
    boxes.clear();
    r->numEntries = static_cast<int16>(r->numEntries + c.delta);
    r->memCheck();
    EXPECT_TRUE(shown(11115)) << c.what;
    r->numEntries = static_cast<int16>(r->numEntries - c.delta);
  }
  boxes.clear();
  r->memCheck();
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PlanBlocks, APlansDefaultsSetTheLeastDimensionTextSize) {
  fontclass::dimSizeMin = 3;
  p.setDefaults();
  EXPECT_EQ(fontclass::dimSizeMin, 16);
  EXPECT_EQ(p.minNumberSize, 16);
}

}  // namespace
