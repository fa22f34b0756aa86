#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace plat {
namespace {

class QtMessageBoxes : public MessageBoxBackend {
 public:
  int show(HWND, const std::string& text, const std::string& caption, UINT style) override {
    // A dialog that has just ended is hidden and about to be deleted: a box made its child would be
    // deleted with it while it is still shown.
    QWidget* parent = QApplication::activeWindow();
    if (parent && !parent->isVisible()) parent = nullptr;
    QMessageBox box(parent);
    box.setWindowTitle(QString::fromLocal8Bit(caption.c_str()));
    box.setText(QString::fromLocal8Bit(text.c_str()));
    // The icon values share bits (0x30 is 0x10 and 0x20 together), so the masked field is compared
    // whole and not bit by bit.
    switch (style & MB_ICONMASK) {
      case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
      case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
      case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
      case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
      default: break;
    }
    if (style & (MB_TASKMODAL | MB_SYSTEMMODAL)) box.setWindowModality(Qt::ApplicationModal);
    std::vector<int> ids = messageBoxButtons(style);
    // Kept parallel to ids: the index of a button here is the index of its id, which the default,
    // escape and result steps below rely on.
    std::vector<QPushButton*> buttons;
    for (int id : ids) {
      QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
      const char* label = "OK";
      switch (id) {
        case IDOK: label = "OK"; break;
        case IDCANCEL: label = "Cancel"; role = QMessageBox::RejectRole; break;
        case IDABORT: label = "&Abort"; role = QMessageBox::RejectRole; break;
        case IDRETRY: label = "&Retry"; break;
        case IDIGNORE: label = "&Ignore"; break;
        case IDYES: label = "&Yes"; role = QMessageBox::YesRole; break;
        case IDNO: label = "&No"; role = QMessageBox::NoRole; break;
      }
      buttons.push_back(box.addButton(QString::fromLatin1(label), role));
    }
    // MB_YESNO | MB_DEFBUTTON2 gives index 1, so No is the default; a lone OK stays at index 0
    // whatever the flag says.
    std::size_t def = (style & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(buttons[def]);
    // Esc answers Cancel where there is one, else the only button.
    int escape = -1;
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == IDCANCEL) escape = static_cast<int>(i);
    if (escape < 0 && ids.size() == 1) escape = 0;
    if (escape >= 0) box.setEscapeButton(buttons[escape]);
    box.exec();
    // With buttons added by label and role, exec() returns no usable id, so the clicked button is
    // looked up by pointer.
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (box.clickedButton() == buttons[i]) return ids[i];
    return escape >= 0 ? ids[escape] : ids[def];
  }
};

QtMessageBoxes qtBoxes;
// Null stands for the Qt backend.
MessageBoxBackend* current = nullptr;

}  // namespace

MessageBoxBackend* setMessageBoxBackend(MessageBoxBackend* backend) {
  MessageBoxBackend* prev = current;
  current = backend;
  return prev;
}

// The list is never empty, as unlisted types fall back to OK; callers index its first entry
// unchecked.
std::vector<int> messageBoxButtons(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

ScriptedMessageBoxes::ScriptedMessageBoxes() : previous_(setMessageBoxBackend(this)) {}
// Nested instances must end in reverse order of construction, or a backend already destroyed could
// be put back.
ScriptedMessageBoxes::~ScriptedMessageBoxes() { setMessageBoxBackend(previous_); }

int ScriptedMessageBoxes::show(HWND, const std::string& text, const std::string& caption, UINT style) {
  std::vector<int> buttons = messageBoxButtons(style);
  int answer;
  // A queued id is returned as it stands, without being matched to the style's buttons.
  if (!queue_.empty()) {
    answer = queue_.front();
    queue_.pop_front();
  } else {
    answer = (style & MB_DEFBUTTON2) && buttons.size() > 1 ? buttons[1] : buttons[0];
  }
  shown_.push_back({caption, text, style, buttons, answer});
  return answer;
}

}  // namespace plat

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  // The setter is the way to read the pointer: swapping in null yields the installed backend, and
  // the second call must put it back.
  plat::MessageBoxBackend* b = plat::setMessageBoxBackend(nullptr);
  plat::setMessageBoxBackend(b);
  if (!b) b = &plat::qtBoxes;
  return b->show(owner, text ? text : "", caption ? caption : "", style);
}
