#pragma once
// Ctrl+Z as the message loop meets it: the key message of the window with the focus, offered to
// the frame's accelerators. Whether an accelerator took it.
#include "geometry/graphics.h"
#include "platform/accel.h"
#include "platform/window.h"
#include "platform/windowimpl.h"
#include "shell/globals.h"

inline int ctrlZ(HWND w) {
  plat::noteModifiers(Qt::ControlModifier, Qt::NoButton);
  MSG m{};
  m.hwnd = w;
  m.message = WM_KEYDOWN;
  m.wParam = 'Z';
  m.lParam = 1;
  const int taken = TranslateAccelerator(cG->hwndFrame, LoadAccelerators(plat::programInstance(), "VandoAccel"), &m);
  plat::noteModifiers(Qt::NoModifier, Qt::NoButton);
  plat::pumpMessages();
  return taken;
}
