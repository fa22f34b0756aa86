/*
 * Maps a few Windows clipboard calls onto Qt's clipboard. One flag, isOpen, stands for the open
 * clipboard: emptying it and setting data need the flag, while the format and size queries need
 * only the application object.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "platform/gdi.h"
#include "platform/gdiimage.h"

namespace {
bool isOpen = false;
}

BOOL OpenClipboard(HWND) {
  if (isOpen || !qApp) return FALSE;
  isOpen = true;
  return TRUE;
}

BOOL CloseClipboard() {
  bool was = isOpen;
  isOpen = false;
  return was ? TRUE : FALSE;
}

BOOL EmptyClipboard() {
  if (!isOpen) return FALSE;
  QGuiApplication::clipboard()->clear();
  return TRUE;
}

HBITMAP SetClipboardData(UINT format, HBITMAP bitmap) {
  if (!isOpen || format != CF_BITMAP) return nullptr;
  QImage* img = plat::bitmapImage(bitmap);
  if (!img) return nullptr;
  QGuiApplication::clipboard()->setImage(*img);
  // The image goes to Qt first because img was obtained from this bitmap; the handle returned
  // afterwards only signals success.
  DeleteObject(bitmap);
  return bitmap;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (!qApp) return FALSE;
  if (format == CF_BITMAP) return QGuiApplication::clipboard()->image().isNull() ? FALSE : TRUE;
  if (format == CF_TEXT) return QGuiApplication::clipboard()->text().isEmpty() ? FALSE : TRUE;
  return FALSE;
}

namespace plat {
POINT clipboardBitmapSize() {
  if (!qApp) return {};
  QImage i = QGuiApplication::clipboard()->image();
  return i.isNull() ? POINT{} : POINT{i.width(), i.height()};
}
}  // namespace plat
