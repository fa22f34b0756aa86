// The plain 3D libraries shipped with the program: every item of the fixture and furniture
// libraries has its symbol, and each symbol stands within the item's plan extent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "CADN/fixtheader.h"
#include "CADN/library.h"
#include "build3dfixture.h"
#include "cabinets/cabinet.h"
#include "geometry/anglex.h"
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
  // The named item of the shipped library of the given kind, or null.
  fixtHeader* item(int kind, const char* name) {
    if (setupLibrary(kind) != 1) return nullptr;
    readGroup* lib = openLib;
    bool items = true;
    const int cats = lib->setupNextLevel(0, 0, items);
    for (int cat = 0; cat < cats; ++cat) {
      char text[23];
      long at = 0;
      if (!lib->getEntry(1, cat, at, text)) continue;
      const int n = lib->setupNextLevel(1, cat, items);
      for (int i = 0; i < n; ++i) {
        fixtHeader* f = lib->storeFixt(2, i, kind);
        if (f && strcasecmp(f->name, name) == 0) return f;
        if (f) cHeapDelete(f);
      }
    }
    return nullptr;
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

// The symbols' files list each face's corners so that its normal points out of the solid; the
// renderer keeps a face whose normal points away from the viewer, so a placed symbol is seen
// from outside at every direction.
TEST_F(shipped3D, aBoxOrADrumFromTheLibrariesIsSeenFromOutsideAtEveryDirection) {
  struct kase {
    int kind;
    const char* name;
  } cases[] = {{1, "DRESSER"}, {1, "RTABLE"}, {0, "WH"}, {0, "TUB"}};
  for (const kase& k : cases) {
    fixtHeader* f = item(k.kind, k.name);
    ASSERT_NE(f, nullptr) << k.name;
    for (int d = 0; d < 24; ++d) {
      const int code = angleX::angOrder[d];
      SCOPED_TRACE(std::string(k.name) + " " + std::to_string(code));
      cabinet c(location(40, -25), static_cast<int>(f->width), static_cast<int>(f->depth), 36);
      static_cast<vector&>(c) = vector(angleX::unitX(code), angleX::unitY(code), f->depth, code);
      c.fixture = f;
      c.listIndex = 0;
      model.clear3D(0);
      ASSERT_EQ(dxfReadLib(&c), 0);
      const auto s = all();
      ASSERT_FALSE(s.empty());
      // The middle of the symbol's bounds lies inside each of these convex shapes.
      double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
      for (const surface* t : s)
        for (int i = 0; i < vertexCountOf(t); ++i) {
          const location3 v = vertexOf(t, i);
          const double p[3] = {v.x, v.y, v.z};
          for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], p[a]), hi[a] = std::max(hi[a], p[a]);
        }
      const location3 inside(static_cast<float>((lo[0] + hi[0]) / 2), static_cast<float>((lo[1] + hi[1]) / 2),
                             static_cast<float>((lo[2] + hi[2]) / 2));
      int out = 0;
      for (const surface* t : s) out += modelCheck::facesOutOf(t, inside) ? 1 : 0;
      EXPECT_EQ(out, static_cast<int>(s.size())) << "faces seen from outside";
      // A top keeps the axis code of a top, whichever way its corners are listed in the model.
      for (const surface* t : s) {
        const vector3 n = getNormal(t);
        if (std::fabs(n.z) > 0.9) {
          EXPECT_EQ(t->subIndex, n.z < 0 ? 8 : 9);
        }
      }
      c.fixture = nullptr;
    }
    cHeapDelete(f);
    closeLibrary();
  }
  model.clear3D(0);
}
