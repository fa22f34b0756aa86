// Mouse buttons queued for a window inside a disabled window (the owner of a modal dialog) are dropped when dispatched; other messages still arrive.
#include <gtest/gtest.h>

#include "platform/window.h"

namespace {

// Checks how far disabling a window reaches: to mouse input for its children, but not to a dialog
// it owns. The first test posts messages to a child, pumps the queue and reads the counters kept
// by the window procedure. The second asks the Qt widgets behind two dialogs for their state.
int ups = 0, others = 0;

LRESULT countingProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONUP) ++ups;
  if (msg == WM_USER + 3) ++others;
  return DefWindowProc(w, msg, wp, lp);
}

TEST(DisabledInput, ButtonsQueuedForADisabledOwnerAreDropped) {
  // A class name can be registered once per process, and the test may be repeated in one run.
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc;
    wc.lpfnWndProc = countingProc;
    wc.lpszClassName = "DisabledInputTest";
    RegisterClass(&wc);
    registered = true;
  }
  HWND top = CreateWindow("DisabledInputTest", "Top", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindow("DisabledInputTest", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top, nullptr, nullptr, nullptr);
  // Delivers what creation queued before the counters are reset.
  plat::pumpMessages();
  ups = others = 0;
  EnableWindow(top, FALSE);
  PostMessage(child, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // Proves that the queue was dispatched, so a count of 0 for the button means it was dropped.
  PostMessage(child, WM_USER + 3, 0, 0);
  plat::pumpMessages();
  EXPECT_EQ(ups, 0);
  EXPECT_EQ(others, 1);
  EnableWindow(top, TRUE);
  PostMessage(child, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  plat::pumpMessages();
  // A count of 1, not 2, also shows that the dropped button was not kept for later.
  EXPECT_EQ(ups, 1);
  DestroyWindow(top);
}

}  // namespace

#include <QWidget>

#include "platform/dialog.h"
#include "platform/windowimpl.h"

namespace {

BOOL quietProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(DisabledInput, ADialogOwnedByAGreyedDialogStaysUsable) {
  plat::addDialogTemplate({"TestOwnerChain", "Owner", 0, 0, 80, 40, WS_POPUP,
                           {{"BUTTON", "OK", 1, 4, 4, 40, 14, BS_PUSHBUTTON}}});
  HWND a = CreateDialog(nullptr, "TestOwnerChain", nullptr, quietProc);
  ASSERT_TRUE(a);
  HWND b = CreateDialog(nullptr, "TestOwnerChain", a, quietProc);
  ASSERT_TRUE(b);
  EnableWindow(a, FALSE);
  EXPECT_FALSE(IsWindowEnabled(a));
  ASSERT_TRUE(plat::rec(b)->host);
  EXPECT_TRUE(plat::rec(b)->host->isEnabled());
  EXPECT_TRUE(plat::rec(GetDlgItem(b, 1))->widget->isEnabled());
  // The owner's own button is greyed, so the state did spread and stopped at the owned dialog.
  EXPECT_FALSE(plat::rec(GetDlgItem(a, 1))->widget->isEnabled());
  EnableWindow(a, TRUE);
  // The owned dialog goes first, since destroying an owner destroys the windows it owns.
  DestroyWindow(b);
  DestroyWindow(a);
}

}  // namespace
