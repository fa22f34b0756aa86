/*
 * Builds dialogs from templates as Qt windows, feeds their messages to the caller's dialog
 * procedure and runs the modal ones. The build function creates the frame and controls and sends
 * WM_INITDIALOG; DialogBoxParam then either pumps messages until the dialog has ended or hands it
 * to the active ScriptedDialogs. Both ways meet in DialogRec, where EndDialog leaves the result
 * for the waiting loop to pick up. A message can destroy the window and this record with it, so
 * code that has sent one looks the record up again through dlgOf instead of keeping a pointer.
 */
#include "platform/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/restypes.h"
#include "platform/windowimpl.h"

namespace plat {

// Allocated in build, owned by the window record and freed in dialogDestroyed. The result counts
// only once ended is set.
struct DialogRec {
  std::string name;
  DLGPROC proc = nullptr;
  bool ended = false;
  int result = 0;
  bool inProc = false;
};

namespace {

// The innermost live ScriptedDialogs. Null means that modal dialogs are shown and wait for a real
// user.
ScriptedDialogs* scripted = nullptr;

// Null both for a dead handle and for a window that is no dialog, so one test covers both cases.
DialogRec* dlgOf(HWND w) {
  WindowRec* r = rec(w);
  return r ? r->dialog : nullptr;
}

// Dialog units: a quarter of the average character width across, an eighth of its height down.
constexpr int kUnitX = 7;   // pixels per 4 units
constexpr int kUnitY = 16;  // pixels per 8 units
// Integer division drops the fraction: 50 units across give 350 / 4 = 87 pixels, 14 units down
// give 224 / 8 = 28.
int dux(int v) { return v * kUnitX / 4; }
int duy(int v) { return v * kUnitY / 8; }

// The frame of a dialog: Esc and the close box give IDCANCEL, Enter the default button's command.
class PlatDialog : public QDialog {
 public:
  PlatDialog(WindowRec* r, QWidget* parent) : QDialog(parent), r_(r) {}
  // QDialog::reject is not called, so Qt does not close the frame itself. The dialog procedure
  // gets the command and decides whether to call EndDialog.
  void reject() override {
    if (rec(r_)) SendMessage(r_, WM_COMMAND, IDCANCEL, 0);
  }
  // Left empty so that Qt cannot hide the dialog with an acceptance of its own, which would leave
  // DialogRec without a result.
  void accept() override {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && rec(r_)) {
      // A focused push button takes Enter itself; elsewhere it means the default button.
      if (auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
          b && b->window() == this && !b->isCheckable()) {
        // The click may end or destroy the dialog, so nothing of this object is touched
        // afterwards.
        b->click();
        return;
      }
      int id = IDOK;
      // The low four style bits hold the button kind, 1 being BS_DEFPUSHBUTTON. The type test
      // comes first because other classes use the same bits differently: ES_CENTER is 1 too. If
      // several buttons match, the last one wins; with none, IDOK stays.
      for (WindowRec* c : r_->children)
        if (c->control && c->control->type == ControlRec::Push && (c->style & 0xF) == 0x1) id = c->id;
      SendMessage(r_, WM_COMMAND, static_cast<WPARAM>(id), 0);
      return;
    }
    if (e->key() == Qt::Key_Escape) {
      reject();
      return;
    }
    QDialog::keyPressEvent(e);
  }

 private:
  WindowRec* r_;
};

// WM_CREATE never reaches the dialog procedure, whose first setup message is WM_INITDIALOG from
// build. Messages that find no DialogRec get the default handling, as do those the procedure
// answers with FALSE.
LRESULT dialogWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  DialogRec* d = dlgOf(w);
  if (msg == WM_CREATE || !d) return msg == WM_CREATE ? 0 : DefDlgProc(w, msg, wp, lp);
  BOOL handled = d->proc ? d->proc(w, msg, wp, lp) : FALSE;
  if (handled) return msg == WM_INITDIALOG ? handled : TRUE;
  return DefDlgProc(w, msg, wp, lp);
}

// Two passes: first an enabled control marked WS_TABSTOP, then any enabled control that is not a
// mere label or group frame. Null when neither finds one, and build then sets no focus.
HWND firstTabStop(WindowRec* r) {
  for (WindowRec* c : r->children)
    if ((c->style & WS_TABSTOP) && c->enabled && c->control) return c;
  for (WindowRec* c : r->children)
    if (c->control && c->control->type != ControlRec::Static && c->control->type != ControlRec::Group && c->enabled)
      return c;
  return nullptr;
}

// The order matters: the controls must exist before WM_INITDIALOG, because the procedure fills
// them there. Returns null if the window cannot be made or is destroyed along the way.
HWND build(const res::DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM param, bool visible) {
  auto* d = new DialogRec;
  d->name = t->name;
  d->proc = proc;
  QWidget* ownerW = nullptr;
  // Qt needs a top-level parent, so climb from the owner, which may be a control, to its outermost
  // window. A dialog is represented there by its frame (host), not by the inner widget.
  if (WindowRec* o = rec(owner)) {
    while (o->parent) o = o->parent;
    ownerW = o->host ? o->host.data() : o->widget.data();
  }
  // Makes two nested widgets: the frame that Qt manages, and inside it, without margins, the
  // PlatWidget that stands for the window. Ownership of d passes to the window record here.
  auto make = [d, ownerW, t](WindowRec* r) {
    auto* dlg = new PlatDialog(r, ownerW);
    dlg->setWindowTitle(QString::fromLocal8Bit(t->caption ? t->caption : ""));
    auto* lay = new QVBoxLayout(dlg);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* pw = new PlatWidget(r, dlg);
    pw->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(pw);
    dlg->setFixedSize(dux(t->cx), duy(t->cy));
    r->dialog = d;
    r->widget = pw;
    r->host = dlg;
  };
  // WS_VISIBLE is held back until the controls are in place; a scripted dialog never gets it at
  // all.
  HWND w = createWindowRec("#32770", t->caption, t->style & ~WS_VISIBLE, dux(t->x), duy(t->y), dux(t->cx),
                           duy(t->cy), nullptr, 0, nullptr, programInstance(), nullptr, WinKind::Dialog, make);
  if (!w) {
    delete d;
    return nullptr;
  }
  w->parent = nullptr;
  // An unknown class is only reported. The dialog goes on without that control, and GetDlgItem
  // returns null for its id.
  for (const res::DialogControl& c : t->controls) {
    HWND cw = CreateWindow(c.cls, c.text ? c.text : "", c.style | WS_CHILD | WS_VISIBLE, dux(c.x), duy(c.y), dux(c.cx),
                           duy(c.cy), w, childId(c.id), programInstance(), nullptr);
    if (!cw) std::fprintf(stderr, "dialog %s: no control class %s\n", t->name, c.cls);
  }
  // Messages sent while the controls were created may already have destroyed the dialog.
  if (!rec(w)) return nullptr;
  HWND first = firstTabStop(w);
  if (visible) {
    w->host->show();
    w->style |= WS_VISIBLE;
  }
  d->inProc = true;
  LRESULT focus = SendMessage(w, WM_INITDIALOG, handleWord(first), param);
  // The procedure may have ended or destroyed the dialog in WM_INITDIALOG, so the window is tested
  // again before the focus moves.
  if (rec(w) && focus && first && !d->ended) SetFocus(first);
  if (DialogRec* dd = dlgOf(w)) dd->inProc = false;
  return rec(w);
}

void dispatchPending() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    // Post WM_QUIT again so that an outer message loop still sees it, and leave at once: going on
    // would fetch the same message for ever.
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      return;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

}  // namespace

// Dialogs are drawn on the button face colour (system colour 15, given as 15 + 1).
void registerDialogClass() {
  registerBuiltin("#32770", dialogWndProc, WinKind::Dialog, reinterpret_cast<HBRUSH>(std::intptr_t{16}));
}

// From here on dlgOf gives null for this window, which is how the modal loop and the script runner
// notice that it is gone.
void dialogDestroyed(WindowRec* r) {
  delete r->dialog;
  r->dialog = nullptr;
}

// A dead handle gives an empty state. The map is keyed by control id, so of several controls with
// the same id only the last one is kept.
DialogState readDialog(HWND dlg) {
  DialogState s;
  WindowRec* r = rec(dlg);
  if (!r) return s;
  for (WindowRec* c : r->children) {
    ControlState cs;
    cs.cls = c->cls;
    char buf[1024];
    GetWindowText(c, buf, sizeof buf);
    cs.text = buf;
    cs.enabled = c->enabled;
    if (c->control) {
      cs.check = c->control->check;
      if (c->control->type == ControlRec::List || c->control->type == ControlRec::Combo) {
        bool combo = c->control->type == ControlRec::Combo;
        int n = static_cast<int>(SendMessage(c, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
          int len = static_cast<int>(SendMessage(c, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
          // One byte more than the length, for the terminator; the string is then cut at its first
          // zero byte.
          std::string t(static_cast<std::size_t>(std::max(len, 0)) + 1, '\0');
          SendMessage(c, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
          t.resize(std::strlen(t.c_str()));
          cs.items.push_back(t);
        }
        LRESULT sel = SendMessage(c, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
        cs.selection = static_cast<int>(sel);
      }
    }
    s[c->id] = cs;
  }
  return s;
}

// ---- scripts ----

DialogScript& DialogScript::type(int id, std::string text) {
  // Each builder call only appends a step and returns the script, so calls can be chained. Nothing
  // happens until ScriptedDialogs::run plays the steps.
  Step s;
  s.kind = Step::Type;
  s.id = id;
  s.text = std::move(text);
  steps_.push_back(std::move(s));
  return *this;
}
DialogScript& DialogScript::focus(int id) {
  Step s;
  s.kind = Step::Focus;
  s.id = id;
  steps_.push_back(std::move(s));
  return *this;
}
DialogScript& DialogScript::click(int id) {
  Step s;
  s.kind = Step::Click;
  s.id = id;
  steps_.push_back(std::move(s));
  return *this;
}
DialogScript& DialogScript::pick(int id, int index) {
  Step s;
  s.kind = Step::Pick;
  s.id = id;
  s.index = index;
  steps_.push_back(std::move(s));
  return *this;
}
DialogScript& DialogScript::escape() {
  // The id stays 0, so play looks up no control and speaks to the dialog itself.
  Step s;
  s.kind = Step::Escape;
  steps_.push_back(std::move(s));
  return *this;
}
DialogScript& DialogScript::enter() {
  Step s;
  s.kind = Step::Enter;
  steps_.push_back(std::move(s));
  return *this;
}
DialogScript& DialogScript::press(int x, int y) {
  // The coordinates are pixels, not dialog units: play packs them into the message unscaled.
  Step s;
  s.kind = Step::Press;
  s.x = x;
  s.y = y;
  steps_.push_back(std::move(s));
  return *this;
}
DialogScript& DialogScript::inspect(std::function<void(HWND)> fn) {
  Step s;
  s.kind = Step::Inspect;
  s.inspect = std::move(fn);
  steps_.push_back(std::move(s));
  return *this;
}

// Objects may nest, each remembering the one before it. They must be destroyed in reverse order of
// creation, or the restored pointer would be the wrong one.
ScriptedDialogs::ScriptedDialogs() : previous_(scripted) { scripted = this; }
ScriptedDialogs::~ScriptedDialogs() { scripted = previous_; }

void ScriptedDialogs::expect(std::string name, DialogScript script) {
  queue_.emplace_back(std::move(name), std::move(script));
}

namespace {

std::string lowerStr(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // plain char can hold for non-ASCII text.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Carries out one step. A step that cannot be done fills in problem, which makes run stop the
// script there.
void play(HWND dlg, const DialogScript::Step& s, std::string& problem) {
  HWND c = s.id ? GetDlgItem(dlg, s.id) : nullptr;
  auto need = [&]() {
    if (!c) problem = "no control " + std::to_string(s.id);
    return c != nullptr;
  };
  switch (s.kind) {
    case DialogScript::Step::Type:
      if (!need()) return;
      SetFocus(c);
      // Moving the focus sends notifications, and their handler may have destroyed the control.
      if (IsWindow(c)) SetWindowText(c, s.text.c_str());
      break;
    case DialogScript::Step::Focus:
      if (need()) SetFocus(c);
      break;
    case DialogScript::Step::Click:
      if (!c) {
        // OK and Cancel may be commands without a button of their own.
        if (s.id == IDOK || s.id == IDCANCEL) SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(s.id), 0);
        else problem = "no control " + std::to_string(s.id);
        return;
      }
      // A user could not press a greyed button, so this is a failure of the script, not a click
      // without effect.
      if (!IsWindowEnabled(c)) {
        problem = "control " + std::to_string(s.id) + " is greyed";
        return;
      }
      SetFocus(c);
      // Only real button widgets are clicked; any other control just keeps the focus it got above.
      if (IsWindow(c))
        if (auto* b = qobject_cast<QAbstractButton*>(c->widget.data())) b->click();
      break;
    case DialogScript::Step::Pick:
      if (!need()) return;
      SetFocus(c);
      controlUserPick(c, s.index);
      break;
    case DialogScript::Step::Escape:
      SendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      break;
    // Finds the default button as PlatDialog does, but ignores a focused button and sends the
    // command straight to the dialog.
    case DialogScript::Step::Enter: {
      int id = IDOK;
      if (WindowRec* r = rec(dlg))
        for (WindowRec* k : r->children)
          if (k->control && k->control->type == ControlRec::Push && (k->style & 0xF) == BS_DEFPUSHBUTTON) id = k->id;
      SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), 0);
      break;
    }
    case DialogScript::Step::Press:
      SendMessage(dlg, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(s.x, s.y));
      // The button-down handler may already have destroyed the dialog.
      if (IsWindow(dlg)) SendMessage(dlg, WM_LBUTTONUP, 0, MAKELPARAM(s.x, s.y));
      break;
    case DialogScript::Step::Inspect:
      if (s.inspect) s.inspect(dlg);
      break;
  }
}

}  // namespace

// Takes the state at the start, matches the dialog against the front of the queue, plays the
// steps, and records what was shown even if something went wrong.
int ScriptedDialogs::run(const std::string& name, HWND dlg) {
  Shown sh;
  sh.name = name;
  char cap[256];
  GetWindowText(dlg, cap, sizeof cap);
  sh.caption = cap;
  sh.atStart = readDialog(dlg);
  DialogRec* d = dlgOf(dlg);
  DialogScript script;
  if (queue_.empty()) {
    sh.problem = "no script for dialog " + name;
  } else if (lowerStr(queue_.front().first) != lowerStr(name)) {
    sh.problem = "expected dialog " + queue_.front().first + ", shown " + name;
    // The entry is used up despite the mismatch, so the next dialog is compared with the next
    // entry.
    queue_.erase(queue_.begin());
  } else {
    // Copied and taken off the queue before any step is played: a step may open another modal
    // dialog, whose own run needs the next entry at the front.
    script = queue_.front().second;
    queue_.erase(queue_.begin());
  }
  if (sh.problem.empty()) {
    for (const auto& step : script.steps()) {
      // The previous step may have ended or destroyed the dialog; steps left over are then dropped
      // without a problem.
      d = dlgOf(dlg);
      if (!d || d->ended) break;
      play(dlg, step, sh.problem);
      // Messages posted by the step are handled now, so the next step sees their effects.
      dispatchPending();
      if (!sh.problem.empty()) break;
    }
  }
  d = dlgOf(dlg);
  // A dialog that is still open is forced to end as cancelled, because no user is there to close
  // it and the modal call has to return.
  if (d && !d->ended) {
    if (sh.problem.empty()) sh.problem = "the script ended before dialog " + name + " did";
    d->ended = true;
    d->result = IDCANCEL;
  }
  sh.result = d ? d->result : IDCANCEL;
  sh.atEnd = readDialog(dlg);
  // Added only at the end, so nested dialogs come first: if A's script opens B, the list reads B,
  // A.
  shown_.push_back(sh);
  return sh.result;
}

}  // namespace plat

using plat::dlgOf;
using plat::rec;

int DialogBox(HINSTANCE inst, const char* name, HWND owner, DLGPROC proc) {
  return DialogBoxParam(inst, name, owner, proc, 0);
}

namespace plat {
namespace {
std::vector<res::DialogTemplate>& extraTemplates() {
  static std::vector<res::DialogTemplate> v;
  return v;
}
}  // namespace

// Replaces a template of the same name, ignoring case. Changing the vector can invalidate pointers
// that findTemplate returned, so do not add templates while a modal dialog is being opened from
// one.
void addDialogTemplate(res::DialogTemplate t) {
  auto& v = extraTemplates();
  v.erase(std::remove_if(v.begin(), v.end(), [&](const res::DialogTemplate& x) { return lowerStr(x.name) == lowerStr(t.name); }),
          v.end());
  v.push_back(std::move(t));
}

const res::DialogTemplate* findTemplate(const char* name) {
  if (!name) return nullptr;
  for (const auto& t : extraTemplates())
    if (lowerStr(t.name) == lowerStr(name)) return &t;
  return res::findDialog(name);
}
}  // namespace plat

int DialogBoxParam(HINSTANCE, const char* name, HWND owner, DLGPROC proc, LPARAM param) {
  const res::DialogTemplate* t = plat::findTemplate(name);
  if (!t) return -1;
  // Fetched once before build, so that the choice between hidden and shown matches the way the
  // dialog is run below.
  plat::ScriptedDialogs* s = plat::scripted;
  HWND dlg = plat::build(t, owner, proc, param, s == nullptr);
  if (!dlg) return -1;
  int result;
  if (s) {
    result = s->run(t->name, dlg);
  } else {
    HWND top = owner;
    while (top && GetParent(top)) top = GetParent(top);
    // Remember whether the owner's top window was enabled. If an outer modal dialog has disabled
    // it already, this one must not enable it on the way out.
    bool wasEnabled = top && IsWindowEnabled(top);
    if (wasEnabled) EnableWindow(top, FALSE);
    if (dlg->host) dlg->host->setWindowModality(Qt::ApplicationModal);
    while (dlgOf(dlg) && !dlgOf(dlg)->ended) {
      plat::dispatchPending();
      // Test again after dispatching: a message just handled may have ended the dialog, and the
      // wait below would then sleep until some unrelated event arrives.
      if (!dlgOf(dlg) || dlgOf(dlg)->ended) break;
      QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    // A dialog destroyed without EndDialog counts as cancelled. The result is read before
    // DestroyWindow, since the record goes with the window.
    result = dlgOf(dlg) ? dlgOf(dlg)->result : IDCANCEL;
    if (wasEnabled) EnableWindow(top, TRUE);
  }
  DestroyWindow(dlg);
  return result;
}

HWND CreateDialog(HINSTANCE inst, const char* name, HWND owner, DLGPROC proc) {
  return CreateDialogParam(inst, name, owner, proc, 0);
}

// Shown even while a ScriptedDialogs is active, as scripts answer only modal dialogs.
HWND CreateDialogParam(HINSTANCE, const char* name, HWND owner, DLGPROC proc, LPARAM param) {
  const res::DialogTemplate* t = plat::findTemplate(name);
  if (!t) return nullptr;
  return plat::build(t, owner, proc, param, true);
}

// Only marks and hides the dialog. The procedure can go on using its controls after this call, and
// the modal loop destroys the window later; a modeless one needs its own DestroyWindow. A second
// call replaces the result.
BOOL EndDialog(HWND dlg, int result) {
  plat::DialogRec* d = dlgOf(dlg);
  if (!d) return FALSE;
  d->ended = true;
  d->result = result;
  if (dlg->host) dlg->host->hide();
  return TRUE;
}

// Climbs from the message's window towards dlg. After TRUE the caller must not dispatch the
// message again, or it would be handled twice.
BOOL IsDialogMessage(HWND dlg, const MSG* m) {
  if (!rec(dlg) || !m || !m->hwnd) return FALSE;
  for (HWND w = m->hwnd; w; w = GetParent(w)) {
    if (w == dlg) {
      DispatchMessage(m);
      return TRUE;
    }
  }
  return FALSE;
}

LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // Closing becomes a Cancel command, so the procedure decides; nothing is destroyed here.
    case WM_CLOSE:
      SendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return 0;
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      return 0;
    default:
      return DefWindowProc(dlg, msg, wp, lp);
  }
}

// Searches direct children only. With duplicate ids the first one wins, whereas readDialog keeps
// the last.
HWND GetDlgItem(HWND dlg, int id) {
  WindowRec* r = rec(dlg);
  if (!r) return nullptr;
  for (WindowRec* c : r->children)
    if (c->id == id) return c;
  return nullptr;
}

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp) {
  return SendMessage(GetDlgItem(dlg, id), msg, wp, lp);
}

void SetDlgItemText(HWND dlg, int id, const char* text) { SetWindowText(GetDlgItem(dlg, id), text ? text : ""); }

int GetDlgItemText(HWND dlg, int id, char* buf, int max) {
  HWND c = GetDlgItem(dlg, id);
  if (!c) {
    // Leaves a valid empty string, so callers may read buf without checking the return value.
    if (buf && max > 0) buf[0] = 0;
    return 0;
  }
  return GetWindowText(c, buf, max);
}

// Only the low 16 bits count: 65535 is written as -1 when signed and as 65535 otherwise, and 70000
// becomes 4464 either way.
void SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
  char buf[16];
  if (isSigned) std::snprintf(buf, sizeof buf, "%d", static_cast<int>(static_cast<int16>(value)));
  else std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(static_cast<uint16>(value)));
  SetDlgItemText(dlg, id, buf);
}

UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL isSigned) {
  // Set to FALSE first so that every early return below reports failure.
  if (ok) *ok = FALSE;
  char buf[64];
  if (!GetDlgItem(dlg, id)) return 0;
  GetDlgItemText(dlg, id, buf, sizeof buf);
  const char* p = buf;
  while (*p == ' ') ++p;
  bool neg = false;
  if (isSigned && *p == '-') {
    neg = true;
    ++p;
  }
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  long v = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    v = v * 10 + (*p - '0');
    // Checked after each digit, so a long run of digits cannot overflow v.
    if (v > 65535) return 0;
    ++p;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  if (neg) v = -v;
  // The loop let values up to 65535 through, which is too wide for signed fields: 40000 fails
  // here, while -32768 passes.
  if (isSigned ? (v < -32768 || v > 32767) : v > 65535) return 0;
  if (ok) *ok = TRUE;
  return static_cast<UINT>(v);
}

void CheckDlgButton(HWND dlg, int id, UINT check) {
  SendMessage(GetDlgItem(dlg, id), BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

UINT IsDlgButtonChecked(HWND dlg, int id) {
  return static_cast<UINT>(SendMessage(GetDlgItem(dlg, id), BM_GETCHECK, 0, 0));
}

// Ids in the range without a control are skipped. If check lies outside first to last, the whole
// group is cleared.
void CheckRadioButton(HWND dlg, int first, int last, int check) {
  for (int id = first; id <= last; ++id)
    if (HWND c = GetDlgItem(dlg, id)) SendMessage(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Scales edges, whereas build scales position and size separately, so widths can differ by a
// pixel: left 1 and right 2 become 1 and 3, a width of 2, but dux(1) is 1.
void MapDialogRect(HWND, RECT* r) {
  if (!r) return;
  r->left = plat::dux(r->left);
  r->right = plat::dux(r->right);
  r->top = plat::duy(r->top);
  r->bottom = plat::duy(r->bottom);
}
