// A run of list nodes taken at once: the nodes that one-by-one takes would hand out next, counted
// as taken in the pool and in their block, and none while free nodes wait or the block in hand
// is short of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "geometry/plist.h"

TEST(PlistRun, ARunIsTheNextNodesInOrderAndIsCountedAsTheyWouldBe) {
  // Drain what is free, so that the next take opens a block and the rest of it is in hand.
  std::vector<pnode*> drained;
  while (pnode::freeCount > 0) drained.push_back(new pnode);
  pnode* first = new pnode;
  pnode* block = reinterpret_cast<pnode*>(reinterpret_cast<std::uintptr_t>(first) & ~(pnode::kBlockBytes - 1));
  const auto blockFree = [block] { return static_cast<long>(reinterpret_cast<std::uintptr_t>(block->item)); };
  const long free0 = pnode::freeCount, blockFree0 = blockFree();

  pnode* run = pnode::takeRun(5);
  ASSERT_EQ(run, first + 1);
  EXPECT_EQ(pnode::freeCount, free0 - 5);
  EXPECT_EQ(blockFree(), blockFree0 - 5);
  pnode* after = new pnode;
  EXPECT_EQ(after, run + 5);

  // More than the block in hand has, or with a free node waiting to go first: none.
  EXPECT_EQ(pnode::takeRun(pnode::kBlockNodes), nullptr);
  delete after;
  EXPECT_EQ(pnode::takeRun(2), nullptr);
  EXPECT_EQ(pnode::freeCount, free0 - 5);

  // The run's nodes are list nodes like any other: linked, freed one by one, counted back.
  plist l;
  lobject a, b;
  l.putStart(run, &a);
  l.putStart(run + 1, &b);
  EXPECT_EQ(l.position(&b), 0);
  EXPECT_EQ(l.position(&a), 1);
  l.clearList();
  for (int i = 2; i < 5; ++i) delete (run + i);
  delete first;
  EXPECT_EQ(pnode::freeCount, free0 + 1);
  EXPECT_EQ(blockFree(), blockFree0 + 1);
  for (pnode* n : drained) delete n;
  pnode::orderFree();
}
