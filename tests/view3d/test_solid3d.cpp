// The solid model: a generated cylinder is a closed winged-edge solid with outward faces, draws
// each edge of its faces toward the viewer once, picks an edge near a device point, and forgets
// stale drawing stamps when the view's redraw counter wraps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "geometry/devtrans3.h"
#include "platform/gdi.h"
#include "platform/msgbox.h"
#include "view3d/solid3d.h"

namespace {

// The space is abstract: what a window needs of it besides the solids is the window's.
struct testSpace : threeSpace {
  int getdisplayed() override { return 0; }
  void setdisplayed(int) override {}
  void memCheck() override {}
};

// Every invariant of the winged edges: each loop closes within its count and gives its face,
// each wing points at an edge that touches the same vertex and links back, V - E + F = 2.
std::string check(testSpace& s, solid& sol) {
  std::ostringstream bad;
  std::set<edge*> edges;
  std::set<vertex3*> verts;
  for (std::size_t i = 0; i < sol.faceNos.size(); ++i) {
    face* f = sol.faceAt(static_cast<int>(i));
    if (!f) {
      bad << "face " << i << " missing\n";
      continue;
    }
    int side = 0;
    edge* first = f->getEdge(side);
    edge* e = first;
    int n = 0;
    do {
      if (e->faces[side] != f->number) bad << "edge " << e->number << " does not give face " << f->number << "\n";
      edges.insert(e);
      verts.insert(e->vert(0));
      verts.insert(e->vert(1));
      int ns = 0;
      edge* next = e->getNext(side, ns);
      if (!next) {
        bad << "loop of face " << f->number << " broken\n";
        break;
      }
      // The shared vertex: where this edge arrives and the next leaves.
      if (e->verts[side == 0 ? 1 : 0] != next->verts[ns == 0 ? 0 : 1]) bad << "edges " << e->number << " and " << next->number << " do not meet\n";
      // The next edge's wing back (its previous on that face) is this one.
      if (next->wings[ns][ns == 0 ? 0 : 1] != e->number) bad << "edge " << next->number << " does not link back\n";
      e = next;
      side = ns;
    } while (e != first && ++n <= 100);
    if (n + 1 != f->edgeCount) bad << "face " << f->number << " counts " << int(f->edgeCount) << " edges, walks " << n + 1 << "\n";
  }
  for (edge* e : edges)
    if (e->faces[0] < 0 || e->faces[1] < 0) bad << "edge " << e->number << " lacks a face\n";
  const long euler = long(verts.size()) - long(edges.size()) + long(sol.faceNos.size());
  if (euler != 2) bad << "V - E + F = " << euler << "\n";
  for (cadObject3* o : s.items)
    if (o && s.item(o->number) != o) bad << "item " << o->number << " is not where its number says\n";
  return bad.str();
}

struct cylinder : ::testing::Test {
  plat::ScriptedMessageBoxes boxes;
  testSpace space;
  devTrans3 view{400, 400};
  solid* cyl = nullptr;

  void SetUp() override {
    space.view = &view;
    // From straight above, 4 px an inch about (0, 0, 10).
    view.makeDevTrans(location3(0, 0, 10), 0, 0, 0, 100, 0);
    cyl = solid::createCyl(space, location3(0, 0, 0), vector3(0, 0, 1, 20), 10, 8);
    ASSERT_NE(cyl, nullptr);
  }
  POINT devOf(const location3& p) {
    float z;
    const location d = view.toDev(p, z);
    return POINT{int(std::lround(d.x)), int(std::lround(d.y))};
  }
};

}  // namespace

TEST_F(cylinder, isAClosedWingedEdgeSolidWithOutwardFaces) {
  EXPECT_EQ(check(space, *cyl), "");
  ASSERT_EQ(cyl->faceNos.size(), 10u);
  for (int k = 0; k < 8; ++k) {
    face* f = cyl->faceAt(k);
    EXPECT_EQ(f->edgeCount, 4);
    // The middle of a side face lies at the radius along its normal.
    int side = 0;
    edge* e = f->getEdge(side);
    const location3 a = e->getLoc(0), b = e->getLoc(1);
    const location3 mid((a.x + b.x) / 2, (a.y + b.y) / 2, 10);
    EXPECT_NEAR(f->normal.unitVector().z, 0, 1e-5);
    EXPECT_NEAR(f->DistToLoc(location3(0, 0, 10)), -10, 1e-3) << "the axis lies inside, 10 in behind face " << k;
    EXPECT_NEAR(f->DistToLoc(mid), 0, 1e-3);
  }
  EXPECT_EQ(cyl->faceAt(8)->edgeCount, 8);
  EXPECT_NEAR(cyl->faceAt(8)->normal.unitVector().z, -1, 1e-5) << "the bottom faces down";
  EXPECT_NEAR(cyl->faceAt(9)->normal.unitVector().z, 1, 1e-5);
  EXPECT_NEAR(cyl->faceAt(9)->DistToLoc(location3(0, 0, 0)), -20, 1e-3);

  for (cadObject3* o : space.items)
    if (auto* v = dynamic_cast<vertex3*>(o)) {
      EXPECT_EQ(v->numEdges(), 3) << "vertex " << v->number;
      whichEnd end = startEnd;
      edge* first = space.itemAs<edge>(v->firstEdge);
      EXPECT_EQ(v->nextEdge(first, 3, end), first);
      EXPECT_EQ(v->nextEdge(first, -3, end), first);
      EXPECT_EQ(v->nextEdge(v->nextEdge(first, 1, end), -1, end), first);
    }

  vector3 dirs[3];
  cyl->refDirections(dirs);
  EXPECT_NEAR(dirs[0].unitVector().z, 1, 1e-5);
  EXPECT_NEAR(dirs[1].unitVector().z, 0, 1e-5);
  EXPECT_NEAR(dirs[0].dotCos(dirs[2]), 0, 1e-5);
  EXPECT_NEAR(dirs[1].dotCos(dirs[2]), 0, 1e-5);
}

TEST_F(cylinder, theOppositeEdgeOfASideFaceIsItsOtherEnd) {
  face* f = cyl->faceAt(2);
  int side = 0;
  edge* bottom = f->getEdge(side);
  edge* top = bottom->opposite(side);
  ASSERT_NE(top, nullptr);
  EXPECT_NEAR(top->getLoc(0).z, 20, 1e-4);
  EXPECT_NEAR(top->getLoc(1).z, 20, 1e-4);
}

TEST_F(cylinder, drawsTheEdgesOfFacesTowardTheViewerOnceEach) {
  HDC dc = CreateCompatibleDC(nullptr);
  RECT clip{0, 0, 400, 400};
  cyl->draw3(dc, clip);
  DeleteDC(dc);
  EXPECT_EQ(cyl->faceAt(9)->state, 3) << "the top faces the viewer";
  EXPECT_EQ(cyl->faceAt(8)->state, 0);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(cyl->faceAt(k)->state, 1) << "side " << k << " is edge-on";
  int drawn = 0;
  for (cadObject3* o : space.items)
    if (auto* e = dynamic_cast<edge*>(o)) {
      const bool top = std::fabs(e->getLoc(0).z - 20) < 1e-3 && std::fabs(e->getLoc(1).z - 20) < 1e-3;
      EXPECT_EQ(e->drawn != 0, top) << "edge " << e->number;
      drawn += e->drawn;
    }
  EXPECT_EQ(drawn, 8);
}

TEST_F(cylinder, anEdgeIsPickedNearItsMiddleAndRefusedNearAnEnd) {
  // A top edge: its two corners from the solid.
  face* top = cyl->faceAt(9);
  int side = 0;
  edge* e = top->getEdge(side);
  const POINT a = devOf(e->getLoc(0)), b = devOf(e->getLoc(1));
  edgePick pick;
  face* got = space.pickEdge(POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}, 0, pick);
  EXPECT_EQ(pick.hit, e);
  EXPECT_EQ(got, top) << "the face seen on that side";
  edgePick nearEnd;
  EXPECT_EQ(space.pickEdge(POINT{a.x + (b.x - a.x) / 16, a.y + (b.y - a.y) / 16}, -2, nearEnd), nullptr);
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_NE(boxes.shown().back().caption.find("1012"), std::string::npos);
  edgePick far;
  EXPECT_EQ(space.pickEdge(POINT{5, 5}, 0, far), nullptr) << "nothing near a corner of the window";
}

TEST_F(cylinder, aWrappingRedrawCounterClearsTheStampsOfTheCurrentSpace) {
  view.counterBase = 10;
  view.counterSpan = 5;
  view.drawCounter = 12;
  std::vector<vertex3*> verts;
  for (cadObject3* o : space.items)
    if (auto* v = dynamic_cast<vertex3*>(o)) verts.push_back(v);
  ASSERT_EQ(verts.size(), 16u);
  verts[0]->getDevCoords(view);
  EXPECT_EQ(verts[0]->devStamp, 12);
  verts[1]->devStamp = 10;  // the first value of the range is no stamp of the range
  verts[2]->devStamp = 20;
  c3d = &space;
  view.upCounter();  // 13
  view.upCounter();  // 14
  EXPECT_EQ(verts[0]->devStamp, 12) << "no wrap yet";
  view.upCounter();  // wraps to 10
  EXPECT_EQ(view.drawCounter, 10);
  EXPECT_EQ(verts[0]->devStamp, 0);
  EXPECT_EQ(verts[1]->devStamp, 10);
  EXPECT_EQ(verts[2]->devStamp, 20);
  c3d = nullptr;
  verts[0]->devStamp = 12;
  for (int i = 0; i < 5; ++i) view.upCounter();  // with no current space nothing happens
  EXPECT_EQ(verts[0]->devStamp, 12);
}

TEST_F(cylinder, deletingASolidTakesItsFacesEdgesAndVerticesWithIt) {
  solid* other = solid::createCyl(space, location3(50, 0, 0), vector3(0, 0, 1, 10), 4, 3);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(check(space, *other), "");
  delete cyl;
  cyl = nullptr;
  int left = 0;
  for (cadObject3* o : space.items) left += o != nullptr;
  EXPECT_EQ(left, 6 + 9 + 5 + 1) << "only the prism's vertices, edges, faces and itself";
  EXPECT_EQ(space.solids.size(), 1u);
  EXPECT_EQ(check(space, *other), "");
  EXPECT_EQ(solid::createCyl(space, location3(), vector3(0, 0, 1, 1), 1, 2), nullptr) << "two sides make no solid";
}

TEST(solidSnap, theCylinderSnapsItsExtremeCoordinateToTheGrid) {
  testSpace space;
  space.snapStep = 16;  // one inch
  solid* c = solid::createCyl(space, location3(0.3f, 0.4f, 0), vector3(0, 0, 1, 5), 2, 4);
  ASSERT_NE(c, nullptr);
  // The section's middle-of-side radius reaches 2 in from the moved base.
  EXPECT_NEAR(c->position.y + 2, std::round(c->position.y + 2), 1e-4);
  EXPECT_NEAR(c->position.x + 2, std::round(c->position.x + 2), 1e-4) << "four sides snap x as well";
  EXPECT_NEAR(c->position.y, 0.0f, 1e-4);
}

TEST_F(cylinder, aDimensionLineSortsItsMarksAlongItselfAndGoesWithItsEdges) {
  // Three vertical edges of a square prism, given out of order.
  solid* box = solid::createCyl(space, location3(100, 0, 0), vector3(0, 0, 1, 8), 10, 4);
  ASSERT_NE(box, nullptr);
  std::vector<edge*> vertical;
  for (cadObject3* o : space.items)
    if (auto* e = dynamic_cast<edge*>(o); e && e->getLoc(0).x > 50 && std::fabs(e->edgeVector(0).vGetlength() - 8) < 1e-3)
      vertical.push_back(e);
  ASSERT_EQ(vertical.size(), 4u);
  std::sort(vertical.begin(), vertical.end(), [](edge* a, edge* b) { return a->getLoc(0).x > b->getLoc(0).x; });
  auto* d = new dimenLine3();
  space.add(d);
  edge* given[3] = {vertical[0], vertical[3], vertical[1]};
  d->dimenLoad(given, 3, location3(0, -30, 0), vector3(1, 0, 0, 1), vector3(0, -1, 0, 1));
  ASSERT_EQ(d->marks.size(), 3u);
  EXPECT_EQ(d->marks[0].edgeNo, vertical[3]->number) << "sorted along the line";
  EXPECT_EQ(d->marks[0].dist, 0.0f);
  const float span = vertical[0]->getLoc(0).x - vertical[3]->getLoc(0).x;
  EXPECT_NEAR(d->marks[2].dist, span, 1e-4);
  EXPECT_NEAR(d->line.start.x, vertical[3]->getLoc(0).x, 1e-4) << "the line starts at the first mark";
  EXPECT_NEAR(d->line.dir.vGetlength(), span, 1e-4);
  EXPECT_EQ(d->marks[0].offset, static_cast<int16>(std::lround(-(vertical[3]->getLoc(0).y + 30) * 16)));

  const int before = static_cast<int>(std::count(space.items.begin(), space.items.end(), d));
  EXPECT_EQ(before, 1);
  space.edgeGoing(vertical[1]);
  EXPECT_EQ(d->marks.size(), 2u) << "one mark goes, the line stays";
  delete box;  // takes the last two marked edges: the line goes with them
  EXPECT_EQ(std::count(space.items.begin(), space.items.end(), d), 0);
  EXPECT_EQ(check(space, *cyl), "");
}

TEST(dimension3Text, wholeInchesThenEighths) {
  const struct {
    float inches;
    const char* text;
  } cases[] = {{10, "10\""}, {10.5f, "10\" 4/8"}, {10.02f, "10\""}, {9.99f, "10\""}, {0.125f, "0\" 1/8"}};
  for (const auto& c : cases) EXPECT_EQ(dimen3Text(c.inches), c.text) << c.inches;
}
