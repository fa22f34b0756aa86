// A group box shows an ampersand of its text ("&&" in the template) as itself, never as a
// mnemonic mark that hides it and underlines the next character.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QKeySequence>

#include <string>

#include "okcancelproc.h"
#include "platform/dialog.h"
#include "platform/windowimpl.h"

namespace {


// The text a widget draws for a title with Qt's marks: "&&" is an ampersand, '&' alone is dropped.
std::string drawn(const QString& title) {
  std::string out;
  const std::string t = title.toStdString();
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '&' && i + 1 < t.size()) ++i;
    out += t[i];
  }
  return out;
}

}  // namespace

TEST(GroupBoxTitle, AnAmpersandShowsAsItselfFromTheTemplateAndFromSetText) {
  HWND dlg = CreateDialog(nullptr, "DimSetup", nullptr, okCancelProc);
  ASSERT_TRUE(dlg);
  WindowRec* group = nullptr;
  for (WindowRec* c : plat::rec(dlg)->children)
    if (auto* g = qobject_cast<QGroupBox*>(c->widget.data()); g && drawn(g->title()).find("Snap Unit") != std::string::npos)
      group = c;
  ASSERT_NE(group, nullptr) << "the snap unit's group";
  auto* box = qobject_cast<QGroupBox*>(group->widget.data());
  EXPECT_EQ(drawn(box->title()), "Wall & Opening Snap Unit");
  EXPECT_TRUE(QKeySequence::mnemonic(box->title()).isEmpty()) << "no character is underlined";

  SetWindowText(group, "Doors && Windows");
  EXPECT_EQ(drawn(box->title()), "Doors & Windows");
  EXPECT_TRUE(QKeySequence::mnemonic(box->title()).isEmpty());
  DestroyWindow(dlg);
}
