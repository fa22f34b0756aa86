#pragma once
// Message boxes: shown with Qt in the program, answered from a script in tests.
#include <deque>
#include <string>
#include <vector>

#include "platform/wintypes.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a box and returns the id of the button chosen.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

namespace plat {

// Where message boxes go. The program uses the Qt one; a test installs a scripted one.
class MessageBoxBackend {
 public:
  virtual ~MessageBoxBackend() = default;
  virtual int show(HWND owner, const std::string& text, const std::string& caption, UINT style) = 0;
};

// Installs a backend and returns the previous one (null restores the Qt one).
MessageBoxBackend* setMessageBoxBackend(MessageBoxBackend* backend);

// The button ids a style offers, in the order shown.
std::vector<int> messageBoxButtons(UINT style);

// Records every box and answers from a queue; with the queue empty it answers the default
// button of the style (the first, or the second with MB_DEFBUTTON2). Installs itself for its lifetime.
class ScriptedMessageBoxes : public MessageBoxBackend {
 public:
  struct Shown {
    std::string caption;
    std::string text;
    UINT style;
    std::vector<int> buttons;
    int answer;
  };
  ScriptedMessageBoxes();
  ~ScriptedMessageBoxes() override;
  ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
  ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

  void answer(int id) { queue_.push_back(id); }
  int show(HWND owner, const std::string& text, const std::string& caption, UINT style) override;
  const std::vector<Shown>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

 private:
  std::deque<int> queue_;
  std::vector<Shown> shown_;
  MessageBoxBackend* previous_;
};

}  // namespace plat
