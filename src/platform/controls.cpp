// The built-in control classes of dialogs: buttons, edit fields, static texts, list and combo
// boxes and scroll bars, each a Qt widget answering the control messages and notifying its parent.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstring>

#include "platform/dialog.h"
#include "platform/gdiint.h"
#include "platform/windowimpl.h"

namespace plat {
namespace {

// Null both for a handle without a record and for a window that is no control, so one test covers
// both. The signal handlers and item painters keep the handle and look the record up at each
// event.
ControlRec* ctl(HWND w) {
  WindowRec* r = rec(w);
  return r ? r->control : nullptr;
}

// Uses the 16-bit packing of WM_COMMAND: the control's id fills wParam, and lParam holds the
// handle word low and the notification code high. A dialog procedure must unpack it that way.
// Without a parent nothing is sent.
void notify(HWND w, WORD code) {
  WindowRec* r = rec(w);
  if (!r || !r->parent) return;
  SendMessage(r->parent, WM_COMMAND, static_cast<WPARAM>(r->id), MAKELPARAM(handleWord(w), code));
}

// '&' marks the mnemonic; "&&" stands for an ampersand.
QString shownText(const std::string& s) {
  // For example "A&&B&C" becomes "A&BC": the first '&' sees its twin, emits one and skips the
  // second, while the '&' before C is dropped. A lone '&' at the end is dropped too.
  QString out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += QChar::fromLatin1(s[i]);
  }
  return out;
}

// A group box's title takes '&' as its own mnemonic mark: an ampersand of the text is doubled so
// that it shows as itself.
QString groupTitle(const std::string& s) { return shownText(s).replace(QLatin1Char('&'), QStringLiteral("&&")); }

std::string toStd(const QString& q) { return q.toLocal8Bit().toStdString(); }

// Without a buffer the result is the full length; otherwise it is the number of characters copied,
// not counting the terminating zero. With max 4, "Hello" gives "Hel" and 3.
int copyOut(const std::string& s, char* buf, int max) {
  if (!buf || max <= 0) return static_cast<int>(s.size());
  int n = std::min<int>(static_cast<int>(s.size()), max - 1);
  std::memcpy(buf, s.data(), static_cast<std::size_t>(n));
  buf[n] = 0;
  return n;
}

// A field of several lines that the user types in. As in a dialog's multi-line field, Enter is the
// dialog's (its default button) and Ctrl+Enter breaks the line; Tab moves on to the next control.
class MultiLineEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      if (e->modifiers() & Qt::ControlModifier) {
        insertPlainText(QStringLiteral("\n"));
        e->accept();
      } else {
        // An ignored key event is passed on by Qt to the parent widget, which is how Enter gets
        // out of the field. The return below keeps the base class from breaking the line as well.
        e->ignore();
      }
      return;
    }
    QPlainTextEdit::keyPressEvent(e);
  }
};

// Line ends arrive as CR LF; the box keeps bare line breaks.
QString boxLines(QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Owner-drawn items are drawn by the dialog procedure into an image of the item.
class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  OwnerDrawDelegate(HWND w, UINT type, QObject* parent) : QStyledItemDelegate(parent), w_(w), type_(type) {}
  // The parent draws in coordinates that start at (0, 0), since the image is just as large as the
  // item; only the last step moves the result to the item's place in the view.
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    WindowRec* r = rec(w_);
    if (!r || !r->parent) return;
    QImage img(opt.rect.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    RECT rc{0, 0, opt.rect.width(), opt.rect.height()};
    HDC dc = beginImageDC(img, rc);
    DRAWITEMSTRUCT d;
    d.CtlType = type_;
    d.CtlID = static_cast<UINT>(r->id);
    d.itemID = static_cast<UINT>(index.row());
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = (opt.state & QStyle::State_Selected) ? ODS_SELECTED : 0;
    d.hwndItem = w_;
    d.hDC = dc;
    d.rcItem = rc;
    ControlRec* c = r->control;
    // itemData runs parallel to the rows, so the row number finds the value that LB_SETITEMDATA or
    // CB_SETITEMDATA stored. A row without an entry leaves the structure's initial value.
    if (c && static_cast<std::size_t>(index.row()) < c->itemData.size()) d.itemData = c->itemData[index.row()];
    SendMessage(r->parent, WM_DRAWITEM, static_cast<WPARAM>(r->id), reinterpret_cast<LPARAM>(&d));
    endImageDC(dc);
    // When no device context could be had, the item's plain text is drawn so that the row does not
    // stay blank.
    if (!dc) {
      QPainter ip(&img);
      ip.drawText(img.rect(), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    }
    p->drawImage(opt.rect.topLeft(), img);
  }
  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(opt, index);
    ControlRec* c = ctl(w_);
    // Only the height is replaced. It comes from measure(), which makeControl calls before it
    // installs this delegate.
    if (c) s.setHeight(c->itemHeight);
    return s;
  }

 private:
  HWND w_;
  UINT type_;
};

// An owner-drawn drop-down list draws its closed face too: the selected item, inside the frame.
class OwnerDrawCombo : public QComboBox {
 public:
  OwnerDrawCombo(HWND w, QWidget* parent) : QComboBox(parent), w_(w) {}

 protected:
  // The base class paints first, so the frame and arrow are Qt's; the parent's picture then covers
  // only the edit field part. Each early return leaves Qt's own face showing.
  void paintEvent(QPaintEvent* e) override {
    QComboBox::paintEvent(e);
    WindowRec* r = rec(w_);
    if (!r || !r->parent || currentIndex() < 0) return;
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect face = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    if (face.isEmpty()) return;
    QImage img(face.size(), QImage::Format_RGB32);
    img.fill(palette().color(QPalette::Base));
    RECT rc{0, 0, face.width(), face.height()};
    HDC dc = beginImageDC(img, rc);
    if (!dc) return;
    DRAWITEMSTRUCT d;
    d.CtlType = ODT_COMBOBOX;
    d.CtlID = static_cast<UINT>(r->id);
    d.itemID = static_cast<UINT>(currentIndex());
    d.itemAction = ODA_DRAWENTIRE;
    // The closed face always shows the current item, so the selected state stands for keyboard
    // focus here, unlike in the drop-down list.
    d.itemState = hasFocus() ? ODS_SELECTED : 0;
    d.hwndItem = w_;
    d.hDC = dc;
    d.rcItem = rc;
    ControlRec* c = r->control;
    if (c && static_cast<std::size_t>(currentIndex()) < c->itemData.size()) d.itemData = c->itemData[currentIndex()];
    SendMessage(r->parent, WM_DRAWITEM, static_cast<WPARAM>(r->id), reinterpret_cast<LPARAM>(&d));
    endImageDC(dc);
    QPainter p(this);
    p.drawImage(face.topLeft(), img);
  }

 private:
  HWND w_;
};

// Asks the parent for the item height: the structure goes out with the present height, and an
// answer of 0 leaves it as it was. This runs while makeControl is still building, when r->control
// is set but r->widget is not.
void measure(WindowRec* r, UINT type) {
  ControlRec* c = r->control;
  if (!r->parent) return;
  MEASUREITEMSTRUCT m;
  m.CtlType = type;
  m.CtlID = static_cast<UINT>(r->id);
  m.itemHeight = static_cast<UINT>(c->itemHeight);
  SendMessage(r->parent, WM_MEASUREITEM, static_cast<WPARAM>(r->id), reinterpret_cast<LPARAM>(&m));
  if (m.itemHeight > 0) c->itemHeight = static_cast<int>(m.itemHeight);
}

// The radio buttons of r's group: from the nearest WS_GROUP control before it to the next one.
std::vector<WindowRec*> radioGroup(WindowRec* r) {
  std::vector<WindowRec*> out;
  if (!r->parent) return out;
  auto& sib = r->parent->children;
  auto it = std::find(sib.begin(), sib.end(), r);
  if (it == sib.end()) return out;
  // Walks back until a control with WS_GROUP or the first child. With children A (group), B, C, D
  // (group), a call for C starts at A and yields the radio buttons among A, B and C. Controls of
  // other types inside the range are skipped and do not end it.
  auto start = it;
  while (start != sib.begin() && !((*start)->style & WS_GROUP)) --start;
  for (auto j = start; j != sib.end(); ++j) {
    // The start usually carries WS_GROUP itself, so only a later flag ends the group.
    if (j != start && ((*j)->style & WS_GROUP)) break;
    if ((*j)->control && (*j)->control->type == ControlRec::Radio) out.push_back(*j);
  }
  return out;
}

// c->check is the state that BM_GETCHECK reports, and the widget is made to follow it. While quiet
// is set, handlers that test it send the parent nothing.
void setCheck(WindowRec* r, int state) {
  ControlRec* c = r->control;
  c->check = state;
  c->quiet = true;
  if (auto* b = qobject_cast<QAbstractButton*>(r->widget.data())) {
    if (auto* cb = qobject_cast<QCheckBox*>(b)) {
      cb->setCheckState(state == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                   : state ? Qt::Checked : Qt::Unchecked);
    } else {
      // A button that is no check box has two states, so any nonzero value checks it.
      b->setChecked(state != 0);
    }
  }
  c->quiet = false;
}

// Item texts of a list or combo box.
int itemCount(WindowRec* r) {
  if (auto* l = qobject_cast<QListWidget*>(r->widget.data())) return l->count();
  if (auto* cb = qobject_cast<QComboBox*>(r->widget.data())) return cb->count();
  return 0;
}

std::string itemText(WindowRec* r, int i) {
  if (auto* l = qobject_cast<QListWidget*>(r->widget.data()))
    return l->item(i) ? toStd(l->item(i)->text()) : std::string();
  if (auto* cb = qobject_cast<QComboBox*>(r->widget.data())) return toStd(cb->itemText(i));
  return {};
}

// Returns the row where the item ended up, which in a sorted box need not be the one asked for. A
// negative or too large position means the end.
int insertItem(WindowRec* r, int at, const char* text) {
  ControlRec* c = r->control;
  QString t = QString::fromLocal8Bit(text ? text : "");
  int n = itemCount(r);
  if (at < 0 || at > n) at = n;
  // Only an insertion at the end is sorted. Adding "beta" to "alpha", "Gamma" passes "alpha" and
  // stops at "Gamma", giving row 1; case is ignored, and an equal text goes after those already
  // there.
  if (at == n && c->sorted) {
    at = 0;
    while (at < n && QString::fromLocal8Bit(itemText(r, at).c_str()).compare(t, Qt::CaseInsensitive) <= 0) ++at;
  }
  // Inserting can change the widget's current row, which must not reach the parent as a choice of
  // the user.
  c->quiet = true;
  if (auto* l = qobject_cast<QListWidget*>(r->widget.data())) l->insertItem(at, t);
  else if (auto* cb = qobject_cast<QComboBox*>(r->widget.data())) cb->insertItem(at, t);
  c->quiet = false;
  // Gives the new row a data value of 0 at the same index, so the values of later rows move along
  // with their items.
  c->itemData.insert(c->itemData.begin() + std::min<std::size_t>(static_cast<std::size_t>(at), c->itemData.size()), 0);
  return at;
}

int currentItem(WindowRec* r) {
  if (auto* l = qobject_cast<QListWidget*>(r->widget.data())) return l->currentRow();
  if (auto* cb = qobject_cast<QComboBox*>(r->widget.data())) return cb->currentIndex();
  return -1;
}

// An index out of range removes the selection. The change is quiet because a selection set by the
// program sends no LBN_SELCHANGE; a caller that wants the notification sends it itself, as
// controlUserPick does.
void setCurrent(WindowRec* r, int i) {
  ControlRec* c = r->control;
  c->quiet = true;
  if (auto* l = qobject_cast<QListWidget*>(r->widget.data())) {
    if (i < 0 || i >= l->count()) {
      l->setCurrentRow(-1);
      l->clearSelection();
    } else {
      l->setCurrentRow(i);
    }
  } else if (auto* cb = qobject_cast<QComboBox*>(r->widget.data())) {
    cb->setCurrentIndex(i >= 0 && i < cb->count() ? i : -1);
  }
  c->quiet = false;
}

int findItem(WindowRec* r, int after, const char* prefix, bool exact) {
  QString p = QString::fromLocal8Bit(prefix ? prefix : "");
  int n = itemCount(r);
  // The search begins behind "after" and wraps round, so that item is tried last: with 5 items and
  // after 3, the order is 4, 0, 1, 2, 3. For the last item, start becomes 5 and the remainder
  // brings it back to 0. An empty list never reaches the division.
  int start = after < 0 || after >= n ? 0 : after + 1;
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    QString t = QString::fromLocal8Bit(itemText(r, i).c_str());
    if (exact ? t.compare(p, Qt::CaseInsensitive) == 0 : t.startsWith(p, Qt::CaseInsensitive)) return i;
  }
  return -1;
}

// A 16-bit -1 arrives in wParam as 0xFFFF; it means "no item" or "at the end", depending on the
// message.
int wordIndex(WPARAM wp) { return wp == 0xFFFF ? -1 : static_cast<int>(wp); }

// List and combo boxes share this code, since each pair of messages means the same; the helpers
// pick the widget type, and combo picks the error code. lp_s is meaningful only for messages whose
// lParam is a string.
LRESULT listMessage(WindowRec* r, UINT msg, WPARAM wp, LPARAM lp) {
  ControlRec* c = r->control;
  bool combo = c->type == ControlRec::Combo;
  auto* lp_s = reinterpret_cast<const char*>(lp);
  switch (msg) {
    case LB_ADDSTRING: case CB_ADDSTRING: return insertItem(r, -1, lp_s);
    case LB_INSERTSTRING: case CB_INSERTSTRING: {
      bool s = c->sorted;
      // insertItem sorts whatever goes to the end, but an explicit insertion keeps the caller's
      // position even there, so sorting is switched off for this one call.
      c->sorted = false;
      int at = insertItem(r, wordIndex(wp), lp_s);
      c->sorted = s;
      return at;
    }
    case LB_DELETESTRING: case CB_DELETESTRING: {
      int i = static_cast<int>(wp);
      if (i >= itemCount(r)) return combo ? CB_ERR : LB_ERR;
      c->quiet = true;
      // takeItem hands over ownership of the item, so it has to be deleted here; a combo box
      // removes its item by itself.
      if (auto* l = qobject_cast<QListWidget*>(r->widget.data())) delete l->takeItem(i);
      else if (auto* cb = qobject_cast<QComboBox*>(r->widget.data())) cb->removeItem(i);
      c->quiet = false;
      // Must go along with the widget's row, or all later items would answer with their
      // neighbour's data.
      if (static_cast<std::size_t>(i) < c->itemData.size()) c->itemData.erase(c->itemData.begin() + i);
      return itemCount(r);
    }
    case LB_RESETCONTENT: case CB_RESETCONTENT:
      c->quiet = true;
      if (auto* l = qobject_cast<QListWidget*>(r->widget.data())) l->clear();
      else if (auto* cb = qobject_cast<QComboBox*>(r->widget.data())) cb->clear();
      c->quiet = false;
      c->itemData.clear();
      return 0;
    case LB_SETCURSEL: case CB_SETCURSEL: {
      int i = wordIndex(wp);
      setCurrent(r, i);
      // Clearing the selection with -1 also returns the error code, although it did what was
      // asked.
      return i >= 0 && i < itemCount(r) ? i : (combo ? CB_ERR : LB_ERR);
    }
    case LB_GETCURSEL: case CB_GETCURSEL: {
      int i = currentItem(r);
      return i >= 0 ? i : (combo ? CB_ERR : LB_ERR);
    }
    case LB_GETSEL: return currentItem(r) == static_cast<int>(wp) ? 1 : 0;
    case LB_SETSEL: if (lp >= 0) setCurrent(r, lp ? static_cast<int>(lp) : -1); return 0;
    case LB_GETTEXT: case CB_GETLBTEXT: {
      int i = static_cast<int>(wp);
      if (i >= itemCount(r)) return combo ? CB_ERR : LB_ERR;
      std::string t = itemText(r, i);
      char* buf = reinterpret_cast<char*>(lp);
      // A null buffer asks for the length alone. A real one needs room for that length plus the
      // terminating zero.
      if (!buf) return static_cast<LRESULT>(t.size());
      std::memcpy(buf, t.c_str(), t.size() + 1);   // as Windows: the caller's buffer holds the item
      return static_cast<LRESULT>(t.size());
    }
    case LB_GETTEXTLEN: case CB_GETLBTEXTLEN: {
      int i = static_cast<int>(wp);
      if (i >= itemCount(r)) return combo ? CB_ERR : LB_ERR;
      return static_cast<LRESULT>(itemText(r, i).size());
    }
    case LB_GETCOUNT: case CB_GETCOUNT: return itemCount(r);
    case LB_FINDSTRING: case CB_FINDSTRING: {
      int i = findItem(r, wordIndex(wp), lp_s, false);
      return i >= 0 ? i : (combo ? CB_ERR : LB_ERR);
    }
    case LB_SELECTSTRING: case CB_SELECTSTRING: {
      int i = findItem(r, wordIndex(wp), lp_s, false);
      if (i >= 0) setCurrent(r, i);
      return i >= 0 ? i : (combo ? CB_ERR : LB_ERR);
    }
    case LB_SETITEMDATA: case CB_SETITEMDATA: {
      int i = static_cast<int>(wp);
      // The bound is the data vector, which insertItem, deletion and reset keep in step with the
      // rows.
      if (i >= static_cast<int>(c->itemData.size())) return combo ? CB_ERR : LB_ERR;
      c->itemData[i] = lp;
      return 0;
    }
    case LB_GETITEMDATA: case CB_GETITEMDATA: {
      int i = static_cast<int>(wp);
      if (i >= static_cast<int>(c->itemData.size())) return combo ? CB_ERR : LB_ERR;
      return c->itemData[i];
    }
    default: return 0;
  }
}

// Fields the user can change are read from the widget, as r->text holds only what was last set by
// message or at creation. Buttons and labels answer with r->text, which still has its '&' marks.
std::string currentText(WindowRec* r) {
  if (auto* e = qobject_cast<QLineEdit*>(r->widget.data())) return toStd(e->text());
  if (auto* e = qobject_cast<QPlainTextEdit*>(r->widget.data())) return toStd(e->toPlainText());
  if (auto* cb = qobject_cast<QComboBox*>(r->widget.data())) {
    if (cb->isEditable()) return toStd(cb->currentText());
    // A plain drop-down list with nothing selected has no text.
    return cb->currentIndex() >= 0 ? toStd(cb->currentText()) : std::string();
  }
  return r->text;
}

LRESULT controlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  WindowRec* r = rec(w);
  ControlRec* c = ctl(w);
  // Messages for a window whose control record does not exist yet get the default handling.
  if (!r || !c) return DefWindowProc(w, msg, wp, lp);
  switch (msg) {
    case WM_SETTEXT: {
      // The raw text is kept for currentText, while each widget gets it in its own form: bare line
      // breaks for several lines, doubled ampersands for a group title, no marks for a label.
      r->text = lp ? reinterpret_cast<const char*>(lp) : "";
      QString t = QString::fromLocal8Bit(r->text.c_str());
      QWidget* wd = r->widget;
      if (auto* e = qobject_cast<QLineEdit*>(wd)) e->setText(t);   // notifies EN_CHANGE, as Windows does
      else if (auto* m = qobject_cast<QPlainTextEdit*>(wd)) m->setPlainText(boxLines(t));
      else if (auto* cb = qobject_cast<QComboBox*>(wd)) {
        if (cb->isEditable()) cb->setEditText(t);
      } else if (auto* b = qobject_cast<QAbstractButton*>(wd)) b->setText(t);
      else if (auto* g = qobject_cast<QGroupBox*>(wd)) g->setTitle(groupTitle(r->text));
      else if (auto* l = qobject_cast<QLabel*>(wd)) l->setText(shownText(r->text));
      return TRUE;
    }
    case WM_SETFONT: {
      HFONT f = reinterpret_cast<HFONT>(lp);
      // Only a live font object that is not a stock one is remembered and applied. Anything else
      // puts the widget back to the default font and makes WM_GETFONT answer null.
      const bool own = plat::gdi::validObject(f) && f->kind == GdiObjectRec::Font && !f->stock;
      c->font = own ? f : nullptr;
      if (r->widget) r->widget->setFont(own ? plat::gdi::qtFont(f) : QFont());
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(c->font);
    case WM_GETTEXT: return copyOut(currentText(r), reinterpret_cast<char*>(lp), wp);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(currentText(r).size());
    case BM_GETCHECK: return c->check;
    case BM_SETCHECK: setCheck(r, static_cast<int>(wp)); return 0;
    case EM_LIMITTEXT:
      // A limit of 0 stands for 32767 characters. Only single-line fields take a limit.
      if (auto* e = qobject_cast<QLineEdit*>(r->widget.data())) e->setMaxLength(wp ? wp : 32767);
      return 0;
    case EM_SETSEL:
      if (auto* e = qobject_cast<QLineEdit*>(r->widget.data())) {
        // The low word is the start and the high word the end. An end of 0xFFFF, or one past the
        // text, becomes the text's length: 0 and 0xFFFF on "12.5" select all 4 characters.
        int a = LOWORD(static_cast<DWORD>(lp)), b = HIWORD(static_cast<DWORD>(lp));
        if (b == 0xFFFF || b > e->text().size()) b = static_cast<int>(e->text().size());
        e->setSelection(a, b - a);
      }
      return 0;
    case WM_SETFOCUS:
      // Only edit controls report focus; the spreadsheet counts as one, since makeControl gives it
      // the Edit type.
      if (c->type == ControlRec::Edit) notify(w, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (c->type == ControlRec::Edit) notify(w, EN_KILLFOCUS);
      return 0;
    // Nothing to do, because the Qt widget paints itself.
    case WM_PAINT: return 0;
    default:
      if ((msg >= LB_ADDSTRING && msg <= LB_GETITEMDATA + 1) || (msg >= CB_GETEDITSEL && msg <= CB_SETITEMDATA))
        return listMessage(r, msg, wp, lp);
      return DefWindowProc(w, msg, wp, lp);
  }
}

}  // namespace

void controlUserPick(HWND w, int index) {
  WindowRec* r = rec(w);
  ControlRec* c = ctl(w);
  if (!r || !c || (c->type != ControlRec::List && c->type != ControlRec::Combo)) return;
  // setCurrent silences the widget's own signals, so the parent hears of the pick exactly once,
  // from the notify below. Other control types are ignored.
  setCurrent(r, index);
  notify(w, c->type == ControlRec::List ? LBN_SELCHANGE : CBN_SELCHANGE);
}

// Builds the widget that fits the record's class, style and text. The record is attached first
// because measure() needs it, and the widget last. Initial texts are passed to the constructors
// before the signals are connected, so creating a field sends no EN_CHANGE. Handlers capture the
// handle and are bound to the widget, so their connections end with it.
void makeControl(WindowRec* r) {
  auto* c = new ControlRec;
  r->control = c;
  r->kind = WinKind::Control;
  QWidget* parent = r->parent ? childParentWidget(r->parent) : nullptr;
  std::string cls = r->cls;
  // Class names are compared in capitals, so "tbSpreadSheet" matches "TBSPREADSHEET" below.
  for (char& ch : cls) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  DWORD st = r->style;
  HWND w = r;
  QString text = QString::fromLocal8Bit(r->text.c_str());
  QWidget* wd = nullptr;
  if (cls == "BUTTON") {
    // The low four bits of the style hold one button kind, not separate flags, hence the
    // comparisons with ==.
    DWORD kind = st & 0xF;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE) {
      c->type = ControlRec::Check;
      c->autoCheck = kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE;
      auto* b = new QCheckBox(text, parent);
      b->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
      QObject::connect(b, &QAbstractButton::clicked, b, [w]() {
        WindowRec* rr = rec(w);
        ControlRec* cc = ctl(w);
        if (!rr || !cc || cc->quiet) return;
        // Only an automatic box changes by itself; the others wait for the procedure.
        if (cc->autoCheck) cc->check = cc->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        // Qt has already toggled the box when clicked arrives. For a box that is not automatic
        // this puts the recorded state back, until the procedure answers BN_CLICKED with
        // BM_SETCHECK.
        setCheck(rr, cc->check);
        notify(w, BN_CLICKED);
      });
      wd = b;
    } else if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
      c->type = ControlRec::Radio;
      c->autoCheck = kind == BS_AUTORADIOBUTTON;
      auto* b = new QRadioButton(text, parent);
      // Qt would make all radio buttons under one parent exclusive, across the borders set by
      // WS_GROUP, and would refuse to uncheck the last checked one. Exclusion is done through
      // radioGroup instead.
      b->setAutoExclusive(false);
      QObject::connect(b, &QAbstractButton::clicked, b, [w]() {
        WindowRec* rr = rec(w);
        ControlRec* cc = ctl(w);
        if (!rr || !cc || cc->quiet) return;
        if (cc->autoCheck) {
          // The whole group is updated before BN_CLICKED goes out, so a procedure that asks for
          // the states then sees the new ones.
          for (WindowRec* o : radioGroup(rr)) setCheck(o, o == rr ? BST_CHECKED : BST_UNCHECKED);
        } else {
          setCheck(rr, cc->check);
        }
        notify(w, BN_CLICKED);
      });
      wd = b;
    } else if (kind == BS_GROUPBOX) {
      c->type = ControlRec::Group;
      wd = new QGroupBox(groupTitle(r->text), parent);
    } else {
      c->type = ControlRec::Push;
      auto* b = new QPushButton(text, parent);
      // In a Qt dialog an auto-default button becomes the default when it gets focus; switching
      // that off leaves the role to the BS_DEFPUSHBUTTON style.
      b->setAutoDefault(false);
      if (kind == BS_DEFPUSHBUTTON) b->setDefault(true);
      QObject::connect(b, &QAbstractButton::clicked, b, [w]() {
        ControlRec* cc = ctl(w);
        if (cc && !cc->quiet) notify(w, BN_CLICKED);
      });
      wd = b;
    }
  } else if (cls == "EDIT" && (st & ES_MULTILINE) && (st & ES_READONLY)) {
    // A read-only box of several lines shows a long message whole, wrapped at word ends.
    c->type = ControlRec::Edit;
    auto* e = new QPlainTextEdit(text, parent);
    e->setReadOnly(true);
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    e->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [w]() {
      if (rec(w)) notify(w, EN_CHANGE);
    });
    wd = e;
  } else if (cls == "EDIT" && (st & ES_MULTILINE)) {
    c->type = ControlRec::Edit;
    auto* e = new MultiLineEdit(boxLines(text), parent);
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Without this the field would take Tab as a character.
    e->setTabChangesFocus(true);
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [w]() {
      if (rec(w)) notify(w, EN_CHANGE);
    });
    wd = e;
  } else if (cls == "EDIT") {
    c->type = ControlRec::Edit;
    auto* e = new QLineEdit(text, parent);
    e->setReadOnly(st & ES_READONLY);
    if (st & ES_RIGHT) e->setAlignment(Qt::AlignRight);
    else if (st & ES_CENTER) e->setAlignment(Qt::AlignHCenter);
    QObject::connect(e, &QLineEdit::textChanged, e, [w]() {
      if (rec(w)) notify(w, EN_CHANGE);
    });
    wd = e;
  } else if (cls == "STATIC") {
    c->type = ControlRec::Static;
    DWORD kind = st & 0xF;
    // The black, gray and white rectangle and frame styles have no text, so a bare frame stands in
    // for the label. SS_BLACKFRAME gets an outline without a filled background.
    if (kind >= SS_BLACKRECT && kind <= SS_BLACKFRAME) {
      auto* f = new QFrame(parent);
      f->setFrameShape(kind == SS_BLACKFRAME ? QFrame::Box : QFrame::Panel);
      f->setAutoFillBackground(kind != SS_BLACKFRAME);
      wd = f;
    } else {
      auto* l = new QLabel(kind == SS_ICON ? QString() : shownText(r->text), parent);
      // Icons are named resources; the program's own shows as the style's computer icon.
      if (kind == SS_ICON) l->setPixmap(l->style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32));
      l->setAlignment((kind == SS_CENTER ? Qt::AlignHCenter : kind == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                      Qt::AlignTop);
      l->setWordWrap(kind != SS_ICON);
      wd = l;
    }
  } else if (cls == "TBSPREADSHEET") {
    c->type = ControlRec::Edit;
    wd = makeSpreadWidget(w, parent);
  } else if (cls == "LISTBOX") {
    c->type = ControlRec::List;
    c->sorted = st & LBS_SORT;
    c->ownerDraw = st & LBS_OWNERDRAWFIXED;
    auto* l = new QListWidget(parent);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    // This signal also fires when the program moves the row, so quiet is what separates those
    // changes from the user's.
    QObject::connect(l, &QListWidget::currentRowChanged, l, [w](int) {
      ControlRec* cc = ctl(w);
      if (cc && !cc->quiet) notify(w, LBN_SELCHANGE);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [w]() {
      if (rec(w)) notify(w, LBN_DBLCLK);
    });
    if (c->ownerDraw) {
      // The height has to be known before the view asks the delegate for size hints.
      measure(r, ODT_LISTBOX);
      l->setItemDelegate(new OwnerDrawDelegate(w, ODT_LISTBOX, l));
    }
    wd = l;
  } else if (cls == "COMBOBOX") {
    c->type = ControlRec::Combo;
    c->sorted = st & CBS_SORT;
    c->ownerDraw = st & CBS_OWNERDRAWFIXED;
    // The low two bits give the combo kind. Only the drop-down list needs its face drawn by the
    // parent; the other kinds have an edit field there.
    auto* cb = c->ownerDraw && (st & 0x3) == CBS_DROPDOWNLIST ? new OwnerDrawCombo(w, parent) : new QComboBox(parent);
    cb->setEditable((st & 0x3) == CBS_DROPDOWN || (st & 0x3) == CBS_SIMPLE);
    // A drop-down's template height counts the list that drops from it; the box itself stays one
    // line, or it would cover the controls below it.
    if ((st & 0x3) != CBS_SIMPLE) cb->setMaximumHeight(cb->sizeHint().height());
    // Qt emits activated only for a choice made by the user, even when the same item is picked
    // again.
    QObject::connect(cb, &QComboBox::activated, cb, [w](int) {
      ControlRec* cc = ctl(w);
      if (cc && !cc->quiet) notify(w, CBN_SELCHANGE);
    });
    QObject::connect(cb, &QComboBox::editTextChanged, cb, [w]() {
      ControlRec* cc = ctl(w);
      if (cc && !cc->quiet) notify(w, CBN_EDITCHANGE);
    });
    if (c->ownerDraw) {
      measure(r, ODT_COMBOBOX);
      cb->setItemDelegate(new OwnerDrawDelegate(w, ODT_COMBOBOX, cb));
    }
    wd = cb;
  } else {  // SCROLLBAR
    c->type = ControlRec::Scroll;
    bool vert = st & SBS_VERT;
    auto* sb = new QScrollBar(vert ? Qt::Vertical : Qt::Horizontal, parent);
    // The bar doubles as the window's bar 0, whose position is kept in scroll[0].
    r->bars[0] = sb;
    UINT msg = vert ? WM_VSCROLL : WM_HSCROLL;
    QObject::connect(sb, &QScrollBar::actionTriggered, sb, [w, sb, msg](int action) {
      WindowRec* rr = rec(w);
      if (!rr || !rr->parent) return;
      WPARAM code;
      if (!scrollCode(action, &code)) return;
      // At this point the slider position is already the one asked for, while the bar's value is
      // not yet changed. It is read before the next line puts the slider back, so the parent gets
      // the requested position and decides itself whether the thumb moves. A drag is left alone,
      // or the thumb would not follow the mouse.
      int pos = sb->sliderPosition();
      if (action != QAbstractSlider::SliderMove) sb->setSliderPosition(rr->scroll[0].pos);
      SendMessage(rr->parent, msg, code, MAKELPARAM(pos, handleWord(w)));
    });
    QObject::connect(sb, &QScrollBar::sliderReleased, sb, [w, sb, msg]() {
      WindowRec* rr = rec(w);
      // Ends a drag with the final position, after the tracking messages sent during it.
      if (rr && rr->parent) SendMessage(rr->parent, msg, SB_THUMBPOSITION, MAKELPARAM(sb->sliderPosition(), handleWord(w)));
    });
    wd = sb;
  }
  wd->setFocusPolicy(c->type == ControlRec::Static || c->type == ControlRec::Group ? Qt::NoFocus : Qt::StrongFocus);
  r->widget = wd;
  r->host = wd;
  // A group box is a sibling of the controls it surrounds; at the bottom of the stack it neither
  // covers them nor takes their clicks.
  if (c->type == ControlRec::Group) wd->lower();
}

// Has to run before the first control is created by class name. The flag makes repeated calls
// harmless, as only the first one registers anything. All the classes named here share
// controlProc, and makeControl tells them apart.
void ensureBuiltinClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const char* n : {"BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR", "tbSpreadSheet"})
    registerBuiltin(n, controlProc, WinKind::Control);
  registerMdiClass();
  registerDialogClass();
  linkDrawing();
}

}  // namespace plat
