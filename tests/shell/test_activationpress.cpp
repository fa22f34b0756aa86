// The press that activates an inactive plan window only activates it, also when Qt makes the
// window active on its own (as it does when the press gives the window the focus) before the
// press reaches it.
#include "shellfixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using ActivationPress = shellFixture;

// Does what Qt does for a press on a widget of an inactive sub-window: the focus moves there, the
// sub-window becomes active, and only then the press is delivered.
class FocusFirst : public QObject {
 public:
  explicit FocusFirst(QMdiSubWindow* sub) : sub_(sub) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) sub_->mdiArea()->setActiveSubWindow(sub_);
    return false;
  }

 private:
  QMdiSubWindow* sub_;
};

void qtDrag(HWND w, POINT from, POINT to) {
  QWidget* wd = plat::rec(w)->widget;
  auto send = [&](QEvent::Type type, POINT at, Qt::MouseButton b, Qt::MouseButtons bs) {
    const QPoint p(at.x, at.y);
    QMouseEvent ev(type, QPointF(p), QPointF(wd->mapToGlobal(p)), b, bs, Qt::NoModifier);
    QApplication::sendEvent(wd, &ev);
    plat::pumpMessages();
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

TEST_F(ActivationPress, ADragThatActivatesAWindowDrawsNoWallAndTheNextOneDoes) {
  planOf(0)->changeCount = 1;  // the first window stays when the second opens
  command(101);
  HWND a = wA[0].hWnd, b = wA[1].hWnd;
  ASSERT_TRUE(b);
  ASSERT_EQ(activeChild(), b);
  auto* sub = qobject_cast<QMdiSubWindow*>(plat::rec(a)->host.data());
  ASSERT_NE(sub, nullptr);
  FocusFirst filter(sub);
  plat::rec(a)->widget->installEventFilter(&filter);

  qtDrag(a, dev(0, 0, 0), dev(0, 0, 120));
  EXPECT_EQ(activeChild(), a);
  EXPECT_EQ(walls(0), 0) << "the activating drag only activates";
  EXPECT_EQ(dragState, 0);

  qtDrag(a, dev(0, 0, 0), dev(0, 0, 120));
  EXPECT_EQ(walls(0), 1) << "in the active window a drag draws";
  plat::rec(a)->widget->removeEventFilter(&filter);
}

}  // namespace
