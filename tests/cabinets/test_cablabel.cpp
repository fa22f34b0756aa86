// The cabinet label in the plan: the cabinet's module code from its material line, shown with
// module labels, split before an 'x', and left out for a library item that stands alone.
#include <gtest/gtest.h>

#include <vector>

#include "CADN/fixtheader.h"
#include "cabdxf.h"
#include "cabfixture.h"
#include "shell/shelllink.h"

namespace {

struct CabLabelDraw : ::testing::Test, cabFixture {
  windArray slot;
  windArray* keep = wAp;
  CabLabelDraw() {
    slot.displayed = 0x20 | 0x80 | 0x100;
    slot.options = 0x8;
    wAp = &slot;
  }
  ~CabLabelDraw() override { wAp = keep; }
  // The texts the cabinet draws, through the DXF writer.
  std::vector<std::string> texts(cabinet* c) {
    const std::vector<std::string> t = cabDxf(c);
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
      if (t[i] == "0" && t[i + 1] == "TEXT")
        for (std::size_t k = i + 2; k + 1 < t.size() && t[k] != "0"; k += 2)
          if (t[k] == "1") out.push_back(t[k + 1]);
    return out;
  }
  cabinet* base36(double depth) {
    cabinet* c = cab(100, 100, 90, 36, 0, depth);
    c->front[0] = cabFront::make(cabFront::drawer, 560);
    c->front[1] = cabFront::make(cabFront::leftDoor, 400);
    c->setFrontCount(2);
    return c;
  }
};

TEST_F(CabLabelDraw, TheModuleCodeIsDrawnWithModuleLabels) {
  cabinet* c = base36(24);
  EXPECT_EQ(c->labelText(), "BDL36");
  EXPECT_EQ(texts(c), std::vector<std::string>{"BDL36"});
  slot.options = 0;
  EXPECT_TRUE(texts(c).empty());
}

TEST_F(CabLabelDraw, ABaseCabinetsCodeSplitsBeforeTheX) {
  cabinet* c = base36(21);
  EXPECT_EQ(c->labelText(), "BDL36x21");
  EXPECT_EQ(texts(c), (std::vector<std::string>{"BDL36", "x21"}));
}

TEST_F(CabLabelDraw, ALibraryItemOnItsOwnHasNoLabelOneInACabinetHasOne) {
  cabinet* c = base36(24);
  fixtHeader* f = new fixtHeader;
  f->type = 1;
  f->width = 30;
  f->depth = 20;
  c->fixture = f;
  EXPECT_TRUE(texts(c).empty());
  f->flags = 0x400;  // a sink in the counter: the cabinet is counted and labelled
  EXPECT_EQ(texts(c), std::vector<std::string>{"BSL36"});
}

}  // namespace
