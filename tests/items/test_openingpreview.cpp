// The 3D preview of the door, window and fireplace dialogs: a scene of its own holding the edited
// opening alone, painted into the pane, drawn again on a change, and freed with the dialog.
#include <gtest/gtest.h>

#include "../plan/planfixture.h"
#include "geometry/devtrans3.h"
#include "geometry/heapcheck.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "items/openingdlg.h"
#include "openingcheck.h"
#include "../support/panepixels.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"
#include "view3d/viewscene.h"

namespace {

// What the preview held while the dialog ran.
struct seen {
  // These pointers are borrowed from the running dialog. Once it has closed they serve only as
  // addresses to compare or to look up in the heap's register, and must not be followed.
  viewScene* scene = nullptr;
  plan3D* model = nullptr;
  devTrans3* view = nullptr;
  surface* one = nullptr;
  int surfaces = 0;
  // Starting with lo above hi lets the first surface set both.
  double lo = 1e9, hi = -1e9;  // the model's extent along the wall, inches
  paneShot first, changed;
};

// Must run in an inspect step, while the dialog is open, since the preview is gone afterwards. It
// can be called again after a change: the count and the extent start afresh, so they describe the
// latest look only. Without a scene or model it returns early.
void look(seen& s) {
  s.scene = openingPreviewScene();
  s.view = openingPreviewView();
  s.model = s.scene ? s.scene->sceneModel : nullptr;
  if (!s.model) return;
  s.surfaces = 0;
  s.lo = 1e9, s.hi = -1e9;
  // lastIndex() is itself a valid index, and a slot may be empty.
  for (int k = 0; k <= s.model->lastIndex(); ++k)
    if (surface* f = s.model->at(k)) {
      ++s.surfaces;
      s.one = f;
      // The surface limits are in eighths of an inch. Index 0 is x, which is the direction along
      // the wall because the fixture's wall runs from (0, 0) to (300, 0).
      s.lo = std::min(s.lo, f->logMin[0] / 8.0);
      s.hi = std::max(s.hi, f->logMax[0] / 8.0);
    }
}

struct previewFixture : planFixture {
  plat::ScriptedDialogs dialogs;
  wall* w = nullptr;
  previewFixture() {
    p.roomDefaults.trimWidth = 40;
    w = stroke(0, 0, 300, 0);
    // Neighbours on the same wall, which the preview must leave out.
    openingCheck::addWindow(w, 40, 30);
    openingCheck::addWindow(w, 220, 30);
  }
  // Call it after the dialog has returned, with what look() recorded during it. The first
  // assertion matters: had no scene been seen, the checks that nothing is left would pass without
  // proving anything.
  void checkFreed(const seen& s) {
    ASSERT_NE(s.scene, nullptr);
    EXPECT_EQ(openingPreviewScene(), nullptr);
    EXPECT_EQ(openingPreviewView(), nullptr);
    // The register can be consulted only where a checking heap is in use.
    if (cHeap) {
      EXPECT_FALSE(cHeap->registered(s.view)) << "the preview's view is freed";
      EXPECT_FALSE(cHeap->registered(s.model)) << "its model is freed";
      EXPECT_FALSE(cHeap->registered(s.one)) << "and the model's surfaces";
    }
    // The current scene must not be left pointing at the one that was freed.
    EXPECT_NE(vScene, s.scene);
  }
};

}  // namespace

TEST(OpeningPreview, TheDoorDialogShowsTheDoorAloneAndFreesItsPreview) {
  previewFixture f;
  door* d = new door();
  d->pos = 130, d->width = 36, d->top = 80;
  d->side = 0;
  d->doorStyle = 1;
  f.w->openAdd(d);
  seen s;
  int heldBefore = 0;
  f.dialogs.expect("DoorSpec", plat::DialogScript()
                                   .inspect([&](HWND dlg) {
                                     s.first = takePane(dlg);
                                     look(s);
                                     // Kept apart because the second look() overwrites the count.
                                     heldBefore = s.surfaces;
                                     if (cHeap) {
                                       EXPECT_TRUE(cHeap->registered(s.model));
                                     }
                                   })
                                   .type(105, "24")
                                   .focus(104)
                                   .inspect([&](HWND dlg) {
                                     // Taken after the focus has left the width field, when the
                                     // typed 24 has reached the door.
                                     s.changed = takePane(dlg);
                                     look(s);
                                   })
                                   .click(IDCANCEL));
  EXPECT_EQ(DoDoorDlg(nullptr, nullptr, d), 0);
  ASSERT_EQ(f.dialogs.pending(), 0);
  EXPECT_EQ(f.dialogs.shown()[0].problem, "");
  ASSERT_NE(s.model, nullptr) << "the dialog made a preview scene with a model of its own";
  EXPECT_NE(s.model, f.p.model3D) << "not the plan's model";
  EXPECT_GT(heldBefore, 0) << "the door's leaf and trim are in it";
  EXPECT_GT(s.surfaces, 0);
  // The door spans 112..148, and 9 inches more on each side leave room for trim: 103..157. The
  // neighbours end at 55 and begin at 205, so either of them, or the wall itself, would break
  // these limits. The extent is that of the second look, at the narrower width.
  EXPECT_GE(s.lo, 130 - 18 - 9) << "nothing of the wall or of the other windows";
  EXPECT_LE(s.hi, 130 + 18 + 9);
  EXPECT_GT(s.first.inked, 20) << "the pane shows the door";
  EXPECT_NE(s.first.px, s.changed.px) << "a narrower door is drawn at once";
  f.checkFreed(s);
}

TEST(OpeningPreview, TheWindowDialogShowsTheWindowAndRepaintsOnAChange) {
  previewFixture f;
  nwindow* n = openingCheck::addWindow(f.w, 130, 36);
  seen s;
  // look() runs only before the change, so the extent below is that of the window as first shown.
  // This dialog ends with OK and the door's with Cancel, and the preview must be freed either way.
  f.dialogs.expect("WindowSpec", plat::DialogScript()
                                     .inspect([&](HWND dlg) {
                                       s.first = takePane(dlg);
                                       look(s);
                                     })
                                     .type(104, "2'")
                                     .focus(105)
                                     .inspect([&](HWND dlg) { s.changed = takePane(dlg); })
                                     .click(IDOK));
  EXPECT_EQ(DoWindowDlg(nullptr, nullptr, n), 1);
  EXPECT_EQ(f.dialogs.shown()[0].problem, "");
  ASSERT_NE(s.model, nullptr);
  EXPECT_GT(s.surfaces, 0);
  EXPECT_GE(s.lo, 130 - 18 - 9);
  EXPECT_LE(s.hi, 130 + 18 + 9);
  EXPECT_GT(s.first.inked, 20);
  EXPECT_NE(s.first.px, s.changed.px) << "a lower window is drawn at once";
  f.checkFreed(s);
}

TEST(OpeningPreview, NoSceneLeavesThePaneEmptyAndTheDialogWorking) {
  previewFixture f;
  // A plan whose floor the 3D set-up refuses, while the dialog itself is allowed.
  f.p.fileName = "HOUSE.PL0";
  // With a foundation set-up the dialog itself would be refused with 31009 and the script would
  // never run.
  ASSERT_EQ(f.p.foundSetup, nullptr);
  nwindow* n = openingCheck::addWindow(f.w, 130, 36);
  bool none = false;
  f.dialogs.expect("WindowSpec", plat::DialogScript()
                                     .inspect([&](HWND dlg) {
                                       // Noted while the dialog is open, because after it closes
                                       // there is no scene in any case.
                                       none = openingPreviewScene() == nullptr;
                                       // Makes the pane paint without a preview, which brings
                                       // message 22223; the picture itself is not needed.
                                       takePane(dlg);
                                     })
                                     .type(105, "30")
                                     .focus(104)
                                     .click(IDOK));
  EXPECT_EQ(DoWindowDlg(nullptr, nullptr, n), 1);
  EXPECT_TRUE(none);
  EXPECT_DOUBLE_EQ(n->width, 30) << "the fields still work";
  EXPECT_TRUE(f.shown(22223)) << "painting without a preview is reported";
}
