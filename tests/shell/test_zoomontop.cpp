// The Zoom window stays above the other windows of the frame, whichever window is active.
#include "shellfixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using ZoomOnTop = shellFixture;

// The window whose frame lies on top of the others.
HWND topmost() {
  auto* area = qobject_cast<QMdiArea*>(plat::rec(cG->hwndClient)->widget.data());
  HWND top = nullptr;
  // Qt keeps sibling widgets in stacking order, the topmost last, so the loop runs to the end and
  // the last match wins.
  for (QObject* o : area->viewport()->children()) {
    auto* sub = qobject_cast<QMdiSubWindow*>(o);
    if (!sub || !sub->isVisible()) continue;
    // Turns the Qt subwindow back into a window handle through the slot whose host it is; a
    // subwindow that matches no slot leaves top as it was.
    for (int i = 0; i < kWindowSlots; ++i)
      if (wA[i].hWnd && plat::rec(wA[i].hWnd)->host.data() == sub) top = wA[i].hWnd;
  }
  return top;
}

TEST_F(ZoomOnTop, TheZoomWindowStaysOnTopThroughNewWindowsAndActivations) {
  // The splash occupies the same field as the Zoom window, so it must be empty before command 408,
  // or the check after that command could pass on the splash.
  if (cG->hwndZoom) SendMessage(cG->hwndZoom, WM_LBUTTONDOWN, MK_LBUTTON, 0);  // the splash goes
  plat::pumpMessages();
  ASSERT_FALSE(cG->hwndZoom);
  stroke(0, 0, 0, 240, 0);
  HWND first = wA[0].hWnd;
  command(408);
  ASSERT_TRUE(cG->hwndZoom);
  HWND zoom = cG->hwndZoom;
  EXPECT_EQ(topmost(), zoom) << "made";
  command(101);
  HWND second = activeChild();
  ASSERT_NE(second, first);
  ASSERT_NE(second, zoom);
  EXPECT_EQ(topmost(), zoom) << "after New";
  SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(first), 0);
  plat::pumpMessages();
  EXPECT_EQ(topmost(), zoom) << "after the first window was activated";
  // Activation by a click instead of a message; the active child is checked first, so the stacking
  // check follows a real change of window.
  qtClick(second, POINT{20, 20});
  EXPECT_EQ(activeChild(), second);
  EXPECT_EQ(topmost(), zoom) << "after a click activated the second window";
}

}  // namespace

namespace {

TEST_F(ZoomOnTop, TheSplashShowsAboveTheFirstPlanWindow) {
  ASSERT_TRUE(cG->hwndZoom) << "the splash is up at the start";
  ASSERT_EQ(plat::className(cG->hwndZoom), "SPLASH");
  QWidget* splash = plat::rec(cG->hwndZoom)->host;
  QWidget* plan = plat::rec(wA[0].hWnd)->host;
  // Positions in a child list compare only between siblings, so both windows must have the same
  // parent.
  ASSERT_EQ(splash->parentWidget(), plan->parentWidget());
  const QObjectList order = splash->parentWidget()->children();
  EXPECT_GT(order.indexOf(splash), order.indexOf(plan)) << "the splash is stacked above the plan window";
}

}  // namespace
