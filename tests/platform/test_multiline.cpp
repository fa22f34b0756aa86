// A read-only box of several lines (the plan check's finding) shows a long text whole, wrapped
// at word ends, from its first word.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <string>

#include "okcancelproc.h"
#include "platform/dialog.h"
#include "platform/windowimpl.h"

// The script runs inside the modal DialogBox call: it fills and measures the field, then clicks OK
// to let the call return. Findings are carried out in locals and checked afterwards. Their
// starting values fail the checks, so a script that stops early cannot pass unnoticed.
TEST(MultiLineBox, ALongReadOnlyTextWrapsAndReadsBackWhole) {
  plat::ScriptedDialogs dialogs;
  const std::string text = "A ring of connected electrical items has only switches, or no switch, and so on to the end.";
  std::string back;
  int lines = 0;
  bool wraps = false;
  dialogs.expect("PlanCheck", plat::DialogScript()
                                  .inspect([&](HWND dlg) {
                                    SetDlgItemText(dlg, 100, text.c_str());
                                    char buf[200] = {};
                                    GetDlgItemText(dlg, 100, buf, sizeof buf);
                                    back = buf;
                                    auto* box = qobject_cast<QPlainTextEdit*>(plat::rec(GetDlgItem(dlg, 100))->widget.data());
                                    // A failed ASSERT leaves only this lambda, not the test.
                                    ASSERT_NE(box, nullptr);
                                    wraps = box->lineWrapMode() == QPlainTextEdit::WidgetWidth && box->isReadOnly();
                                    // The box becomes 312 by 96 pixels, too narrow for the text on
                                    // one line. This must come before grab(), as the line count
                                    // depends on the width.
                                    box->resize(208 * 3 / 2, 48 * 2);
                                    box->grab();  // lays the text out at the box's width
                                    const QTextBlock first = box->document()->firstBlock();
                                    // Without a layout the count is 0, which fails the check for
                                    // more than one line.
                                    lines = first.layout() ? first.layout()->lineCount() : 0;
                                  })
                                  .click(IDOK));
  EXPECT_EQ(DialogBox(nullptr, "PlanCheck", nullptr, okCancelProc), IDOK);
  EXPECT_EQ(back, text);
  EXPECT_TRUE(wraps);
  EXPECT_GT(lines, 1) << "the text runs on to a second line instead of past the box";
}
