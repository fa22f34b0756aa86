#pragma once
// Base types of the 16-bit world the program's files and drawing code were laid out in.
#include <cstddef>
#include <cstdint>

using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LONG = std::int32_t;
using WPARAM = std::uint16_t;   // the word parameter of a message
// The long parameter and a procedure's result carry packed 32-bit values (x and y, id and code) and
// also pointers (CREATESTRUCT, item texts), so they are as wide as a pointer.
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct RECT {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const RECT&) const = default;
};
using tagRECT = RECT;

// A rectangle of 32-bit device coordinates (scroll extents outgrow 16 bits).
struct tagLRECT {
  int32 left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const tagLRECT&) const = default;
};

struct POINT {
  int x = 0, y = 0;
  bool operator==(const POINT&) const = default;
};

// A colour: 0x00bbggrr for an explicit colour, 0x01000iii for an index into the current palette.
using COLORREF = std::uint32_t;
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr COLORREF PALETTEINDEX(unsigned i) { return 0x01000000u | (i & 0xFFFF); }
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFF; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }
constexpr bool isPaletteIndex(COLORREF c) { return (c >> 24) == 0x01; }

constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int lo, int hi) {
  return static_cast<LPARAM>((static_cast<DWORD>(lo) & 0xFFFF) | ((static_cast<DWORD>(hi) & 0xFFFF) << 16));
}
constexpr LPARAM MAKELONG(int lo, int hi) { return MAKELPARAM(lo, hi); }

// Handles are opaque pointers to records the platform layer owns.
struct WindowRec;
struct MenuRec;
struct DCRec;
struct GdiObjectRec;
struct InstanceRec;
struct CursorRec;
struct IconRec;
struct AccelRec;
using HWND = WindowRec*;
using HMENU = MenuRec*;
using HDC = DCRec*;
using HGDIOBJ = GdiObjectRec*;
using HPEN = GdiObjectRec*;
using HBRUSH = GdiObjectRec*;
using HFONT = GdiObjectRec*;
using HBITMAP = GdiObjectRec*;
using HPALETTE = GdiObjectRec*;
using HRGN = GdiObjectRec*;
using HINSTANCE = InstanceRec*;
using HCURSOR = CursorRec*;
using HICON = IconRec*;
using HACCEL = AccelRec*;
