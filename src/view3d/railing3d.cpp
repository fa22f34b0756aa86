/*
 * Turns a railing wall into 3D surfaces in buildPlan3D. makeRail takes the sizes from the style
 * byte, finds how the wall ends at its two vertices, then walks its openings and hands the runs
 * between them to railSection, which splits them into bays for railSection2. A bay makes its rails
 * and beam first, then posts, then balusters, and the deck rim comes after the last run. End codes
 * passed down this chain decide which bay places a shared post and where a rail is cut. The
 * current wall number and base height are read from gWallNo and gBase, which must be set before
 * makeRail, while gTrimType and gCeiling are set on the way and read further down.
 */
#include "view3d/railing3d.h"

#include <algorithm>
#include <cmath>

#include "geometry/classcode.h"
#include "items/opening.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/roomentry.h"
#include "plan/wall.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"
#include "view3d/trim3d.h"
#include "view3d/walllines.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Bays and balusters of one run are counted against these, so that a damaged size cannot make
// the builder loop for ever or fill memory.
constexpr int kMostBays = 200;
// The two limits act differently: a run over the bay limit is still built with longer bays, but a
// bay that would need more balusters than this gets none.
constexpr int kMostBalusters = 400;

// At these two ends the whole post stands within the run, its outer face flush with the end, so
// its centre lies half a post further in.
bool postInside(int code) { return code == freeEnd || code == atGap; }

// Marks a surface from the current globals, so gTrimType and gTrimNo must be right before the
// surface is made. A null surface is passed over.
void stamp(surface* s) {
  if (!s) return;
  s->ownerNo = gWallNo;
  s->partCode = static_cast<BYTE>(gTrimType);
  s->subIndex = static_cast<BYTE>(gTrimNo);
}

location mid(const location& a, const location& b) { return location((a.x + b.x) / 2, (a.y + b.y) / 2); }

// Unit direction of a line (x, y) and the one to its right.
void unitOf(const pvector* line, double& ux, double& uy) {
  // A line of no length leaves both components 0, so callers that move points along it then leave
  // them in place.
  ux = line->vGetx(), uy = line->vGety();
  const double l = std::hypot(ux, uy);
  if (l > 0) ux /= l, uy /= l;
}

// Prefers the plan that owns the model being built, and falls back on the wall module's plan when
// the model has no owner.
plan* modelPlan() {
  if (buildPlan3D && buildPlan3D->ownerPlan) return buildPlan3D->ownerPlan;
  return wallPlan();
}

// 255 stands for no room. The search stops at slot 254, so the result still fits the byte that
// makeDeckRim stores it in.
int roomIndex(plan* p, room* r) {
  if (!p || !r) return 255;
  for (int i = 0; i <= p->roomList.lastSlot() && i < 255; ++i)
    if (p->roomList.at(i) == r) return i;
  return 255;
}

}  // namespace

void railSetup(int style, double halfWidth, railSpecify& sizes) {
  // A width read from a damaged plan must still give sizes that fit the 16-bit fields.
  if (!(halfWidth > 0)) halfWidth = 0;
  // The cap keeps the full width at 32 * 500 = 16000 sixteenths, within an int16.
  halfWidth = std::min(halfWidth, 500.0);
  sizes = railSpecify();
  // The full width in sixteenths: a half width of 2.25 inches gives 72, and postHalf below gives
  // 36. The small addition keeps a product just under a whole number from being truncated to the
  // one below.
  const int16 W = static_cast<int16>(32 * halfWidth + 0.001);
  sizes.flags = halfPostAtWall | postUnderRail;
  if (style & 0x40) sizes.flags |= exteriorColours;
  sizes.postSides = 4;
  sizes.postHalf = static_cast<int16>(16 * halfWidth + 0.001);
  sizes.postSpacing = 1920;
  // Half the post's size but at least half an inch. A half width of 1.75 gives postHalf 28,
  // balusterHalf 14 and a spacing of 9 inches; 2.25 gives 36, 18 and 12 inches.
  sizes.balusterHalf = static_cast<int16>(std::max(8, sizes.postHalf / 2));
  sizes.balusterSpacing = sizes.balusterHalf < 15 ? 144 : 192;
  sizes.exterior = 0;
  sizes.rails[0] = {W, 32, 576};
  sizes.rails[1] = {W, 16, 16};
  sizes.rails[2] = {0, 0, 0};
  sizes.postHeight = 576 - 32;
  // The infill bits exclude each other in this order: solid panel, balusters, middle rail. The
  // post bits 0x08 and 0x20 are a second such choice, and 0x10 adds a beam to whatever was chosen.
  if (style & 0x04) {
    sizes.flags = static_cast<uint16>((sizes.flags | solidPanel) & ~halfPostAtWall);
    // Width 0 ends the list of rails, so a solid railing has just its top rail. Its underside is
    // at 570 - 24 = 546 sixteenths, where the panel stops.
    sizes.rails[1].width = 0;
    sizes.rails[0] = {W, 24, 570};
  } else if (style & 0x01) {
    sizes.flags |= hasBalusters;
  } else if (style & 0x02) {
    // The bottom rail moves to the third place so that the middle rail, 18 inches up, can take the
    // second. The list must have no gap, since drawing stops at the first width of 0.
    sizes.rails[2] = {W, 16, 16};
    sizes.rails[1] = {W, 32, 288};
  }
  if (style & 0x08) {
    sizes.flags &= static_cast<uint16>(~postUnderRail);
    // Posts that rise past the rail are made 2 inches wider on each side, so that they stand out
    // from it.
    sizes.postHalf = static_cast<int16>(sizes.postHalf + 32);
    sizes.postHeight = static_cast<int16>(sizes.rails[0].top + 96);
  } else if (style & 0x20) {
    sizes.flags = static_cast<uint16>((sizes.flags & ~postUnderRail) | tallPosts);
    sizes.postHalf = 80;
    sizes.postSides = 12;
  }
  if (style & 0x10) {
    sizes.flags |= tallPosts | beamOver | postsToBeam;
    // A top of 0 hangs the beam from the ceiling, whose height is not known until the bay is
    // built.
    sizes.beam = {W, 128, 0};
  }
}

// Looks through the walls at each vertex to settle both the end code and the wall that the corners
// are fitted to. Where just two railings meet, their order in the vertex's list decides which one
// places the post, so both reach the same answer independently.
void getRailStuff(wall* w, location corners[2][2], int codes[2]) {
  double ux, uy;
  unitOf(w, ux, uy);
  for (int i = 0; i < 2; ++i) {
    codes[i] = freeEnd;
    vertex* v = w->numVerts() > i ? w->vert(i) : nullptr;
    location pts[2];
    int side = 0;
    if (!v) {
      // A wall without its vertex (a damaged plan): square across its end.
      const location P = w->getLoc(i ? endEnd : startEnd);
      for (int s = 0; s < 2; ++s)
        corners[i][s] = location(P.x + uy * w->shalfthick(s), P.y - ux * w->shalfthick(s));
      continue;
    }
    bool met = false, ordinary = false, railCorners = false;
    double best = 2.0;
    wall* kept = nullptr;
    int myPos = -1;
    plistScan scan(v->wallsHere);
    int j = 0;
    for (lobject* o = scan.next(); o; o = scan.next(), ++j) {
      wall* other = static_cast<wall*>(o);
      if (other == w) {
        myPos = j;
        continue;
      }
      // Invisible walls and beams do not count as meeting the railing, yet they still take up a
      // position in the count j.
      if (other->wallFlags & (wfInvisible | wfBeam)) continue;
      met = true;
      // A railing counts as a corner partner only among the first two at the vertex and before an
      // ordinary wall has been seen. A later one is handled like an ordinary wall, so a junction
      // of three railings does not become a simple corner.
      if ((other->wallFlags & wfRailing) && j <= 1 && !ordinary) {
        w->crossPts(v, other, pts, side);
        railCorners = true;
      } else {
        ordinary = true;
        double ox, oy;
        unitOf(other, ox, oy);
        // The absolute cosine is 0 for a wall at right angles and 1 for one in line. The smallest
        // wins, so the corners are fitted to the wall that crosses the railing most squarely;
        // starting from 2.0 lets the first one in.
        const double c = std::fabs(ux * ox + uy * oy);
        if (c < best) best = c, kept = other;
      }
    }
    if (!ordinary && met && (myPos == 0 || myPos == 1)) {
      codes[i] = myPos == 0 ? railCornerFirst : railCornerSecond;
      if (!railCorners) w->crossPts(v, nullptr, pts, side);
    } else {
      // With an ordinary wall present this replaces corner points already worked out against a
      // railing. With nothing met, kept is null and the end is free.
      w->crossPts(v, kept, pts, side);
      codes[i] = ordinary ? atWall : freeEnd;
    }
    corners[i][0] = pts[0], corners[i][1] = pts[1];
  }
}

int getWallTop(wall* w, whichSide side, location& at) {
  plan* p = modelPlan();
  const int other = side ? 0 : 1;
  const double fromStart = w->distAlong(startEnd, at);
  // The distance must be measured from the end named in the lookup. On a wall of 120 inches, a
  // point 30 from the start is looked up at 30 from the start for one side and at 90 from the end
  // for the other.
  const double along = other == 0 ? fromStart : w->vGetlength() - fromStart;
  roomentry* e = w->getRoomEntry(other ? endEnd : startEnd, along);
  // If no entry is found, the rooms are updated and the lookup is tried once more before the
  // plan's default height is used.
  if (!e && p) {
    p->updateRooms(0);
    e = w->getRoomEntry(other ? endEnd : startEnd, along);
  }
  const int planCeiling = p ? p->roomDefaults.ceilingHeight : 96 * 16;
  if (!e || !e->ownerRoom) return planCeiling;
  const int h = e->ownerRoom->params.ceilingHeight;
  // planHeight marks a room that follows the plan's ceiling height, so it must not be returned as
  // a height.
  return h == roomParam::planHeight ? planCeiling : h;
}

void simplePillar(pvector& axis, int top, int bottom, int topHalf, int bottomHalf, int sides, int cap) {
  // The ring arrays hold 17 points, 16 corners and the repeated first one, so more sides would
  // overrun them.
  sides = std::clamp(sides, 3, 16);
  const double step = 2 * kPi / sides;
  const double c = std::cos(step / 2);
  // The half sizes are measured to the faces, so the corners lie further out by 1 / cos(half a
  // step). A square post of half size 36 has faces 2.25 inches from the axis and corners about
  // 3.18.
  const double rTop = topHalf / 16.0 / c, rBot = bottomHalf / 16.0 / c;
  double dx = axis.vGetx(), dy = axis.vGety();
  const double l = std::hypot(dx, dy);
  if (l > 0)
    dx /= l, dy /= l;
  else
    dx = 1, dy = 0;
  location3 topRing[17], botRing[17];
  unsigned char flags[17];
  for (int k = 0; k < sides; ++k) {
    // Turned clockwise seen from above, starting half a step counter-clockwise of the vector.
    const double a = step / 2 - k * step;
    const double cx = dx * std::cos(a) - dy * std::sin(a), cy = dx * std::sin(a) + dy * std::cos(a);
    topRing[k] = location3(float(axis.location::x + cx * rTop), float(axis.location::y + cy * rTop), float(top / 16.0));
    botRing[k] = location3(float(axis.location::x + cx * rBot), float(axis.location::y + cy * rBot), float(bottom / 16.0));
    flags[k] = trimSweepDrawn;
  }
  // The first corner is repeated to close the ring, so that sides + 1 points give the last face
  // too.
  topRing[sides] = topRing[0], botRing[sides] = botRing[0], flags[sides] = trimSweepDrawn;
  int ew = ewStartRing | ewEndRing;
  makeTrimSurfaces(botRing, topRing, flags, sides + 1, static_cast<whichSide>(1), ew);
  if (cap) {
    int16 drawn[16];
    std::fill(drawn, drawn + sides, int16(1));
    stamp(plan3D::makeGenSurf(buildPlan3D, topRing, drawn, sides, 0));
  }
}

// The back edge runs through base at right angles to its vector, which must be of unit length.
// With size 36 at (0, 0) facing (0, 1), the corners are (-2.25, 0), (-2.25, 2.25), (2.25, 2.25)
// and (2.25, 0): twice as wide as deep.
void halfPillarLocs(pvector& base, int size, int height, location3 out[4]) {
  const double s = size / 16.0;
  const float z = float(height / 16.0);
  const double vx = base.vGetx(), vy = base.vGety();
  const double rx = vy, ry = -vx;
  const double bx = base.location::x, by = base.location::y;
  out[0] = location3(float(bx - rx * s), float(by - ry * s), z);
  out[1] = location3(float(bx - rx * s + vx * s), float(by - ry * s + vy * s), z);
  out[2] = location3(float(bx + rx * s + vx * s), float(by + ry * s + vy * s), z);
  out[3] = location3(float(bx + rx * s), float(by + ry * s), z);
}

void halfPillar(pvector& base, int top, int bottom, int topHalf, int bottomHalf, int cap) {
  location3 t[4], b[4];
  halfPillarLocs(base, topHalf, top, t);
  halfPillarLocs(base, bottomHalf, bottom, b);
  const unsigned char flags[4] = {1, 1, 1, 1};
  int ew = ewStartRing | ewEndRing;
  // The four points are not closed into a ring, so the back that lies against the wall gets no
  // face.
  makeTrimSurfaces(b, t, flags, 4, static_cast<whichSide>(1), ew);
  if (cap) {
    const int16 drawn[4] = {1, 1, 1, 1};
    stamp(plan3D::makeGenSurf(buildPlan3D, t, drawn, 4, 0));
  }
}

void horizRail(pvector* line, location mids[2], location start[2], location end[2], int base, int codes[2],
               railSpecify* sizes, int index) {
  const bool beam = index == 10;
  if (!beam && (index < 0 || index > 2)) return;
  const railRec& rec = beam ? sizes->beam : sizes->rails[index];
  const bool landing = line->which() != cc::wall && line->which() != cc::curveWall;
  gTrimType = static_cast<int16>(railPartRail + (landing ? 10 : 0));
  float top = float((rec.top + base) / 16.0);
  // gCeiling is in whole inches and must have been set for this bay, as railSection2 does before
  // it asks for the beam.
  if (beam && rec.top == 0) top += float(gCeiling);
  const float bottom = top - float(rec.thick / 16.0);
  double ux, uy;
  unitOf(line, ux, uy);
  const bool halfPost = sizes->flags & halfPostAtWall;
  const bool beamAcross = beam && (sizes->flags & postsToBeam);
  location3 sec[2][5];
  int ew = 0;
  for (int e = 0; e < 2; ++e) {
    location c[2] = {e == 0 ? start[0] : end[0], e == 0 ? start[1] : end[1]};
    const int code = codes[e];
    const bool plainAtWall = code == atWall && !halfPost;
    // A rail is cut back to the post's face unless it ends at a wall without a half post. The top
    // rail lying on its posts and a beam resting on them run through uncut.
    bool cut = !plainAtWall;
    if (index == 0 && (sizes->flags & postUnderRail)) cut = false;
    if (beamAcross) cut = false;
    if (cut) {
      // Away from this end of the line, to the face of the post standing at its centre point.
      const double dx = e == 0 ? ux : -ux, dy = e == 0 ? uy : -uy;
      // A post inside the run reaches a full post width in from the end; another is centred on the
      // end and reaches half of that. For postHalf 36 the rail is cut back 4.5 or 2.25 inches.
      const double reach = sizes->postHalf / 16.0 * (postInside(code) ? 2 : 1);
      for (location& p : c) {
        // The distance is measured from the end's centre point, so both corners land on one line
        // square to the rail even where the end itself was mitred.
        const double t = (mids[e].x - p.x) * dx + (mids[e].y - p.y) * dy + reach;
        p = location(p.x + dx * t, p.y + dy * t);
      }
      ew |= e == 0 ? (ewStartRing2 | ewStartRing4) : (ewEndRing2 | ewEndRing4);
    } else {
      const bool across = code == atGap && beamAcross;
      // At an intermediate post an uncut rail carries on into the next bay, so neither ring bit is
      // set there.
      if (code != bayStart && code != bayEnd && !across) ew |= e == 0 ? ewStartRing4 : ewEndRing4;
      if (code == freeEnd || code == atWall || (code == atGap && !across)) ew |= e == 0 ? ewStartRing2 : ewEndRing2;
    }
    sec[e][0] = location3(c[0], bottom);
    sec[e][1] = location3(c[0], top);
    sec[e][2] = location3(c[1], top);
    sec[e][3] = location3(c[1], bottom);
    sec[e][4] = sec[e][0];
    // Free and gap ends get a closing face; at the other ends a wall, a post or the adjoining rail
    // meets the section.
    if (postInside(code)) {
      const int16 drawn[4] = {1, 1, 1, 1};
      stamp(plan3D::makeGenSurf(buildPlan3D, sec[e], drawn, 4, e));
    }
  }
  const unsigned char flags[5] = {5, 3, 5, 1, 1};
  makeTrimSurfaces(sec[0], sec[1], flags, 5, static_cast<whichSide>(0), ew);
}

void railSection2(pvector* line, location start[2], location end[2], location gapEnd[2], int base, int codes[2],
                  railSpecify* sizes) {
  const bool landing = line->which() != cc::wall && line->which() != cc::curveWall;
  const int shift = landing ? 10 : 0;
  location mids[2] = {mid(start[0], start[1]), mid(end[0], end[1])};
  for (int i = 0; i < 3 && sizes->rails[i].width != 0; ++i) horizRail(line, mids, start, end, base, codes, sizes, i);

  const uint16 f = sizes->flags;
  const bool withBeam = (f & beamOver) && sizes->beam.width != 0;
  if (withBeam || (f & tallPosts)) {
    int ceiling = 96 * 16;
    if (!landing) {
      wall* w = static_cast<wall*>(line);
      location at = w->locAlong(w->vGetlength() / 2, startEnd);
      // The lower of the two rooms' ceilings, taken at the middle of the wall, keeps tall posts
      // and the beam from passing through it.
      ceiling = std::min(getWallTop(w, leftSide, at), getWallTop(w, rightSide, at));
    } else if (plan* p = modelPlan()) {
      ceiling = p->roomDefaults.ceilingHeight;
    }
    gCeiling = static_cast<int16>(ceiling / 16);
    if (withBeam) {
      // The bay before an opening carries the beam on to the opening's far side, which is what
      // gapEnd is for. Bays that end otherwise leave gapEnd unread.
      const bool span = (f & postsToBeam) && codes[1] == atGap;
      location* to = span ? gapEnd : end;
      location bm[2] = {mids[0], mid(to[0], to[1])};
      horizRail(line, bm, start, to, base, codes, sizes, 10);
    }
  }
  const int balTop = base + sizes->rails[0].top - sizes->rails[0].thick;

  double ux, uy;
  unitOf(line, ux, uy);
  // A solid railing has no posts of its own unless they are tall.
  if (!(f & solidPanel) || (f & tallPosts)) {
    gTrimType = static_cast<int16>(railPartPost + shift);
    int bottom = base, top;
    if (f & tallPosts) {
      top = gCeiling * 16;
      // Posts stop at the beam's underside: a ceiling of 96 inches and a beam 128 thick give 1536
      // - 128 = 1408.
      if ((f & beamOver) && (f & postsToBeam))
        top = (sizes->beam.top ? sizes->beam.top + base : gCeiling * 16) - sizes->beam.thick;
      if ((f & solidPanel) && (f & postUnderRail)) bottom = sizes->rails[0].top + base;
    } else {
      top = (f & postUnderRail) ? balTop : sizes->rails[0].top + base + 96;
    }
    // A post that ends under the rail has its top covered, so it needs no cap.
    const int cap = !(f & postUnderRail) || (f & tallPosts);
    for (int e = 0; e < 2; ++e) {
      const double dx = e == 0 ? ux : -ux, dy = e == 0 ? uy : -uy;
      const int code = codes[e];
      location c = mids[e];
      if (postInside(code)) {
        const double in = sizes->postHalf / 16.0;
        c = location(c.x + dx * in, c.y + dy * in);
      }
      // The codes bayEnd and railCornerSecond are left out because the next bay or the other
      // railing makes that post; adding them would put two posts in one place.
      if (code == freeEnd || code == railCornerFirst || code == bayStart || code == atGap) {
        pvector axis(c, vector(dx, dy, 1.0, 0));
        // The post is an eighth of an inch short at both ends, so its ends do not share a plane
        // with the rail, beam or base.
        simplePillar(axis, top - 2, bottom + 2, sizes->postHalf, sizes->postHalf, sizes->postSides, cap);
      } else if (code == atWall && (f & halfPostAtWall)) {
        // The corners are swapped at the far end, which turns that half post to face the opposite
        // way. Using the real corners lays its back along the end line even where the wall meets
        // the railing at a slant.
        const location& a = e == 0 ? start[0] : end[1];
        const location& b = e == 0 ? start[1] : end[0];
        double ax = a.x - b.x, ay = a.y - b.y;
        const double l = std::hypot(ax, ay);
        if (l <= 0) continue;
        ax /= l, ay /= l;
        pvector at(c, vector(ay, -ax, 1.0, 0));  // to the right of the across-wall vector
        halfPillar(at, top - 2, bottom + 2, sizes->postHalf, sizes->postHalf, cap);
      }
    }
  }

  if ((f & hasBalusters) && sizes->balusterSpacing > 0) {
    gTrimType = static_cast<int16>(((f & exteriorColours) ? railPartRail : railPartBaluster) + shift);
    const double span = std::hypot(mids[1].x - mids[0].x, mids[1].y - mids[0].y);
    double inset[2];
    for (int e = 0; e < 2; ++e) {
      const int code = codes[e];
      // Insets lead to the centres of the posts, so the spacing runs from centre to centre. At a
      // wall without a half post the negative inset adds half a spacing, bringing the nearest
      // baluster closer to the wall.
      inset[e] = code == atWall && !(f & halfPostAtWall) ? -sizes->balusterSpacing / 32.0
                 : postInside(code)                      ? sizes->postHalf / 16.0
                                                         : 0.0;
    }
    const double avail = span - inset[0] - inset[1];
    const double n = std::floor(avail / (sizes->balusterSpacing / 16.0));
    if (n >= 1 && n <= kMostBalusters) {
      // Dividing by n + 1 spreads them evenly and keeps the gaps under the nominal spacing: 100
      // inches at 12 gives 8 balusters, 11.1 apart. A stretch shorter than one spacing gets none.
      const double step = avail / (n + 1);
      // Balusters stand on the bottom rail, or on the base when there is none, and like the posts
      // keep an eighth of an inch clear at both ends.
      const float zb = float((base + 2 + (sizes->rails[1].width ? sizes->rails[1].top : 0)) / 16.0);
      const float zt = float((balTop - 2) / 16.0);
      const double b = sizes->balusterHalf / 16.0;
      const double dx = (mids[1].x - mids[0].x) / span, dy = (mids[1].y - mids[0].y) / span;
      const double rx = dy, ry = -dx;
      double px = mids[0].x + dx * (inset[0] + step), py = mids[0].y + dy * (inset[0] + step);
      const unsigned char flags[5] = {1, 1, 1, 1, 1};
      for (int k = 0; k < static_cast<int>(n); ++k) {
        location sq[5];
        sq[0] = location(px + dx * b + rx * b, py + dy * b + ry * b);
        sq[1] = location(sq[0].x - dx * 2 * b, sq[0].y - dy * 2 * b);
        sq[2] = location(sq[1].x - rx * 2 * b, sq[1].y - ry * 2 * b);
        sq[3] = location(sq[2].x + dx * 2 * b, sq[2].y + dy * 2 * b);
        sq[4] = sq[0];
        location3 lo[5], hi[5];
        for (int i = 0; i < 5; ++i) lo[i] = location3(sq[i], zb), hi[i] = location3(sq[i], zt);
        int ew = ewStartRing | ewEndRing;
        makeTrimSurfaces(lo, hi, flags, 5, static_cast<whichSide>(1), ew);
        px += dx * step, py += dy * step;
      }
    }
  }
}

void railSection(wall* w, location start[2], location end[2], location gapEnd[2], int codes[2], railSpecify* sizes) {
  const double in = sizes->postHalf / 16.0;
  double a = w->distAlong(startEnd, start[0]);
  double b = w->distAlong(startEnd, end[0]);
  // Bays are measured between post centres, so an end whose post stands inside is first moved in
  // by half a post.
  if (postInside(codes[0])) a += in;
  if (postInside(codes[1])) b -= in;
  const double length = b - a;
  int n = 0;
  // A run of 300 inches with a spacing of 120 gives 2 intermediate posts and three bays of 100. A
  // run of no length, or a spacing of 0, still makes one undivided bay.
  if (sizes->postSpacing > 0 && length > 0) n = static_cast<int>(std::min<double>(kMostBays, std::floor(length / (sizes->postSpacing / 16.0))));
  const double bay = length / (n + 1);
  const double off[2][2] = {{w->vGety() * w->shalfthick(0), -w->vGetx() * w->shalfthick(0)},
                            {w->vGety() * w->shalfthick(1), -w->vGetx() * w->shalfthick(1)}};
  const int base = gBase * 16;
  location cur[2] = {start[0], start[1]};
  int code = codes[0];
  for (int k = 1; k <= n; ++k) {
    const location p = w->locAlong(a + k * bay, startEnd);
    location next[2] = {location(p.x + off[0][0], p.y + off[0][1]), location(p.x + off[1][0], p.y + off[1][1])};
    // The bay that ends at an intermediate post leaves it to the following bay, which starts with
    // bayStart and places it.
    int c[2] = {code, bayEnd};
    railSection2(w, cur, next, gapEnd, base, c, sizes);
    cur[0] = next[0], cur[1] = next[1];
    code = bayStart;
  }
  int c[2] = {code, codes[1]};
  railSection2(w, cur, end, gapEnd, base, c, sizes);
}

void makeDeckRim(wall* w, location corners[2][2]) {
  if (w->railStyle & 0x04) return;
  plan* p = modelPlan();
  const double half = w->vGetlength() / 2;
  room* beyond[2] = {nullptr, nullptr};
  // Side i is looked up from the opposite end, as in getWallTop; the middle of the wall is equally
  // far from both ends, so one distance serves.
  for (int i = 0; i < 2; ++i)
    if (roomentry* e = w->getRoomEntry(i ? startEnd : endEnd, half)) beyond[i] = e->ownerRoom;
  const float z0 = float(gBase);
  for (int i = 0; i < 2; ++i) {
    const int o = 1 - i;
    if (!beyond[i] || (beyond[i]->roomType != 0 && beyond[i]->roomType != 7)) continue;
    const int16 drawn[4] = {1, 1, 1, 1};
    location (*c)[2] = corners;
    const location3 strip[4] = {location3(c[o][i], z0), location3(c[i][i], z0), location3(c[i][o], z0),
                                location3(c[o][o], z0)};
    if (surface* s = plan3D::makeGenSurf(buildPlan3D, strip, drawn, 4, 1)) {
      // The strip spans the railing's thickness and belongs to the floor of the room on the other
      // side, so it carries that room's index instead of the wall number.
      const int r = roomIndex(p, beyond[o]);
      s->partCode = railPartDeck;
      s->ownerNo = static_cast<int16>(r);
      s->subIndex = static_cast<BYTE>(r);
    }
    const location3 edge[4] = {location3(c[o][i], z0), location3(c[i][i], z0), location3(c[i][i], z0 - 1.5f),
                               location3(c[o][i], z0 - 1.5f)};
    if (surface* s = plan3D::makeGenSurf(buildPlan3D, edge, drawn, 4, 0)) {
      s->partCode = railPartRail;
      s->ownerNo = gWallNo;
      s->subIndex = 0;
    }
    // The face below the railing is in two parts: the edge covers the top 1.5 inches and this
    // board the next 10.5, down to 12 below the base.
    const location3 rim[4] = {location3(c[o][i], z0 - 12), location3(c[i][i], z0 - 12),
                              location3(c[i][i], z0 - 1.5f), location3(c[o][i], z0 - 1.5f)};
    if (surface* s = plan3D::makeGenSurf(buildPlan3D, rim, drawn, 4, 1)) {
      s->partCode = static_cast<BYTE>((w->railStyle & 0x40) ? railPartRail : railPartRim);
      s->ownerNo = gWallNo;
      s->subIndex = 0;
    }
  }
}

void makeRail(wall* w, int& solidHeight) {
  railSpecify sizes;
  railSetup(w->railStyle, w->halfthick(), sizes);
  solidHeight = (sizes.flags & solidPanel) ? sizes.rails[0].top - sizes.rails[0].thick : 0;
  gTrimNo = 0;
  // Posts that go on up to the ceiling or beam pass through the height of the top rail, so the
  // rail must be cut at them instead of lying over them.
  if ((sizes.flags & tallPosts) && !(sizes.flags & solidPanel)) sizes.flags &= static_cast<uint16>(~postUnderRail);
  location corners[2][2];
  int codes[2];
  getRailStuff(w, corners, codes);
  const double off[2][2] = {{w->vGety() * w->shalfthick(0), -w->vGetx() * w->shalfthick(0)},
                            {w->vGety() * w->shalfthick(1), -w->vGetx() * w->shalfthick(1)}};
  auto facePts = [&](double along, location out[2]) {
    const location p = w->locAlong(along, startEnd);
    for (int s = 0; s < 2; ++s) out[s] = location(p.x + off[s][0], p.y + off[s][1]);
  };
  location cur[2] = {corners[0][0], corners[0][1]};
  int firstCode = codes[0];
  double farAlong = 0;
  location far[2] = {corners[0][0], corners[0][1]};
  plistScan scan(w->openList);
  // The openings must come in order from the wall's start, since the run before each begins where
  // the previous gap ended.
  while (lobject* obj = scan.next()) {
    opening* o = static_cast<opening*>(obj);
    const double half = o->width / 2;
    // This changes the plan's opening itself: in a solid railing its top is set to the panel
    // height in whole inches, 546 / 16 = 34.
    if (solidHeight) o->top = static_cast<int16>(solidHeight / 16);
    location nearPts[2], farPts[2];
    facePts(o->pos - half, nearPts);
    facePts(o->pos + half, farPts);
    const double startAlong = w->distAlong(startEnd, cur[0]);
    // Less than an inch of railing between a wall and an opening is left out. After a free end, a
    // corner or another gap the run is still built, because its posts are needed.
    const bool skip = firstCode == atWall && (o->pos - half) - startAlong < 1;
    if (!skip) {
      int c[2] = {firstCode, atGap};
      railSection(w, cur, nearPts, farPts, c, &sizes);
    }
    cur[0] = farPts[0], cur[1] = farPts[1];
    far[0] = farPts[0], far[1] = farPts[1];
    farAlong = o->pos + half;
    firstCode = atGap;
  }
  location endPts[2] = {corners[1][0], corners[1][1]};
  // farAlong is 0 when there are no openings, so the test then measures the whole wall.
  const bool skip = codes[1] == atWall && w->distAlong(startEnd, endPts[0]) - farAlong < 1;
  if (!skip) {
    int c[2] = {firstCode, codes[1]};
    railSection(w, cur, endPts, far, c, &sizes);
  }
  makeDeckRim(w, corners);
}
