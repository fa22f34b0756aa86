// The cabinet dialog's 3D preview: a scene of its own holding the edited cabinet alone, painted
// into the pane with the mark of the picked front item, and freed with the dialog.
#include <gtest/gtest.h>

#include <string>

#include "cabinets/cabdlg.h"
#include "cabinets/fireplacec.h"
#include "CADN/fixtheader.h"
#include "items/fireplace.h"
#include "items/openingdlg.h"
#include "cabtoolfixture.h"
#include "../support/panepixels.h"
#include "geometry/heapcheck.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"
#include "view3d/viewscene.h"

namespace {

// Takes one shot of the dialog's preview pane and returns its ink count. The pixels are copied out
// for a caller that has to compare two shots, since equal counts would not prove equal pictures.
int inked(HWND dlg, std::vector<COLORREF>* px = nullptr) {
  paneShot s = takePane(dlg);
  if (px) *px = s.px;
  return s.inked;
}

}  // namespace

// The lambdas run inside DoCabDlg, the one time the preview scene exists, so what they find is
// carried out in locals and judged after the dialog has closed.
TEST(CabinetPreview, ShowsTheCabinetAloneAndFreesItsScene) {
  cabToolFixture f;
  plat::ScriptedDialogs dialogs;
  cabinet* c = f.cab(100, 100, 24, 24, 36);
  f.cab(160, 100, 30, 24, 36);  // a neighbour the preview leaves out
  plan3D* model = nullptr;
  surface* one = nullptr;
  int surfaces = 0, ink = 0, inkMarked = 0;
  // The range starts inside out, so the first surface sets both ends. With no surface at all the
  // two range checks below would pass, and it is the surface count that catches that case.
  double lo = 1e9, hi = -1e9;
  std::vector<COLORREF> before, after;
  // The script must be queued before DoCabDlg is called. Its steps run in the order written: one
  // shot before the pick, one after it, then Cancel.
  dialogs.expect("CabinetSpec", plat::DialogScript()
                                    .inspect([&](HWND dlg) {
                                      viewScene* s = cabPreviewScene();
                                      // A failed ASSERT in a lambda leaves the lambda alone and
                                      // the dialog carries on. That is why the model is tested
                                      // again after the dialog.
                                      ASSERT_NE(s, nullptr);
                                      // As from a plan window that shows cabinets.
                                      s->displayed = static_cast<int16>(s->displayed | 0x20);
                                      ink = inked(dlg, &before);
                                      model = s->sceneModel;
                                      // lastIndex is itself a valid index, hence the <=, and an
                                      // empty slot gives null and is skipped. Without a model the
                                      // loop does not run.
                                      for (int k = 0; model && k <= model->lastIndex(); ++k)
                                        if (surface* x = model->at(k)) {
                                          ++surfaces;
                                          one = x;
                                          // Surface limits are in eighths of an inch. The
                                          // cabinet's box runs from 88 to 112, which is 704 to 896
                                          // here; the neighbour starts at 145 and would push hi
                                          // well past the 115 allowed below.
                                          lo = std::min(lo, x->logMin[0] / 8.0);
                                          hi = std::max(hi, x->logMax[0] / 8.0);
                                        }
                                    })
                                    .pick(100, 1)
                                    .inspect([&](HWND dlg) { inkMarked = inked(dlg, &after); })
                                    .click(IDCANCEL));
  EXPECT_EQ(DoCabDlg(nullptr, nullptr, c), 0);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  ASSERT_NE(model, nullptr);
  // The preview must build a model of its own. Sharing the plan's would bring in the neighbour and
  // free the plan's model with the dialog.
  EXPECT_NE(model, f.p.model3D);
  EXPECT_GT(surfaces, 5) << "the box, its counter top and its front";
  EXPECT_GE(lo, 100 - 12 - 3) << "nothing of the neighbour";
  EXPECT_LE(hi, 100 + 12 + 3);
  EXPECT_GT(ink, 50);
  EXPECT_GT(inkMarked, 0);
  EXPECT_NE(before, after) << "framed doors are drawn at once";
  EXPECT_EQ(cabPreviewScene(), nullptr);
  // Both pointers are dangling by now, so they are looked up by address and not followed. Without
  // a tracking heap there is nothing to ask.
  if (cHeap) {
    EXPECT_FALSE(cHeap->registered(model));
    EXPECT_FALSE(cHeap->registered(one));
  }
}

TEST(CabinetPreview, NoSceneIsInternalError231AndTheDialogGoesOn) {
  cabToolFixture f;
  plat::ScriptedDialogs dialogs;
  // This name is what the set-up uses to bring about the case without a scene; the cabinet itself
  // is an ordinary one.
  f.p.fileName = "HOUSE.PL0";
  cabinet* c = f.cab(100, 100, 24, 24, 36);
  dialogs.expect("CabinetSpec", plat::DialogScript()
                                    .inspect([&](HWND dlg) {
                                      EXPECT_EQ(cabPreviewScene(), nullptr);
                                      // The count is of no interest: the pane has to survive being
                                      // painted while there is no scene.
                                      inked(dlg);
                                    })
                                    .type(104, "30")
                                    .focus(105)
                                    .click(IDOK));
  EXPECT_EQ(DoCabDlg(nullptr, nullptr, c), 1);
  EXPECT_TRUE(f.shown(231));
  // The edit still reaches the cabinet. The typed 30 inches are stored as 30 * 16 = 480 sixteenths
  // between bottom and top, where the cabinet started at 36 inches, or 576.
  EXPECT_EQ(c->topHeight - c->bottomHeight, 30 * 16);
}

TEST(FirePreview, TheFreeStandingFireplaceIsShownFromItsFrontAndFreed) {
  cabToolFixture f;
  plat::ScriptedDialogs dialogs;
  auto* fc = cHeapNew(new firePlaceC(location(100, 100), 36), 5);
  // Built directly and not through create, the fireplace has to be entered in the plan's cabinet
  // list by hand, and it must know its own index there.
  fc->listIndex = static_cast<int16>(f.p.cabList.pAdd(fc));
  f.cab(200, 100, 24, 24, 36);  // a cabinet the preview leaves out
  plan3D* model = nullptr;
  int surfaces = 0, ink = 0;
  bool onlyIt = true;
  dialogs.expect("FireSpec", plat::DialogScript()
                                 .inspect([&](HWND dlg) {
                                   viewScene* s = cabPreviewScene();
                                   ASSERT_NE(s, nullptr);
                                   ink = inked(dlg);
                                   model = s->sceneModel;
                                   for (int k = 0; model && k <= model->lastIndex(); ++k)
                                     if (surface* x = model->at(k)) {
                                       ++surfaces;
                                       // The cabinet left out is 24 wide at x = 200, so it starts
                                       // at 188, while the fireplace ends far short of 170. One
                                       // surface that begins beyond 170 is enough to show that the
                                       // cabinet got in.
                                       if (x->logMin[0] / 8.0 > 170) onlyIt = false;
                                     }
                                 })
                                 .click(IDCANCEL));
  EXPECT_EQ(DoFireDlg(nullptr, nullptr, nullptr, fc), 0);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_GT(surfaces, 0);
  EXPECT_TRUE(onlyIt) << "nothing of the cabinet beside it";
  EXPECT_GT(ink, 20);
  EXPECT_EQ(cabPreviewScene(), nullptr);
  if (cHeap) {
    EXPECT_FALSE(cHeap->registered(model));
  }
}

// A front appliance of type 12 stands in a full-height cabinet made for the preview; the
// preview draws it once and leaves neither the cabinet nor the item behind.
TEST(LibraryPreview, ViewDrawsTheItemOnceAndLeavesNothingBehind) {
  cabToolFixture f;
  plat::ScriptedDialogs dialogs;
  firePlace rec;
  // Counted before the dialog opens, to be compared with the count taken while it is still open.
  const int cabs = f.p.cabList.numNodes();
  int ink = 0, cabsDuring = -1;
  // A plan window that shows cabinets and library items.
  windArray slot;
  slot.displayed = 0x20 | 0x80 | 0x100;
  windArray* keepSlot = wAp;
  wAp = &slot;
  // The test does not delete this item: previewFixt takes it over, and the last check is that it
  // has been freed.
  fixtHeader* item = cHeapNew(new fixtHeader, 6110);
  item->width = 30, item->depth = 24, item->height = 60, item->type = 12, item->flags = 0x800;
  dialogs.expect("FireSpec", plat::DialogScript()
                                 .inspect([&](HWND dlg) {
                                   previewFixt(dlg, item);
                                   // Taken as soon as previewFixt returns, so the temporary
                                   // cabinet must be gone by then and not merely when the dialog
                                   // closes.
                                   cabsDuring = f.p.cabList.numNodes();
                                   // Read as drawn, without painting the pane again.
                                   HWND w = GetDlgItem(dlg, 19);
                                   RECT r;
                                   GetClientRect(w, &r);
                                   HDC dc = GetDC(w);
                                   // The pane's background is white, so a pixel of another colour
                                   // counts as drawn.
                                   for (int y = r.top; y < r.bottom; ++y)
                                     for (int x = r.left; x < r.right; ++x)
                                       if (GetPixel(dc, x, y) != RGB(255, 255, 255)) ++ink;
                                   ReleaseDC(w, dc);
                                 })
                                 .click(IDCANCEL));
  DoFireDlgFree(nullptr, nullptr, rec, nullptr, [] {});
  // Put back before the first ASSERT, because a failed one returns from the test and would leave
  // wAp pointing at a local that no longer exists.
  wAp = keepSlot;
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_GT(ink, 20) << "the cabinet and its appliance";
  EXPECT_EQ(cabsDuring, cabs) << "the cabinet made for the preview is gone";
  EXPECT_EQ(cabinetDlg, nullptr);
  if (cHeap) {
    EXPECT_FALSE(cHeap->registered(item)) << "the item goes with the preview";
  }
}

TEST(CabinetPreview, TheCabinetFillsThePaneWithRoomAroundItAndRepaintingKeepsItsFrame) {
  // A small cabinet, which the view of its front line alone would show small in the pane; a wide
  // one, whose counter reaches past its box on both sides.
  const struct {
    int width, depth, height;
  } cases[] = {{12, 12, 18}, {30, 24, 34}, {48, 24, 36}};
  for (const auto& k : cases) {
    cabToolFixture f;
    plat::ScriptedDialogs dialogs;
    cabinet* c = f.cab(100, 100, k.width, k.depth, k.height);
    RECT pane{0, 0, 0, 0};
    RECT first{0, 0, 0, 0}, again{0, 0, 0, 0};
    // Returns the smallest rectangle holding the pixels that are not white. It starts inside out,
    // left at the pane's width and right at -1, so a blank pane gives negative sizes and fails the
    // size check below.
    auto inkBox = [&](HWND dlg) {
      paneShot s = takePane(dlg);
      // Stored outside the lambda because the pane's window is gone when the results are judged.
      GetClientRect(GetDlgItem(dlg, 19), &pane);
      const int w = pane.right - pane.left;
      RECT b{w, pane.bottom, -1, -1};
      for (int i = 0; i < static_cast<int>(s.px.size()); ++i)
        if (s.px[static_cast<std::size_t>(i)] != RGB(255, 255, 255)) {
          // The shot is stored row by row: in a pane 200 wide, pixel 405 is column 5 of row 2.
          const int x = i % w, y = i / w;
          b.left = std::min<LONG>(b.left, x), b.right = std::max<LONG>(b.right, x);
          b.top = std::min<LONG>(b.top, y), b.bottom = std::max<LONG>(b.bottom, y);
        }
      return b;
    };
    dialogs.expect("CabinetSpec", plat::DialogScript()
                                      .inspect([&](HWND dlg) {
                                        viewScene* s = cabPreviewScene();
                                        ASSERT_NE(s, nullptr);
                                        s->displayed = static_cast<int16>(s->displayed | 0x20);
                                        first = inkBox(dlg);
                                        // Nothing happens between the two shots, so a difference
                                        // in frame can come only from painting again.
                                        again = inkBox(dlg);
                                      })
                                      .click(IDCANCEL));
    EXPECT_EQ(DoCabDlg(nullptr, nullptr, c), 0);
    const int width = pane.right - pane.left, height = pane.bottom - pane.top;
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    const std::string where = std::to_string(k.width) + " wide: ink " + std::to_string(first.left) + "," +
                              std::to_string(first.top) + " to " + std::to_string(first.right) + "," +
                              std::to_string(first.bottom) + " in " + std::to_string(width) + " x " +
                              std::to_string(height);
    // Fitted to a box 4 inches wider on each side, with a 25th of its height above and below.
    const bool tall = first.bottom - first.top >= height * 6 / 10;
    const bool wide = first.right - first.left >= width * 6 / 10;
    EXPECT_TRUE(tall || wide) << where;
    EXPECT_GT(first.left, 2) << where << ": the counter's end shows whole";
    // With both limits, at least three blank columns remain at either side: 0 to 2 on the left and
    // width - 3 to width - 1 on the right.
    EXPECT_LT(first.right, width - 3) << where;
    EXPECT_GT(first.top, 2) << where;
    EXPECT_LT(first.bottom, height - 3) << where;
    EXPECT_NEAR(again.top, first.top, 2) << "a repaint fits the view again to the same frame";
    EXPECT_NEAR(again.bottom, first.bottom, 2);
    EXPECT_NEAR(again.left, first.left, 2);
    EXPECT_NEAR(again.right, first.right, 2);
  }
}
