// Pooled linked lists: the node pool, positions, past-the-end access and editing while scanning.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/messages.h"
#include "geometry/lobject.h"
#include "geometry/plist.h"

namespace {

// List item for these tests. Its value lets a list be compared with plain numbers, and its
// destructor adds one to the counter it was given. The fixture's own items pass no counter, so
// their end goes uncounted.
struct Counted : lobject {
  explicit Counted(int v, int* dead = nullptr) : value(v), dead(dead) {}
  ~Counted() override {
    if (dead) ++*dead;
  }
  int value;
  int* dead;
};

// Reads the list through a scan of its own. The cast is unchecked, so every item in the list must
// be a Counted.
std::vector<int> values(plist& l) {
  std::vector<int> out;
  plistScan s(l);
  while (lobject* o = s.next()) out.push_back(static_cast<Counted*>(o)->value);
  return out;
}

struct PlistTest : ::testing::Test {
  // errorStacked is a global shared with other tests, so it starts from 0 here for the message
  // counts to be exact.
  void SetUp() override { errorStacked = 0; }
  Counted a{1}, b{2}, c{3}, d{4};
};

}  // namespace

TEST_F(PlistTest, PoolHandsOutNodesBlockByBlock) {
  // Use up whatever is free, so the next request starts a fresh block.
  std::vector<pnode*> held;
  while (pnode::freeCount > 0) held.push_back(new pnode);
  pnode* block = pnode::pnBlock;
  held.push_back(new pnode);
  EXPECT_NE(pnode::pnBlock, block);
  // Node 0 of a block is kept for the block itself, its next linking the blocks. That leaves
  // kBlockNodes - 1 to hand out, and one has just gone.
  EXPECT_EQ(pnode::freeCount, pnode::kBlockNodes - 2);
  std::vector<pnode*> fresh;
  for (int i = 0; i < pnode::kBlockNodes - 2; ++i) fresh.push_back(new pnode);
  EXPECT_EQ(pnode::freeCount, 0);
  pnode* full = pnode::pnBlock;
  held.push_back(new pnode);  // the 400th request on this block: a third block
  EXPECT_NE(pnode::pnBlock, full);
  EXPECT_EQ(pnode::freeCount, pnode::kBlockNodes - 2);
  long before = pnode::freeCount;
  for (pnode* n : fresh) delete n;
  EXPECT_EQ(pnode::freeCount, before + pnode::kBlockNodes - 2);
  for (pnode* n : held) delete n;
}

TEST_F(PlistTest, AddsAtEveryPlace) {
  plist l;
  l.pAddEnd(&b);
  l.pAddStart(&a);
  l.pAddAt(5, &d);  // shorter list: at the end
  // Goes in front of d, which stands at index 2 in {a, b, d}.
  l.pAddAt(2, &c);
  EXPECT_EQ(values(l), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(l.numNodes(), 4);
  EXPECT_EQ(l.position(&c), 2);
  EXPECT_EQ(l.position(nullptr), -1);
  plist e;
  e.pAddAt(3, &a);
  EXPECT_EQ(values(e), (std::vector<int>{1}));
}

TEST_F(PlistTest, RemovesAndReplacesTheFirstHolder) {
  plist l;
  l.pAddEnd(&a);
  l.pAddEnd(&b);
  l.pAddEnd(&a);
  // The result is the index where the item was found, and -1 when the list does not hold it. Only
  // the first of the two a's goes.
  EXPECT_EQ(l.pRem(&a), 0);
  EXPECT_EQ(values(l), (std::vector<int>{2, 1}));
  EXPECT_EQ(l.pRem(&c), -1);
  EXPECT_EQ(l.pReplace(&a, &d), 1);
  EXPECT_EQ(values(l), (std::vector<int>{2, 4}));
  plist e;
  EXPECT_EQ(e.pRem(&a), -1);
}

TEST_F(PlistTest, PastTheEndGivesTheLastAndQueuesAMessage) {
  plist l;
  EXPECT_EQ(l.at(0), nullptr);
  ASSERT_EQ(errorStacked, 1);
  EXPECT_EQ(errorArray[0], 2300);
  l.pAddEnd(&a);
  l.pAddEnd(&b);
  l.pAddEnd(&c);
  // A negative index gives the first item and queues no message: the count checked below is still
  // 1.
  EXPECT_EQ(l.at(-3), &a);
  EXPECT_EQ(l.at(2), &c);
  EXPECT_EQ(errorStacked, 1);
  EXPECT_EQ(l.at(5), &c);
  EXPECT_EQ(errorStacked, 2);
}

TEST_F(PlistTest, DeletingWhileScanningVisitsTheRest) {
  int dead = 0;
  plist l;
  // These items are on the heap because deleteItem and deleteList destroy them; the fixture's
  // members must not be passed to either. Values 0, 2 and 4 go during the scan, the first node
  // among them.
  for (int i = 0; i < 6; ++i) l.pAddEnd(new Counted(i, &dead));
  plistScan s(l);
  while (lobject* o = s.next())
    if (static_cast<Counted*>(o)->value % 2 == 0) s.deleteItem();
  EXPECT_EQ(dead, 3);
  EXPECT_EQ(values(l), (std::vector<int>{1, 3, 5}));
  l.deleteList();
  EXPECT_EQ(dead, 6);
  EXPECT_EQ(l.get(), nullptr);
}

TEST_F(PlistTest, RemoveTwiceRemovesOnlyTheCurrentNode) {
  plist l;
  l.pAddEnd(&a);
  l.pAddEnd(&b);
  l.pAddEnd(&c);
  plistScan s(l);
  s.next();
  s.next();
  s.remove();
  // The current node is already gone, so this call must do nothing; otherwise 1 or 3 would be lost
  // as well.
  s.remove();
  EXPECT_EQ(values(l), (std::vector<int>{1, 3}));
  EXPECT_EQ(static_cast<Counted*>(s.next())->value, 3);
}

TEST_F(PlistTest, AddBeforeIsNotVisitedAndAppendsAtTheEnd) {
  plist l;
  l.pAddEnd(&a);
  l.pAddEnd(&c);
  plistScan s(l);
  std::vector<int> seen;
  while (lobject* o = s.next()) {
    seen.push_back(static_cast<Counted*>(o)->value);
    if (o == &a) s.addBefore(&d);  // before the first: at the front
    if (o == &c) s.addBefore(&b);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  // The scan has run out and has no current node, so d goes to the end.
  s.addBefore(&d);
  EXPECT_EQ(values(l), (std::vector<int>{4, 1, 2, 3, 4}));
  plist e;
  plistScan t(e);
  t.addBefore(&a);
  EXPECT_EQ(values(e), (std::vector<int>{1}));
}

TEST_F(PlistTest, TransferLeavesTheSourceEmpty) {
  long held;
  {
    plist d2;
    {
      plist src;
      src.pAddEnd(&a);
      src.pAddEnd(&b);
      // Read while src still holds two nodes. They now belong to d2, so the count may rise by 2
      // only when d2 ends, not when src does.
      held = pnode::freeCount;
      src.transferTo(d2);
      EXPECT_EQ(src.get(), nullptr);
    }
    EXPECT_EQ(pnode::freeCount, held) << "the emptied source frees nothing";
    EXPECT_EQ(values(d2), (std::vector<int>{1, 2}));
  }
  EXPECT_EQ(pnode::freeCount, held + 2);
}
