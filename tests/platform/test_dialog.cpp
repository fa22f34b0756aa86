// Dialogs under the scripted driver: notifications in the order a user causes them, item calls, and what was shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/windowimpl.h"

namespace {

// Runs small dialog procedures against templates registered in memory, and checks which messages
// they get and what their controls show. In the modal tests a script queued with expect plays the
// user while DialogBox runs, and shown() afterwards gives the controls at the start and at the
// end. The modeless tests use CreateDialog, drive the Qt widgets directly and destroy the dialog
// themselves. The procedures report through variables at file level, so those have to be reset
// before a test relies on them.
constexpr int kLength = 101, kBold = 102, kLeft = 103, kRight = 104, kList = 105;

// The procedure keeps its value as the dialogs of the program do: taken from the field when it loses
// the focus, kept only when OK ends the dialog.
struct State {
  // The working value: OK copies it to committed, and WM_INITDIALOG sets it back from committed,
  // so a cancelled edit is gone at the next opening.
  int length = 12;
  int committed = 12;
  std::vector<std::string> log;
  // Stays -1 until the list reports a selection, since 0 is a real row.
  int picked = -1;
} st;

BOOL proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemInt(dlg, kLength, static_cast<UINT>(st.committed), TRUE);
      CheckDlgButton(dlg, kBold, BST_CHECKED);
      CheckRadioButton(dlg, kLeft, kRight, kRight);
      for (const char* s : {"Brick", "Stone", "Wood"}) SendDlgItemMessage(dlg, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      SendDlgItemMessage(dlg, kList, LB_SETCURSEL, 0, 0);
      st.length = st.committed;
      // Cleared after the controls are filled, so that nothing logged during the filling counts as
      // the user's doing.
      st.log.clear();
      return TRUE;
    case WM_COMMAND: {
      // The control's number is all of wp and the notification code is the high word of lp, the
      // 16-bit layout of WM_COMMAND; Win32 packs both into wParam.
      WORD code = HIWORD(static_cast<DWORD>(lp));
      if (wp == kLength && code == EN_KILLFOCUS) {
        BOOL ok;
        // GetDlgItemInt returns an unsigned value, and the cast brings the sign back: 0xFFF9
        // becomes -7.
        int v = static_cast<int16>(GetDlgItemInt(dlg, kLength, &ok, TRUE));
        st.log.push_back("killfocus " + std::to_string(v));
        // Text that is no number is logged too, but leaves the last good value in place.
        if (ok) st.length = v;
        return TRUE;
      }
      if (wp == kLength && code == EN_CHANGE) return TRUE;
      if (wp == kList && code == LBN_SELCHANGE) {
        st.picked = static_cast<int>(SendDlgItemMessage(dlg, kList, LB_GETCURSEL, 0, 0));
        st.log.push_back("pick " + std::to_string(st.picked));
        return TRUE;
      }
      // Tested by number alone and before BN_CLICKED, so Enter and a click both end here and OK is
      // not logged as "clicked 1".
      if (wp == IDOK) {
        st.log.push_back("ok");
        // Takes the working value, not the field's text, so typing counts only if EN_KILLFOCUS
        // came before this.
        st.committed = st.length;
        EndDialog(dlg, IDOK);
        return TRUE;
      }
      if (wp == IDCANCEL) {
        st.log.push_back("cancel");
        EndDialog(dlg, IDCANCEL);
        return TRUE;
      }
      if (code == BN_CLICKED) st.log.push_back("clicked " + std::to_string(wp));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The template is registered once for the whole suite, while the procedure's state starts afresh
// for each test. The order of the controls matters: the edit field is the first tab stop and holds
// the focus at the start, and the WS_GROUP on the list ends the radio group begun at kLeft.
class Dialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plat::addDialogTemplate({"TestLength",
                             "Wall Length",
                             10, 10, 200, 120, WS_POPUP | WS_CAPTION,
                             {{"STATIC", "&Length:", -1, 8, 8, 40, 10, SS_LEFT},
                              {"EDIT", "", kLength, 50, 8, 60, 12, WS_TABSTOP},
                              {"BUTTON", "&Bold", kBold, 8, 24, 60, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
                              {"BUTTON", "&Left", kLeft, 8, 40, 60, 12, BS_AUTORADIOBUTTON | WS_GROUP},
                              {"BUTTON", "&Right", kRight, 70, 40, 60, 12, BS_AUTORADIOBUTTON},
                              {"LISTBOX", "", kList, 8, 56, 80, 40, LBS_NOTIFY | WS_GROUP},
                              {"BUTTON", "OK", IDOK, 130, 90, 30, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
                              {"BUTTON", "Cancel", IDCANCEL, 165, 90, 30, 14, BS_PUSHBUTTON | WS_TABSTOP}}});
  }
  // Needed because WM_INITDIALOG starts from committed and leaves picked alone, so values from an
  // earlier test would otherwise carry over.
  void SetUp() override { st = State{}; }
};

// Clicking OK first takes the focus from the field, which sets length to 42, and then the click
// itself commits it; the log pins that order.
TEST_F(Dialogs, TypedValueReachesTheProcedureWhenFocusMovesToOk) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("TestLength", plat::DialogScript().type(kLength, "42").click(IDOK));
  EXPECT_EQ(DialogBox(nullptr, "TestLength", nullptr, proc), IDOK);
  EXPECT_EQ(st.committed, 42);
  EXPECT_EQ(st.log, (std::vector<std::string>{"killfocus 42", "ok"}));
  ASSERT_EQ(dialogs.shown().size(), 1u);
  const auto& shown = dialogs.shown()[0];
  EXPECT_TRUE(shown.problem.empty()) << shown.problem;
  EXPECT_EQ(shown.caption, "Wall Length");
  // The start is recorded after WM_INITDIALOG: the template's text is empty, and 12 comes from
  // committed.
  EXPECT_EQ(shown.atStart.at(kLength).text, "12");
  EXPECT_EQ(shown.atEnd.at(kLength).text, "42");
  EXPECT_EQ(shown.atStart.at(kBold).check, BST_CHECKED);
  EXPECT_EQ(shown.atStart.at(kList).items, (std::vector<std::string>{"Brick", "Stone", "Wood"}));
}

TEST_F(Dialogs, CancelLeavesTheValuesUntouched) {
  plat::ScriptedDialogs dialogs;
  // Escape leaves the focus where it is, so the log holds no "killfocus 42" before "cancel".
  dialogs.expect("TestLength", plat::DialogScript().type(kLength, "42").escape());
  EXPECT_EQ(DialogBox(nullptr, "TestLength", nullptr, proc), IDCANCEL);
  EXPECT_EQ(st.committed, 12);
  EXPECT_EQ(st.log, (std::vector<std::string>{"cancel"}));
}

TEST_F(Dialogs, EnterEndsWithoutMovingTheFocus) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("TestLength", plat::DialogScript().type(kLength, "42").enter());
  EXPECT_EQ(DialogBox(nullptr, "TestLength", nullptr, proc), IDOK);
  // The field never lost the focus, so the procedure saw no EN_KILLFOCUS.
  EXPECT_EQ(st.log, (std::vector<std::string>{"ok"}));
  // The field reads 42, but length was still 12 when OK copied it.
  EXPECT_EQ(st.committed, 12);
}

TEST_F(Dialogs, ButtonsListsAndRadioGroups) {
  plat::ScriptedDialogs dialogs;
  // The first click takes the focus from the field, which gives the single "killfocus 12"; the
  // later steps find it already gone. Checking kLeft clears kRight without a click on it, as both
  // are automatic radio buttons of one group.
  dialogs.expect("TestLength", plat::DialogScript().click(kBold).click(kLeft).pick(kList, 2).click(IDOK));
  EXPECT_EQ(DialogBox(nullptr, "TestLength", nullptr, proc), IDOK);
  const auto& end = dialogs.shown()[0].atEnd;
  EXPECT_EQ(end.at(kBold).check, BST_UNCHECKED);
  EXPECT_EQ(end.at(kLeft).check, BST_CHECKED);
  EXPECT_EQ(end.at(kRight).check, BST_UNCHECKED);
  EXPECT_EQ(end.at(kList).selection, 2);
  EXPECT_EQ(st.picked, 2);
  EXPECT_EQ(st.log, (std::vector<std::string>{"killfocus 12", "clicked 102", "clicked 103", "pick 2", "ok"}));
}

TEST_F(Dialogs, UnexpectedDialogIsCancelledAndReported) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("Other", plat::DialogScript().click(IDOK));
  // The name differs from the scripted one, so the driver cancels the dialog, and the record of
  // what was shown carries the reason.
  EXPECT_EQ(DialogBox(nullptr, "TestLength", nullptr, proc), IDCANCEL);
  EXPECT_NE(dialogs.shown()[0].problem.find("expected dialog Other"), std::string::npos);
  // A script that runs out leaves the dialog cancelled, not hanging.
  dialogs.expect("TestLength", plat::DialogScript().type(kLength, "7"));
  EXPECT_EQ(DialogBox(nullptr, "TestLength", nullptr, proc), IDCANCEL);
  EXPECT_FALSE(dialogs.shown()[1].problem.empty());
  // With no template there is no dialog to end, and -1 tells this apart from a result such as
  // IDCANCEL.
  EXPECT_EQ(DialogBox(nullptr, "NoSuchDialog", nullptr, proc), -1);
}

// The limits follow the signedness: 32768 fails as signed while 65535 passes as unsigned. Spaces
// around a number are allowed, trailing letters are not, and a refused text gives 0.
TEST_F(Dialogs, GetDlgItemIntReadsSixteenBitNumbers) {
  struct Case {
    const char* text;
    BOOL isSigned;
    bool ok;
    int value;
  } cases[] = {{"42", TRUE, true, 42},       {" -7 ", TRUE, true, -7},    {"12a", TRUE, false, 0},
               {"", TRUE, false, 0},         {"32767", TRUE, true, 32767}, {"32768", TRUE, false, 0},
               {"65535", FALSE, true, 65535}, {"-1", FALSE, false, 0},     {"70000", FALSE, false, 0}};
  plat::ScriptedDialogs dialogs;
  // The lambda runs inside the DialogBox call below, so the cases it captures by reference are
  // still alive.
  dialogs.expect("TestLength", plat::DialogScript().inspect([&](HWND dlg) {
    for (const Case& c : cases) {
      SetDlgItemText(dlg, kLength, c.text);
      // Starts as TRUE so that the refused texts prove the call itself writes FALSE.
      BOOL ok = TRUE;
      UINT v = GetDlgItemInt(dlg, kLength, &ok, c.isSigned);
      EXPECT_EQ(ok != 0, c.ok) << c.text;
      EXPECT_EQ(c.isSigned ? static_cast<int>(static_cast<int16>(v)) : static_cast<int>(v), c.value) << c.text;
    }
  }).escape());
  DialogBox(nullptr, "TestLength", nullptr, proc);
}

}  // namespace

namespace {

LRESULT frameOnly(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

// Qt disables child widgets along with their parent, and a dialog must not inherit that from the
// frame that owns it. The closing click on OK shows that the dialog still takes input.
TEST_F(Dialogs, AModalDialogStaysUsableWhileItsFrameIsGreyed) {
  WNDCLASS wc;
  wc.lpfnWndProc = frameOnly;
  wc.lpszClassName = "GreyedFrame";
  RegisterClass(&wc);
  HWND frame = CreateWindow("GreyedFrame", "F", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("TestLength", plat::DialogScript()
                                   .inspect([&](HWND dlg) {
                                     // Done from within the running dialog, so the change has to
                                     // stop at a dialog that already exists.
                                     EnableWindow(frame, FALSE);
                                     EXPECT_FALSE(IsWindowEnabled(frame));
                                     EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDOK)));
                                   })
                                   .click(IDOK));
  EXPECT_EQ(DialogBox(nullptr, "TestLength", frame, proc), IDOK);
  EXPECT_TRUE(dialogs.shown()[0].problem.empty()) << dialogs.shown()[0].problem;
  EnableWindow(frame, TRUE);
  DestroyWindow(frame);
}

}  // namespace

namespace {

// Sends key events straight to the field's widget with no script driver, so Escape and Enter have
// to find their own way from the field to the procedure.
TEST_F(Dialogs, RealKeysInAFieldReachTheDialog) {
  HWND dlg = CreateDialog(nullptr, "TestLength", nullptr, proc);
  ASSERT_TRUE(dlg);
  QWidget* edit = plat::rec(GetDlgItem(dlg, kLength))->widget;
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
  QApplication::sendEvent(edit, &typed);
  // Compares just the last character, because the 5 may follow the "12" or replace it if the text
  // was selected.
  EXPECT_EQ(static_cast<QLineEdit*>(edit)->text().right(1), "5");
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(edit, &esc);
  EXPECT_EQ(st.log.back(), "cancel");
  // Emptied so that the "ok" below can come from nothing but the Enter key.
  st.log.clear();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
  ASSERT_FALSE(st.log.empty());
  EXPECT_EQ(st.log.back(), "ok");
  // EndDialog has been called twice by now, yet the same field served both keys; the modeless
  // dialog lasts until this call.
  DestroyWindow(dlg);
}

}  // namespace

namespace {

constexpr int kSwatches = 201;
std::vector<UINT> ownerLog;
std::vector<UINT> drawnItems;
bool drewWithDC = false;

BOOL swatchProc(HWND dlg, UINT msg, WPARAM, LPARAM lp) {
  switch (msg) {
    case WM_MEASUREITEM:
      ownerLog.push_back(msg);
      // The height given here comes back as rcItem.bottom in WM_DRAWITEM.
      reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = 20;
      return TRUE;
    case WM_INITDIALOG:
      ownerLog.push_back(msg);
      for (int i = 0; i < 3; ++i) {
        SendDlgItemMessage(dlg, kSwatches, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("c"));
        // Ties the data to the row, so drawing can check that item 2 arrives with 102.
        SendDlgItemMessage(dlg, kSwatches, LB_SETITEMDATA, static_cast<WPARAM>(i), 100 + i);
      }
      return TRUE;
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      drawnItems.push_back(d->itemID);
      // Each draw overwrites the flag, so the test sees the last one. For item 2 the bottom must
      // be 20, not 60: the rectangle is measured from the item's own top.
      drewWithDC = d->hDC != nullptr && d->rcItem.bottom == 20;
      EXPECT_EQ(d->itemData, static_cast<LPARAM>(100 + d->itemID));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

TEST(OwnerDrawnLists, MeasuredBeforeStartAndDrawnByTheProcedure) {
  plat::addDialogTemplate({"TestSwatches", "Colors", 0, 0, 120, 100, WS_POPUP,
                           {{"LISTBOX", "", kSwatches, 4, 4, 100, 80, LBS_OWNERDRAWFIXED | LBS_NOTIFY}}});
  HWND dlg = CreateDialog(nullptr, "TestSwatches", nullptr, swatchProc);
  ASSERT_TRUE(dlg);
  // The row height has to be known before WM_INITDIALOG adds rows.
  EXPECT_EQ(ownerLog, (std::vector<UINT>{WM_MEASUREITEM, WM_INITDIALOG}));
  // Rendering the widget into a pixmap makes the rows draw at once, without showing the window or
  // waiting for a paint event.
  plat::rec(GetDlgItem(dlg, kSwatches))->widget->grab();
  EXPECT_EQ(drawnItems, (std::vector<UINT>{0, 1, 2}));
  EXPECT_TRUE(drewWithDC);
  DestroyWindow(dlg);
}

}  // namespace

namespace {

constexpr int kStyle = 301, kAngle = 302;
std::vector<std::string> comboLog;

BOOL comboProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      for (const char* s : {"Plain", "Raised", "Shaker"})
        SendDlgItemMessage(dlg, kStyle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      // Setting the selection by message sends no CBN_SELCHANGE, which is why "Plain" is missing
      // from the expected log.
      SendDlgItemMessage(dlg, kStyle, CB_SETCURSEL, 0, 0);
      // The range goes first, because a position is held within the range in force when it is set.
      SetScrollRange(GetDlgItem(dlg, kAngle), SB_CTL, 0, 360, FALSE);
      SetScrollPos(GetDlgItem(dlg, kAngle), SB_CTL, 90, FALSE);
      return TRUE;
    case WM_COMMAND:
      if (wp == kStyle && HIWORD(static_cast<DWORD>(lp)) == CBN_SELCHANGE) {
        int i = static_cast<int>(SendDlgItemMessage(dlg, kStyle, CB_GETCURSEL, 0, 0));
        char buf[32];
        // The message carries no buffer size, so buf must hold the longest item; "Raised" and
        // "Shaker" take 7 bytes with the terminator.
        SendDlgItemMessage(dlg, kStyle, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        comboLog.push_back(buf);
      }
      if (wp == IDOK) EndDialog(dlg, IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

TEST(ComboBoxes, PickNotifiesAndTheTextIsRead) {
  plat::addDialogTemplate({"TestCombo", "Cabinet", 0, 0, 120, 60, WS_POPUP,
                           {{"COMBOBOX", "", kStyle, 4, 4, 80, 60, CBS_DROPDOWNLIST | WS_TABSTOP},
                            {"SCROLLBAR", "", kAngle, 4, 30, 80, 10, SBS_HORZ},
                            {"BUTTON", "OK", IDOK, 90, 4, 26, 14, BS_DEFPUSHBUTTON}}});
  // This test has no fixture to reset the log.
  comboLog.clear();
  plat::ScriptedDialogs dialogs;
  dialogs.expect("TestCombo", plat::DialogScript()
                                  .pick(kStyle, 2)
                                  .inspect([](HWND dlg) { EXPECT_EQ(GetScrollPos(GetDlgItem(dlg, kAngle), SB_CTL), 90); })
                                  .click(IDOK));
  EXPECT_EQ(DialogBox(nullptr, "TestCombo", nullptr, comboProc), IDOK);
  EXPECT_EQ(comboLog, (std::vector<std::string>{"Shaker"}));
  EXPECT_EQ(dialogs.shown()[0].atStart.at(kStyle).text, "Plain");
  EXPECT_EQ(dialogs.shown()[0].atEnd.at(kStyle).selection, 2);
  EXPECT_EQ(dialogs.shown()[0].atEnd.at(kStyle).items.size(), 3u);
}

// The template's height of a drop-down box counts its list; a box as tall as that hid the
// controls under it.
TEST(ComboBoxes, ADropDownBoxIsOneLineHighWhateverItsListHeight) {
  // Taken literally, the box would run from 4 to 84 and cover the scroll bar that starts at 30.
  plat::addDialogTemplate({"TestComboTall", "Hatch", 0, 0, 120, 90, WS_POPUP,
                           {{"COMBOBOX", "", kStyle, 4, 4, 80, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
                            {"SCROLLBAR", "", kAngle, 4, 30, 80, 10, SBS_HORZ},
                            {"BUTTON", "OK", IDOK, 90, 4, 26, 14, BS_DEFPUSHBUTTON}}});
  plat::ScriptedDialogs dialogs;
  dialogs.expect("TestComboTall", plat::DialogScript()
                                      .inspect([](HWND dlg) {
                                        RECT box, bar;
                                        GetWindowRect(GetDlgItem(dlg, kStyle), &box);
                                        GetWindowRect(GetDlgItem(dlg, kAngle), &bar);
                                        // Both rectangles are in screen coordinates, so they
                                        // compare directly wherever the dialog stands.
                                        EXPECT_LT(box.bottom, bar.top);
                                      })
                                      .click(IDOK));
  EXPECT_EQ(DialogBox(nullptr, "TestComboTall", nullptr, comboProc), IDOK);
}

}  // namespace
