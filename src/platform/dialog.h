#pragma once
// Dialogs built from the templates of src/resources and driven through their dialog procedures:
// WM_INITDIALOG, WM_COMMAND with the controls' notifications, owner-drawn items, and the item calls.
// In tests a ScriptedDialogs answers them: it plays typing, focus moves, clicks and picks.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "platform/restypes.h"
#include "platform/winconst.h"
#include "platform/window.h"

using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Control styles.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_3STATE = 0x5;
constexpr DWORD BS_AUTO3STATE = 0x6;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
constexpr DWORD ES_LEFT = 0x0;
constexpr DWORD ES_CENTER = 0x1;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_ICON = 0x3;
constexpr DWORD SS_BLACKRECT = 0x4;
constexpr DWORD SS_GRAYRECT = 0x5;
constexpr DWORD SS_WHITERECT = 0x6;
constexpr DWORD SS_BLACKFRAME = 0x7;
constexpr DWORD LBS_NOTIFY = 0x1;
constexpr DWORD LBS_SORT = 0x2;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x10;
constexpr DWORD LBS_HASSTRINGS = 0x40;
constexpr DWORD LBS_STANDARD = 0x00A00003;
constexpr DWORD CBS_SIMPLE = 0x1;
constexpr DWORD CBS_DROPDOWN = 0x2;
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x10;
constexpr DWORD CBS_SORT = 0x100;
constexpr DWORD SBS_HORZ = 0x0;
constexpr DWORD SBS_VERT = 0x1;
constexpr DWORD DS_MODALFRAME = 0x80;

struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = nullptr;
  HDC hDC = nullptr;
  RECT rcItem;
  LPARAM itemData = 0;
};

struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  LPARAM itemData = 0;
};

// Modal: runs until EndDialog and returns its result; -1 when there is no such template.
int DialogBox(HINSTANCE inst, const char* name, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE inst, const char* name, HWND owner, DLGPROC proc, LPARAM param);
// Modeless: shown at once, lives until DestroyWindow.
HWND CreateDialog(HINSTANCE inst, const char* name, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE inst, const char* name, HWND owner, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dlg, int result);
// TRUE when m is for dlg or one of its controls (it is then dispatched).
BOOL IsDialogMessage(HWND dlg, const MSG* m);
LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

HWND GetDlgItem(HWND dlg, int id);
LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp);
void SetDlgItemText(HWND dlg, int id, const char* text);
int GetDlgItemText(HWND dlg, int id, char* buf, int max);
void SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned);
// The field as a 16-bit integer; *ok is FALSE (and 0 returned) for text that is not one.
UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL isSigned);
void CheckDlgButton(HWND dlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND dlg, int id);
void CheckRadioButton(HWND dlg, int first, int last, int check);
// Dialog units to pixels.
void MapDialogRect(HWND dlg, RECT* r);

namespace plat {

// A template that a test brings along; it is found before those of the resources.
void addDialogTemplate(res::DialogTemplate t);

// What a test reads of one control.
struct ControlState {
  std::string cls;
  std::string text;
  int check = 0;
  bool enabled = true;
  std::vector<std::string> items;
  int selection = -1;
};
using DialogState = std::map<int, ControlState>;
DialogState readDialog(HWND dlg);

// A script of what the user does in one dialog.
class DialogScript {
 public:
  struct Step {
    enum Kind { Type, Focus, Click, Pick, Escape, Enter, Press, Inspect } kind = Type;
    int id = 0;
    std::string text;
    int index = 0;
    int x = 0, y = 0;
    std::function<void(HWND)> inspect;
  };
  DialogScript& type(int id, std::string text);   // focus the field, replace its text
  DialogScript& focus(int id);
  DialogScript& click(int id);                    // the button takes the focus, then is clicked
  DialogScript& pick(int id, int index);          // select a list or combo item as the user does
  DialogScript& escape();                         // Esc: IDCANCEL, the focus stays
  DialogScript& enter();                          // Enter: the default button's command, the focus stays
  DialogScript& press(int x, int y);              // a left click on the dialog itself (a preview area)
  DialogScript& inspect(std::function<void(HWND)> fn);
  const std::vector<Step>& steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
};

// Answers modal dialogs from scripts, in order, and records each one. Installs itself for its lifetime.
class ScriptedDialogs {
 public:
  struct Shown {
    std::string name;
    std::string caption;
    DialogState atStart;   // after WM_INITDIALOG
    DialogState atEnd;     // when it ended, before it was destroyed
    int result = 0;
    std::string problem;   // not empty when the dialog was not the one expected or the script ran out
  };
  ScriptedDialogs();
  ~ScriptedDialogs();
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  void expect(std::string name, DialogScript script);
  const std::vector<Shown>& shown() const { return shown_; }
  int pending() const { return static_cast<int>(queue_.size()); }

  // The modal run under a script (used by DialogBoxParam).
  int run(const std::string& name, HWND dlg);

 private:
  std::vector<std::pair<std::string, DialogScript>> queue_;
  std::vector<Shown> shown_;
  ScriptedDialogs* previous_;
};

}  // namespace plat
