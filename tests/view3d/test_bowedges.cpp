// The edges a bow window's builder pairs between neighbouring sections: each recorded pair names
// two edges that lie on one another, so that hiding the pair hides the line between two sections
// and never a line that shows.
#include <gtest/gtest.h>

#include <cmath>

#include "build3dfixture.h"
#include "geometry/anglex.h"
#include "items/bowwindow.h"
#include "plan/wall.h"
#include "view3d/bay3d.h"

namespace {

bool near3(const location3& a, const location3& b) {
  return std::fabs(a.x - b.x) < 2e-3 && std::fabs(a.y - b.y) < 2e-3 && std::fabs(a.z - b.z) < 2e-3;
}

// Edge e of s runs from vertex e to the next one.
bool sameEdge(const surface* s, int e, const surface* t, int f) {
  const int n = vertexCountOf(s), m = vertexCountOf(t);
  if (e < 0 || e >= n || f < 0 || f >= m) return false;
  const location3 a = vertexOf(s, e), b = vertexOf(s, (e + 1) % n);
  const location3 c = vertexOf(t, f), d = vertexOf(t, (f + 1) % m);
  return (near3(a, c) && near3(b, d)) || (near3(a, d) && near3(b, c));
}

}  // namespace

TEST(BowEdges, EveryPairBetweenSectionsNamesTwoEdgesThatCoincide) {
  for (int k = 0; k < 24; k += 3) {
    const int code = angleX::angOrder[k];
    for (int face = 0; face < 2; ++face) {
      SCOPED_TRACE(code * 10 + face);
      build3DFixture f;
      wall* w = f.stroke(0, 0, 240 * angleX::unitX(code), 240 * angleX::unitY(code));
      auto* bow = new bowWindow(120, 100, leftSide, w, 5);
      bow->top = 80, bow->bottom = 20;
      // The window short of the unit's sill and head: panels below and above it on either face.
      bow->bowWind.top = 70, bow->bowWind.bottom = 30;
      w->openAdd(bow);
      createBowSurf(bow, static_cast<whichSide>(face));
      ASSERT_EQ(f.model.edgePairCount % 2, 0);
      // Two pairs (below and above the window) at each of the five joints between sections.
      EXPECT_EQ(f.model.edgePairCount, 2 * 2 * 5) << "neighbouring sections are paired";
      for (int p = 0; p + 1 < f.model.edgePairCount; p += 2) {
        const edgePair& a = f.model.edgePairs[p];
        const edgePair& b = f.model.edgePairs[p + 1];
        const surface* s = f.model.at(a.surf);
        const surface* t = f.model.at(b.surf);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(sameEdge(s, a.edge, t, b.edge))
            << "pair " << p / 2 << ": edge " << a.edge << " of surface " << a.surf << " (code " << int(s->partCode)
            << ") and edge " << b.edge << " of surface " << b.surf << " (code " << int(t->partCode) << ")";
      }
    }
  }
}
