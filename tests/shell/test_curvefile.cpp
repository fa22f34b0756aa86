// Curved walls in the plan file: a bay of a curved wall on a rectangle saves and reads back with
// every field of the curve, joined to the same vertices; a damaged curve record is refused.
#include <cmath>
#include <cstring>

#include "geometry/devtrans.h"
#include "items/nwindow.h"
#include "plan/curvewall.h"
#include "planfiles.h"
#include "planinvariants.h"
#include "shell/planfile.h"

namespace {

// The fixture keeps one plan, p, as the current plan, builds a bay in it, writes it to a file and
// reads that file into a second plan, which is then compared with the first. The global cPlan
// names the plan being worked on, so it has to move along with each step and must be back on p
// before the second plan is deleted.
struct CurveFile : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  CurveFile() {
    cPlan = &p;
    p.setMin();
  }
  ~CurveFile() override {
    cPlan = &p;
    p.clear();
  }
  // Makes pl current only while it is written and then restores the former plan, so a caller can
  // save either plan without disturbing cPlan.
  int save(plan& pl, const std::string& file) {
    masterPlan* keep = cPlan;
    cPlan = &pl;
    const int r = savePlanFile(pl, file, 0, false);
    cPlan = keep;
    return r;
  }
  // Three strokes leave the side from (200,100) to (0,100) open and the curve closes it. The
  // right-hand line is passed first, so end 0 of the curve lies at the offset side wall: a
  // refOffset of 64 gives an endOffset[0] of 2, or 32 units to the inch.
  curveWall* bay() {
    stroke(0, 100, 0, 0);
    stroke(0, 0, 200, 0);
    wall* side = stroke(200, 0, 200, 100);
    side->refOffset = 64;  // the curve starts 2 inches beside the vertex there
    const auto line = [](double x, double y) {
      vector d(0.0, 1.0, 0);
      return pvector(location(x, y), location(x, y + 1), angleX::closeAngle(&d, 0.0001));
    };
    return FormCurveWall(line(200, 100), line(0, 100));
  }
  // Gives the first curved wall in the list, or null when the plan has none.
  static curveWall* curveOf(plan& q) {
    for (pnode* n = q.wallList.get(); n; n = n->next)
      if (n->item->which() == cc::curveWall) return static_cast<curveWall*>(n->item);
    return nullptr;
  }
};

}  // namespace

TEST_F(CurveFile, ABaySavesAndReadsBackWithEveryField) {
  curveWall* c = bay();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->endOffset[0], 2);
  c->wallFlags = wfRailing;
  c->railStyle = 0x0A;
  const std::string f = path("BAY.PL1");
  ASSERT_EQ(save(p, f), 0);
  devTrans view(300, 400, 300, 400);
  plan* q = readPlanFile(f, &view, nullptr, 0);
  ASSERT_NE(q, nullptr);
  cPlan = q;
  curveWall* r = curveOf(*q);
  ASSERT_NE(r, nullptr);
  // Comparing the bytes is stricter than ==: 0 and -0 differ, while a NaN with the same bits
  // matches itself.
  EXPECT_EQ(std::memcmp(&r->arc.junction.x, &c->arc.junction.x, sizeof(double)), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(r->arc.centre[i].x, c->arc.centre[i].x);
    EXPECT_EQ(r->arc.centre[i].y, c->arc.centre[i].y);
    EXPECT_EQ(r->arc.radius[i], c->arc.radius[i]);
    EXPECT_EQ(r->arc.endLine[i].location::x, c->arc.endLine[i].location::x);
    EXPECT_EQ(r->arc.endLine[i].location::y, c->arc.endLine[i].location::y);
    EXPECT_EQ(r->arc.endLine[i].vGetx(), c->arc.endLine[i].vGetx());
    EXPECT_EQ(r->arc.endLine[i].getAngle(), c->arc.endLine[i].getAngle());
    EXPECT_EQ(r->endOffset[i], c->endOffset[i]);
    EXPECT_EQ(r->vert(i)->wallsHere.numNodes(), 2) << "end " << i << " is joined again";
  }
  EXPECT_EQ(r->thick, c->thick);
  EXPECT_EQ(r->wallFlags, wfRailing);
  EXPECT_EQ(r->railStyle, 0x0A);
  EXPECT_EQ(planCheck::check(*q, false), "");
  // Saved again, the file is the same.
  const std::string g = path("BAY2.PL1");
  // Comparing whole files also covers stored values that the checks above don't name.
  ASSERT_EQ(save(*q, g), 0);
  EXPECT_EQ(bytes(f), bytes(g));
  cPlan = &p;
  delete q;
}

TEST_F(CurveFile, ACurveRecordWithAnImpossibleRadiusIsRefused) {
  ASSERT_NE(bay(), nullptr);
  const std::string f = path("BAY.PL1");
  ASSERT_EQ(save(p, f), 0);
  auto b = bytes(f);
  // Find the curve's record (class code 7) and put a NaN into its first radius.
  std::size_t at = 0;
  // A record opens with its length and then its class code, both low byte first, so the bytes
  // sought are 20, 1, 7, 0 (20 + 256 = 276). The scan tries every offset and keeps the last match;
  // 0 means none was found.
  for (std::size_t k = 0; k + 4 < b.size(); ++k)
    if (b[k + 2] == 7 && b[k + 3] == 0 && (b[k] | (b[k + 1] << 8)) == 276) at = k;
  ASSERT_NE(at, 0u);
  const double nan = std::nan("");
  // The radius lies 154 bytes into the body, after the 4-byte header. Its 8 bytes fill offsets 158
  // to 165 of the record, and memcpy needs no alignment there.
  std::memcpy(&b[at + 4 + 154], &nan, sizeof nan);
  const std::string bad = path("BAD.PL1");
  put(bad, b);
  devTrans view(300, 400, 300, 400);
  plan* q = readPlanFile(bad, &view, nullptr, 0);
  EXPECT_EQ(q, nullptr) << "a curve with a NaN radius is refused, not drawn";
  delete q;
  cPlan = &p;
}

TEST_F(CurveFile, AWindowInACurveSavesAndReadsBackOnTheCurve) {
  curveWall* c = bay();
  ASSERT_NE(c, nullptr);
  nwindow* w = new nwindow(c->vGetlength() / 4, 30, rightSide, c);
  c->openAdd(w);
  ASSERT_EQ(c->openList.numNodes(), 1);
  // Taken after openAdd, so these are the values the window has in the wall when it is saved.
  const double pos = w->pos, width = w->width;
  const std::string f = path("BAYW.PL1");
  ASSERT_EQ(save(p, f), 0);
  devTrans view(300, 400, 300, 400);
  plan* q = readPlanFile(f, &view, nullptr, 0);
  ASSERT_NE(q, nullptr);
  cPlan = q;
  curveWall* r = curveOf(*q);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->openList.numNodes(), 1);
  const opening* o = static_cast<const opening*>(r->openList.get()->item);
  EXPECT_EQ(o->which(), cc::nwindow);
  EXPECT_EQ(o->pos, pos);
  EXPECT_EQ(o->width, width);
  // The owner must be the curve of the plan just read, not the one in p.
  EXPECT_EQ(o->owner, r);
  EXPECT_EQ(planCheck::check(*q, false), "");
  cPlan = &p;
  delete q;
}
