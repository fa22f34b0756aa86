// The storage pool of plan items: blocks apart and aligned across many pool blocks, taken again
// after they are given back, and a block of another size never handed out as one of the pool's.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "geometry/objpool.h"

namespace {

TEST(ObjectPool, BlocksStayApartAlignedAndWholeAcrossManyPoolBlocks) {
  objectPool pool(40);
  std::vector<unsigned char*> live;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 5000; ++i) {
      auto* b = static_cast<unsigned char*>(pool.take(40));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
      std::memset(b, i & 0xFF, 40);
      live.push_back(b);
    }
    EXPECT_EQ(std::set<unsigned char*>(live.begin(), live.end()).size(), live.size());
    for (std::size_t i = 0; i < live.size(); ++i)
      for (int k = 0; k < 40; ++k) ASSERT_EQ(live[i][k], static_cast<unsigned char>(i & 0xFF)) << i;
    for (unsigned char* b : live) pool.give(b, 40);
    live.clear();
  }
}

TEST(ObjectPool, ABlockOfAnotherSizeIsNeverHandedOutAsOneOfThePool) {
  objectPool pool(40);
  void* small = pool.take(40);
  void* big = pool.take(400);  // a derived class of another size
  std::memset(big, 0x5A, 400);
  pool.give(big, 400);
  void* next = pool.take(40);
  EXPECT_NE(next, big);
  EXPECT_NE(next, small);
  pool.give(next, 40);
  pool.give(small, 40);
}

}  // namespace
