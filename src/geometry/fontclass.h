#pragma once
// Plan text: a font and pen for text at a size in plan inches along a direction, made for one
// drawing call and undone when it goes out of scope. Horizontal and vertical fonts are cached with
// a strip of the glyphs of dimension numbers, which are blitted (and erased by blitting again)
// while a tool drags them.
#include <string>

#include "geometry/location.h"
#include "platform/gdi.h"

class vector;

class fontclass {
 public:
  LOGFONT logfont;
  int16 oldRop = 0;
  HFONT hFont = nullptr;
  HPEN hPen = nullptr;
  HGDIOBJ oldFont = nullptr;
  int16 oldAlign = 0;
  HGDIOBJ oldPen = nullptr;
  HDC hdc = nullptr;
  int16 penMade = 0;
  int16 rop = -1;
  double halfHeight = 0.0;   // plan inches; negative when reversed
  double lineStep = 0.0;
  int16 reversed = 0;        // the text runs left or down and is placed from its other end
  int16 cached = 0;

  static int16 dimSizeMin;     // the least screen text size in device units
  static int16 metaFileActive;
  static int16 printActive;
  static int16 printCharSet;   // the character set of every font; 255 selects the face "Modern"
  static int16 charWid[256];   // widths of every character code in the reference font

  // height in plan inches (<= 0: no least size), scale in device units per inch; hdc may be null
  // when only sizes are wanted, direction null for a pen without a font.
  fontclass(HDC hdc, const char* face, int penStyle, unsigned long colour, int rop, const vector* direction,
            double height, double scale);
  ~fontclass();
  fontclass(const fontclass&) = delete;
  fontclass& operator=(const fontclass&) = delete;

  int devTxtHeight() const { return logfont.lfHeight; }
  // The width of s in plan inches.
  double txtWidth(const char* s) const;
  // A dimension number centred on a device point.
  void drawNum3(HDC hdc, POINT at, const char* s);

  static void fontCalc(HWND w, const char* face);
  // Builds the glyph strip of cache entry k (0 horizontal, 1 vertical) in colour.
  static void fontBitMap(HDC hdc, int k, unsigned long colour, int style);
  // Blits the glyphs of s from the strip of entry |code| - 1 at the device point p.
  static void fontTextOut(HDC hdc, const location& p, const char* s, int n, int code);
  static void delFonts();
  static void metaFileActivate(int m) { metaFileActive = static_cast<int16>(m); }
  static void printCharSetup(int c) { printCharSet = static_cast<int16>(c); }
  static void printActivate(int p) { printActive = static_cast<int16>(p); }

  // The cache entry of horizontal (0) or vertical (1) text, for tests.
  struct CacheEntry {
    double fontSizeCheck = 0.0;
    double lastScale = 0.0;
    int lastDimSizeMin = 0;
    std::string face;          // with the character set, part of the key
    int charSet = -1;
    bool printing = false;     // made without the least screen size
    HFONT fontFont = nullptr;
    int16 lfHeight = 0, lfWidth = 0, escapement = 0;
    double halfHeight = 0.0, lineStep = 0.0;
    COLORREF gfontColor = 0;
    HBITMAP gfontBits = nullptr;
    int gfontStyle = -1;       // -1: no strip
    int gfontIW[13] = {};      // glyph offsets in the strip
    int gfontCH = 0;           // the strip's thickness
    HDC stripDC = nullptr;     // a memory context that keeps the strip selected
    HGDIOBJ stripDefault = nullptr;   // the bitmap that context started with
    HBITMAP stripSelected = nullptr;  // the strip selected in it now
  };
  static const CacheEntry& cacheEntry(int k);
};
