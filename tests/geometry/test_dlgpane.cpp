// Dialog panes: their class registered once, and presses on them handed to the dialog around them
// at the same place.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/dlgpane.h"
#include "platform/window.h"

namespace {

// Two window procedures stand in for a dialog and a pane inside it. The pane's hands left presses
// to forwardToDialog, the dialog's appends what arrives to dialogSaw, and the test compares that
// record with the point on the pane plus the pane's offset. The record is shared at namespace
// scope, so it is emptied before each press is sent.
struct Press {
  UINT msg;
  WPARAM wp;
  int x, y;
};
std::vector<Press> dialogSaw;

LRESULT dialogProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) {
    // LOWORD and HIWORD give unsigned values; without the int16 cast a coordinate of -3 would be
    // recorded as 65533.
    dialogSaw.push_back({m, wp, static_cast<int16>(LOWORD(static_cast<DWORD>(lp))),
                         static_cast<int16>(HIWORD(static_cast<DWORD>(lp)))});
    return 0;
  }
  return DefWindowProc(w, m, wp, lp);
}

LRESULT paneProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) {
    forwardToDialog(w, m, wp, lp);
    return 0;
  }
  return DefWindowProc(w, m, wp, lp);
}

}  // namespace

TEST(DialogPane, ItsClassIsRegisteredOnceForAnyNumberOfDialogs) {
  EXPECT_TRUE(registerPaneClass("PaneTestOnce", paneProc));
  // RegisterClass alone fails for a name already taken, so registerPaneClass has to accept a class
  // that exists.
  EXPECT_TRUE(registerPaneClass("PaneTestOnce", paneProc));
  WNDCLASS wc;
  ASSERT_TRUE(GetClassInfo(nullptr, "PaneTestOnce", &wc));
  EXPECT_EQ(wc.lpfnWndProc, paneProc);
}

TEST(DialogPane, APressOnThePaneReachesTheDialogAtTheSamePoint) {
  WNDCLASS dc;
  dc.lpfnWndProc = dialogProc;
  dc.lpszClassName = "PaneTestDialog";
  RegisterClass(&dc);
  ASSERT_TRUE(registerPaneClass("PaneTestPane", paneProc, CS_DBLCLKS));
  HWND dlg = CreateWindow("PaneTestDialog", "Dialog", WS_OVERLAPPEDWINDOW, 100, 80, 400, 300, nullptr, nullptr,
                          nullptr, nullptr);
  HWND pane = CreateWindow("PaneTestPane", nullptr, WS_CHILD | WS_VISIBLE, 30, 40, 200, 150, dlg, childId(19), nullptr,
                           nullptr);
  ASSERT_NE(pane, nullptr);
  const struct {
    UINT msg;
    int x, y;  // on the pane
  } cases[] = {
      {WM_LBUTTONDOWN, 5, 7},
      {WM_LBUTTONDBLCLK, 199, 149},
      // A captured press beside the pane: coordinates below zero keep their sign.
      {WM_LBUTTONDOWN, -12, -3},
  };
  for (const auto& c : cases) {
    dialogSaw.clear();
    SendMessage(pane, c.msg, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    ASSERT_EQ(dialogSaw.size(), 1u) << c.x;
    EXPECT_EQ(dialogSaw[0].msg, c.msg) << c.x;
    EXPECT_EQ(dialogSaw[0].wp, MK_LBUTTON) << c.x;
    // The pane sits at (30, 40) in the dialog: (5, 7) arrives as (35, 47), and (-12, -3) as (18,
    // 37).
    EXPECT_EQ(dialogSaw[0].x, 30 + c.x) << c.x;
    EXPECT_EQ(dialogSaw[0].y, 40 + c.y) << c.y;
  }
  DestroyWindow(dlg);
}
