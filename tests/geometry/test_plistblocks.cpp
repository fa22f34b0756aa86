// The node pool's per-block free counts: relinking passes over blocks with no free node and links
// wholly free ones without reading them, and must still hand out every free node exactly once.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "geometry/plist.h"

TEST(PlistBlocks, FullAndWhollyFreeBlocksRelinkToExactlyTheFreeNodes) {
  // Drain what is free first, so that the nodes taken next fill fresh blocks in turn.
  std::vector<pnode*> drained;
  while (pnode::freeCount > 0) drained.push_back(new pnode);
  const int per = pnode::kBlockNodes - 1;
  std::vector<pnode*> nodes;
  for (int i = 0; i < 3 * per; ++i) nodes.push_back(new pnode);
  // First block kept whole, second let go whole, third half let go.
  std::set<pnode*> held(nodes.begin(), nodes.begin() + per);
  for (int i = per; i < 2 * per; ++i) delete nodes[i];
  std::set<pnode*> letGo(nodes.begin() + per, nodes.begin() + 2 * per);
  for (int i = 2 * per; i < 3 * per; ++i) {
    if (i % 2) {
      delete nodes[i];
      letGo.insert(nodes[i]);
    } else {
      held.insert(nodes[i]);
    }
  }
  const long free = pnode::freeCount;
  EXPECT_EQ(free, static_cast<long>(letGo.size()));
  pnode::orderFree();
  EXPECT_EQ(pnode::freeCount, free);
  std::set<pnode*> again;
  for (long i = 0; i < free; ++i) again.insert(new pnode);
  // Exactly the nodes let go come back: none held, none skipped for a node of a new block.
  EXPECT_EQ(again, letGo);
  for (pnode* n : again) delete n;
  for (pnode* n : held) delete n;
  for (pnode* n : drained) delete n;
  pnode::orderFree();
  plist l;
  lobject a, b;
  l.pAddEnd(&a);
  l.pAddEnd(&b);
  EXPECT_EQ(l.position(&b), 1);
}
