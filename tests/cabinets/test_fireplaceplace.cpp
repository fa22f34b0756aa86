// Placing free-standing fireplaces: fitted against the nearest wall or centred on the press,
// refused with nothing left where the room is too small, and dragged as a fireplace.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "cabinets/fireplacec.h"
#include "cabtoolfixture.h"
#include "geometry/classcode.h"
#include "geometry/graphics.h"
#include "geometry/drawprim.h"
#include "geometry/pictio.h"
#include "platform/dialog.h"

namespace {

// Gives null for a refused tool, a tool without a cabinet and any other kind of cabinet, so the
// cast is made only after which() has confirmed the class.
firePlaceC* fireOf(cabMove* t) {
  return t && t->cab && t->cab->which() == cc::firePlaceC ? static_cast<firePlaceC*>(t->cab) : nullptr;
}

}  // namespace

TEST(FirePlacePlace, NearAWallItsBackGoesOnTheFaceAndItOpensIntoTheRoom) {
  cabToolFixture f;
  wall* w = f.stroke(0, 0, 200, 0);
  // The press is 10 inches below the wall's centre line. The wall is 6 inches thick, so its near
  // face lies at y = -3.
  location p(100, -10);
  cabMove* t = cabMove::create(p, 476, nullptr);
  firePlaceC* c = fireOf(t);
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->location::x, 100, 1e-9);
  EXPECT_NEAR(c->location::y, -3, 1e-9) << "the back on the wall's face";
  EXPECT_NEAR(c->vector::y, -1, 1e-9) << "the firebox opens away from the wall";
  EXPECT_EQ(c->width, 48);
  EXPECT_NEAR(c->vGetlength(), 31, 1e-9);
  EXPECT_EQ(c->topHeight, 48 * 16);
  EXPECT_EQ(c->bottomHeight, 0);
  EXPECT_EQ(c->type, 1);
  EXPECT_EQ(c->cornerSize, 0);
  // The link has to exist at both ends: the fireplace names the wall behind its back, and the wall
  // lists the fireplace on that side.
  EXPECT_EQ(c->connect[2], w);
  EXPECT_GE(w->cabs[1].position(c), 0);
  EXPECT_GE(c->listIndex, 0);
  for (cabinet* g : t->ghosts) {
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->which(), cc::firePlaceC) << "the dragged shape is a fireplace";
  }
  cHeapDelete(t);
}

TEST(FirePlacePlace, FarFromWallsItIsCentredOnThePress) {
  cabToolFixture f;
  f.stroke(0, 0, 200, 0);
  location p(100, -120);
  cabMove* t = cabMove::create(p, 476, nullptr);
  firePlaceC* c = fireOf(t);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->connect[2], nullptr);
  // The location is the middle of the back, so the centre is half the depth further along the
  // direction the fireplace faces.
  const location mid = location(*c) + c->unitVector() * (c->vGetlength() / 2);
  EXPECT_NEAR(mid.x, 100, 1e-9);
  EXPECT_NEAR(mid.y, -120, 1e-9);
  cHeapDelete(t);
}

TEST(FirePlacePlace, ARoomTooSmallEitherWayIsRefusedAndLeavesNothing) {
  cabToolFixture f;
  // Inside faces 40 inches apart each way.
  f.stroke(0, 0, 46, 0);
  f.stroke(46, 0, 46, 46);
  f.stroke(46, 46, 0, 46);
  f.stroke(0, 46, 0, 0);
  location p(23, 23);
  EXPECT_EQ(cabMove::create(p, 476, nullptr), nullptr);
  EXPECT_TRUE(f.shown(16006));
  EXPECT_EQ(f.cabCount(), 0);
  // Both sides of every wall are checked, because a refused fireplace left in a wall's list would
  // be a stale link.
  for (int i = 0; i < f.p.wallList.numNodes(); ++i)
    if (auto* w = static_cast<wall*>(f.p.wallList.at(i))) {
      EXPECT_EQ(w->cabs[0].numNodes(), 0);
      EXPECT_EQ(w->cabs[1].numNodes(), 0);
    }
}

TEST(FirePlacePlace, AnEndDragWidensByTheFireplacesRuleWithinItsLimits) {
  cabToolFixture f;
  location p(100, -120);
  cabMove* t = cabMove::create(p, 476, nullptr);
  firePlaceC* c = fireOf(t);
  ASSERT_NE(c, nullptr);
  // Deleting the tool leaves the placed fireplace in the plan, so c stays valid for the drags
  // below.
  cHeapDelete(t);
  struct Case {
    double pull;  // inches the left end is pulled outward (negative: inward)
    int width, firebox;
  } cases[] = {{13, 60, 36}, {-8, 52, 28}, {-20, 48, 24}, {400, 240, 216}};
  // Each case starts from the width the one before left: 48 + 13 = 61 gives 60, then 60 - 8 = 52,
  // then 52 - 20 = 32 is raised to the least width of 48, and 48 + 400 is cut to 240. The firebox
  // is 24 less each time.
  for (const Case& k : cases) {
    int result = 0;
    // Worked out afresh for each case, since a drag at one end can shift the middle of the
    // fireplace.
    location mid = location(*c) + c->unitVector() * (c->vGetlength() / 2);
    cabMove* s = cabMove::startEdit(mid, 476, nullptr, result);
    ASSERT_NE(s, nullptr);
    const vector left = c->unitVectLeft();
    // A point on the left end, 10 inches in front of the back.
    const location end = location(*c) + left * (c->width / 2.0) + c->unitVector() * 10;
    const location to = end + left * k.pull;
    // The test picks the handle and arms the tool itself before the press, as no pointer movement
    // comes first.
    s->currHandle = 0;
    s->armed = 1;
    ASSERT_EQ(s->initEdit(nullptr, 0, at(static_cast<int>(end.x), static_cast<int>(end.y))), s);
    s->execEdit(nullptr, at(static_cast<int>(to.x), static_cast<int>(to.y)));
    s->finishEdit(nullptr);
    cHeapDelete(s);
    EXPECT_EQ(c->width, k.width) << k.pull;
    EXPECT_EQ(c->fire.fireWidth, k.width) << k.pull;
    EXPECT_EQ(c->fire.fireboxWidth, k.firebox) << k.pull;
  }
}

TEST(FirePlacePlace, TheFireplaceModeRefusesAPressOnAPlainCabinet) {
  cabToolFixture f;
  cabinet* c = f.cab(100, 0, 36, 24, 84, 270, 1);
  int result = 0;
  // Half of the 24 inch depth, so the press lands in the middle of the cabinet and is refused for
  // its kind, not for missing it.
  location mid = location(*c) + c->unitVector() * 12;
  EXPECT_EQ(cabMove::startEdit(mid, 476, nullptr, result), nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(f.shown(16005));
}

TEST(FirePlacePlace, ACopiedFireplacePastesAsAFireplaceWithItsRecord) {
  cabToolFixture f;
  graphics app;
  graphics* keep = cG;
  // The paste item and its state live in the global cG, so the test swaps in its own object and
  // restores the old one at the end.
  cG = &app;
  location p(100, -120);
  cabMove* t = cabMove::create(p, 476, nullptr);
  firePlaceC* c = fireOf(t);
  ASSERT_NE(c, nullptr);
  cHeapDelete(t);
  c->setWidth(60);
  c->fire.hearthDepth = 30;
  lobject* copy = c->copyItem();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->which(), cc::firePlaceC);
  EXPECT_EQ(cG->pasteItem, copy);
  // The sign tells whether a paste is armed: copying stores -476, a positive 476 makes the next
  // create use the copy, and create then sets it back to -476.
  EXPECT_EQ(cG->pasteState, -476);
  cG->pasteState = 476;  // the Paste command arms it
  location q(300, -120);
  cabMove* u = cabMove::create(q, 476, nullptr);
  firePlaceC* d = fireOf(u);
  ASSERT_NE(d, nullptr);
  EXPECT_NE(d, c);
  EXPECT_EQ(d->width, 60);
  EXPECT_EQ(d->fire.hearthDepth, 30);
  EXPECT_EQ(d->fire.fireboxWidth, 36);
  EXPECT_EQ(d->type, 1);
  const location mid = location(*d) + d->unitVector() * (d->vGetlength() / 2);
  EXPECT_NEAR(mid.x, 300, 1e-9);
  EXPECT_NEAR(mid.y, -120, 1e-9);
  EXPECT_EQ(cG->pasteState, -476) << "one press takes one copy";
  // Only the original and the pasted fireplace count as cabinets; the item held for pasting is not
  // in the plan.
  EXPECT_EQ(f.cabCount(), 2);
  cHeapDelete(u);
  // The copy held for pasting is still there after the paste, so the test frees it separately and
  // clears the pointer before app goes out of scope.
  cHeapDelete(app.pasteItem);
  app.pasteItem = nullptr;
  cG = keep;
}

namespace {

// The least y of the lines a drawing writes to a DXF file.
double lowestLine(const std::function<void()>& draw) {
  // The drawing is sent to a DXF file through dxfOut, then the text is searched for the y values
  // of its lines. The file is closed before it is read so that everything has been written.
  const std::string file = ::testing::TempDir() + "firedimen.dxf";
  pictIO out;
  EXPECT_GE(out.open(file.c_str(), 4, 0), 0);
  pictIO* keep = dxfOut;
  dxfOut = &out;
  draw();
  dxfOut = keep;
  out.close();
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  // A drawing without lines returns 1e9, which no real dimension would give.
  double low = 1e9;
  for (std::size_t at = text.find("LINE\n"); at != std::string::npos; at = text.find("LINE\n", at + 1))
    for (const char* g : {"\n 20\n", "\n 21\n"}) {
      const std::size_t y = text.find(g, at);
      if (y != std::string::npos) low = std::min(low, std::stod(text.substr(y + 5)));
    }
  return low;
}

}  // namespace

TEST(FirePlacePlace, WhileDraggedItsFrontDimensionStandsClearOfTheFireboxDimension) {
  cabToolFixture f;
  f.p.dimNumHeight = 5;
  firePlaceC fire(location(100, 100), 48);
  cabinet cab(location(100, 100), 48, 31, 84);
  // Both objects get the same place, direction and length, so any difference between the two
  // drawings comes from the fireplace's own drawDimen.
  static_cast<pvector&>(cab) = static_cast<const pvector&>(fire);
  cab.type = 1;
  fire.dragMark = cab.dragMark = 2;
  const double c = lowestLine([&] { cab.drawDimen(nullptr, 0); });
  const double d = lowestLine([&] { fire.drawDimen(nullptr, 0); });
  // The fireplace faces down, so a lower y is further out from its front. The extra 7.5 inches is
  // one and a half times the dimNumHeight of 5.
  EXPECT_NEAR(c - d, 7.5, 1e-6);
  EXPECT_DOUBLE_EQ(fire.length, 31) << "the depth gets its length back";
}

TEST(FirePlacePlace, ADoubleClickOpensTheFireplaceDialogAndTheFireplaceTakesItsRecord) {
  cabToolFixture f;
  plat::ScriptedDialogs dialogs;
  location p(100, -120);
  cabMove* t = cabMove::create(p, 476, nullptr);
  firePlaceC* c = fireOf(t);
  ASSERT_NE(c, nullptr);
  // The script enters 6 feet as the width and 40 inches as the depth, moving the focus out of each
  // field before OK.
  dialogs.expect("FireSpec", plat::DialogScript().type(101, "6'").focus(102).type(102, "40").focus(100).click(IDOK));
  t->dblClick(nullptr);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  // An empty problem shows the script ran through; without it the sizes below could fail for a
  // reason that has nothing to do with the fireplace.
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_EQ(c->width, 72);
  EXPECT_EQ(c->fire.fireWidth, 72);
  EXPECT_NEAR(c->vGetlength(), 40, 1e-9);
  cHeapDelete(t);
}
