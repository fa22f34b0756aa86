// The symbol libraries shipped with the program: every category and item can be read, and
// every item's drawing lies within the size its header gives.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "CADN/fixtheader.h"
#include "CADN/library.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "platform/msgbox.h"

TEST(shippedLibraries, everyItemIsReadAndLiesWithinItsSize) {
  plat::ScriptedMessageBoxes boxes;
  graphics g;
  graphics* saved = cG;
  cG = &g;
  g.progDir = VANDOTES_PROGRAM_DIR;
  const int expected[kLibKinds] = {15, 11, 16};
  for (int kind = 0; kind < kLibKinds; ++kind) {
    ASSERT_EQ(setupLibrary(kind), 1) << kind;
    readGroup* lib = openLib;
    bool items = true;
    const int cats = lib->setupNextLevel(0, 0, items);
    EXPECT_GE(cats, 3);
    EXPECT_LE(cats, 6);  // the browser shows six entries a level
    EXPECT_FALSE(items);
    int total = 0;
    for (int c = 0; c < cats; ++c) {
      char text[23];
      long at = 0;
      ASSERT_NE(lib->getEntry(1, c, at, text), nullptr);
      EXPECT_GT(std::strlen(text), 0u);
      const int n = lib->setupNextLevel(1, c, items);
      EXPECT_TRUE(items);
      EXPECT_LE(n, 6);
      for (int i = 0; i < n; ++i) {
        fixtHeader* f = lib->storeFixt(2, i, kind);
        ASSERT_NE(f, nullptr);
        ++total;
        EXPECT_EQ(f->type >= fixtHeader::furnitureType, kind == 1) << f->name;
        EXPECT_FALSE(f->drawing.empty()) << f->name;
        EXPECT_GT(f->depth, 0) << f->name;
        EXPECT_GT(f->width, 0) << f->name;
        double x0, y0, x1, y1;
        ASSERT_TRUE(f->drawingBounds(x0, y0, x1, y1)) << f->name;
        const double tol = 0.01;
        EXPECT_GE(x0, -f->width / 2 - tol) << f->name;
        EXPECT_LE(x1, f->width / 2 + tol) << f->name;
        EXPECT_GE(y0, -f->depth - tol) << f->name;
        EXPECT_LE(y1, tol) << f->name;
        // The browser's preview frame is the item's extent: the drawing fills it.
        EXPECT_GT(x1 - x0, f->width / 2) << f->name;
        char pos[11];
        lib->getPosition(pos);
        long at2 = 0;
        EXPECT_NE(readLib(lib->stream, pos, at2), nullptr) << pos;
        EXPECT_EQ(at2, f->filePos) << pos;
        cHeapDelete(f);
      }
    }
    EXPECT_EQ(total, expected[kind]) << kind;
  }
  closeLibrary();
  EXPECT_EQ(boxes.shown().size(), 0u);
  cG = saved;
}

// The electrical rules retype outlets and switches to these symbols, and only when they are
// loaded: the shipped library has each of them, and no code outside the symbol table.
TEST(shippedLibraries, theSymbolLibraryHoldsTheSymbolsThatTheElectricalRulesTurnTo) {
  plat::ScriptedMessageBoxes boxes;
  graphics g;
  graphics* saved = cG;
  cG = &g;
  g.progDir = VANDOTES_PROGRAM_DIR;
  ASSERT_EQ(setupLibrary(2), 1);
  readGroup* lib = openLib;
  bool items = false;
  std::set<int> codes;
  const int cats = lib->setupNextLevel(0, 0, items);
  for (int c = 0; c < cats; ++c) {
    char text[23];
    long at = 0;
    lib->getEntry(1, c, at, text);  // choosing the category lets its level be set up again
    const int n = lib->setupNextLevel(1, c, items);
    for (int i = 0; i < n; ++i) {
      fixtHeader* f = lib->storeFixt(2, i, 2);
      ASSERT_NE(f, nullptr);
      EXPECT_LT(f->type, 60) << f->name;
      EXPECT_TRUE(codes.insert(f->type).second) << f->name;  // one symbol a code
      cHeapDelete(f);
    }
  }
  for (int code : {0, 1, 2, 46, 47, 48, 50}) EXPECT_EQ(codes.count(code), 1u) << code;
  closeLibrary();
  cG = saved;
}
