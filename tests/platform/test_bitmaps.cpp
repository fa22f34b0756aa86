// Bitmaps of the program's resources: found by name without regard to case, at their sizes,
// and drawn into a context like any other bitmap.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/gdi.h"

namespace {

SIZE sizeOf(HBITMAP b) {
  SIZE s;
  GetObject(b, sizeof s, &s);
  return s;
}

}  // namespace

TEST(Bitmaps, ButtonsAndSplashLoadByNameInAnyCase) {
  struct Row {
    const char* name;
    int cx, cy;
  } rows[] = {{"btn1360", 24, 24}, {"BTN1360", 24, 24}, {"btn100", 24, 24}, {"Splash", 400, 210}};
  for (const Row& r : rows) {
    HBITMAP b = LoadBitmap(nullptr, r.name);
    ASSERT_NE(b, nullptr) << r.name;
    EXPECT_EQ(sizeOf(b).cx, r.cx) << r.name;
    EXPECT_EQ(sizeOf(b).cy, r.cy) << r.name;
    EXPECT_TRUE(DeleteObject(b));
  }
  for (const char* missing : std::initializer_list<const char*>{"btn", "btn99", "btn1360x", "", nullptr}) EXPECT_EQ(LoadBitmap(nullptr, missing), nullptr);
}

TEST(Bitmaps, LoadedPicturesDrawThroughAMemoryContext) {
  HBITMAP target = CreateCompatibleBitmap(nullptr, 48, 24);
  HBITMAP button = LoadBitmap(nullptr, "btn360");
  HDC dst = CreateCompatibleDC(nullptr), src = CreateCompatibleDC(nullptr);
  SelectObject(dst, target);
  SelectObject(src, button);
  ASSERT_TRUE(BitBlt(dst, 0, 0, 24, 24, src, 0, 0, SRCCOPY));
  ASSERT_TRUE(BitBlt(dst, 24, 0, 24, 24, src, 0, 0, NOTSRCCOPY));
  // The raised face: a white top edge, a black bottom edge, a grey face; inverted beside it.
  EXPECT_EQ(GetPixel(dst, 5, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dst, 5, 23), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dst, 2, 2), RGB(192, 192, 192));
  EXPECT_EQ(GetPixel(dst, 29, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dst, 26, 2), RGB(63, 63, 63));
  DeleteDC(src);
  DeleteDC(dst);
  DeleteObject(button);
  DeleteObject(target);
}
