// CAD mode as a user meets it in a plan window: CAD On, then lines, boxes and arcs drawn with the
// mouse stay in the drawing and on the screen, a click places a reference point, and the drawing
// comes back with its plan.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "CADN/arcs.h"
#include "CADN/box.h"
#include "CADN/modclass.h"
#include "CADN/picture.h"
#include "shell/planfile.h"
#include "shellfixture.h"

namespace {

using CadTools = shellFixture;

int count(const picture* pic, int code) {
  int n = 0;
  for (int i = 0; i <= pic->figures.lastSlot(); ++i)
    if (const lobject* f = pic->figures.at(i)) n += f->which() == code;
  return n;
}

bool enabled(int command) {
  const UINT s = GetMenuState(GetMenu(cG->hwndFrame), static_cast<UINT>(command), MF_BYCOMMAND);
  return s != 0xFFFFFFFFu && !(s & (MF_GRAYED | MF_DISABLED));
}

TEST_F(CadTools, linesBoxesAndArcsDrawnWithTheMouseStayAndComeBackWithThePlan) {
  HWND w = wA[0].hWnd;
  ASSERT_TRUE(w);
  command(660);
  ASSERT_TRUE(wA[0].cadMode);
  EXPECT_EQ(cState, 200);
  for (int c : {200, 202, 203, 205, 206, 207, 208, 264, 270, 275}) EXPECT_TRUE(enabled(c)) << c;
  picture* pic = planOf(0)->cadPict;
  ASSERT_NE(pic, nullptr);

  command(202);
  EXPECT_EQ(cState, 202);
  stroke(0, 0, 0, 120, 0);
  ASSERT_EQ(count(pic, cc::line), 1);
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(cState, 202) << "the mode stays for the next line";
  EXPECT_GT(darkPixelsAlong(w, dev(0, 0, 0), dev(0, 120, 0)), 15) << "the line stays on the screen";

  command(205);
  stroke(0, 0, 60, 96, 60);
  EXPECT_EQ(count(pic, cc::box), 1);

  command(203);
  press(w, dev(0, 0, -60));
  for (int i = 1; i <= 8; ++i) {
    const double t = i / 8.0;
    move(w, dev(0, 120 * t, -60 - 40 * std::sin(t * M_PI)));
  }
  release(w, dev(0, 120, -60));
  plat::pumpMessages();
  ASSERT_EQ(count(pic, cc::cirArc), 1);
  const cirArc* a = nullptr;
  for (int i = 0; i <= pic->figures.lastSlot(); ++i)
    if (lobject* f = pic->figures.at(i); f && f->which() == cc::cirArc) a = static_cast<cirArc*>(f);
  EXPECT_NEAR(a->vgetLoc(whichEnd::startEnd).DistToLoc(location(0, -60)) +
                  a->vgetLoc(whichEnd::endEnd).DistToLoc(location(0, -60)), 120, 1.0);

  // A click places a reference point and makes no figure.
  command(202);
  const int before = pic->figures.numNodes(), pointsBefore = pic->points.numNodes();
  press(w, dev(0, 200, 200));
  release(w, dev(0, 200, 200));
  plat::pumpMessages();
  EXPECT_EQ(pic->figures.numNodes(), before);
  EXPECT_EQ(pic->points.numNodes(), pointsBefore + 1);
  // Delete with nothing selected deletes the current point.
  command(654);
  EXPECT_EQ(pic->points.numNodes(), pointsBefore);

  // Saved, the drawing sits beside the plan and reads back byte-equal.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vandotes-cadtools-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string name = (dir / "HOUSE.PL1").string();
  plan* p = planOf(0);
  ASSERT_EQ(savePlanFile(*p, name, kQuietSave, true), 0);
  const std::string drawing = (dir / "HOUSE.CA1").string();
  const std::uintmax_t size = std::filesystem::file_size(drawing);
  devTrans view(800, 600, 40, 30);
  plan* q = readPlanFile(name, &view, name.c_str(), 0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(count(q->cadPict, cc::line), 1);
  EXPECT_EQ(count(q->cadPict, cc::box), 1);
  EXPECT_EQ(count(q->cadPict, cc::cirArc), 1);
  std::ifstream in(drawing, std::ios::binary);
  const std::vector<char> first((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  masterPlan* keep = cPlan;
  cPlan = q;
  ASSERT_EQ(savePlanFile(*q, name, kQuietSave, false), 0);
  cPlan = keep;
  std::ifstream again(drawing, std::ios::binary);
  const std::vector<char> second((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(second.size(), size);
  // The header holds the view of the window current while writing; the figures are the same.
  EXPECT_TRUE(std::equal(first.begin() + 388, first.end(), second.begin() + 388));
  delete q;
  std::filesystem::remove_all(dir);
}

TEST_F(CadTools, aNorthPointerSetsTheDrawingsNorthAndGoesBackToSelect) {
  HWND w = wA[0].hWnd;
  command(660);
  command(208);
  EXPECT_EQ(cState, 208);
  stroke(0, 0, 0, 0, 48);
  picture* pic = planOf(0)->cadPict;
  EXPECT_EQ(count(pic, cc::northPoint), 1);
  EXPECT_EQ(pic->north, 324000);
  EXPECT_EQ(cState, 200);
  // A second pointer is refused.
  boxes.clear();
  command(208);
  EXPECT_EQ(cState, 200);
  EXPECT_EQ(boxes.shown().size(), 1u);
  (void)w;
}

TEST_F(CadTools, aZoomBoxFillsTheWindowWithAtLeastThreeFeetAndUndoZoomTakesItBack) {
  HWND w = wA[0].hWnd;
  RECT c;
  GetClientRect(w, &c);
  const double before = wA[0].conv->devOvrLog();
  command(401);
  EXPECT_EQ(cState, 401);
  // A box 10 inches across and 1 high: widened to 36 inches about its centre.
  const POINT a = dev(0, 0, 0), b = dev(0, 10, 1);
  press(w, a);
  move(w, POINT{(a.x + b.x) / 2, (a.y + b.y) / 2});
  move(w, b);
  release(w, b);
  plat::pumpMessages();
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(cState, 401);
  const double after = wA[0].conv->devOvrLog();
  // The box and its widening are whole pixels of the view it was drawn in: one on each side.
  EXPECT_NEAR(c.right / after, 36.0, 2.0 / before + 0.05) << "the window shows 36 inches across";
  const POINT centre = dev(0, 5, 0.5);
  EXPECT_NEAR(centre.x, c.right / 2.0, 3);
  command(402);
  EXPECT_DOUBLE_EQ(wA[0].conv->devOvrLog(), before);
  // A box under 2 inches across changes nothing.
  const POINT p = dev(0, 0, 0), q = dev(0, 1, 1);
  press(w, p);
  move(w, q);
  release(w, q);
  plat::pumpMessages();
  EXPECT_DOUBLE_EQ(wA[0].conv->devOvrLog(), before);
}

TEST_F(CadTools, aFigureClickedIsSelectedItsCentreHandleMovesItAndTabStepsToTheNext) {
  HWND w = wA[0].hWnd;
  command(660);
  command(205);
  stroke(0, 0, 0, 96, 0);
  command(202);
  stroke(0, 0, 48, 96, 48);  // a line along the box's top side
  picture* pic = planOf(0)->cadPict;
  ASSERT_EQ(pic->figures.numNodes(), 2);
  command(200);
  // A click on the box's bottom side selects it.
  press(w, dev(0, 48, -48));
  release(w, dev(0, 48, -48));
  plat::pumpMessages();
  ASSERT_NE(eState, nullptr);
  ASSERT_EQ(eState->which(), cc::modClass);
  modClass* m = static_cast<modClass*>(eState);
  ASSERT_EQ(m->figure->which(), cc::box);
  box* b = static_cast<box*>(m->figure);
  const int n = b->numEdges();
  ASSERT_EQ(m->numHandles, 2 * n + 2);
  // The centre handle drags the box 24 inches right.
  const POINT h{m->handles[2 * n].x, m->handles[2 * n].y};
  const location before(b->location::x, b->location::y);
  const POINT to{h.x + (dev(0, 24, 0).x - dev(0, 0, 0).x), h.y};
  press(w, h);
  move(w, POINT{(h.x + to.x) / 2, h.y});
  move(w, to);
  release(w, to);
  plat::pumpMessages();
  EXPECT_EQ(eState, nullptr) << "the tool goes after the release";
  // The drag is whole pixels: the move is 24 inches to within one.
  EXPECT_NEAR(b->location::x - before.x, 24.0, 1.0 / wA[0].conv->devOvrLog());
  EXPECT_NEAR(b->location::y - before.y, 0.0, 1e-9);
  EXPECT_EQ(cState, 200);
  // Where the line runs along the moved box's top side both lie: Tab steps from one to the
  // other and back.
  press(w, dev(0, 60, 48));
  release(w, dev(0, 60, 48));
  plat::pumpMessages();
  ASSERT_NE(eState, nullptr);
  lobject* first = eState->getObject();
  command(650);
  ASSERT_NE(eState, nullptr);
  lobject* second = eState->getObject();
  EXPECT_NE(first, second);
  command(650);
  ASSERT_NE(eState, nullptr);
  EXPECT_EQ(eState->getObject(), first);
  // Delete takes the selected figure out of the drawing.
  command(654);
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(pic->figures.numNodes(), 1);
  EXPECT_LT(pic->figures.position(first), 0);
}

}  // namespace
