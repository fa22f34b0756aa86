// Pointer arrays: holes reused, growth to the limit, place-holders, figure lists keeping each
// figure's index equal to its slot, scans, and the shell sorts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "CADN/cadcomponent.h"
#include "geometry/alist.h"
#include "geometry/messages.h"
#include "platform/msgbox.h"

namespace {

// Counts its own deletion through dead, so a test can tell items the list deleted from items it
// merely let go. Without a counter it can live on the stack.
struct Item : lobject {
  explicit Item(int* dead = nullptr) : dead(dead) {}
  ~Item() override {
    if (dead) ++*dead;
  }
  int* dead;
};

// The same counter on a figure, which also carries the listIndex that cadList maintains.
struct Fig : cadComponent {
  explicit Fig(int* dead = nullptr) : dead(dead) {}
  ~Fig() override {
    if (dead) ++*dead;
  }
  int* dead;
};

// Every figure in the list sits at the slot its index names; the bookkeeping is consistent.
void expectConsistent(const cadList& l) {
  // Holes are passed over, but the last slot must be taken, and nextFree must be the lowest hole
  // or the slot after the last. An ASSERT here leaves only this helper, so a caller that loops has
  // to check for fatal failures itself.
  for (int i = 0; i <= l.lastSlot(); ++i) {
    auto* f = static_cast<cadComponent*>(l.at(i));
    if (f) {
      ASSERT_EQ(f->listIndex, i);
    }
  }
  if (l.lastSlot() >= 0) {
    ASSERT_NE(l.at(l.lastSlot()), nullptr);
  }
  ASSERT_LE(l.nextFree(), l.lastSlot() + 1);
  for (int i = 0; i < l.nextFree(); ++i) ASSERT_NE(l.at(i), nullptr) << "hole below next free";
}

}  // namespace

TEST(Alist, HolesAreReusedAndIndexesKept) {
  Item it[10];
  alist l(10);
  for (Item& i : it) l.pAdd(&i);
  // Removing leaves a hole and does not shift the rest: item 4 stays at 4, and the next add goes
  // into slot 3. With all 10 slots taken again, one more add grows the array by half, to 15.
  EXPECT_EQ(l.pRem(&it[3]), 3);
  EXPECT_EQ(l.at(4), &it[4]);
  Item extra;
  EXPECT_EQ(l.pAdd(&extra), 3);
  EXPECT_EQ(l.capacity(), 10);
  Item more;
  EXPECT_EQ(l.pAdd(&more), 10);
  EXPECT_EQ(l.capacity(), 15);
}

TEST(Alist, GrowsToTheLimitAndThenRefuses) {
  alist big(16000);
  Item x;
  // The same pointer fills the slots, as a plain alist accepts repeats.
  for (int i = 0; i < 16000; ++i) big.pAdd(&x);
  big.pAdd(&x);
  EXPECT_EQ(big.capacity(), alist::maxSlots);
  while (big.nextFree() < big.capacity()) big.pAdd(&x);
  // exceedLimit is static and so shared between lists; it is cleared before the refused add and
  // again afterwards.
  alist::exceedLimit = 0;
  EXPECT_EQ(big.pAdd(&x), -1);
  EXPECT_EQ(alist::exceedLimit, 1);
  // Slots count from 0, so maxSlots is the first index out of range.
  EXPECT_EQ(big.pAddNo(&x, alist::maxSlots), -1);
  alist::exceedLimit = 0;
  alist tiny(1);  // a list too small to grow by half still grows
  tiny.pAdd(&x);
  tiny.pAdd(&x);
  EXPECT_EQ(tiny.pAdd(&x), 2);
}

TEST(Alist, LastComesDownPastHoles) {
  Item a, b, c;
  alist l(10);
  l.pAdd(&a);
  l.pAdd(&b);
  l.pAdd(&c);
  // Slot 1 becomes a hole below the last item. Emptying slot 2 must then bring the last slot down
  // to 0, not to 1.
  l.pRemNo(1);
  EXPECT_EQ(l.pRemNo(2), 2);
  EXPECT_EQ(l.lastSlot(), 0);
  l.pRem(&a);
  EXPECT_EQ(l.lastSlot(), -1);
  EXPECT_EQ(l.pRemNo(-1), -1);
  EXPECT_EQ(l.pRemNo(40), -1) << "beyond the array: nothing to empty";
}

TEST(Alist, AddNoFillsTheGap) {
  Item a, b;
  alist l(4);
  // Slot 6 needs at least 7 slots. Those skipped stay empty, so the next pAdd takes slot 0 and
  // numNodes counts 2 items, not 7.
  EXPECT_EQ(l.pAddNo(&a, 6), 6);
  EXPECT_GE(l.capacity(), 7);
  EXPECT_EQ(l.lastSlot(), 6);
  EXPECT_EQ(l.at(3), nullptr);
  EXPECT_EQ(l.pAdd(&b), 0);
  EXPECT_EQ(l.numNodes(), 2);
  EXPECT_EQ(l.pAddNo(&b, -2), -1);
}

TEST(Alist, PlaceHoldersAreSeenAsNothing) {
  int dead = 0;
  alist l(5);
  auto* a = new Item(&dead);
  auto* b = new Item(&dead);
  auto* c = new Item(&dead);
  l.pAdd(a);
  l.pAdd(b);
  l.pAdd(c);
  l.pRemNo(0);
  // The slot stays reserved while at and the scan see nothing there. Of the three items only c is
  // then left for deleteList; a and b remain the test's to delete.
  l.pRemTemp(1);
  EXPECT_EQ(l.at(1), nullptr);
  EXPECT_EQ(l.numNodes(), 2) << "a place-holder still counts as taken";
  alistScan s(l);
  EXPECT_EQ(s.next(), c);
  EXPECT_EQ(s.next(), nullptr);
  l.deleteList();  // the place-holder is skipped, not deleted
  EXPECT_EQ(dead, 1);
  delete b;
  l.pAdd(a);
  EXPECT_EQ(l.at(0), a);
  delete a;
}

TEST(Alist, ScanRemovesAndDeletes) {
  int dead = 0;
  alist l(3);
  for (int i = 0; i < 6; ++i) l.pAdd(new Item(&dead));
  alistScan s(l);
  int k = 0;
  while (s.next()) {
    // deleteItem acts on the item next just returned, and the scan carries on past the hole. Items
    // 0, 2 and 4 go, so the lowest free slot is 0.
    if (k % 2 == 0) s.deleteItem();
    ++k;
  }
  EXPECT_EQ(dead, 3);
  EXPECT_EQ(l.numNodes(), 3);
  EXPECT_EQ(l.nextFree(), 0);
  s.remove();  // past the end: nothing
  EXPECT_EQ(l.numNodes(), 3);
  l.deleteList();
  EXPECT_EQ(dead, 6);
}

TEST(CadList, FiguresKnowTheirSlots) {
  plat::ScriptedMessageBoxes boxes;
  cadList l(4);
  Fig f[5];
  for (int i = 0; i < 3; ++i) EXPECT_EQ(l.pAdd(&f[i]), i);
  // The order becomes f0, f3, f1, f2. pRemNoComp(0) then closes the gap, unlike pRem, leaving f3,
  // f1, f2 at slots 0 to 2; a removed figure has index -1.
  EXPECT_EQ(l.pAddNo(&f[3], 1), 1);  // taken: the figures above move up
  EXPECT_EQ(f[1].listIndex, 2);
  EXPECT_EQ(f[2].listIndex, 3);
  EXPECT_EQ(f[3].listIndex, 1);
  EXPECT_EQ(l.pRemNoComp(0), 0);
  EXPECT_EQ(f[0].listIndex, -1);
  EXPECT_EQ(f[3].listIndex, 0);
  EXPECT_EQ(l.at(2), &f[2]);
  EXPECT_EQ(l.lastSlot(), 2);
  expectConsistent(l);
  EXPECT_TRUE(boxes.shown().empty());
  l.pAdd(&f[1]);  // already in the list: reported, added all the same
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Internal Error no. 3401");
}

TEST(CadList, RandomOperationsKeepIndexesEqualToSlots) {
  plat::ScriptedMessageBoxes boxes;
  // A fixed seed, so a failing step number can be reproduced.
  std::mt19937 rng(20261226);
  std::vector<std::unique_ptr<Fig>> figs;
  for (int i = 0; i < 60; ++i) figs.push_back(std::make_unique<Fig>());
  cadList l(3);
  for (int step = 0; step < 5000; ++step) {
    Fig* f = figs[rng() % figs.size()].get();
    // Runs up to 69 with only 60 figures, so slots beyond the last one are asked for too.
    int n = static_cast<int>(rng() % 70);
    switch (rng() % 6) {
      case 0:
        // A figure already held is not added again: that would raise the internal error, and one
        // listIndex cannot name two slots.
        if (f->listIndex < 0) l.pAdd(f);
        break;
      case 1:
        if (f->listIndex < 0) l.pAddNo(f, n);
        break;
      case 2: l.pRem(f); break;
      case 3: l.pRemNo(n); break;
      case 4: l.pRemComp(f); break;
      case 5: l.pRemNoComp(n); break;
    }
    for (auto& g : figs) {
      // position gives -1 for a figure not in the list, matching the listIndex of a removed one.
      int at = l.position(g.get());
      ASSERT_EQ(g->listIndex, at) << "step " << step;
    }
    expectConsistent(l);
    if (testing::Test::HasFatalFailure()) return;
  }
  EXPECT_TRUE(boxes.shown().empty());
  alistScan s(l);
  while (s.next()) s.remove();
  for (auto& g : figs) EXPECT_EQ(g->listIndex, -1);
}

TEST(ShellSort, SortsValuesAndRecordsByKey) {
  std::int16_t v[] = {1, 3, 2};
  shel9i(v, 3);
  EXPECT_EQ(std::vector<int>(v, v + 3), (std::vector<int>{1, 2, 3}));
  std::int16_t one[] = {7};
  shel9i(one, 1);
  shel9i(one, 0);
  EXPECT_EQ(one[0], 7);

  std::mt19937 rng(7);
  std::vector<std::int16_t> many(200);
  for (auto& x : many) x = static_cast<std::int16_t>(rng() % 1000 - 500);
  std::vector<std::int16_t> want = many;
  std::sort(want.begin(), want.end());
  shel9i(many.data(), static_cast<int>(many.size()));
  EXPECT_EQ(many, want);

  struct Rec {
    std::int16_t id, key;
    float pos;
  };
  Rec r[] = {{0, 5, 2.5f}, {1, -2, -1.0f}, {2, 9, 0.25f}, {3, 0, 8.0f}};
  void* rows[] = {&r[0], &r[1], &r[2], &r[3]};
  // The last argument places the key in 16-bit units from the start of the record: key is at 1,
  // and the float pos, at byte 4, is at 2. By key the ids come out as 1, 3, 0, 2; by pos as 1, 2,
  // 0, 3.
  shel9(rows, 4, 1);
  EXPECT_EQ(static_cast<Rec*>(rows[0])->id, 1);
  EXPECT_EQ(static_cast<Rec*>(rows[3])->id, 2);
  shell9(rows, 4, 2);
  std::vector<int> ids;
  for (void* p : rows) ids.push_back(static_cast<Rec*>(p)->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 0, 3}));
}
