// The View Angle dialog's preview: the building's outline seen from the window's view, fitted to
// the view's shape, and drawn again from the new direction as soon as a value changes.
#include <cmath>

#include "geometry/anglex.h"
#include "geometry/devtrans3.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/windarray.h"
#include "view3d/viewscene.h"
#include "../shell/shellfixture.h"
#include "viewanglefixture.h"

namespace {

using ViewPreview = ViewAngle;

// The preview's pixels inside its border, and how many are not white.
struct shot {
  // Pixels are stored row by row from the top, so two shots of the same frame can be compared with
  // a plain vector comparison.
  std::vector<COLORREF> px;
  int inked = 0;
};
shot take(HWND dlg) {
  HWND w = GetDlgItem(dlg, 19);
  // UpdateWindow paints at once what is already marked for repainting and marks nothing itself.
  // The shot therefore shows a change only if the dialog invalidated the preview before.
  UpdateWindow(w);
  shot s;
  RECT r;
  GetClientRect(w, &r);
  HDC dc = GetDC(w);
  for (int y = r.top + 2; y < r.bottom - 2; ++y)
    for (int x = r.left + 2; x < r.right - 2; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      s.px.push_back(c);
      if (c != RGB(255, 255, 255)) ++s.inked;
    }
  ReleaseDC(w, dc);
  return s;
}

TEST_F(ViewPreview, ShowsTheOutlineFromTheViewAndRedrawsItAtOnceWhenAValueChanges) {
  const auto* t = dynamic_cast<devTrans3*>(wA[slot].conv);
  ASSERT_NE(t, nullptr);
  const double aspect = double(t->devWidth) / t->devHeight;
  shot first, top, bottom;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ViewSetup", plat::DialogScript()
                                  .inspect([&](HWND d) {
                                    RECT r;
                                    GetClientRect(GetDlgItem(d, 19), &r);
                                    // An ASSERT inside the lambda leaves only the lambda, not the
                                    // test. It also guards the division on the next line against a
                                    // frame of height 0.
                                    ASSERT_GT(r.bottom, 0);
                                    // The frame has whole pixels for its sides, so its ratio can
                                    // only come close to the view's.
                                    EXPECT_NEAR(double(r.right) / r.bottom, aspect, 0.05)
                                        << "the frame takes the view's shape";
                                    first = take(d);
                                  })
                                  .click(101)
                                  .inspect([&](HWND d) { top = take(d); })
                                  .click(103)
                                  .inspect([&](HWND d) { bottom = take(d); })
                                  .escape());
  // The inspectors run while this command is being handled. That is why the shots are captured by
  // reference and can be compared right after it returns.
  command(417);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_GT(first.inked, 50) << "the outline's walls are drawn";
  EXPECT_GT(top.inked, 0);
  EXPECT_NE(first.px, top.px) << "Top shows the outline from above at once";
  EXPECT_NE(top.px, bottom.px);
}

TEST_F(ViewPreview, ArrowsChangeThePreviewOnlyAtTheEndOfTheScroll) {
  shot before, during, after;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ViewSetup", plat::DialogScript()
                                  .inspect([&](HWND d) {
                                    before = take(d);
                                    // Four page steps make up the 40 degrees expected below, so 10
                                    // degrees each. They are sent without the end code, as while
                                    // the scroll bar is still held.
                                    for (int i = 0; i < 4; ++i)
                                      SendMessage(d, WM_HSCROLL, SB_PAGEDOWN,
                                                  MAKELPARAM(0, plat::handleWord(GetDlgItem(d, 110))));
                                    // This shot paints pending changes too, so its equality with
                                    // the first one means that the page steps asked for no new
                                    // picture.
                                    during = take(d);
                                    SendMessage(d, WM_HSCROLL, SB_ENDSCROLL,
                                                MAKELPARAM(0, plat::handleWord(GetDlgItem(d, 110))));
                                    after = take(d);
                                  })
                                  .escape());
  command(417);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(before.px, during.px);
  EXPECT_NE(before.px, after.px) << "turned by 40 degrees";
}

}  // namespace
