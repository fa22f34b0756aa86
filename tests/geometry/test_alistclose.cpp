// Deleting a whole pointer array whose items take themselves out as they go, as a plan's rooms do
// when the plan closes: each goes once, and the others are still found at their slots meanwhile.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/alist.h"

namespace {

struct SelfRemoving : lobject {
  alist* list = nullptr;
  const lobject* other = nullptr;   // looked up while this one goes
  int otherSlot = -2;
  int* dead = nullptr;
  ~SelfRemoving() override {
    EXPECT_EQ(list->pRem(this), -1) << "already out of the list when its destructor runs";
    if (other) otherSlot = list->position(other);
    if (dead) ++*dead;
    if (other) EXPECT_EQ(otherSlot, slotOfOther);
  }
  int slotOfOther = -1;
};

}  // namespace

TEST(AlistClose, ItemsThatRemoveThemselvesAreDeletedOnceWhileTheRestStayFound) {
  alist l(4);
  std::vector<SelfRemoving*> items;
  int dead = 0;
  for (int i = 0; i < 300; ++i) {
    auto* s = new SelfRemoving;
    s->list = &l;
    s->dead = &dead;
    ASSERT_EQ(l.pAdd(s), i);
    items.push_back(s);
  }
  // Each item asks after one further on, which is still in its slot; the last asks after the first,
  // which has gone.
  for (int i = 0; i < 300; ++i) {
    const int j = i + 1 < 300 ? i + 1 : 0;
    items[static_cast<std::size_t>(i)]->other = items[static_cast<std::size_t>(j)];
    items[static_cast<std::size_t>(i)]->slotOfOther = j > i ? j : -1;
  }
  l.pRemTemp(5);   // a place-holder is skipped, not deleted, and is not found
  items[4]->slotOfOther = -1;
  items[5]->other = nullptr;
  l.deleteList();
  EXPECT_EQ(dead, 299);
  EXPECT_EQ(l.numNodes(), 0);
  EXPECT_EQ(l.lastSlot(), -1);
  delete items[5];   // the place-held item stayed its owner's
  EXPECT_EQ(dead, 300);
}
