// Doors of every kind and windows are saved with their walls and read back with every field,
// the dimension marks that measure them, and no asking before the file is saved over.
#include <gtest/gtest.h>

#include "items/baywindow.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/nwindow.h"
#include "items/pier.h"
#include "items/whatch.h"
#include "plan/dimenline.h"
#include "planfiles.h"
#include "shell/planfile.h"

namespace {

// Tests save p and read the file into a second plan, which they own and delete. The destructor
// returns cPlan to p first, in case a failed ASSERT left it on the other plan.
struct OpeningFileTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  OpeningFileTest() {
    cPlan = &p;
    p.setMin();
  }
  ~OpeningFileTest() override {
    cPlan = &p;
    p.clear();
  }
  // Makes pl the current plan for the length of the save and then puts the former one back, so the
  // caller's cPlan is unchanged. Returns savePlanFile's result, 0 when the file was written.
  int save(plan& pl, const std::string& file) {
    masterPlan* keep = cPlan;
    cPlan = &pl;
    int r = savePlanFile(pl, file, 0, false);
    cPlan = keep;
    return r;
  }
  // The records of every opening, wall by wall in wall-number order.
  static std::vector<std::vector<std::uint8_t>> openingRecords(plan& pl) {
    std::vector<std::vector<std::uint8_t>> out;
    alistScan s(pl.wallArray);
    while (lobject* o = s.next()) {
      wall* w = static_cast<wall*>(o);
      for (pnode* n = w->openList.get(); n; n = n->next) {
        lobject* it = n->item;
        // Whatever is not a door is taken for a window, so this may be used only on plans whose
        // walls hold nothing but these two kinds.
        out.push_back(it->which() == cc::door ? static_cast<door*>(it)->record() : static_cast<nwindow*>(it)->record());
      }
    }
    return out;
  }
};

}  // namespace

TEST_F(OpeningFileTest, EveryDoorKindAndWindowsComeBackWithEveryField) {
  wall* south = stroke(0, 0, 600, 0);
  wall* north = stroke(0, 200, 600, 200);
  int16 kind = 0;
  // x takes the values 40, 120 and so on up to 520, which makes seven doors, one of each kind from
  // 0 to 6.
  for (double x = 40; x < 600; x += 80, ++kind) {
    door* d = new door();
    d->pos = x, d->width = kind == door::garage ? 72 : 36, d->doorKind = kind % 7, d->side = 1;
    // Hinge and swing come from the two low bits of the kind, so that neighbouring doors differ:
    // kind 5 gets hinge 1, swing 0 and swing angle 2. A field read from the wrong place would then
    // show up.
    d->hinge = kind & 1, d->swing = (kind >> 1) & 1, d->swingAngle = static_cast<int16>(kind - 3);
    d->thickness = 28, d->doorStyle = kind == 3 ? 10 : 1, d->doorColor = static_cast<BYTE>(kind);
    d->leafCode = 2, d->frameWidth = 33, d->frameBottom = 300, d->trimWidth = 40, d->top = 82;
    d->bottom = static_cast<int16>(-kind);
    south->openAdd(d);
  }
  nwindow* a = new nwindow();
  a->pos = 100, a->width = 36, a->frameBottom = 255, a->windType = 22, a->extraWord = 9;
  nwindow* b = new nwindow();
  b->pos = 300, b->width = 48, b->bottom = -4, b->frameWidth = 20, b->side = 4;
  north->openAdd(a);
  north->openAdd(b);
  // A line measuring across the south wall's openings.
  dimenLine* l = new dimenLine(location(-10, -20), location(610, -20), 30, 1, 1);
  ASSERT_GE(l->numMarks, 3);
  int openingMarks = 0;
  for (int i = 0; i < l->numMarks; ++i)
    if (l->marks[i].item && l->marks[i].item->which() == cc::door) ++openingMarks;
  // The count is taken down again by the marks found after reading and must end at 0, which would
  // prove nothing had it begun there.
  ASSERT_GT(openingMarks, 0);
  const auto before = openingRecords(p);
  // Seven doors on the south wall and two windows on the north one.
  ASSERT_EQ(before.size(), 9u);
  const std::vector<std::uint8_t> lineBefore = l->record();

  const std::string f = path("DOORS.PL1");
  ASSERT_EQ(save(p, f), 0);
  plan* q = readPlanFile(f, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  cPlan = q;
  EXPECT_FALSE(q->readPartial) << "doors and windows are kept: saving over the file needs no question";
  EXPECT_EQ(planReadSkipped().find("doors"), std::string::npos);
  // The records were copied out before the save, so this compares every stored byte, and the order
  // of the openings as well.
  EXPECT_EQ(openingRecords(*q), before);
  ASSERT_EQ(q->dimenList.numNodes(), 1);
  dimenLine* back = static_cast<dimenLine*>(q->dimenList.get()->item);
  EXPECT_EQ(back->record(), lineBefore) << "the marks on openings come back";
  // Equal records do not show that the marks point at living objects; here each item is followed
  // to a door of the plan that was read.
  for (int i = 0; i < back->numMarks; ++i)
    if (back->marks[i].item && back->marks[i].item->which() == cc::door) --openingMarks;
  EXPECT_EQ(openingMarks, 0);
  delete q;
  cPlan = &p;
}

TEST_F(OpeningFileTest, AnOpeningOutsideItsWallOrAfterNoWallIsADamagedFile) {
  wall* w = stroke(0, 0, 200, 0);
  nwindow* n = new nwindow();
  n->pos = 100, n->width = 36;
  w->openAdd(n);
  const std::string f = path("BAD.PL1");
  ASSERT_EQ(save(p, f), 0);
  auto good = bytes(f);
  // Find the window record and move it past the wall's end.
  std::size_t at = 0;
  bool found = false;
  // Looks for the two words 54 and 10, low byte first, with which the window's record begins, and
  // takes the first place that matches. The bound keeps all four bytes inside the file.
  for (std::size_t i = 0; i + 4 <= good.size(); ++i)
    if (good[i] == 54 && good[i + 1] == 0 && good[i + 2] == 10 && good[i + 3] == 0) {
      at = i;
      found = true;
      break;
    }
  ASSERT_TRUE(found);
  auto bad = good;
  // The position is the middle of the opening, so a 36-inch window at 190 would reach to 208 on a
  // wall that ends at 200. Its middle is still on the wall, so the check has to count the width.
  const double far = 190.0;
  // The position is the eight-byte double that starts 6 bytes into the record; the rest of the
  // file stays as it was saved.
  std::memcpy(&bad[at + 6], &far, 8);
  put(f, bad);
  EXPECT_EQ(readPlanFile(f, nullptr, nullptr, 0), nullptr);
  cPlan = &p;
}

namespace {

// Leaves out openings of other kinds, so the cast to bayWindow holds whatever else stands on the
// walls.
std::vector<std::vector<std::uint8_t>> bayRecords(plan& pl) {
  std::vector<std::vector<std::uint8_t>> out;
  alistScan s(pl.wallArray);
  while (lobject* o = s.next())
    for (pnode* n = static_cast<wall*>(o)->openList.get(); n; n = n->next)
      if (n->item->which() == cc::bayWindow) out.push_back(static_cast<bayWindow*>(n->item)->record());
  return out;
}

}  // namespace

TEST_F(OpeningFileTest, BaysAndBoxesComeBackWithTheirSegmentsAndWindows) {
  wall* south = stroke(0, 0, 600, 0);
  auto* bay = new bayWindow(120, 60, leftSide, south);
  south->openAdd(bay);
  bay->bayWinds[2].windType = 16;
  bay->bayWinds[2].frameColor = 7;
  bay->extraWord = 77;
  auto* box = new bayWindow(400, 60, rightSide, south);
  // The angle and depth are set before setup() runs, and the changes to the middle segment and its
  // window come after it, followed by adjustWind() for the new width.
  box->cosAngle = 0;
  box->depth = 18;
  box->setup();
  box->bayWalls[1].subFlags = 0;
  box->bayWinds[1].width = 12;
  box->adjustWind();
  south->openAdd(box);
  const auto before = bayRecords(p);
  ASSERT_EQ(before.size(), 2u);
  const std::string f = path("BAYS.PL1");
  ASSERT_EQ(save(p, f), 0);
  plan* q = readPlanFile(f, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  cPlan = q;
  EXPECT_FALSE(q->readPartial);
  EXPECT_EQ(bayRecords(*q), before);
  // The segment windows belong to their segments again.
  wall* w = static_cast<wall*>(q->wallArray.at(0));
  ASSERT_NE(w, nullptr);
  for (pnode* n = w->openList.get(); n; n = n->next) {
    auto* b = static_cast<bayWindow*>(n->item);
    // Owners are pointers and do not show in the comparison of records. The chain must lead from
    // each window to its segment, on to the bay and then to the wall of the new plan, not to
    // anything in p.
    EXPECT_EQ(b->owner, w);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(b->bayWinds[i].owner, &b->bayWalls[i]);
      EXPECT_EQ(b->bayWalls[i].owner, b);
    }
  }
  delete q;
  cPlan = &p;
}

TEST_F(OpeningFileTest, AFireplaceComesBackWithItsFireboxAsStoredAndAPostWithItsKind) {
  wall* south = stroke(0, 0, 600, 0);
  auto* pier = new pierO(450, 12, leftSide, south);
  pier->pierKind = 12;
  pier->pierSpare = 1;
  south->openAdd(pier);
  const std::vector<std::uint8_t> pierBefore = pier->record();
  auto* f = new firePlaceO(200, 300, leftSide, south, rightSide);
  f->fire.fireboxDepth = 24;  // not the 18 or 20 a refit would give
  f->fire.backDepth = 16;
  f->fire.fireboxWidth = 30;
  f->setDepth(10);
  south->openAdd(f);
  // Taken after the last change to the fireplace, so that it is the state the save writes.
  const std::vector<std::uint8_t> before = f->record();
  const std::string file = path("FIRE.PL1");
  ASSERT_EQ(save(p, file), 0);
  plan* q = readPlanFile(file, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  cPlan = q;
  EXPECT_FALSE(q->readPartial);
  wall* w = static_cast<wall*>(q->wallArray.at(0));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->openList.numNodes(), 2);
  // The fireplace is expected at the head of the list although the pier was added to the wall
  // first.
  auto* back = static_cast<firePlaceO*>(w->openList.get()->item);
  ASSERT_EQ(back->which(), cc::firePlaceO);
  EXPECT_EQ(back->record(), before);
  auto* pierBack = static_cast<pierO*>(w->openList.get()->next->item);
  ASSERT_EQ(pierBack->which(), cc::pierO);
  EXPECT_EQ(pierBack->record(), pierBefore);
  delete q;
  cPlan = &p;
}

TEST_F(OpeningFileTest, HatchesComeBackWithTheirStretchPatternAndColour) {
  wall* south = stroke(0, 0, 600, 0);
  auto hatch = [](wall* w, double s, double e, BYTE pattern, BYTE colour) {
    auto* h = new whatch();
    // An opening is stored by its middle and width: a stretch from 0 to 250 becomes position 125
    // and width 250.
    h->pos = (s + e) / 2, h->width = e - s, h->foundMark = pattern, h->trimColor = colour;
    w->openAdd(h);
  };
  hatch(south, 0, 250, 3, 255);
  auto* win = new nwindow();
  // The window covers 182 to 218 and so lies within the first hatch; both must be kept.
  win->pos = 200, win->width = 36;
  south->openAdd(win);
  hatch(south, 300, 600, whatch::solidFill, 7);
  // Kind and record of every opening of a wall, in list order.
  auto records = [](wall* w) {
    // The kind is paired with the record because the record is fetched by a cast that depends on
    // it. Everything but a hatch is read as a window, so the wall may hold only these two.
    std::vector<std::pair<int, std::vector<std::uint8_t>>> out;
    for (pnode* n = w->openList.get(); n; n = n->next) {
      const int k = n->item->which();
      // Checked on both plans, since the same lambda runs before the save and after the reading.
      EXPECT_EQ(static_cast<opening*>(n->item)->owner, w);
      out.emplace_back(k, k == cc::whatch ? static_cast<whatch*>(n->item)->record()
                                          : static_cast<nwindow*>(n->item)->record());
    }
    return out;
  };
  const auto before = records(south);
  ASSERT_EQ(save(p, path("HATCH.PL1")), 0);
  plan* q = readPlanFile(path("HATCH.PL1"), nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  cPlan = q;
  EXPECT_FALSE(q->readPartial);
  ASSERT_NE(q->wallArray.at(0), nullptr);
  EXPECT_EQ(records(static_cast<wall*>(q->wallArray.at(0))), before);
  delete q;
  cPlan = &p;
}
