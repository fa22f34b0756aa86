// A press on the frame of the materials window, its title bar or its buttons, as a user closes
// or moves it, leaves the program running: the focus settles on the window's sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWindow>

#include "matshell.h"
#include "output/materiallist.h"
#include "output/matsheet.h"
#include "platform/dialog.h"
#include "platform/windowimpl.h"

namespace {

using MatWindowPress = matShell<shellFixture>;

TEST_F(MatWindowPress, APressOnTheTitleBarOfTheMaterialsWindowLeavesItsSheetWithTheFocus) {
  box(0);
  activatePlan();
  command(561);
  const int s = sheetSlot();
  ASSERT_GE(s, 0);
  auto* sub = qobject_cast<QMdiSubWindow*>(plat::rec(wA[s].hWnd)->host.data());
  ASSERT_NE(sub, nullptr);
  // Focus moves, and is reported, only in the active window, as on the user's screen.
  QWidget* top = sub->window();
  top->activateWindow();
  for (int i = 0; i < 20 && QApplication::activeWindow() != top; ++i) QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), top);
  const QPoint p(sub->width() / 2, 6);
  // Through the top-level window, as the window system delivers a press.
  QWindow* win = top->windowHandle();
  ASSERT_NE(win, nullptr);
  const QPointF at(sub->mapTo(top, p));
  QMouseEvent down(QEvent::MouseButtonPress, at, at, top->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(win, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, at, top->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(win, &up);
  plat::pumpMessages();
  EXPECT_EQ(GetFocus(), GetDlgItem(wA[s].hWnd, kSheetControl));
}

}  // namespace
