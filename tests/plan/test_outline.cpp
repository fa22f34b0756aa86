// Wall outlines: caps at free ends, gaps at junctions and openings, tee ends, mitred corners and walls of other kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "items/opening.h"
#include "platform/gdirecord.h"
#include "shell/windarray.h"
#include "plan/foundation.h"
#include "planfixture.h"

namespace {

// Checks the lines that lineGen() makes for a wall's outline, and how they are penned and drawn. A
// test builds walls directly or by strokes, joins them through a shared vertex or vertAdd(), and
// then compares the records in order with a table of rec entries, or reads the face ends from
// lineEndLocs(). Joining comes before lineGen(), because gaps and mitres depend on what meets the
// wall. The pen and drawing tests also need a window and a graphics object behind the globals wAp
// and cG.
struct rec {
  int side, kind;
  double x0, y0, x1, y1;
};

wall* makeWall(double x1, double y1, double x2, double y2, double thick, int code, vertex* a = nullptr,
               vertex* b = nullptr) {
  // The code goes straight to pvector: callers pass 1 for walls toward +x, 2 toward +y and 0 where
  // no direction code is given. Passing another wall's vertex as a or b joins the two walls there.
  return new wall(pvector(location(x1, y1), location(x2, y2), code), a, b, thick);
}

// The application object and a window slot, current for the length of a test.
struct windowFixture {
  graphics g;
  windArray slot;
  // The old pointers are saved by the initializers, which run before the constructor body replaces
  // them.
  graphics* savedG = cG;
  windArray* savedSlot = wAp;
  windowFixture() {
    cG = &g;
    wAp = &slot;
  }
  // Runs before the members g and slot are destroyed, so the globals don't point at dead objects,
  // even when a test returns early.
  ~windowFixture() {
    cG = savedG;
    wAp = savedSlot;
  }
};

// The order of the table counts: caps first (side 4, kind 0 at the start, 1 at the end), then the
// face pieces along the wall. Side 0 is the left face, written from far to near, and side 1 the
// right face, from near to far. In these tables a piece has kind 8 if it reaches the wall's end,
// 10 if it stops at an opening and 2 if it stops at a tee.
void expectOutline(wall* w, const std::vector<rec>& want) {
  w->lineGen();
  // A wrong count ends the helper here, so the loop can't index past the outline.
  ASSERT_EQ(w->outlineCount(), static_cast<int>(want.size()));
  for (std::size_t i = 0; i < want.size(); ++i) {
    const logline& l = w->outline[i];
    EXPECT_EQ(l.side, want[i].side) << "record " << i;
    EXPECT_EQ(l.kind, want[i].kind) << "record " << i;
    EXPECT_NEAR(l.p[0].x, want[i].x0, 1e-4) << "record " << i;
    EXPECT_NEAR(l.p[0].y, want[i].y0, 1e-4) << "record " << i;
    EXPECT_NEAR(l.p[1].x, want[i].x1, 1e-4) << "record " << i;
    EXPECT_NEAR(l.p[1].y, want[i].y1, 1e-4) << "record " << i;
  }
  // Generating the outline has to clear the regen mark as well.
  EXPECT_EQ(w->regen, 0);
}

}  // namespace

TEST(Outlines, FreeWallHasTwoCapsAndTwoFaces) {
  planFixture f;
  wall* w = makeWall(0, 0, 100, 0, 6, 1);
  expectOutline(w, {{4, 0, 0, 3, 0, -3}, {4, 1, 100, -3, 100, 3}, {0, 8, 100, 3, 0, 3}, {1, 8, 0, -3, 100, -3}});
}

TEST(Outlines, OpeningCutsBothFaces) {
  planFixture f;
  wall* w = makeWall(0, 0, 100, 0, 6, 1);
  // Centre 50 and width 30 put the jambs at 35 and 65.
  w->openAdd(new opening(50, 30, 4));
  expectOutline(w, {{4, 0, 0, 3, 0, -3},
                    {4, 1, 100, -3, 100, 3},
                    {0, 10, 35, 3, 0, 3},
                    {1, 10, 0, -3, 35, -3},
                    {0, 8, 100, 3, 65, 3},
                    {1, 8, 65, -3, 100, -3}});
}

TEST(Outlines, OverlappingTeesMakeOneGap) {
  planFixture f;
  wall* w = makeWall(0, 0, 200, 0, 6, 1);
  wall* t1 = makeWall(100, 0, 100, 80, 6, 2);
  wall* t2 = makeWall(104, 0, 104, 80, 6, 2);
  // The tees cover 97 to 103 and 101 to 107 of the upper face, so the gap runs from 97 to 107 with
  // no piece between them. The lower face stays whole.
  w->vertAdd(t1->vert(0));
  w->vertAdd(t2->vert(0));
  expectOutline(w, {{4, 0, 0, 3, 0, -3},
                    {4, 1, 200, -3, 200, 3},
                    {0, 2, 97, 3, 0, 3},
                    {0, 8, 200, 3, 107, 3},
                    {1, 8, 0, -3, 200, -3}});
}

TEST(Outlines, RightAngleCornerIsMitred) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0, 6, 1);
  // Sharing the vertex makes the corner. The inner faces meet at (97, 3), the outer ones at (103,
  // -3), and neither wall has a cap there.
  wall* b = makeWall(100, 0, 100, 100, 6, 2, a->vert(1));
  expectOutline(a, {{4, 0, 0, 3, 0, -3}, {0, 8, 97, 3, 0, 3}, {1, 8, 0, -3, 103, -3}});
  expectOutline(b, {{4, 1, 103, 100, 97, 100}, {0, 8, 97, 100, 97, 3}, {1, 8, 103, -3, 103, 100}});
  EXPECT_EQ(f.faults(), "");
}

TEST(Outlines, RailingRunsToTheFarFaceAndTheWallKeepsItsCap) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0, 6, 1);
  wall* r = makeWall(100, 0, 100, 100, 2, 2, a->vert(1));
  // The flag changes the joint: the wall keeps its square end and cap at x = 100, while the
  // railing's faces run on to y = -3 and have no cap at that end.
  r->wallFlags = wfRailing;
  expectOutline(a, {{4, 0, 0, 3, 0, -3}, {4, 1, 100, -3, 100, 3}, {0, 8, 100, 3, 0, 3}, {1, 8, 0, -3, 100, -3}});
  expectOutline(r, {{4, 1, 101, 100, 99, 100}, {0, 8, 99, 100, 99, -3}, {1, 8, 101, -3, 101, 100}});
}

TEST(Outlines, BeamBreaksAWallOnlyOnAFoundationFloor) {
  planFixture f;
  wall* w = makeWall(0, 0, 200, 0, 6, 1);
  wall* beam = makeWall(100, 0, 100, 80, 6, 2);
  beam->wallFlags = wfBeam;
  w->vertAdd(beam->vert(0));
  w->lineGen();
  EXPECT_EQ(w->outlineCount(), 4);
  // A foundation object is what makes this a foundation floor. The beam then splits the upper
  // face, and the count goes from 4 to 5; it isn't 9, because lineGen() replaces the old records.
  f.p.foundSetup = new foundation;
  w->lineGen();
  EXPECT_EQ(w->outlineCount(), 5);
}

TEST(Outlines, NearlyCollinearWallsEndSquare) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0, 6, 1);
  // A rise of 0.5 in 100 is about 0.3 degrees. A mitre would shift the face ends by about 0.0075,
  // well above the tolerance of 1e-4, so the test can tell a square end from a mitred one.
  makeWall(100, 0, 200, 0.5, 6, 0, a->vert(1));
  expectOutline(a, {{4, 0, 0, 3, 0, -3}, {0, 8, 100, 3, 0, 3}, {1, 8, 0, -3, 100, -3}});
}

TEST(Outlines, FaceEndPointsForHatching) {
  planFixture f;
  wall* a = makeWall(0, 0, 100, 0, 6, 1);
  // Filled as 2 * end + face: 0 and 1 are the starts of the left and right faces, 2 and 3 their
  // ends.
  location out[4];
  EXPECT_EQ(a->lineEndLocs(out), 0);
  EXPECT_NEAR(out[0].y, 3, 1e-6);
  EXPECT_NEAR(out[1].y, -3, 1e-6);
  EXPECT_NEAR(out[2].x, 100, 1e-6);
  EXPECT_NEAR(out[3].x, 100, 1e-6);
}

TEST(Outlines, PenByKindAndWhatTheWindowShows) {
  planFixture f;
  windowFixture win;
  graphics& g = win.g;
  windArray& slot = win.slot;
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 100, 100);
  wall* beam = makeWall(0, 0, 100, 0, 6, 1);
  beam->wallFlags = wfBeam;
  wall* inv = makeWall(0, 50, 100, 50, 6, 1);
  inv->wallFlags = wfInvisible;
  wall* plain = makeWall(0, 90, 100, 90, 6, 1);
  // The result is -1 for a wall the window doesn't show, 1 when a pen was set and 0 when none was
  // needed.
  EXPECT_EQ(beam->setWallLines(dc), -1);
  EXPECT_EQ(inv->setWallLines(dc), -1);
  slot.displayed = 0x400 | 0x800;
  EXPECT_EQ(beam->setWallLines(dc), 1);
  EXPECT_EQ(g.penStyle, 2);
  // Takes back the pen just set; this follows only calls that returned 1.
  g.penManage(dc, 0, 0, -1);
  EXPECT_EQ(inv->setWallLines(dc), 1);
  g.penManage(dc, 0, 0, -1);
  // A standard wall sets its pen only when the colour differs from the pen in use.
  g.penColor = f.p.getColor(kindWalls);
  EXPECT_EQ(plain->setWallLines(dc), 0);
  g.penColor = 12345;
  EXPECT_EQ(plain->setWallLines(dc), 1);
  g.penManage(dc, 0, 0, -1);
  // On a foundation floor a beam is drawn as a standard wall.
  f.p.foundSetup = new foundation;
  // With nothing switched on in the window a beam was refused above; on a foundation floor it gets
  // its pen all the same.
  slot.displayed = 0;
  EXPECT_EQ(beam->setWallLines(dc), 1);
  g.penManage(dc, 0, 0, -1);
  EXPECT_EQ(plain->setWallLines(nullptr), 0);
  DeleteDC(dc);
}

namespace {
// An opening that reaches 4 inches beyond the wall on its outside face, as a bay window does.
class bulge : public opening {
 public:
  bulge(double pos, double w, int side) : opening(pos, w, side) {}
  // Reports the reach only for the opening's own side, so the other side has none.
  double getExt(whichSide s) const override { return s == side ? 4.0 : 0.0; }
};
}  // namespace

TEST(Outlines, OpeningReachingOutsideShiftsTheInnerJambs) {
  planFixture f;
  wall* w = makeWall(0, 0, 100, 0, 6, 1);
  // Side 0 keeps its jambs at 35 and 65, while on side 1 they move by 4 to 39 and 61.
  w->openAdd(new bulge(50, 30, 0));
  // On the face other than the opening's side the jambs move in by the reach.
  expectOutline(w, {{4, 0, 0, 3, 0, -3},
                    {4, 1, 100, -3, 100, 3},
                    {0, 10, 35, 3, 0, 3},
                    {1, 10, 0, -3, 39, -3},
                    {0, 8, 100, 3, 65, 3},
                    {1, 8, 61, -3, 100, -3}});
}

TEST(Outlines, DrawingSendsEachRecordAsALine) {
  planFixture f;
  windowFixture win;
  windArray& slot = win.slot;
  devTrans view(400, 300, 400, 300);
  // conv is put back by hand on the last line. The checks here are EXPECTs, which don't return
  // early; an ASSERT could leave conv pointing at the dead view.
  genTrans* savedConv = conv;
  conv = &view;
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 400, 300);
  const int depth = graphics::penDepth();
  wall* w = makeWall(0, 0, 100, 0, 6, 1);
  // No lineGen() call comes first: draw() brings the outline up to date itself, as the cleared
  // regen shows. Two caps and two faces make four lines.
  w->draw(dc);
  EXPECT_EQ(rec.named("LineTo").size(), 4u);
  EXPECT_EQ(w->regen, 0);
  // Emptied so that the next count covers one draw only.
  rec.clear();
  w->wallFlags = wfBeam;  // beams are drawn only where the window shows them
  w->draw(dc);
  EXPECT_EQ(rec.named("LineTo").size(), 0u);
  slot.displayed = 0x800;
  w->draw(dc);
  EXPECT_EQ(rec.named("LineTo").size(), 4u);
  EXPECT_EQ(graphics::penDepth(), depth);  // every pen set is taken back
  DeleteDC(dc);
  conv = savedConv;
}

TEST(Outlines, SquareTeeStopsBothFacesAtTheNearFace) {
  planFixture f;
  wall* host = makeWall(0, 0, 200, 0, 6, 1);
  wall* t = makeWall(100, 0, 100, 80, 6, 2);
  // The tee point lies on the host's centre line, yet the faces of t start at y = 3 and have no
  // cap there, so nothing is drawn inside the host.
  host->vertAdd(t->vert(0));
  expectOutline(t, {{4, 1, 103, 80, 97, 80}, {0, 8, 97, 80, 97, 3}, {1, 8, 103, 3, 103, 80}});
  expectOutline(host, {{4, 0, 0, 3, 0, -3},
                       {4, 1, 200, -3, 200, 3},
                       {0, 2, 97, 3, 0, 3},
                       {0, 8, 200, 3, 103, 3},
                       {1, 8, 0, -3, 200, -3}});
  EXPECT_EQ(f.faults(), "");
}

namespace {
// Where each face of the teeing wall ends at the tee, against the host's face on that wall's side.
struct teeCase {
  const char* name;
  double x1, y1, x2, y2;  // the teeing wall; the tee point is at (100, 0)
  double thick;           // of the teeing wall; the host is 6 inches
  double nearFace;        // the host's face on the teeing wall's side
};
}  // namespace

TEST(Outlines, TeeingWallEndsOnTheHostsNearFace) {
  const teeCase cases[] = {
      {"leaving upwards", 100, 0, 100, 80, 6, 3},
      {"arriving from below", 100, -80, 100, 0, 4, -3},
      {"leaving downwards", 100, 0, 100, -80, 4, -3},
      {"arriving from above", 100, 80, 100, 0, 6, 3},
      {"oblique, leaving", 100, 0, 160, 60, 4, 3},
      {"oblique, arriving", 40, -60, 100, 0, 6, -3},
  };
  for (const teeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new plan for each case keeps the walls of one from meeting those of the next.
    planFixture f;
    wall* host = makeWall(0, 0, 200, 0, 6, 1);
    wall* t = makeWall(c.x1, c.y1, c.x2, c.y2, c.thick, 0);
    // Picks the end that sits on the tee point: 0 if the wall starts at (100, 0), otherwise 1.
    const int e = c.x1 == 100 && c.y1 == 0 ? 0 : 1;
    host->vertAdd(t->vert(e));
    location ends[4];
    ASSERT_EQ(t->lineEndLocs(ends), 0);
    // For the oblique wall leaving at 45 degrees with thickness 4, the centre line crosses y = 3
    // at x = 103, and the faces end 2.83 to either side, near 100.17 and 105.83.
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(ends[2 * e + k].y, c.nearFace, 1e-6) << "face " << k;
    // The host's face on that side has its gap exactly between the two face ends; the far face is whole.
    host->lineGen();
    // The host runs toward +x, so its left face, side 0, is the one at y = 3.
    const int nearSide = c.nearFace > 0 ? 0 : 1;
    int faces[2] = {0, 0};
    for (int i = 0; i < host->outlineCount(); ++i) {
      const logline& l = host->outline[i];
      if (l.side > 1) continue;
      ++faces[l.side];
      if (l.side != nearSide) continue;
      for (int p = 0; p < 2; ++p) {
        const double x = l.p[p].x;
        // Skips the host's own ends, which leaves the two edges of the gap.
        if (x == 0 || x == 200) continue;
        // Either face end will do, since which face lies to the left along the host changes with
        // the direction of the teeing wall.
        EXPECT_TRUE(std::fabs(x - ends[2 * e].x) < 1e-4 || std::fabs(x - ends[2 * e + 1].x) < 1e-4) << x;
      }
    }
    // One gap cuts the near face into two pieces; the far face must remain one.
    EXPECT_EQ(faces[nearSide], 2);
    EXPECT_EQ(faces[1 - nearSide], 1);
    EXPECT_EQ(f.faults(), "");
  }
}

TEST(Outlines, WallAcrossARoomTeesIntoBothLongWalls) {
  planFixture f;
  f.stroke(0, 0, 300, 0, 4);
  f.stroke(300, 0, 300, 200, 4);
  f.stroke(300, 200, 0, 200, 4);
  f.stroke(0, 200, 0, 0, 4);
  wall* mid = f.stroke(150, 0, 150, 200, 4);
  ASSERT_NE(mid, nullptr);
  // The long walls are not split where the partition meets them, so four sides and the partition
  // make five.
  ASSERT_EQ(f.wallCount(), 5);
  location ends[4];
  ASSERT_EQ(mid->lineEndLocs(ends), 0);
  // The strokes share one thickness, so half the partition's own is also how far the long walls'
  // inner faces lie from y = 0 and y = 200.
  const double h = mid->halfthick();
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(ends[k].y, h, 1e-6) << "start of face " << k;
    EXPECT_NEAR(ends[2 + k].y, 200 - h, 1e-6) << "end of face " << k;
  }
  EXPECT_EQ(f.faults(), "");
}
