// A symbol chosen in the Symbol Library and placed by a click is drawn from the shipped library,
// travels in the plan file and comes back into an empty symbol table; labelled symbols have their
// box repainted, others not.
#include <filesystem>
#include <unistd.h>

#include "shellfixture.h"

#include "CADN/fixtheader.h"
#include "items/service.h"
#include "platform/dialog.h"
#include "platform/gdirecord.h"
#include "shell/planfile.h"
#include "symbolchoice.h"

namespace {

using SymbolPlace = shellFixture;

TEST_F(SymbolPlace, AChosenSymbolIsPlacedDrawnSavedAndReadBack) {
  cG->progDir = VANDOTES_PROGRAM_DIR "/";
  service::initArray();
  plat::ScriptedDialogs dialogs;
  // Outlets, then its second symbol.
  dialogs.expect("PictLib", chooseOutlet(1));
  command(470);
  ASSERT_NE(chosenLibItem, nullptr);
  ASSERT_STREQ(chosenLibItem->name, "GFI_OUTL");
  const std::vector<std::uint8_t> drawing = chosenLibItem->drawing;
  HWND w = wA[0].hWnd;
  press(w, dev(0, 100, 100));
  release(w, dev(0, 100, 100));
  plan* p = planOf(0);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->servList.numNodes(), 1);
  auto* s = static_cast<service*>(p->servList.get()->item);
  EXPECT_EQ(s->type, 11);
  ASSERT_NE(service::servArray[1], nullptr);

  // Drawn from the library: its lines and its label, no stand-in.
  {
    plat::GdiRecorder rec;
    HDC dc = plat::createRecordingDC(&rec, 800, 600);
    s->draw(dc);
    EXPECT_GE(rec.named("LineTo").size(), 2u);
    ASSERT_EQ(rec.named("TextOut").size(), 1u);
    EXPECT_EQ(rec.named("TextOut")[0].text, "GFI");
    DeleteDC(dc);
  }
  // A labelled symbol's box goes into the window's pending repaint.
  wA[0].rectPending = 0;
  s->invalRect(1);
  EXPECT_EQ(wA[0].rectPending, 1);
  RECT box{0, 0, 0, 0};
  s->setRect(box);
  EXPECT_EQ(wA[0].pendingRect.left, box.left);
  EXPECT_EQ(wA[0].pendingRect.bottom, box.bottom);

  const auto dir = std::filesystem::temp_directory_path() / ("vandotes-symbolplace-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "SYMB.PL1").string();
  ASSERT_EQ(savePlanFile(*p, file, 0, false), 0);
  service::initArray();
  masterPlan* keep = cPlan;
  plan* q = readPlanFile(file, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  ASSERT_NE(service::servArray[1], nullptr);
  EXPECT_STREQ(service::servArray[1]->name, "GFI_OUTL");
  EXPECT_EQ(service::servArray[1]->drawing, drawing);
  ASSERT_EQ(q->servList.numNodes(), 1);
  EXPECT_EQ(static_cast<service*>(q->servList.get()->item)->type, 11);
  cPlan = q;
  delete q;
  cPlan = keep;
  std::filesystem::remove_all(dir);
  service::initArray();
}

TEST_F(SymbolPlace, ASymbolWithoutALabelIsNotRepainted) {
  service::initArray();
  auto* f = new fixtHeader;
  std::strcpy(f->name, "LIGHT");
  f->depth = f->width = 9;
  service::servArray[10] = f;
  plan* p = planOf(0);
  ASSERT_NE(p, nullptr);
  auto* s = new service(20, location(100, 100), 96);
  wA[0].rectPending = 0;
  s->invalRect(1);
  EXPECT_EQ(wA[0].rectPending, 0);
  delete s;
  service::initArray();
}

}  // namespace
