// The symbol libraries shipped with the program: every category and item can be read, and
// every item's drawing lies within the size its header gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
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

namespace {

// Every item of a shipped library of the kind, read as the browser reads it; the library is
// closed again afterwards.
void forEachShipped(int kind, const std::function<void(fixtHeader*)>& take) {
  plat::ScriptedMessageBoxes boxes;
  graphics g;
  graphics* saved = cG;
  cG = &g;
  g.progDir = VANDOTES_PROGRAM_DIR;
  ASSERT_EQ(setupLibrary(kind), 1);
  readGroup* lib = openLib;
  bool items = false;
  const int cats = lib->setupNextLevel(0, 0, items);
  for (int c = 0; c < cats; ++c) {
    char text[23];
    long at = 0;
    lib->getEntry(1, c, at, text);  // choosing the category lets its level be set up again
    const int n = lib->setupNextLevel(1, c, items);
    for (int i = 0; i < n; ++i) {
      fixtHeader* f = lib->storeFixt(2, i, kind);
      ASSERT_NE(f, nullptr);
      take(f);
      cHeapDelete(f);
    }
  }
  closeLibrary();
  EXPECT_TRUE(boxes.shown().empty());
  cG = saved;
}

}  // namespace

// The electrical rules retype outlets and switches to these symbols, and only when they are
// loaded: the shipped library has each of them, and no code outside the symbol table.
TEST(shippedLibraries, theSymbolLibraryHoldsTheSymbolsThatTheElectricalRulesTurnTo) {
  std::set<int> codes;
  forEachShipped(2, [&](fixtHeader* f) {
    EXPECT_LT(f->type, 60) << f->name;
    EXPECT_TRUE(codes.insert(f->type).second) << f->name;  // one symbol a code
  });
  for (int code : {0, 1, 2, 46, 47, 48, 50}) EXPECT_EQ(codes.count(code), 1u) << code;
}

// The type codes of the shipped fixtures are the ones the rest of the program acts on: room
// naming and the plan check (kitchen 1 and 10 to 13, bath sinks 2, bath fixtures 5 to 8 with the
// toilet 8, laundry 3 and 15, utility 18), sink openings (1 to 3), and built-in appliances (14 may
// stand in any cabinet, so a dishwasher fits under a counter).
TEST(shippedLibraries, eachFixtureCarriesTheCodeOfWhatItIs) {
  std::map<std::string, std::pair<int, unsigned>> found;  // name: code, built-in flags
  forEachShipped(0, [&](fixtHeader* f) {
    found[std::string(f->name, strnlen(f->name, sizeof f->name))] = {f->type, f->flags & fixtHeader::cabinetFlags};
  });
  const struct {
    const char* name;
    int code;
    unsigned builtIn;  // 0x400 set into a counter, 0x800 in a cabinet's front, 0 free-standing
  } want[] = {{"SINK", 1, 0x400},    {"DblKit32", 1, 0x400}, {"CrnKtSnk", 1, 0x400}, {"REFRIG", 13, 0x800},
              {"DW", 14, 0x800},     {"OvalBath", 2, 0x400}, {"RndBath", 2, 0x400},  {"TOILET", 8, 0},
              {"TUB", 5, 0},         {"SHOWER", 6, 0},       {"WASHER", 15, 0},      {"DRYER", 15, 0},
              {"WH", 18, 0}};
  for (const auto& k : want) {
    auto it = found.find(k.name);
    ASSERT_NE(it, found.end()) << k.name;
    EXPECT_EQ(it->second.first, k.code) << k.name;
    EXPECT_EQ(it->second.second, k.builtIn) << k.name;
  }
}
