// The plain 3D libraries shipped with the program: every item of the fixture and furniture
// libraries has its symbol, and each symbol stands within the item's plan extent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "CADN/fixtheader.h"
#include "CADN/library.h"
#include "build3dfixture.h"
#include "cabinets/cabinet.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "view3d/symlib3d.h"

namespace {
struct shipped3D : ::testing::Test, build3DFixture {
  graphics g;
  graphics* savedG = cG;
  shipped3D() {
    g.progDir = VANDOTES_PROGRAM_DIR;
    cG = &g;
  }
  ~shipped3D() override {
    closeLibrary();
    cG = savedG;
  }
};
}  // namespace

TEST_F(shipped3D, everyFixtureAndFurnitureItemHasASymbolWithinItsExtent) {
  int placedCount = 0;
  for (int kind = 0; kind < 2; ++kind) {
    ASSERT_EQ(setupLibrary(kind), 1) << kind;
    readGroup* lib = openLib;
    bool items = true;
    const int cats = lib->setupNextLevel(0, 0, items);
    for (int cat = 0; cat < cats; ++cat) {
      char text[23];
      long at = 0;
      ASSERT_NE(lib->getEntry(1, cat, at, text), nullptr);
      const int n = lib->setupNextLevel(1, cat, items);
      for (int i = 0; i < n; ++i) {
        fixtHeader* f = lib->storeFixt(2, i, kind);
        ASSERT_NE(f, nullptr);
        // A cabinet as deep as the item, at the origin, its front toward -y.
        cabinet c(location(0, 0), static_cast<int>(f->width), static_cast<int>(f->depth), 36);
        c.fixture = f;
        c.listIndex = 0;
        model.clear3D(0);
        EXPECT_EQ(dxfReadLib(&c), 0) << f->name;
        const auto s = all();
        EXPECT_FALSE(s.empty()) << f->name;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, z1 = -1e9f;
        for (const surface* sf : s)
          for (int k = 0; k < sf->vertexCount; ++k) {
            const location3 v = sf->modelVerts()[k];
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
            z1 = std::max(z1, v.z);
          }
        const float tol = 1.0f;
        EXPECT_GE(x0, -f->width / 2 - tol) << f->name;
        EXPECT_LE(x1, f->width / 2 + tol) << f->name;
        // Built-in appliances are drawn from their front, the others from their back.
        const float back = (f->flags & 0x800) ? -f->depth : 0;
        EXPECT_GE(y0, back - f->depth - tol) << f->name;
        EXPECT_LE(y1, back + f->depth + tol) << f->name;
        if (f->flags & 0x800) EXPECT_LE(y1, 0 + tol) << f->name << " stands inside its cabinet";
        else EXPECT_LE(y1, tol) << f->name;
        EXPECT_GT(z1, 0) << f->name;
        EXPECT_GT(f->height, 0) << f->name;
        EXPECT_EQ(modelCheck::check(model), "") << f->name;
        ++placedCount;
        c.fixture = nullptr;
        cHeapDelete(f);
      }
    }
    closeLibrary();
  }
  EXPECT_EQ(placedCount, 15 + 11);
  model.clear3D(0);
  EXPECT_TRUE(boxes.shown().empty());
}
