// Length fields of dialogs: what a typed text and a notification make of the stored value and the shown text.
#include <gtest/gtest.h>

#include <string>

#include "geometry/dlgfield.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"

namespace {

constexpr int kField = 101;
constexpr int kDefault = 0x7FFF;   // the caller's "plan default applies" code

BOOL quietProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

class LengthFields : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plat::addDialogTemplate({"TestField", "Field", 0, 0, 120, 40, WS_POPUP,
                             {{"EDIT", "", kField, 4, 4, 80, 12, WS_TABSTOP},
                              {"BUTTON", "OK", IDOK, 90, 4, 26, 14, BS_DEFPUSHBUTTON}}});
  }
  void SetUp() override { dlg = CreateDialog(nullptr, "TestField", nullptr, quietProc); }
  void TearDown() override { DestroyWindow(dlg); }
  std::string text() {
    char buf[64];
    GetDlgItemText(dlg, kField, buf, sizeof buf);
    return buf;
  }
  HWND dlg = nullptr;
  plat::ScriptedMessageBoxes boxes;
};

struct Case {
  const char* typed;
  int before;
  WORD notify;
  int offset, min, max;
  int result, after;
  const char* shown;
};

TEST_F(LengthFields, WholeInchFields) {
  const Case cases[] = {
      // The untouched default: the parsed 36 equals the plan default, so the setting stays the default.
      {"36 (D)", kDefault, EN_KILLFOCUS, 0, 0, 240, 0, kDefault, "36 (D)"},
      {"36", kDefault, EN_KILLFOCUS, 0, 0, 240, 0, kDefault, "36"},
      {"3'6", 12, EN_KILLFOCUS, 0, 0, 240, 1, 42, "42"},
      {"d", 12, EN_CHANGE, 0, 0, 240, 2, kDefault, "36 (D)"},
      {" (D)", 12, EN_KILLFOCUS, 0, 0, 240, 2, kDefault, "36 (D)"},
      {"500", 12, EN_KILLFOCUS, 0, 0, 240, 1, 240, "240"},
      {"500", 12, EN_CHANGE, 0, 0, 240, 1, 500, "500"},   // clamped only when the field is left (or on OK)
      {"", 12, EN_KILLFOCUS, 0, 0, 240, 1, 0, "0"},
      {"12", 12, EN_CHANGE, 0, 0, 240, 0, 12, "12"},
      {"abc", 12, EN_KILLFOCUS, 0, 0, 240, 0, 12, "12"},
      // A typed -1 or -2 is a number, not a marker.
      {"-1", 12, EN_KILLFOCUS, 0, -10, 240, 1, -1, "-1"},
      {"-2", 12, EN_KILLFOCUS, 0, -10, 240, 1, -2, "-2"},
      // The field shows value - offset.
      {"3'6", 12, EN_KILLFOCUS, 5, 0, 240, 1, 47, "42"},
      {"abc", 20, EN_KILLFOCUS, 5, 0, 240, 0, 20, "15"},
      {"x", kDefault, EN_CHANGE, 0, 0, 240, 0, kDefault, "36 (D)"},
  };
  for (const Case& c : cases) {
    SetDlgItemText(dlg, kField, c.typed);
    int value = c.before;
    int r = defaultHandler(dlg, kField, value, 36 + c.offset, c.notify, kDefault, c.offset, c.min, c.max);
    EXPECT_EQ(r, c.result) << c.typed;
    EXPECT_EQ(value, c.after) << c.typed;
    EXPECT_EQ(text(), c.shown) << c.typed;
  }
}

TEST_F(LengthFields, SixteenthFields) {
  const Case cases[] = {
      {"36 (D)", kDefault, EN_KILLFOCUS, 0, 0, 3840, 0, kDefault, "36 (D)"},
      {"3'6 1/2", 100, EN_KILLFOCUS, 0, 0, 3840, 1, 680, "42 1/2"},
      {"D", 100, EN_CHANGE, 0, 0, 3840, 2, kDefault, "36 (D)"},
      {"300", 100, EN_KILLFOCUS, 0, 0, 3840, 1, 3840, "240"},
      // While typing, a text that is not (yet) a length changes nothing and is left alone.
      {"1/", 100, EN_CHANGE, 0, 0, 3840, 0, 100, "1/"},
      {"x", 100, EN_KILLFOCUS, 0, 0, 3840, 0, 100, "6 1/4"},
  };
  for (const Case& c : cases) {
    SetDlgItemText(dlg, kField, c.typed);
    int value = c.before;
    int r = defaultHandler16(dlg, kField, value, 576, c.notify, kDefault, c.offset, c.min, c.max);
    EXPECT_EQ(r, c.result) << c.typed;
    EXPECT_EQ(value, c.after) << c.typed;
    EXPECT_EQ(text(), c.shown) << c.typed;
  }
}

TEST_F(LengthFields, InvalidSixteenthsTakeTheFocusBackWhenLeft) {
  SetDlgItemText(dlg, kField, "abc");
  long v = 0;
  SetFocus(GetDlgItem(dlg, IDOK));
  EXPECT_EQ(getDlgItem16(dlg, kField, EN_KILLFOCUS, v), kFieldInvalid);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kField));
}

TEST_F(LengthFields, InvalidTextIsReportedAlwaysForInchesOnlyOnLeavingForSixteenths) {
  SetDlgItemText(dlg, kField, "abc");
  long v = 0;
  boxes.clear();
  EXPECT_EQ(getDlgItem1(dlg, kField, v), kFieldInvalid);
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(getDlgItem16(dlg, kField, EN_CHANGE, v), kFieldInvalid);
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(getDlgItem16(dlg, kField, EN_KILLFOCUS, v), kFieldInvalid);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_NE(boxes.shown()[1].caption.find("15401"), std::string::npos) << boxes.shown()[1].caption;
}

TEST_F(LengthFields, SetTextsWithTheDefaultMarker) {
  setDlgItem1(dlg, kField, 42, 0);
  EXPECT_EQ(text(), "42");
  setDlgItem1(dlg, kField, 36, 1);
  EXPECT_EQ(text(), "36 (D)");
  setDlgItem16(dlg, kField, 680, 1, 1);
  EXPECT_EQ(text(), "3'6 1/2 (D)");
}

// A length dialog written as the program's own are: the field is handled on each of its
// notifications, and again on OK.
int wallHeight = 96;
BOOL heightProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  static bool busy = false;
  if (busy) return FALSE;   // a rewrite of the field notifies again
  busy = true;
  BOOL done = FALSE;
  if (msg == WM_INITDIALOG) {
    setDlgItem1(dlg, kField, wallHeight, 0);
    done = TRUE;
  } else if (msg == WM_COMMAND && wp == kField) {
    defaultHandler(dlg, kField, wallHeight, 96, HIWORD(static_cast<DWORD>(lp)), kDefault, 0, 0, 240);
    done = TRUE;
  } else if (msg == WM_COMMAND && wp == IDOK) {
    defaultHandlerOK(dlg, kField, wallHeight, 96, kDefault, 0, 0, 240);
    EndDialog(dlg, IDOK);
    done = TRUE;
  }
  busy = false;
  return done;
}

TEST_F(LengthFields, EnterClampsAsLeavingTheFieldDoes) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("TestField", plat::DialogScript().type(kField, "500").enter());
  wallHeight = 96;
  EXPECT_EQ(DialogBox(nullptr, "TestField", nullptr, heightProc), IDOK);
  EXPECT_EQ(wallHeight, 240);
  EXPECT_EQ(dialogs.shown()[0].atEnd.at(kField).text, "240");
}

TEST_F(LengthFields, TabToOkStoresTheTypedFeetAndInches) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("TestField", plat::DialogScript().type(kField, "8'6").click(IDOK));
  wallHeight = 96;
  EXPECT_EQ(DialogBox(nullptr, "TestField", nullptr, heightProc), IDOK);
  EXPECT_EQ(wallHeight, 102);
}

}  // namespace
