#pragma once
// The Qt side of device contexts: a context on an image, the link from a window to its backing
// image, and the image behind a context or bitmap. For the window layer and tests only.
#include <functional>

#include "platform/gdi.h"

class QImage;

namespace plat {

// A context that draws on `image` (kept by the caller, which must outlive the context), clipped
// to `clip` when given. Free it with DeleteDC or ReleaseDC.
HDC createImageDC(QImage* image, const RECT* clip = nullptr);

// The image a context draws on (its window's, or its selected bitmap's); null for a recording one.
// The window layer tells GetDC where each window's backing image is (null: the window has none).
void setWindowImageSource(std::function<QImage*(HWND)> source);

QImage* dcImage(HDC dc);
QImage* bitmapImage(HBITMAP bitmap);

}  // namespace plat
