#pragma once
// The clipboard, holding a bitmap.
#include "platform/wintypes.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// The clipboard takes the bitmap over (it is deleted); returns it, or null when the clipboard is not open.
HBITMAP SetClipboardData(UINT format, HBITMAP bitmap);
BOOL IsClipboardFormatAvailable(UINT format);

namespace plat {
// The size of the bitmap on the clipboard, (0, 0) when there is none.
POINT clipboardBitmapSize();
}  // namespace plat
