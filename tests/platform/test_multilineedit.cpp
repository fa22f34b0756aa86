// A dialog field of several lines that the user types in (the plan text's field): Ctrl+Enter breaks
// the line, Enter still ends the dialog through its default button, and a text with CR LF line
// ends shows as separate lines and reads back with its line breaks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <string>

#include "platform/dialog.h"
#include "platform/windowimpl.h"

namespace {

constexpr int kText = 102;
int ended = 0;

BOOL textProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_COMMAND && (wp == IDOK || wp == IDCANCEL)) {
    ended = static_cast<int>(wp);
    EndDialog(dlg, static_cast<int>(wp));
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}

std::string fieldText(HWND dlg) {
  char buf[200] = {};
  GetDlgItemText(dlg, kText, buf, sizeof buf);
  return buf;
}

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m, const QString& text = QString()) {
  QKeyEvent down(QEvent::KeyPress, k, m, text);
  QApplication::sendEvent(w, &down);
}

}  // namespace

TEST(MultiLineEdit, CtrlEnterBreaksTheLineAndEnterEndsTheDialog) {
  ended = 0;
  HWND dlg = CreateDialog(nullptr, "TextEntry", nullptr, textProc);
  ASSERT_TRUE(dlg);
  QWidget* field = plat::rec(GetDlgItem(dlg, kText))->widget;
  ASSERT_NE(field, nullptr);
  field->setFocus();
  key(field, Qt::Key_A, Qt::NoModifier, "A");
  key(field, Qt::Key_Return, Qt::ControlModifier);
  key(field, Qt::Key_B, Qt::NoModifier, "B");
  EXPECT_EQ(fieldText(dlg), "A\nB") << "two lines typed";
  EXPECT_EQ(ended, 0) << "Ctrl+Enter does not end the dialog";
  key(field, Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(ended, IDOK) << "Enter is the default button's";
  if (IsWindow(dlg)) DestroyWindow(dlg);
}

TEST(MultiLineEdit, ATextWithCrLfShowsItsLinesAndReadsBack) {
  HWND dlg = CreateDialog(nullptr, "TextEntry", nullptr, textProc);
  ASSERT_TRUE(dlg);
  SetDlgItemText(dlg, kText, "Line one\r\nLine two\r\n\r\nLine four");
  auto* box = qobject_cast<QPlainTextEdit*>(plat::rec(GetDlgItem(dlg, kText))->widget.data());
  ASSERT_NE(box, nullptr) << "a field of several lines";
  EXPECT_EQ(box->document()->blockCount(), 4);
  EXPECT_EQ(fieldText(dlg), "Line one\nLine two\n\nLine four");
  DestroyWindow(dlg);
}
