// The application object: the colour table, cursors by direction, and the pen stack with its
// not-xor level that leaves the context as it found it.
#include <gtest/gtest.h>

#include <QImage>

#include "geometry/graphics.h"
#include "geometry/vector.h"
#include "platform/gdiimage.h"
#include "platform/gdirecord.h"
#include "platform/window.h"

TEST(Graphics, StartValuesAndColourTable) {
  graphics g;
  EXPECT_EQ(g.wallThickness, 4.0);
  EXPECT_EQ(g.wallThicknessCmd, 369);
  EXPECT_EQ(g.activeSlot, -1);
  EXPECT_EQ(graphics::getColor(0), RGB(255, 255, 255));
  EXPECT_EQ(graphics::getColor(3), RGB(0, 0, 0));
  EXPECT_EQ(graphics::getColor(4), RGB(255, 0, 0));
  EXPECT_EQ(graphics::getColor(13), RGB(0, 0, 128));
  EXPECT_EQ(graphics::getColor(16), RGB(0, 0, 0));
  EXPECT_EQ(graphics::getColor(-1), RGB(0, 0, 0));
  // Drawing goes to a colour display: the temporary pen is solid red.
  g.setup();
  EXPECT_EQ(g.tempPenStyle, PS_SOLID);
  EXPECT_EQ(g.tempPenColor, RGB(255, 0, 0));
  for (HCURSOR c : g.cursors) EXPECT_NE(c, nullptr);
  EXPECT_EQ(plat::cursorName(g.cursors[8]), "curmove2");
  EXPECT_EQ(plat::cursorName(g.cursors[20]), "currrect");
  EXPECT_EQ(g.cursors[0], LoadCursor(nullptr, IDC_CROSS));
}

TEST(Graphics, CursorsFollowTheDirection) {
  struct Case {
    int code, type, cursor;
  };
  const Case cases[] = {
      {0, 1, 7}, {0, 2, 7},  {1, 1, 4}, {-1, 1, 4}, {2, 1, 3}, {4, 1, 6}, {3, 1, 5},
      {1, 2, 7}, {3, 2, 8},  {2, 2, 7}, {1, 5, 9},  {99, 1, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(graphics::arrowCur(c.code, c.type), c.cursor) << c.code << "," << c.type;
  // A free direction near an axis counts as that axis; a diagonal one by its quadrant.
  const vector nearX(0.95, 0.31, 1.0, 0), nearY(0.2, -0.98, 1.0, 0), slope(0.6, -0.8, 1.0, 0);
  EXPECT_EQ(graphics::arrowCur(&nearX, 1), 4);
  EXPECT_EQ(graphics::arrowCur(&nearY, 1), 3);
  EXPECT_EQ(graphics::arrowCur(&slope, 1), graphics::arrowCur(3, 1));
  EXPECT_EQ(graphics::arrowCur(static_cast<const vector*>(nullptr), 1), 4);
}

TEST(Graphics, PenStackRestoresPenAndRasterMode) {
  graphics g;
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 100, 100);
  HGDIOBJ original = SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, original);
  g.penManage(dc, PS_SOLID, RGB(255, 0, 0), 100);   // the not-xor pen
  EXPECT_EQ(GetROP2(dc), R2_NOTXORPEN);
  EXPECT_EQ(g.penColor, RGB(255, 0, 0));
  g.penManage(dc, PS_DASH, RGB(0, 0, 255), 1);      // inside: counted only
  g.penManage(dc, 255, 0xFFFFFFFFul, 1);
  MoveTo(dc, 0, 0);
  LineTo(dc, 5, 5);
  EXPECT_EQ(rec.named("LineTo").back().pen.lopnColor, RGB(255, 0, 0));
  EXPECT_EQ(rec.named("LineTo").back().rop, R2_NOTXORPEN);
  EXPECT_EQ(graphics::penDepth(), 3);
  for (int i = 0; i < 3; ++i) g.penManage(dc, 0, 0, -1);
  EXPECT_EQ(graphics::penDepth(), 0);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(SelectObject(dc, original), original);   // the former pen is back
  EXPECT_EQ(g.penStyle, 0);
  EXPECT_EQ(g.penColor, 0u);
  DeleteDC(dc);
}

TEST(Graphics, PushesKeepStyleOrColourOnRequestAndPopToTheLevelBelow) {
  graphics g;
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 100, 100);
  g.penManage(dc, PS_DOT, RGB(1, 2, 3), 1);
  g.penManage(dc, 255, RGB(9, 9, 9), 2);          // keeps the dotted style
  EXPECT_EQ(g.penStyle, PS_DOT);
  g.penManage(dc, PS_SOLID, 0xFFFFFFFFul, 1);     // keeps the colour
  EXPECT_EQ(g.penColor, RGB(9, 9, 9));
  g.penManage(dc, 0, 0, -1);
  EXPECT_EQ(g.penStyle, PS_DOT);
  EXPECT_EQ(g.penColor, RGB(9, 9, 9));
  g.penManage(dc, 0, 0, -1);
  EXPECT_EQ(g.penColor, RGB(1, 2, 3));
  // More pushes than the stack holds are counted, so every pop still matches its push.
  for (int i = 0; i < 11; ++i) g.penManage(dc, PS_SOLID, RGB(i, 0, 0), 1);
  for (int i = 0; i < 12; ++i) g.penManage(dc, 0, 0, -1);
  EXPECT_EQ(graphics::penDepth(), 0);
  EXPECT_EQ(g.penColor, 0u);
  // In a metafile each push saves the context and each pop restores it.
  g.metaFileActivate(1);
  rec.clear();
  g.penManage(dc, PS_SOLID, RGB(0, 0, 0), 100);
  g.penManage(dc, 0, 0, -1);
  EXPECT_EQ(rec.named("SaveDC").size(), 1u);
  EXPECT_EQ(rec.named("RestoreDC").size(), 1u);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  g.metaFileActivate(0);
  g.penManage(nullptr, PS_SOLID, 0, 1);   // no context: nothing
  EXPECT_EQ(graphics::penDepth(), 0);
  DeleteDC(dc);
}
