// The program: the frame window with its MDI client, run by the message loop.
#include <QApplication>

#include "platform/accel.h"
#include "platform/dialog.h"
#include "platform/loadstring.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace {

HWND client = nullptr;

BOOL aboutProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (wp == IDOK || wp == IDCANCEL)) {
    EndDialog(dlg, static_cast<int>(wp));
    return TRUE;
  }
  return FALSE;
}

LRESULT frameProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      CLIENTCREATESTRUCT ccs;
      ccs.hWindowMenu = GetSubMenu(GetMenu(w), 0);
      ccs.idFirstChild = 1000;
      client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0, w, childId(1),
                            plat::programInstance(), &ccs);
      return 0;
    }
    case WM_COMMAND:
      if (wp == 116) {
        SendMessage(w, WM_CLOSE, 0, 0);
        return 0;
      }
      if (wp == 807) {
        DialogBox(plat::programInstance(), "AboutBox", w, aboutProc);
        return 0;
      }
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefFrameProc(w, client, msg, wp, lp);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The session bus library keeps a buffer until the process ends; the leak checker of a sanitizer
// build would report it on every close. Our own leaks are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  HINSTANCE inst = plat::programInstance();
  WNDCLASS wc;
  wc.lpfnWndProc = frameProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "MdiFrame";
  if (!RegisterClass(&wc)) return 0;
  std::string title = plat::loadString(10);
  HMENU menu = LoadMenu(inst, "VandoInit");
  HWND frame = CreateWindow("MdiFrame", title.c_str(), WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                            1024, 768, nullptr, menu, inst, nullptr);
  if (!frame) return 0;
  ShowWindow(frame, SW_SHOWNORMAL);
  HACCEL accel = LoadAccelerators(inst, "VandoAccel");
  MSG m;
  while (GetMessage(&m, nullptr, 0, 0)) {
    if (TranslateMDISysAccel(client, &m)) continue;
    if (TranslateAccelerator(frame, accel, &m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  return static_cast<int>(m.wParam);
}
