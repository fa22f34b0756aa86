// The allocation registry: slots filled and freed, stray and double frees, overflow, failed allocations.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/messages.h"
#include "geometry/heapcheck.h"
#include "platform/msgbox.h"

namespace {
// Feeds addresses from a char array to a registry of its own and checks which slots it fills,
// which complaints it raises and when it gives up. The stop flag and the repeat counters are
// globals that outlive one registry, so they are cleared before each test. Complaints are read
// from the scripted message boxes. The one element beyond kSlots supplies the address that finds
// no slot left.
struct HeapTest : ::testing::Test {
  void SetUp() override {
    heapTrackingStopped = 0;
    lastError = 0;
    errorRepeats = 0;
  }
  void TearDown() override { heapTrackingStopped = 0; }
  plat::ScriptedMessageBoxes boxes;
  heapcheck reg;
  char blocks[heapcheck::kSlots + 1];
};
}  // namespace

TEST_F(HeapTest, FreeingTheTopSlotBringsLastDownPastHoles) {
  for (int i = 0; i < 5; ++i) reg.newcheck(&blocks[i], 1);
  EXPECT_EQ(reg.last(), 4);
  reg.delcheck(&blocks[1]);
  reg.delcheck(&blocks[3]);
  EXPECT_EQ(reg.nextFree(), 1);
  // Slots 3 and 4 are now both empty, so the top falls to 2 and not to 3. The hole at 1 lies lower
  // and does not matter here.
  reg.delcheck(&blocks[4]);
  EXPECT_EQ(reg.last(), 2);
  reg.newcheck(&blocks[9], 1);
  EXPECT_EQ(reg.nextFree(), 3) << "the hole at 1 is taken, next free moves to the next hole";
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(HeapTest, DoubleAndStrayFreesAreReported) {
  reg.newcheck(&blocks[0], 1);
  reg.delcheck(&blocks[0]);
  EXPECT_TRUE(boxes.shown().empty());
  reg.delcheck(&blocks[0]);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Internal Error no. 3101");
  reg.delcheck(&blocks[7]);
  EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(HeapTest, OverflowStopsTrackingForGood) {
  for (int i = 0; i < heapcheck::kSlots; ++i) reg.newcheck(&blocks[i], 1);
  EXPECT_EQ(heapTrackingStopped, 0);
  EXPECT_EQ(reg.newcheck(&blocks[heapcheck::kSlots], 1), &blocks[heapcheck::kSlots]);
  EXPECT_EQ(heapTrackingStopped, 1);
  reg.delcheck(&blocks[heapcheck::kSlots]);
  // With tracking on, the second free of this block would raise a box. The silence shows that
  // nothing is judged once the flag is set.
  reg.delcheck(&blocks[0]);
  reg.delcheck(&blocks[0]);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(HeapTest, AFailedAllocationNamesItsSite) {
  EXPECT_EQ(reg.newcheck(nullptr, 44), nullptr);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_NE(boxes.shown()[0].caption.find("3009"), std::string::npos);
  EXPECT_NE(boxes.shown()[1].caption.find(" - 44"), std::string::npos);
  EXPECT_EQ(reg.last(), -1);
}

TEST_F(HeapTest, ABlockSmallerThanItsItemFailsTheItemCheck) {
  struct item {
    double a[4];
    void memCheck() const { memCheckBlock(this, sizeof(item)); }
  };
  heapcheck* keep = cHeap;
  // cHeapNew and the item check work on the registry in cHeap, so the local one is put there and
  // the old pointer restored at the end.
  cHeap = &reg;
  auto* whole = cHeapNew(new item{}, 56);
  EXPECT_EQ(reg.sizeOf(whole), sizeof(item));
  whole->memCheck();
  EXPECT_TRUE(boxes.shown().empty()) << "a block of the item's own size passes";

  item onStack{};
  onStack.memCheck();
  EXPECT_TRUE(boxes.shown().empty()) << "blocks the registry does not know are not judged";

  // The same address taken over by a smaller allocation: the item's memory is no longer its own.
  reg.delcheck(whole);
  // The new entry claims 8 bytes, less than the four doubles of the item, so the check must now
  // complain.
  reg.newcheck(whole, 11, 8);
  whole->memCheck();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find("11114"), std::string::npos) << boxes.shown()[0].text;
  reg.delcheck(whole);
  delete whole;
  cHeap = keep;
}
