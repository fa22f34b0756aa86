// Cutting one line against a nearer polygon on the screen: what stays visible of it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "geometry/messages.h"
#include "view3d/hiddenline.h"

namespace {

// The square 100..200 in x and y, counter-clockwise (normal z positive), z unused.
const int16 square[] = {100, 100, 0, 200, 100, 0, 200, 200, 0, 100, 200, 0};
// The same square clockwise (normal z negative).
const int16 squareCW[] = {100, 100, 0, 100, 200, 0, 200, 200, 0, 200, 100, 0};

// One line to cut and what must remain of it. The outcome is compared by index, so the remaining
// pieces are listed in the order the cut leaves them, each running in the direction of the
// original line.
struct cutCase {
  const char* what;
  plotLines piece;
  const int16* outline;
  // Agrees with the outline's winding: 1 for counter-clockwise, -1 for clockwise, 0 for a polygon
  // seen edge-on.
  int turn;
  int pieces;            // pieces left (zero-length ones dropped)
  plotLines left[2];
};

TEST(EdgeCheck, CutsAwayExactlyThePartInsideThePolygon) {
  const cutCase cases[] = {
      {"through the middle", {0, 150, 300, 150}, square, 1, 2,
       {{0, 150, 100, 150}, {200, 150, 300, 150}}},
      {"clockwise outline cuts alike", {0, 150, 300, 150}, squareCW, -1, 2,
       {{0, 150, 100, 150}, {200, 150, 300, 150}}},
      {"start covered", {150, 150, 300, 150}, square, 1, 1, {{200, 150, 300, 150}}},
      {"end covered", {0, 120, 150, 120}, square, 1, 1, {{0, 120, 100, 120}}},
      {"wholly covered", {120, 120, 180, 190}, square, 1, 0, {}},
      {"outside", {0, 0, 90, 300}, square, 1, 1, {{0, 0, 90, 300}}},
      {"along the outline", {50, 100, 250, 100}, square, 1, 1, {{50, 100, 250, 100}}},
      {"diagonal through a corner", {50, 50, 250, 250}, square, 1, 2,
       {{50, 50, 100, 100}, {200, 200, 250, 250}}},
      {"edge-on polygon hides nothing", {0, 150, 300, 150}, square, 0, 1, {{0, 150, 300, 150}}},
  };
  for (const cutCase& c : cases) {
    SCOPED_TRACE(c.what);
    plotLines pieces[kMaxEdgePieces];
    pieces[0] = c.piece;
    int count = 1;
    edgeCheckOutline(pieces, 0, count, c.outline, 4, c.turn, 16);
    dropShortPieces(pieces, count);
    // Stops the case on a mismatch, since the loop below uses count to index left, which has two
    // entries.
    ASSERT_EQ(count, c.pieces);
    for (int i = 0; i < count; ++i) {
      EXPECT_NEAR(pieces[i].x1, c.left[i].x1, 1);
      EXPECT_NEAR(pieces[i].y1, c.left[i].y1, 1);
      EXPECT_NEAR(pieces[i].x2, c.left[i].x2, 1);
      EXPECT_NEAR(pieces[i].y2, c.left[i].y2, 1);
    }
  }
}

TEST(EdgeCheck, APieceShorterThanAnEighthOfAPixelIsDroppedAtOnce) {
  plotLines pieces[kMaxEdgePieces];
  pieces[0] = {0, 0, 5, 0};  // outside the square, but shorter than 64 / 8
  int count = 1;
  edgeCheckOutline(pieces, 0, count, square, 4, 1, 64);
  // The short piece is collapsed to a point but keeps its slot until dropShortPieces removes it.
  EXPECT_EQ(pieces[0].x1, pieces[0].x2);
  dropShortPieces(pieces, count);
  EXPECT_EQ(count, 0);
}

TEST(EdgeCheck, AnEdgeCutIntoMoreThanTwentyPiecesStaysWhole) {
  plotLines pieces[kMaxEdgePieces];
  // Every slot is taken, so cutting the first piece, which crosses the square, finds no slot for
  // its second half.
  for (int i = 0; i < kMaxEdgePieces; ++i) pieces[i] = {int16(i * 10), 0, int16(i * 10 + 5), 0};
  pieces[0] = {0, 150, 300, 150};
  int count = kMaxEdgePieces;
  // Cleared first, so that the 774 below can only come from this call.
  lastError = 0;
  edgeCheckOutline(pieces, 0, count, square, 4, 1, 16);
  EXPECT_EQ(lastError, 774);
  EXPECT_EQ(count, kMaxEdgePieces);
  // A cut would have ended the piece at x 100.
  EXPECT_EQ(pieces[0].x2, 300);
}

}  // namespace
