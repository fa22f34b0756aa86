// Plan text fonts: device heights from plan sizes, the least screen size, text direction, the
// cache keyed by size, face and character set, the glyph strip that erases itself, and widths.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstring>

#include "geometry/devtrans.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "geometry/vector.h"
#include "platform/gdiimage.h"
#include "shell/globals.h"

namespace {

// Each test builds fontclass objects on a context that paints into a QImage, then reads back
// heights, flags, cache entries or pixels. Constructing one changes the context's drawing settings
// and destroying it puts them back, so the inner blocks mark how long a font is in use. The cache,
// the least size and the character widths are static and outlive each object, which is why Screen
// empties the cache on entry and again before its context goes. Tests that set the global view or
// application pointer clear it before the object it points to is gone.
struct Screen {
  QImage img{200, 120, QImage::Format_RGB32};
  HDC dc;
  Screen() {
    img.fill(0xFFFFFFFFu);
    dc = plat::createImageDC(&img);
    fontclass::delFonts();
    fontclass::dimSizeMin = 16;
  }
  ~Screen() {
    fontclass::delFonts();
    DeleteDC(dc);
  }
};

// The last argument is the direction code: 1 along x, 2 along y, negative for the opposite way, 0
// for a free direction.
const vector east(1.0, 0.0, 1.0, 1);
const vector north(0.0, 1.0, 1.0, 2);

std::string faceOf(HFONT f) {
  LOGFONT lf;
  GetObject(f, sizeof lf, &lf);
  return lf.lfFaceName;
}

}  // namespace

TEST(FontClass, HeightsFollowThePlanSizeAndTheLeastScreenSize) {
  Screen s;
  {
    fontclass f(s.dc, "Arial", PS_SOLID, 0, -1, &east, 1.0, 10.0);
    // Plan size 1.0 at scale 10 gives v = 15.5, cut to 15. The plan measures below are worked back
    // from the cut height, so halfHeight is 15 / 31, about 0.484, and not 0.5.
    EXPECT_EQ(f.devTxtHeight(), 15);
    EXPECT_DOUBLE_EQ(f.halfHeight, 15 / 31.0);
    EXPECT_DOUBLE_EQ(f.lineStep, 15 / 31.0 * 1.667);
  }
  struct Case {
    const char* what;
    double dx, dy;
    int code;
    double height;
    int16 printMode;
    int lfHeight;
  };
  const double c37 = std::cos(37 * 3.14159265358979 / 180), s37 = std::sin(37 * 3.14159265358979 / 180);
  const Case cases[] = {
      // v = 1.55, w = 0.93: enlarged so that v + w = 16, or 22 off the standard directions.
      {"small on screen", 1, 0, 1, 0.1, 0, 10},
      {"small, free direction", c37, s37, 0, 0.1, 0, 13},
      {"small while printing", 1, 0, 1, 0.1, 1, 1},
      {"no least size for height <= 0", 1, 0, 1, -0.1, 0, 1},
  };
  graphics g;
  // The constructor learns of printing through cG, so it has to point at g before the loop.
  cG = &g;
  for (const Case& c : cases) {
    g.printMode = c.printMode;
    const vector d(c.dx, c.dy, 1.0, c.code);
    fontclass f(s.dc, "Arial", PS_SOLID, 0, -1, &d, c.height, 10.0);
    // Enlarging keeps the ratio of v to w: 16 x 1.55 / 2.48 = 10, and 22 x 1.55 / 2.48 = 13.75,
    // cut to 13. Without enlarging, 1.55 is cut to 1.
    EXPECT_EQ(f.devTxtHeight(), c.lfHeight) << c.what;
  }
  cG = nullptr;
}

TEST(FontClass, TextRunningLeftOrDownIsReversed) {
  Screen s;
  struct Case {
    double x, y;
    int code;
    int reversed;
  };
  // The free direction (0.6, -0.8) runs down but also to the right, and is not reversed.
  const Case cases[] = {{1, 0, 1, 0}, {-1, 0, -1, 1}, {0, 1, 2, 0}, {0, -1, -2, 1}, {0.6, -0.8, 0, 0}};
  for (const Case& c : cases) {
    const vector d(c.x, c.y, 1.0, c.code);
    fontclass f(s.dc, "Arial", PS_SOLID, 0, -1, &d, 1.0, 10.0);
    EXPECT_EQ(f.reversed, c.reversed) << c.x << "," << c.y;
    // The sign of halfHeight carries the same flag, so code that needs a size has to take its
    // absolute value.
    EXPECT_EQ(f.halfHeight < 0, c.reversed == 1);
  }
}

TEST(FontClass, CacheReusesFontsOfOneSizeFaceAndCharset) {
  Screen s;
  HFONT first;
  {
    fontclass f(s.dc, "Arial", PS_SOLID, RGB(255, 0, 0), -1, &east, 1.0, 10.0);
    first = f.hFont;
    EXPECT_EQ(f.cached, 1);
  }
  // Read after the object is gone: the entry and its strip stay in the cache for the next font.
  const HBITMAP strip = fontclass::cacheEntry(0).gfontBits;
  ASSERT_NE(strip, nullptr);
  {
    fontclass f(s.dc, "Arial", PS_SOLID, RGB(255, 0, 0), -1, &east, 1.0, 10.0);
    EXPECT_EQ(f.hFont, first);
    EXPECT_EQ(fontclass::cacheEntry(0).gfontBits, strip);   // same colour: the strip stays
  }
  {
    fontclass f(s.dc, "Arial", PS_SOLID, RGB(0, 0, 255), -1, &east, 1.0, 10.0);
    // Colour is not part of the key. The font is reused and only the strip's colour changes.
    EXPECT_EQ(f.hFont, first);
    EXPECT_EQ(fontclass::cacheEntry(0).gfontColor, RGB(0, 0, 255));
  }
  {
    // Another face at the same size is another font, not the cached Arial.
    fontclass f(s.dc, "Courier New", PS_SOLID, 0, -1, &east, 1.0, 10.0);
    EXPECT_EQ(faceOf(f.hFont), "Courier New");
  }
  {
    fontclass f(s.dc, "Arial", PS_SOLID, 0, -1, &east, 1.0, 10.0);
    EXPECT_EQ(faceOf(f.hFont), "Arial");
    fontclass::printCharSetup(255);
  }
  {
    // The character set is part of the key too: 255 asks for "Modern".
    fontclass f(s.dc, "Arial", PS_SOLID, 0, -1, &east, 1.0, 10.0);
    EXPECT_EQ(faceOf(f.hFont), "Modern");
    // The character set is a static setting, so it is put back for the fonts made later.
    fontclass::printCharSetup(0);
  }
}

TEST(FontClass, AFontReplacedInTheCacheWhileInUseIsDeletedWhenFree) {
  Screen s;
  LOGFONT probe;
  HFONT outerFont;
  {
    fontclass outer(s.dc, "Arial", PS_SOLID, 0, -1, &east, 1.0, 10.0);
    outerFont = outer.hFont;
    {
      // Size 2.0 needs height 31 against 15, so the outer font no longer fits the entry. Its
      // handle must outlast both this replacement and the end of inner, because outer still has it
      // selected.
      fontclass inner(s.dc, "Arial", PS_SOLID, 0, -1, &east, 2.0, 10.0);   // takes the cache entry
      EXPECT_NE(inner.hFont, outerFont);
    }
    EXPECT_GT(GetObject(outerFont, sizeof probe, &probe), 0);   // still drawn with
  }
  // GetObject returns 0 for a deleted handle, so outer's destructor has released the font the
  // cache had dropped.
  EXPECT_EQ(GetObject(outerFont, sizeof probe, &probe), 0);
}

TEST(FontClass, LeavesTheContextAsItFoundIt) {
  Screen s;
  SetROP2(s.dc, R2_COPYPEN);
  HGDIOBJ pen = GetStockObject(BLACK_PEN), font = GetStockObject(SYSTEM_FONT);
  SelectObject(s.dc, pen);
  SelectObject(s.dc, font);
  {
    const vector d(0.6, 0.8, 1.0, 0);   // not cached: deleted with the object
    fontclass f(s.dc, "Arial", PS_SOLID, RGB(0, 128, 0), R2_NOTXORPEN, &d, 1.0, 10.0);
    EXPECT_EQ(f.penMade, 1);
    EXPECT_EQ(GetROP2(s.dc), R2_NOTXORPEN);
    EXPECT_EQ(GetTextAlign(s.dc), TA_UPDATECP);
    EXPECT_EQ(GetTextColor(s.dc), RGB(0, 128, 0));
  }
  EXPECT_EQ(GetROP2(s.dc), R2_COPYPEN);
  EXPECT_EQ(GetTextAlign(s.dc), 0u);
  // SelectObject returns what was selected before, so getting the same pen back proves it had been
  // restored.
  EXPECT_EQ(SelectObject(s.dc, pen), pen);
  EXPECT_EQ(SelectObject(s.dc, font), font);
  // Already in not-xor mode, no pen is made.
  SetROP2(s.dc, R2_NOTXORPEN);
  // Declared after s, f is destroyed first, while the context it restores still exists.
  fontclass f(s.dc, "Arial", PS_SOLID, 0, -1, &east, 1.0, 10.0);
  EXPECT_EQ(f.penMade, 0);
}

TEST(FontClass, GlyphStripBlitsDimensionNumbersThatEraseThemselves) {
  for (const vector* d : {&east, &north}) {
    Screen s;
    const QImage before = s.img.copy();
    {
      fontclass f(s.dc, "Arial", PS_SOLID, RGB(255, 0, 0), -1, d, 2.0, 10.0);
      const int code = d == &east ? 1 : 2;
      fontclass::fontTextOut(s.dc, location(20.0, 100.0), "12'-6\"", 6, code);
      EXPECT_NE(s.img, before);
      // Everything drawn lies beyond the point in the text's direction.
      for (int y = 0; y < s.img.height(); ++y)
        for (int x = 0; x < s.img.width(); ++x)
          if (s.img.pixel(x, y) != before.pixel(x, y)) {
            ASSERT_GE(x, 20);
            // Device y grows downwards: text running north climbs from y = 100, while text running
            // east hangs below it.
            if (code == 2) {
              ASSERT_LT(y, 100);
            } else {
              ASSERT_GE(y, 100);
            }
          }
      // The same text at the same point inverts the same pixels back, so every argument has to
      // repeat the first call.
      fontclass::fontTextOut(s.dc, location(20.0, 100.0), "12'-6\"", 6, code);
    }
    EXPECT_EQ(s.img, before);
  }
}

TEST(FontClass, WidthsCoverAllCharacterCodes) {
  Screen s;
  fontclass::fontCalc(nullptr, "Arial");
  EXPECT_GT(fontclass::charWid[static_cast<unsigned char>('W')], fontclass::charWid[static_cast<unsigned char>('i')]);
  EXPECT_GT(fontclass::charWid[0xE9], 0);   // an accented letter, past the first 128 codes
  fontclass f(nullptr, "Arial", PS_SOLID, 0, -1, &east, 1.0, 10.0);
  const double hh = std::fabs(f.halfHeight);
  // The code has to be used as an unsigned index: as a signed char, 0xE9 would be -23 and fall
  // before the table.
  EXPECT_DOUBLE_EQ(f.txtWidth("\xE9"), fontclass::charWid[0xE9] * hh / 12.5);
  EXPECT_DOUBLE_EQ(f.txtWidth("ab"), (fontclass::charWid['a'] + fontclass::charWid['b']) * hh / 12.5);
  // Dimension numbers are centred on their point through the current view's scale.
  devTrans view(400, 300, 40, 30);
  conv = &view;
  fontclass g(s.dc, "Arial", PS_SOLID, 0, -1, &east, 1.0, 10.0);
  const QImage before = s.img.copy();
  g.drawNum3(s.dc, POINT{100, 60}, "10'");
  // These start values lie outside the image. If nothing were drawn, the middle would come to
  // 499.5 and the check would fail.
  int minX = 1000, maxX = -1;
  for (int y = 0; y < s.img.height(); ++y)
    for (int x = 0; x < s.img.width(); ++x)
      if (s.img.pixel(x, y) != before.pixel(x, y)) minX = std::min(minX, x), maxX = std::max(maxX, x);
  EXPECT_NEAR((minX + maxX) / 2.0, 100, 4);
  conv = nullptr;
}
