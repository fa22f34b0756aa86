// The dimension face named in the settings is the one face in which dimension numbers are both
// measured (the width table that centres them) and drawn.
#include <cstring>
#include <string>

#include "geometry/dimennum.h"
#include "geometry/fontclass.h"
#include "plan/dimenline.h"
#include "shellfixture.h"

namespace {

constexpr const char* kFace = "Liberation Mono";   // fixed pitch: its width table is unlike Arial's

struct DimenFont : shellFixture {
  std::string savedFace = dimenFontName;
  int16 savedWidths[256] = {};

  void SetUp() override {
    std::memcpy(savedWidths, fontclass::charWid, sizeof savedWidths);
    WritePrivateProfileString("Fonts", "dimen", kFace, "KORVEL.INI");
    shellFixture::SetUp();
  }
  // The program's end writes the face back; later tests start with the face they had.
  void TearDown() override {
    shellFixture::TearDown();
    WritePrivateProfileString("Fonts", "dimen", savedFace.c_str(), "KORVEL.INI");
    dimenFontName = savedFace;
    std::memcpy(fontclass::charWid, savedWidths, sizeof savedWidths);
  }
};

TEST_F(DimenFont, TheFaceOfTheSettingsIsMeasuredAndDrawn) {
  EXPECT_EQ(dimenFontName, kFace);
  EXPECT_EQ(dimenLine::fontName, kFace);

  const int16* w = fontclass::charWid;
  EXPECT_GT(w['i'], 0);
  EXPECT_EQ(w['i'], w['W']);
  int16 measured[256];
  std::memcpy(measured, w, sizeof measured);
  fontclass::fontCalc(wA[0].hWnd, kFace);
  EXPECT_EQ(std::memcmp(measured, fontclass::charWid, sizeof measured), 0);

  makeSlotCurrent(&wA[0]);
  HDC dc = GetDC(wA[0].hWnd);
  drawNum2(dc, location(60.0, 60.0), "12'-6\"", 6.0, 0);
  ReleaseDC(wA[0].hWnd, dc);
  EXPECT_EQ(fontclass::cacheEntry(0).face, kFace);

  SendMessage(frame, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  frame = nullptr;
  char stored[32] = "";
  GetPrivateProfileString("Fonts", "dimen", "", stored, sizeof stored, "KORVEL.INI");
  EXPECT_STREQ(stored, kFace);
}

}  // namespace
