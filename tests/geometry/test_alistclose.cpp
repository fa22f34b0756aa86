// Deleting a whole pointer array whose items take themselves out as they go, as a plan's rooms do
// when the plan closes: each goes once, and the others are still found at their slots meanwhile.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/alist.h"
#include "geometry/plist.h"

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

// Takes every entry of itself out of its list as it goes.
struct SelfRemovingTwice : lobject {
  alist* list;
  int* dead;
  SelfRemovingTwice(alist* l, int* d) : list(l), dead(d) {}
  ~SelfRemovingTwice() override {
    while (list->pRem(this) >= 0) {
    }
    ++*dead;
  }
};

struct SelfRemovingFromPlist : lobject {
  plist* list;
  int* dead;
  const lobject* later = nullptr;
  SelfRemovingFromPlist(plist* l, int* d) : list(l), dead(d) {}
  ~SelfRemovingFromPlist() override {
    while (list->pRem(this) >= 0) {
    }
    if (later) EXPECT_GE(list->position(later), 0);
    ++*dead;
  }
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

TEST(AlistClose, AnItemHeldTwiceIsStillTakenOutByItsDestructorAndDeletedOnce) {
  alist l(4);
  int dead = 0;
  auto* twice = new SelfRemovingTwice(&l, &dead);
  l.pAdd(twice);
  l.pAdd(new SelfRemovingTwice(&l, &dead));
  l.pAdd(twice);
  l.deleteList();
  EXPECT_EQ(dead, 2);
  EXPECT_EQ(l.lastSlot(), -1);
}

TEST(PlistClose, ItemsThatRemoveThemselvesAreDeletedOnceHeldOnceOrTwice) {
  for (bool repeat : {false, true}) {
    plist l;
    int dead = 0;
    std::vector<SelfRemovingFromPlist*> items;
    for (int i = 0; i < 200; ++i) {
      items.push_back(new SelfRemovingFromPlist(&l, &dead));
      l.pAddEnd(items.back());
    }
    if (repeat) l.pAddEnd(items[3]);
    // Each asks the list for a later item, which must still be there.
    for (int i = 0; i + 1 < 200; ++i) items[static_cast<std::size_t>(i)]->later = items[static_cast<std::size_t>(i) + 1];
    l.deleteList();
    EXPECT_EQ(dead, 200) << (repeat ? "with an item held twice" : "each item once");
    EXPECT_EQ(l.get(), nullptr);
  }
}
