#pragma once
// A dialog procedure for tests that only look at a template's controls: OK and Cancel end it.
#include "platform/dialog.h"

inline BOOL okCancelProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_COMMAND && (wp == IDOK || wp == IDCANCEL)) {
    EndDialog(dlg, static_cast<int>(wp));
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}
