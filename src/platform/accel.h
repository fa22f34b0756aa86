#pragma once
// Accelerator tables: keys that send commands to a window before the key reaches it.
#include "platform/window.h"

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

HACCEL LoadAccelerators(HINSTANCE inst, const char* name);
// A key-down message that matches an entry (with exactly its Shift, Ctrl and Alt) sends w
// WM_COMMAND with the entry's command and 1 in the high word of the long parameter; returns TRUE then.
int TranslateAccelerator(HWND w, HACCEL table, const MSG* m);
