// The node pool relinking its free nodes in the order of memory: every free node is handed out
// again once, in climbing order within a block, and none that a list still holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "geometry/plist.h"

TEST(PlistOrder, FreeNodesComeBackOnceInOrderOfMemory) {
  // Three blocks' worth, so that the order crosses blocks; a third of them kept in use.
  std::vector<pnode*> nodes;
  for (int i = 0; i < 3 * pnode::kBlockNodes; ++i) nodes.push_back(new pnode);
  std::mt19937 rng(17);
  std::shuffle(nodes.begin(), nodes.end(), rng);
  std::set<pnode*> held(nodes.begin(), nodes.begin() + pnode::kBlockNodes);
  for (auto it = nodes.begin() + pnode::kBlockNodes; it != nodes.end(); ++it) delete *it;
  const long free = pnode::freeCount;
  pnode::orderFree();
  EXPECT_EQ(pnode::freeCount, free);

  std::vector<pnode*> again;
  for (long i = 0; i < free; ++i) again.push_back(new pnode);
  EXPECT_EQ(pnode::freeCount, 0);
  std::set<pnode*> distinct(again.begin(), again.end());
  EXPECT_EQ(distinct.size(), again.size());
  for (pnode* n : again) EXPECT_EQ(held.count(n), 0u);
  // Within each block the nodes come in climbing addresses: a step down starts another block.
  int stepsDown = 0;
  for (std::size_t i = 1; i < again.size(); ++i)
    if (std::less<pnode*>()(again[i], again[i - 1])) ++stepsDown;
  long blocks = 0;
  for (pnode* b = pnode::pnBlock; b; b = b[0].next) ++blocks;
  EXPECT_LT(stepsDown, blocks);
  // A node handed out is a fresh one and lists built from them work as before.
  plist l;
  for (pnode* n : again) delete n;
  for (pnode* n : held) delete n;
  pnode::orderFree();
  lobject a, b;
  l.pAddEnd(&a);
  l.pAddEnd(&b);
  EXPECT_EQ(l.position(&b), 1);
  EXPECT_EQ(l.numNodes(), 2);
}
