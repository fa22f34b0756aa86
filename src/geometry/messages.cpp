#include "geometry/messages.h"

#include <string>

#include "platform/msgbox.h"

int error(int n) {
  const std::string text = "Internal Error no. " + std::to_string(n);
  MessageBox(nullptr, text.c_str(), "", MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  return 0;
}

int userErr2(int n, const char* inserts) {
  (void)inserts;
  const std::string text = "No message for this error no. " + std::to_string(n) +
                           ".  Check if ERROR.INT file is in your installation directory.";
  const std::string caption = " - " + std::to_string(n);
  const UINT buttons = (n / 100) % 10 == 9 ? MB_OKCANCEL : MB_OK;
  return MessageBox(nullptr, text.c_str(), caption.c_str(), buttons | MB_ICONEXCLAMATION | MB_TASKMODAL) == IDOK ? 0
                                                                                                              : 1;
}
