#pragma once
// The pages a print test's job sends out, caught as they go: their size, their dark pixels and
// where those lie, and the page itself.
#include <QImage>
#include <QRect>
#include <vector>

#include "platform/gdiimage.h"
#include "platform/printer.h"

struct printedPage {
  int width = 0, height = 0, dark = 0;
  QRect box;  // where the dark pixels are
  QImage image;
  // The dark pixels more than margin pixels inside the outermost ones: what a frame holds.
  QRect inside(int margin = 4) const {
    QRect r;
    const QRect in = box.adjusted(margin, margin, -margin, -margin);
    for (int y = in.top(); y <= in.bottom(); ++y)
      for (int x = in.left(); x <= in.right(); ++x)
        if (qGray(image.pixel(x, y)) < 128) r = r.united(QRect(x, y, 1, 1));
    return r;
  }
};

// Every page from now on goes into pages; plat::setPageHook({}) stops it.
inline void capturePages(std::vector<printedPage>& pages) {
  plat::setPageHook([&pages](int, HDC dc) {
    printedPage p;
    if (QImage* img = plat::dcImage(dc)) {
      p.width = img->width();
      p.height = img->height();
      p.image = img->copy();
      for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x)
          if (qGray(img->pixel(x, y)) < 128) {
            ++p.dark;
            p.box = p.box.united(QRect(x, y, 1, 1));
          }
    }
    pages.push_back(p);
  });
}
